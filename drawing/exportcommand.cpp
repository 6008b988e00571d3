#include "drawing/exportcommand.h"
#include "resources/strings.h"

#include "platform/commandline.h"
#include "platform/fileio.h"
#include "drawing/sectionbook.h"
#include "drawing/sectiondxf.h"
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
        .usage = QStringLiteral("用法: vorn --export 输出文件(.pdf|.svg|.png|.dxf) 输入文件.vrn|文件夹 ... "
                                "[--no-grid] [--dpi N] [--metres] [--sort]"),
        .options = {
            {.name = "--no-grid"},
            {.name = "--dpi", .takesValue = true, .accepts = isInteger, .badValue = QStringLiteral("--dpi 需要一个整数。")},
            {.name = "--metres"},
            {.name = "--sort"},
        },
        .minFiles = 2,
        .maxFiles = -1,
        .unknownOption = strings::unknownOption(),
        .wrongFileCount = QStringLiteral("需要一个输出文件和至少一个输入文件。"),
    };
    return syntax;
}

namespace {

// More than one input, a folder or --sort make a PDF output a book of one page per section.
bool asksForBook(const ParsedCommand &parsed, const std::optional<ExportFormat> &format)
{
    if (format != ExportFormat::Pdf)
        return false;
    if (parsed.files.size() > 2 || parsed.has("--sort"))
        return true;
    return isFolder(parsed.files.at(1));
}

int runBook(const ParsedCommand &parsed, CommandStreams &streams)
{
    const FileName &output = parsed.files.at(0);
    const Expected<SectionInputs> listed = bookInputs(parsed.files.mid(1));
    if (!listed.result.ok)
        return streams.fail(listed.result);
    const QList<FileName> &files = listed.value.files;
    if (listed.value.hiddenSkipped > 0)
        streams.warn(skippedHiddenFiles(listed.value.hiddenSkipped));
    QList<BookSection> sections;
    sections.reserve(files.size());
    for (const FileName &file : files) {
        if (const Result distinct = checkOutputIsNotInput(output, file); !distinct.ok)
            return streams.fail(distinct);
        sections.append({.file = file});
    }
    BookOptions options;
    options.title = QFileInfo(output.shown()).completeBaseName();
    options.sortByStation = parsed.has("--sort");
    options.cmGrid = !parsed.has("--no-grid");
    if (const Result written = writeSectionBook(output, sections, options); !written.ok)
        return streams.fail(written);
    return 0;
}

} // namespace

int runExportCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err)
{
    CommandStreams streams(out, err);
    const CommandSyntax &syntax = exportCommandSyntax();
    const ParsedCommand parsed = parseCommand(syntax, args);
    if (!parsed.result.ok)
        return streams.usageError(syntax, parsed.result.message);
    const int dpi = parsed.has("--dpi") ? parsed.value("--dpi").toInt() : ExportRequest::DefaultDpi;

    const FileName &output = parsed.files.at(0);
    const bool dxf = isDxfPath(output.shown());
    const std::optional<ExportFormat> format = exportFormatForPath(output.shown());
    if (!format && !dxf)
        return streams.usageError(
            syntax, QStringLiteral("不能导出为 %1: 输出文件的扩展名须是 .pdf、.svg、.png 或 .dxf。").arg(output.shown()));
    if (parsed.has("--metres") && !dxf)
        return streams.usageError(syntax, QStringLiteral("--metres 只用于 .dxf 文件。"));
    const bool book = asksForBook(parsed, format);
    if (parsed.has("--sort") && !book)
        return streams.usageError(syntax, QStringLiteral("--sort 只用于 .pdf 图册。"));
    if (book)
        return runBook(parsed, streams);
    if (parsed.files.size() != 2)
        return streams.usageError(syntax, QStringLiteral("多个断面只能导出为一个 .pdf 图册。"));
    if (format == ExportFormat::Png && (dpi < 1 || dpi > ExportRequest::MaxDpi))
        return streams.usageError(syntax, QStringLiteral("--dpi 须在 1 到 %1 之间。").arg(ExportRequest::MaxDpi));
    const FileName &input = parsed.files.at(1);
    if (const Result distinct = checkOutputIsNotInput(output, input); !distinct.ok)
        return streams.fail(distinct);

    CVornDoc doc;
    if (const Result opened = doc.OnOpenDocument(input); !opened.ok)
        return streams.fail(opened);
    doc.m_bCmGrid = !parsed.has("--no-grid");

    if (dxf) {
        const Result exported = exportSectionDxf(doc, output, DxfExportOptions{.metres = parsed.has("--metres")});
        return exported.ok ? 0 : streams.fail(exported);
    }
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
