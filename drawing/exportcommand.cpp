/*
 * Runs the batch export: the arguments become one OutputRequest, and what writeOutput reports
 * becomes the exit code. The syntax table carries the tests for single option values;
 * runExportCommand parses against it first, then checks the rules that span several options, such
 * as one drawing at a time. Nothing is written until those checks pass, and finishOutput then
 * picks the message and the code.
 */
#include "drawing/exportcommand.h"
#include "resources/strings.h"

#include "platform/commandline.h"
#include "drawing/outputformats.h"
#include "form/scaletable.h"

#include <QCoreApplication>

// The context of this file's texts in the translation.
struct ExportCommand
{
    Q_DECLARE_TR_FUNCTIONS(ExportCommand)
};

namespace {

bool isInteger(const QByteArray &value)
{
    // "300" passes; "300.5" and a number beyond the range of int do not.
    bool ok = false;
    value.toInt(&ok);
    return ok;
}

bool isPageNumber(const QByteArray &value)
{
    bool ok = false;
    // toInt gives 0 for text it cannot read, so "x", "0" and "-2" all fall short of 1.
    return value.toInt(&ok) >= 1 && ok;
}

bool isScale(const QByteArray &value)
{
    // Only the exact text of a table entry passes, which lets runExportCommand cut the number out
    // without testing it again.
    return ScaleTable::texts().contains(QString::fromLatin1(value));
}

// The switches that each ask for one of a road's drawings.
const struct
{
    // Has to be spelled as in the syntax's options, since runExportCommand looks it up by this
    // text.
    const char *option;
    RoadDrawing drawing;
} kDrawingOptions[] = {
    {"--sheets", RoadDrawing::Sheets},
    {"--earthwork-table", RoadDrawing::EarthworkTable},
    {"--mass-haul", RoadDrawing::MassHaul},
};

QString twoDrawings()
{
    return ExportCommand::tr("--sheets、--earthwork-table 和 --mass-haul 一次只能用其中一个。");
}

QString pageNotDrawing()
{
    return ExportCommand::tr("--page 只用于横断面图（--sheets）。");
}


} // namespace

const CommandSyntax &exportCommandSyntax()
{
    // Built once, on the first call, so its translated texts stay in the language in force at that
    // moment.
    static const CommandSyntax syntax{
        .command = "--export",
        .usage = ExportCommand::tr("用法: vorn --export 输出文件(.%1) 输入文件.vrn|道路.vrd|文件夹 ... "
                                   "[--no-grid] [--dpi N] [--metres] [--sort] "
                                   "[--sheets [--scale 1:N] [--page N] | --earthwork-table | --mass-haul]")
                     .arg(outputExtensions().join(QStringLiteral("|."))),
        .options = {
            {.name = "--no-grid"},
            {.name = "--dpi", .takesValue = true, .accepts = isInteger, .badValue = ExportCommand::tr("--dpi 需要一个整数。")},
            {.name = "--metres"},
            {.name = "--sort"},
            {.name = "--sheets"},
            {.name = "--earthwork-table"},
            {.name = "--mass-haul"},
            {.name = "--scale", .takesValue = true, .accepts = isScale,
             .badValue = ExportCommand::tr("--scale 需要一个可选的比例尺（%1）。").arg(ScaleTable::texts().join(ExportCommand::tr("、"))),
             .once = true},
            {.name = "--page", .takesValue = true, .accepts = isPageNumber,
             .badValue = ExportCommand::tr("--page 需要一个从 1 起的页码。"), .once = true},
        },
        .minFiles = 2,
        .maxFiles = -1,
        .unknownOption = strings::unknownOption(),
        .wrongFileCount = ExportCommand::tr("需要一个输出文件和至少一个输入文件。"),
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

    OutputRequest request;
    // The syntax asks for at least two files, so the output at index 0 and one input after it are
    // there.
    request.path = parsed.files.at(0);
    request.metres = parsed.has("--metres");
    for (const FileName &input : parsed.files.mid(1))
        request.sections.append({.file = input});
    request.sortByStation = parsed.has("--sort");
    request.cmGrid = !parsed.has("--no-grid");
    if (parsed.has("--dpi"))
        request.dpi = parsed.value("--dpi").toInt();
    // With --sheets and --mass-haul together, the first sets the drawing and the second finds it
    // set and is refused. The checks of --scale and --page below read the drawing, so they have to
    // follow this loop.
    for (const auto &option : kDrawingOptions) {
        if (!parsed.has(option.option))
            continue;
        if (request.drawing != RoadDrawing::None)
            return streams.usageError(syntax, twoDrawings());
        request.drawing = option.drawing;
    }
    if (parsed.has("--scale")) {
        if (request.drawing != RoadDrawing::Sheets)
            return streams.usageError(syntax, ExportCommand::tr("--scale 只用于横断面图（--sheets）。"));
        // Dropping the two characters "1:" turns "1:200" into 200.
        request.scale = parsed.value("--scale").mid(2).toInt();     // "1:N", one of the form's
    }
    if (parsed.has("--page")) {
        if (request.drawing == RoadDrawing::None)
            return streams.usageError(syntax, pageNotDrawing());
        request.page = parsed.value("--page").toInt();
    }
    return finishOutput(streams, syntax, writeOutput(request));
}

int finishOutput(CommandStreams &streams, const CommandSyntax &syntax, const OutputResult &written)
{
    // Told before the outcome is looked at, so a notice is shown even when the export failed.
    if (!written.notice.isEmpty())
        streams.warn(written.notice);
    // Tested ahead of result.ok, or a refused request would end as a plain failure with code 1.
    if (written.refusal != OutputRefusal::None)
        return streams.usageError(syntax, written.result.message);
    return written.result.ok ? 0 : streams.fail(written.result);
}
