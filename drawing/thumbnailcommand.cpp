#include "drawing/thumbnailcommand.h"
#include "resources/strings.h"

#include "drawing/sectionthumbnail.h"
#include "platform/commandline.h"
#include "platform/fileio.h"

namespace {

const QString kSizeOutOfRange = strings::thumbnailSizeRange(SectionThumbnail::MinSize, SectionThumbnail::MaxSize);

} // namespace

const CommandSyntax &thumbnailCommandSyntax()
{
    static const CommandSyntax syntax{
        .command = "--thumbnail",
        .usage = QStringLiteral("用法: vorn --thumbnail 输入文件.vrn 输出文件.png 大小"),
        .options = {},
        .minFiles = 3,
        .maxFiles = 3,
        .unknownOption = strings::unknownOption(),
        .wrongFileCount = QStringLiteral("需要一个输入文件、一个输出文件和缩略图的大小。"),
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
    bool isNumber = false;
    const int size = parsed.files.at(2).native().toInt(&isNumber);
    if (!isNumber || size < SectionThumbnail::MinSize || size > SectionThumbnail::MaxSize)
        return streams.usageError(syntax, kSizeOutOfRange);
    const FileName &input = parsed.files.at(0);
    const FileName &output = parsed.files.at(1);
    if (const Result distinct = checkOutputIsNotInput(output, input); !distinct.ok)
        return streams.fail(distinct);
    if (const Result written = writeSectionThumbnail(input, output, size); !written.ok)
        return streams.fail(written);
    return 0;
}

int runThumbnailCommand(const QList<QByteArray> &args)
{
    return runOnStandardStreams(
        [&args](QIODevice &out, QIODevice &err) { return runThumbnailCommand(args, out, err); });
}
