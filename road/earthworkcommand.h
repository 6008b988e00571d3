#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;
struct CommandSyntax;

// vorn --earthwork ROAD.vrd [--method average|frustum] [--factor K] [--csv OUT.csv]: prints the
// earthwork table of a road, tab-separated with its headings first, and writes it as a CSV of
// UTF-8 with a byte-order mark when asked; returns the exit code. A road with a station that
// cannot be computed writes nothing and tells every such station. The arguments are the
// program's own bytes; args[0] is "--earthwork". The table goes to out, the messages to err.
const CommandSyntax &earthworkCommandSyntax();
int runEarthworkCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err);
