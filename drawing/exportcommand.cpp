#include "exportcommand.h"

#include "fileio.h"
#include "sectionexport.h"
#include "vorndoc.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

const QString kUsage = QStringLiteral("用法: vorn --export 输出文件(.pdf|.svg|.png) 输入文件.vrn [--no-grid] [--dpi N]");

void printError(QIODevice &err, const QString &message)
{
    err.write((message + QLatin1Char('\n')).toUtf8());
}

} // namespace

int runExportCommand(const QList<QByteArray> &args, QIODevice &err)
{
    const auto usageError = [&err](const QString &message) {
        printError(err, message);
        printError(err, kUsage);
        return 2;
    };
    QList<FileName> files;
    bool grid = true;
    int dpi = ExportRequest::DefaultDpi;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QByteArray &arg = args.at(i);
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--no-grid") {
            grid = false;
        } else if (!optionsEnded && arg == "--dpi") {
            bool ok = false;
            dpi = i + 1 < args.size() ? args.at(i + 1).toInt(&ok) : 0;
            if (!ok)
                return usageError(QStringLiteral("--dpi 需要一个整数。"));
            ++i;
        } else if (!optionsEnded && arg.startsWith("--")) {
            return usageError(QStringLiteral("未知的选项 %1。").arg(QFile::decodeName(arg)));
        } else {
            files << FileName::fromNative(arg);
        }
    }
    if (files.size() != 2)
        return usageError(QStringLiteral("需要一个输出文件和一个输入文件。"));

    const FileName &out = files.at(0);
    const FileName &in = files.at(1);
    const std::optional<ExportFormat> format = exportFormatForPath(out.shown());
    if (!format)
        return usageError(QStringLiteral("不能导出为 %1: 输出文件的扩展名须是 .pdf、.svg 或 .png。").arg(out.shown()));
    if (*format == ExportFormat::Png && (dpi < 1 || dpi > ExportRequest::MaxDpi))
        return usageError(QStringLiteral("--dpi 须在 1 到 %1 之间。").arg(ExportRequest::MaxDpi));
    if (const Result distinct = checkOutputIsNotInput(out, in); !distinct.ok) {
        printError(err, distinct.message);
        return 1;
    }

    CVornDoc doc;
    if (const Result opened = doc.OnOpenDocument(in); !opened.ok) {
        printError(err, opened.message);
        return 1;
    }
    doc.m_bCmGrid = grid;

    ExportRequest request;
    request.path = out;
    request.format = *format;
    request.dpi = dpi;
    request.title = QFileInfo(in.shown()).fileName();
    if (const Result exported = exportSection(doc, request); !exported.ok) {
        printError(err, exported.message);
        return 1;
    }
    return 0;
}

int runExportCommand(const QList<QByteArray> &args)
{
    QFile err;
    err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return runExportCommand(args, err);
}
