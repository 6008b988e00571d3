#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;
struct CommandSyntax;

// vorn --volume IN.csv [--pdf OUT.pdf]: computes the volumes of a table of stations and
// areas read from a file and prints it; returns the exit code. The arguments are the
// program's own bytes, so a file name need not be UTF-8; "--" ends the options. args[0] is
// "--volume". Needs a QGuiApplication. The table goes to out, the messages to err.
const CommandSyntax &volumeCommandSyntax();
int runVolumeCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err);
