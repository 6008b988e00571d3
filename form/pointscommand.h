#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;
struct CommandSyntax;

// vorn --points IN.csv OUT.vrn [--station TEXT] [--scale-x 1:N] [--scale-y 1:N]: writes the
// section file that typing the points of IN into a new section's list, with that station and
// those scales (1:100 unless given), then Draw and Save would write, byte for byte. args[0] is
// "--points". Returns the exit code: 0 written (a self-crossing outline is told on err and still
// written), 1 IN unreadable or refused (its line named) or OUT not written, with nothing written,
// 2 the arguments are wrong. Prints nothing to out.
const CommandSyntax &pointsCommandSyntax();
int runPointsCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err);
