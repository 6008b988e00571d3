#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;

// vorn --volume IN.csv [--pdf OUT.pdf]: computes the volumes of a table of stations and
// areas read from a file and prints it; returns the exit code. The arguments are the
// program's own bytes, so a file name need not be UTF-8; "--" ends the options. Needs a
// QGuiApplication.
int runVolumeCommand(const QList<QByteArray> &args);
// The same with the table written to out and the messages to err.
int runVolumeCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err);
