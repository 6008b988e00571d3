#include "drawing/exportcommand.h"

#include "drawing/sectionexport.h"
#include "document/vorndoc.h"

#include <QFileInfo>

#include <cstdio>

namespace {

const QString kUsage = QStringLiteral("用法: vorn --export 输出文件(.pdf|.svg|.png) 输入文件.vrn [--no-grid] [--dpi N]");

void printError(const QString &message)
{
    std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

int usageError(const QString &message)
{
    printError(message);
    printError(kUsage);
    return 2;
}

} // namespace

int runExportCommand(const QStringList &args)
{
    QStringList files;
    bool grid = true;
    int dpi = ExportRequest::DefaultDpi;
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--no-grid")) {
            grid = false;
        } else if (arg == QLatin1String("--dpi")) {
            bool ok = false;
            dpi = i + 1 < args.size() ? args.at(i + 1).toInt(&ok) : 0;
            if (!ok)
                return usageError(QStringLiteral("--dpi 需要一个整数。"));
            ++i;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return usageError(QStringLiteral("未知的选项 %1。").arg(arg));
        } else {
            files << arg;
        }
    }
    if (files.size() != 2)
        return usageError(QStringLiteral("需要一个输出文件和一个输入文件。"));

    const QString &out = files.at(0);
    const QString &in = files.at(1);
    const std::optional<ExportFormat> format = exportFormatForPath(out);
    if (!format)
        return usageError(QStringLiteral("不能导出为 %1: 输出文件的扩展名须是 .pdf、.svg 或 .png。").arg(out));
    if (*format == ExportFormat::Png && (dpi < 1 || dpi > ExportRequest::MaxDpi))
        return usageError(QStringLiteral("--dpi 须在 1 到 %1 之间。").arg(ExportRequest::MaxDpi));

    CVornDoc doc;
    const DocResult opened = doc.OnOpenDocument(in);
    if (!opened.ok) {
        printError(opened.message);
        return 1;
    }
    doc.m_bCmGrid = grid;

    ExportRequest request;
    request.path = out;
    request.format = *format;
    request.dpi = dpi;
    request.title = QFileInfo(in).fileName();
    const QString message = exportSection(doc, request);
    if (!message.isEmpty()) {
        printError(message);
        return 1;
    }
    return 0;
}
