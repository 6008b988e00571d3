#pragma once

#include "platform/fileio.h"
#include "formats/pngbandwriter.h"
#include "drawing/outputformats.h"
#include "drawing/sectionplot.h"

#include <QByteArray>
#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>

class CVornDoc;
class QImage;

// One section's page as a writer draws it: 290 mm square at true size, the plot's window origin
// at its top-left corner. writeOutput() makes it from a request it has checked.
struct ExportRequest
{
    FileName path;
    PlotState state;
    int dpi = OutputRequest::DefaultDpi;       // PNG only
    QString title;
    int size = 0;                              // a thumbnail's longer side in pixels
};

// An SVG from Qt's generator with each string's runs in one text element, the text face named
// with its fallbacks and the characters XML cannot hold left out.
QByteArray tidySvgText(const QByteArray &svg);

// The PNG page's size, resolution and bands.
PngBands pngPageBands(const ExportRequest &request);
// Draws the part of the page whose top-left corner is topLeft, in pixels of the page at the
// image's resolution, on white: the PNG page is drawn a band at a time, each through the plot
// into an image of the band moved up to its place, so the pixels are those of one whole-page
// image at any resolution.
Result drawPageImage(const SectionPlot &plot, const ExportRequest &request, QImage &image, QPointF topLeft);

// The file's bytes of the page in each format; fail with the message to show.
Result renderPdfPage(const CVornDoc &doc, const ExportRequest &page, QByteArray &bytes);
// A page of units (0.1 mm each) as an SVG on white paper, titled, drawn by draw, which tells
// whether it drew.
Result renderSvg(QSize units, const QString &title, const std::function<bool(CDC &dc)> &draw, QByteArray &bytes);
Result renderSvgPage(const CVornDoc &doc, const ExportRequest &page, QByteArray &bytes);
Result renderPngPage(const CVornDoc &doc, const ExportRequest &page, QByteArray &bytes);
// What the SVG of the page leaves out of its station and its title (characters XML cannot hold),
// a line for each; empty when it leaves out nothing.
QString svgLeftOutNotice(const CVornDoc &doc, const ExportRequest &page);
