#pragma once

#include <QStringList>

class QIODevice;

// vorn --volume IN.csv [--pdf OUT.pdf]: computes the volumes of a table of stations and
// areas read from a file and prints it; returns the exit code. Needs a QGuiApplication.
int runVolumeCommand(const QStringList &args);
// The same with the table written to out and the messages to err.
int runVolumeCommand(const QStringList &args, QIODevice &out, QIODevice &err);
