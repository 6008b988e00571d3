#include "drawing/sectionthumbnail.h"
#include "resources/strings.h"

#include "platform/fileio.h"
#include "formats/pngbandwriter.h"
#include "platform/painterdc.h"
#include "drawing/sectionexport.h"
#include "document/vorndoc.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The crop is cut on a grid of 1/50 inch, one step outside the drawn part all round, as it was
// when the drawn part was found on a 50 dpi picture of the page: a step is 127/25 units.
constexpr qint64 kStepsPerUnitNum = 25;
constexpr qint64 kStepsPerUnitDen = 127;
constexpr int kPageSteps = 571;      // the page, 290 mm, in whole steps and a part of one
// Ruling whose lines come closer on the thumbnail runs together into solid red.
constexpr double kClosestRulingPixels = 2.0;

void setResolution(QImage &image, int dpi)
{
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
}

// The step a distance from the page's edge falls in, 0 to the last.
int stepAt(qint64 units)
{
    const qint64 scaled = std::clamp<qint64>(units, -SectionPlot::PageUnits, 2 * SectionPlot::PageUnits) * kStepsPerUnitNum;
    const qint64 step = scaled / kStepsPerUnitDen - (scaled % kStepsPerUnitDen < 0 ? 1 : 0);
    return static_cast<int>(std::clamp<qint64>(step, 0, kPageSteps - 1));
}

// The source pixels one pixel of a resampled side covers, each with the part of it covered.
struct Coverage
{
    int first = 0;
    std::vector<double> weights;
};

std::vector<Coverage> coverages(int from, int to)
{
    std::vector<Coverage> spans(static_cast<size_t>(to));
    const double step = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = std::min(double(from), (i + 1) * step);
        Coverage &span = spans[size_t(i)];
        span.first = std::min(from - 1, static_cast<int>(begin));
        for (int s = span.first; s < from && s < end; ++s)
            span.weights.push_back((std::min(end, s + 1.0) - std::max(begin, double(s))) / step);
    }
    return spans;
}

// Each pixel of the thumbnail the average of the drawing's pixels it covers. Done here rather than
// by QImage::scaled, which waits on Qt's thread pool and hangs where its threads cannot start.
QImage averagedDown(const QImage &image, int width, int height)
{
    QImage scaled(width, height, QImage::Format_RGB32);
    if (scaled.isNull())
        return scaled;
    scaled.setDotsPerMeterX(image.dotsPerMeterX());
    scaled.setDotsPerMeterY(image.dotsPerMeterY());
    const std::vector<Coverage> columns = coverages(image.width(), width);
    const std::vector<Coverage> rows = coverages(image.height(), height);
    std::vector<double> sums(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0);
        const Coverage &row = rows[size_t(y)];
        for (size_t r = 0; r < row.weights.size(); ++r) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(row.first + int(r)));
            for (int x = 0; x < width; ++x) {
                const Coverage &column = columns[size_t(x)];
                for (size_t c = 0; c < column.weights.size(); ++c) {
                    const QRgb p = line[column.first + int(c)];
                    const double w = row.weights[r] * column.weights[c];
                    sums[size_t(x) * 3] += w * qRed(p);
                    sums[size_t(x) * 3 + 1] += w * qGreen(p);
                    sums[size_t(x) * 3 + 2] += w * qBlue(p);
                }
            }
        }
        auto *out = reinterpret_cast<QRgb *>(scaled.scanLine(y));
        const auto channel = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(channel(sums[size_t(x) * 3]), channel(sums[size_t(x) * 3 + 1]), channel(sums[size_t(x) * 3 + 2]));
    }
    return scaled;
}

} // namespace

QRectF thumbnailCrop(const CVornDoc &doc)
{
    const SectionPlot plot(doc);
    // The page at 254 dpi, one pixel a unit, to measure on; nothing is drawn on it.
    QImage page(SectionPlot::PageUnits, SectionPlot::PageUnits, QImage::Format_Mono);
    setResolution(page, 254);
    const QRect wholePage(0, 0, kPageSteps, kPageSteps);
    QRect steps = wholePage;
    CPainterDC dc(&page);
    const std::optional<LogicalBox> drawn = page.isNull() ? std::nullopt : plot.drawnBox(dc, PlotState{});
    if (drawn) {
        // From logical units, y upward, to units from the page's top-left corner, y downward.
        const QPoint org = dc.GetWindowOrg();
        const qint64 left = drawn->left - org.x(), right = drawn->right - org.x();
        const qint64 top = org.y() - drawn->top, bottom = org.y() - drawn->bottom;
        if (right >= 0 && left < SectionPlot::PageUnits && bottom >= 0 && top < SectionPlot::PageUnits)
            steps = QRect(QPoint(stepAt(left), stepAt(top)), QPoint(stepAt(right), stepAt(bottom))).adjusted(-1, -1, 1, 1)
                    & wholePage;
    }
    const double unitsPerStep = double(kStepsPerUnitDen) / kStepsPerUnitNum;
    return QRectF(steps.x() * unitsPerStep, steps.y() * unitsPerStep, steps.width() * unitsPerStep,
                  steps.height() * unitsPerStep);
}

Result renderSectionThumbnail(const CVornDoc &doc, int size, QImage &thumbnail)
{
    // writeOutput refuses a size out of range; held within it here, the sums below stay in int.
    size = std::clamp(size, SectionThumbnail::MinSize, SectionThumbnail::MaxSize);
    const SectionPlot plot(doc);
    const QRectF drawn = thumbnailCrop(doc);

    // Drawn at the whole resolution that gives at least size pixels on the longer side, then
    // scaled down to size exactly: a resolution is a whole number of dots per inch.
    const double longer = std::max(drawn.width(), drawn.height());
    ExportRequest request;
    request.state.finestRuling = kClosestRulingPixels * longer / size;
    const int dpi = std::max(1, static_cast<int>(std::ceil(size * 254.0 / longer)));
    const double pixelsPerUnit = dpi / 254.0;
    QImage image(std::max(1, static_cast<int>(std::ceil(drawn.width() * pixelsPerUnit))),
                 std::max(1, static_cast<int>(std::ceil(drawn.height() * pixelsPerUnit))), QImage::Format_RGB32);
    if (image.isNull() || !startRasterThreads())
        return Result::failure(strings::outOfMemory());
    setResolution(image, dpi);
    if (!drawPageImage(plot, request, image, drawn.topLeft() * pixelsPerUnit))
        return Result::failure(strings::exportRenderFailed());

    const bool wide = drawn.width() >= drawn.height();
    const double shorter = std::min(drawn.width(), drawn.height());
    const int across = std::max(1, static_cast<int>(std::lround(size * shorter / longer)));
    thumbnail = averagedDown(image, wide ? size : across, wide ? across : size);
    return thumbnail.isNull() ? Result::failure(strings::outOfMemory()) : Result();
}
