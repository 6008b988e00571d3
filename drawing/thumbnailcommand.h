#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;
struct CommandSyntax;

// vorn --thumbnail IN.vrn OUT.png SIZE: writes a PNG of the section's drawing whose longer side
// is SIZE pixels, for file managers. args[0] is "--thumbnail". Returns the exit code: 0 written,
// 1 IN unreadable, OUT not written or OUT is IN, with nothing written, 2 the arguments are wrong.
const CommandSyntax &thumbnailCommandSyntax();
int runThumbnailCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err);
