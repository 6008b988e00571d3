#pragma once

#include <QByteArray>
#include <QList>

class CommandStreams;
class QIODevice;
struct CommandSyntax;
struct OutputResult;

// vorn --export OUT IN.vrn [--no-grid] [--dpi N] [--metres]: writes the plot of a cross-section
// file to a PDF, SVG, PNG or DXF chosen by OUT's extension, without a window; --metres makes the
// DXF the section alone in metres. vorn --export BOOK.pdf IN... [--no-grid] [--sort]: more than
// one input, or a folder of them, makes one PDF book, a page per section (--sort: by station).
// vorn --export OUT.xml ROAD.vrd writes the road as LandXML. vorn --export OUT.pdf ROAD.vrd --sheets
// [--scale 1:N] writes its cross-section sheets, every page; into .svg or .png one page, --page N
// from 1; into .dxf every section, as the sheets draw them or with --metres in metres. --earthwork-table (PDF) and --mass-haul (PDF, SVG or PNG) write its other drawings.
// args[0] is "--export". Needs a QGuiApplication. Returns the exit code: 0 written, 1 the file could not be read or the
// export not written, 2 the arguments are wrong (a request writeOutput() refuses). It prints
// nothing to out; messages go to err.
const CommandSyntax &exportCommandSyntax();
int runExportCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err);
// A batch command's exit code for what writeOutput() did, with its message: a refusal is a usage
// error (2), a file that could not be read or written a failure (1).
int finishOutput(CommandStreams &streams, const CommandSyntax &syntax, const OutputResult &written);
