#pragma once

#include "platform/fileio.h"
#include "formats/pngbandwriter.h"
#include "drawing/sectionplot.h"

#include <QPointF>
#include <QString>

#include <optional>

class CVornDoc;
class QImage;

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

// The PNG page's size, resolution and bands.
PngBands pngPageBands(const ExportRequest &request);
// Draws the part of the page whose top-left corner is topLeft, in pixels of the page at the
// image's resolution, on white: the PNG page is drawn a band at a time, each through the plot
// into an image of the band moved up to its place, so the pixels are those of one whole-page
// image at any resolution.
Result drawPageImage(const SectionPlot &plot, const ExportRequest &request, QImage &image, QPointF topLeft);

// The format a file name asks for by its extension, in any letter case.
std::optional<ExportFormat> exportFormatForPath(const QString &path);
// Writes the file atomically; fails with the message to show when it could not.
Result exportSection(const CVornDoc &doc, const ExportRequest &request);
