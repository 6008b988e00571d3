#include "formats/pdfoutline.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace {

using AppendOutline = void (*)(QIODevice *, const QStringList *, Result *);

// The installed module beside the installed program first, then the one the build made.
QStringList modulePaths()
{
    QStringList paths;
    if (QCoreApplication::instance())
        paths.append(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                     + QStringLiteral(VORN_PDFOUTLINE_RELATIVE_PATH));
    paths.append(QStringLiteral(VORN_PDFOUTLINE_BUILD_PATH));
    return paths;
}

// Loaded once a process and never unloaded.
AppendOutline outlineWriter()
{
    static const AppendOutline writer = []() -> AppendOutline {
        for (const QString &path : modulePaths()) {
            if (!QFileInfo::exists(path))
                continue;
            QLibrary module(path);
            if (!module.load())
                continue;
            if (auto entry = reinterpret_cast<AppendOutline>(module.resolve("vornAppendPdfOutline")))
                return entry;
        }
        return nullptr;
    }();
    return writer;
}

} // namespace

// qpdf and the libraries it needs take a few milliseconds to load, which every start of the
// window program would pay; they are loaded with the outline's writer, when a book needs it.
Result appendPdfOutline(QIODevice &pdf, const QStringList &titles)
{
    const AppendOutline writer = outlineWriter();
    if (!writer)
        return Result::failure(QCoreApplication::translate("PdfOutline", "PDF 文件的书签无法写入：找不到程序的组件 %1。")
                                   .arg(QFileInfo(QStringLiteral(VORN_PDFOUTLINE_BUILD_PATH)).fileName()));
    Result result;
    writer(&pdf, &titles, &result);
    return result;
}
