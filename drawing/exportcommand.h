#pragma once

#include <QStringList>

// vorn --export OUT IN.vrn [--no-grid] [--dpi N]: writes the plot of a cross-section file to a
// PDF, SVG or PNG chosen by OUT's extension, without a window. Needs a QGuiApplication.
// Returns the exit code: 0 written, 1 the file could not be read or the export not written,
// 2 the arguments are wrong; messages go to standard error.
int runExportCommand(const QStringList &args);
