#include "road/hatching.h"

#include <algorithm>
#include <cmath>

namespace {

// No more lines over one outline than a page could show.
constexpr double kMostHatchLines = 100000;

} // namespace

// Each line is y = slope·x + n·step. It enters and leaves the outline where an edge crosses it,
// an edge's end on the line counted with the side below it, so that every crossing is counted
// once and a line through a corner it only touches meets the outline twice at one point.
std::vector<QLineF> hatchLines(const std::vector<QPointF> &outline, double slope, double spacing)
{
    std::vector<QLineF> lines;
    const double step = spacing * std::sqrt(1 + slope * slope);
    if (outline.size() < 3 || !(step > 0) || !std::isfinite(step))
        return lines;
    const auto across = [slope](const QPointF &p) { return p.y() - slope * p.x(); };
    const auto [low, high] = std::minmax_element(outline.begin(), outline.end(), [&](const QPointF &a, const QPointF &b) {
        return across(a) < across(b);
    });
    const double first = std::ceil(across(*low) / step), last = std::floor(across(*high) / step);
    if (!std::isfinite(first) || !std::isfinite(last) || last - first > kMostHatchLines)
        return lines;
    // Shorter than this a line only touches a corner, whatever rounding made of it.
    const double shortest = 1e-6 * spacing;
    std::vector<double> crossings;
    for (double n = first; n <= last; ++n) {
        const double c = n * step;
        crossings.clear();
        for (size_t i = 0; i < outline.size(); ++i) {
            const QPointF &p = outline[i], &q = outline[(i + 1) % outline.size()];
            const double fp = across(p) - c, fq = across(q) - c;
            if ((fp > 0) != (fq > 0))
                crossings.push_back(p.x() + (q.x() - p.x()) * fp / (fp - fq));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2)
            if (crossings[k + 1] - crossings[k] > shortest)
                lines.emplace_back(crossings[k], slope * crossings[k] + c, crossings[k + 1], slope * crossings[k + 1] + c);
    }
    return lines;
}
