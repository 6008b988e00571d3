/*
 * Turns the arguments of the thumbnail command into one OutputRequest and hands it to writeOutput,
 * whose result finishOutput turns into the exit code. Arguments that do not parse end in a usage
 * error before any request is built.
 */
#include "drawing/thumbnailcommand.h"
#include "resources/strings.h"

#include "drawing/exportcommand.h"
#include "drawing/outputformats.h"
#include "platform/commandline.h"

#include <QCoreApplication>

const CommandSyntax &thumbnailCommandSyntax()
{
    // Built once, on the first call, so its texts stay in the language of the translator installed
    // by then.
    static const CommandSyntax syntax{
        .command = "--thumbnail",
        .usage = QCoreApplication::translate("ThumbnailCommand", "用法: vorn --thumbnail 输入文件.vrn 输出文件.png 大小"),
        .options = {},
        .minFiles = 3,
        .maxFiles = 3,
        .unknownOption = strings::unknownOption(),
        .wrongFileCount = QCoreApplication::translate("ThumbnailCommand", "需要一个输入文件、一个输出文件和缩略图的大小。"),
    };
    return syntax;
}

int runThumbnailCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err)
{
    CommandStreams streams(out, err);
    const CommandSyntax &syntax = thumbnailCommandSyntax();
    const ParsedCommand parsed = parseCommand(syntax, args);
    if (!parsed.result.ok)
        return streams.usageError(syntax, parsed.result.message);
    OutputRequest request;
    // The size counts as one of the files, so at(0) to at(2) rely on the syntax's count of exactly
    // 3.
    request.path = parsed.files.at(1);
    request.format = OutputFormat::Thumbnail;
    request.sections = {{.file = parsed.files.at(0)}};
    // A size that is not a number is refused as out of range, 0 being below every size.
    request.size = parsed.files.at(2).native().toInt();
    return finishOutput(streams, syntax, writeOutput(request));
}
