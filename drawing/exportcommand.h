#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;

// vorn --export OUT IN.vrn [--no-grid] [--dpi N]: writes the plot of a cross-section file to a
// PDF, SVG or PNG chosen by OUT's extension, without a window. The arguments are the
// program's own bytes, so a file name need not be UTF-8; "--" ends the options. Needs a
// QGuiApplication. Returns the exit code: 0 written, 1 the file could not be read or the
// export not written, 2 the arguments are wrong; messages go to standard error.
int runExportCommand(const QList<QByteArray> &args);
// The same with the messages written to err.
int runExportCommand(const QList<QByteArray> &args, QIODevice &err);
