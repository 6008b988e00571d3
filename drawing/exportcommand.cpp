#include "drawing/exportcommand.h"
#include "resources/strings.h"

#include "platform/commandline.h"
#include "platform/fileio.h"
#include "drawing/sectionexport.h"
#include "document/vorndoc.h"

#include <QBuffer>
#include <QFileInfo>

namespace {

bool isInteger(const QByteArray &value)
{
    bool ok = false;
    value.toInt(&ok);
    return ok;
}

} // namespace

const CommandSyntax &exportCommandSyntax()
{
    static const CommandSyntax syntax{
        .command = "--export",
        .usage = QStringLiteral("用法: vorn --export 输出文件(.pdf|.svg|.png) 输入文件.vrn [--no-grid] [--dpi N]"),
        .options = {
            {.name = "--no-grid"},
            {.name = "--dpi", .takesValue = true, .accepts = isInteger, .badValue = QStringLiteral("--dpi 需要一个整数。")},
        },
        .minFiles = 2,
        .maxFiles = 2,
        .unknownOption = strings::unknownOption(),
        .wrongFileCount = QStringLiteral("需要一个输出文件和一个输入文件。"),
    };
    return syntax;
}

int runExportCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err)
{
    CommandStreams streams(out, err);
    const CommandSyntax &syntax = exportCommandSyntax();
    const ParsedCommand parsed = parseCommand(syntax, args);
    if (!parsed.result.ok)
        return streams.usageError(syntax, parsed.result.message);
    const int dpi = parsed.has("--dpi") ? parsed.value("--dpi").toInt() : ExportRequest::DefaultDpi;

    const FileName &output = parsed.files.at(0);
    const FileName &input = parsed.files.at(1);
    const std::optional<ExportFormat> format = exportFormatForPath(output.shown());
    if (!format)
        return streams.usageError(
            syntax, QStringLiteral("不能导出为 %1: 输出文件的扩展名须是 .pdf、.svg 或 .png。").arg(output.shown()));
    if (*format == ExportFormat::Png && (dpi < 1 || dpi > ExportRequest::MaxDpi))
        return streams.usageError(syntax, QStringLiteral("--dpi 须在 1 到 %1 之间。").arg(ExportRequest::MaxDpi));
    if (const Result distinct = checkOutputIsNotInput(output, input); !distinct.ok)
        return streams.fail(distinct);

    CVornDoc doc;
    if (const Result opened = doc.OnOpenDocument(input); !opened.ok)
        return streams.fail(opened);
    doc.m_bCmGrid = !parsed.has("--no-grid");

    ExportRequest request;
    request.path = output;
    request.format = *format;
    request.dpi = dpi;
    request.title = QFileInfo(input.shown()).fileName();
    if (const Result exported = exportSection(doc, request); !exported.ok)
        return streams.fail(exported);
    return 0;
}

int runExportCommand(const QList<QByteArray> &args, QIODevice &err)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    return runExportCommand(args, out, err);
}

int runExportCommand(const QList<QByteArray> &args)
{
    return runOnStandardStreams([&args](QIODevice &out, QIODevice &err) { return runExportCommand(args, out, err); });
}
