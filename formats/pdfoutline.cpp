#include "formats/pdfoutline.h"

#include "platform/modules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace {

using AppendOutline = void (*)(QIODevice *, const QStringList *, Result *);

// Loaded once a process.
AppendOutline outlineWriter()
{
    static const auto writer = reinterpret_cast<AppendOutline>(
        moduleEntry(QStringLiteral(VORN_PDFOUTLINE_RELATIVE_PATH), QStringLiteral(VORN_PDFOUTLINE_BUILD_PATH),
                    "vornAppendPdfOutline"));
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
