#include "drawing/sectionthumbnail.h"
#include "resources/strings.h"

#include "platform/fileio.h"
#include "formats/pngbandwriter.h"
#include "drawing/sectionexport.h"
#include "document/vorndoc.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace {

// The drawn part is found on a coarse picture of the whole page: 0.5 mm a pixel, and every
// line, even the finest, at least one pixel wide.
constexpr int kProbeDpi = 50;

const QString kBadSize = strings::thumbnailSizeRange(SectionThumbnail::MinSize, SectionThumbnail::MaxSize);

void setResolution(QImage &image, int dpi)
{
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
}

// The box of every pixel that is not white, in pixels; empty when there is none.
QRect inkBox(const QImage &image)
{
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xff000000u) != white) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

Result renderSectionThumbnail(const CVornDoc &doc, int size, QImage &thumbnail)
{
    if (size < SectionThumbnail::MinSize || size > SectionThumbnail::MaxSize)
        return Result::failure(kBadSize);
    const SectionPlot plot(doc);
    ExportRequest request;
    request.format = ExportFormat::Png;

    // The drawn part in 0.1 mm of the page, one probe pixel wider all round.
    const int probeSide = static_cast<int>(std::lround(SectionPlot::PageUnits * kProbeDpi / 254.0));
    QImage probe(probeSide, probeSide, QImage::Format_RGB32);
    if (probe.isNull())
        return Result::failure(strings::outOfMemory());
    setResolution(probe, kProbeDpi);
    if (!drawPageImage(plot, request, probe, QPointF()))
        return Result::failure(strings::exportRenderFailed());
    QRect ink = inkBox(probe);
    if (ink.isEmpty())
        ink = probe.rect();
    ink = ink.adjusted(-1, -1, 1, 1) & probe.rect();
    const double unitsPerProbePixel = 254.0 / kProbeDpi;
    const QRectF drawn(ink.x() * unitsPerProbePixel, ink.y() * unitsPerProbePixel,
                       ink.width() * unitsPerProbePixel, ink.height() * unitsPerProbePixel);

    // Drawn at the whole resolution that gives at least size pixels on the longer side, then
    // scaled down to size exactly: a resolution is a whole number of dots per inch.
    const double longer = std::max(drawn.width(), drawn.height());
    const int dpi = std::max(1, static_cast<int>(std::ceil(size * 254.0 / longer)));
    const double pixelsPerUnit = dpi / 254.0;
    QImage image(std::max(1, static_cast<int>(std::ceil(drawn.width() * pixelsPerUnit))),
                 std::max(1, static_cast<int>(std::ceil(drawn.height() * pixelsPerUnit))), QImage::Format_RGB32);
    if (image.isNull())
        return Result::failure(strings::outOfMemory());
    setResolution(image, dpi);
    if (!drawPageImage(plot, request, image, drawn.topLeft() * pixelsPerUnit))
        return Result::failure(strings::exportRenderFailed());

    const bool wide = drawn.width() >= drawn.height();
    const double shorter = std::min(drawn.width(), drawn.height());
    const int across = std::max(1, static_cast<int>(std::lround(size * shorter / longer)));
    thumbnail = image.scaled(wide ? size : across, wide ? across : size, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    return thumbnail.isNull() ? Result::failure(strings::outOfMemory()) : Result();
}

Result writeSectionThumbnail(const FileName &input, const FileName &output, int size)
{
    OutputRequest request;
    request.path = output;
    request.format = OutputFormat::Thumbnail;
    request.sections = {{.file = input}};
    request.size = size;
    return writeOutput(request).result;
}
