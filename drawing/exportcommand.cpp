#include "drawing/exportcommand.h"
#include "resources/strings.h"

#include "platform/commandline.h"
#include "drawing/outputformats.h"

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
        .usage = QStringLiteral("用法: vorn --export 输出文件(.%1) 输入文件.vrn|道路.vrd|文件夹 ... "
                                "[--no-grid] [--dpi N] [--metres] [--sort]")
                     .arg(outputExtensions().join(QStringLiteral("|."))),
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

int runExportCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err)
{
    CommandStreams streams(out, err);
    const CommandSyntax &syntax = exportCommandSyntax();
    const ParsedCommand parsed = parseCommand(syntax, args);
    if (!parsed.result.ok)
        return streams.usageError(syntax, parsed.result.message);

    OutputRequest request;
    request.path = parsed.files.at(0);
    request.metres = parsed.has("--metres");
    for (const FileName &input : parsed.files.mid(1))
        request.sections.append({.file = input});
    request.sortByStation = parsed.has("--sort");
    request.cmGrid = !parsed.has("--no-grid");
    if (parsed.has("--dpi"))
        request.dpi = parsed.value("--dpi").toInt();
    return finishOutput(streams, syntax, writeOutput(request));
}

int finishOutput(CommandStreams &streams, const CommandSyntax &syntax, const OutputResult &written)
{
    if (!written.notice.isEmpty())
        streams.warn(written.notice);
    if (written.refusal != OutputRefusal::None)
        return streams.usageError(syntax, written.result.message);
    return written.result.ok ? 0 : streams.fail(written.result);
}
