#pragma once

#include "platform/fileio.h"
#include "drawing/sectionplot.h"

#include <QString>

#include <optional>

class CVornDoc;

enum class ExportFormat { Pdf, Svg, Png };

// One export of the drawing pane's page: 290 mm square at true size, the plot's window origin
// at its top-left corner.
struct ExportRequest
{
    static constexpr int DefaultDpi = 254;     // one pixel is 0.1 mm
    static constexpr int MaxDpi = 1200;

    FileName path;
    ExportFormat format = ExportFormat::Pdf;
    PlotState state;
    int dpi = DefaultDpi;                      // PNG only
    QString title;
};

// The format a file name asks for by its extension, in any letter case.
std::optional<ExportFormat> exportFormatForPath(const QString &path);
// Writes the file atomically; fails with the message to show when it could not.
Result exportSection(const CVornDoc &doc, const ExportRequest &request);
