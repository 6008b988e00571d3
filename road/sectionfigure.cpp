#include "road/sectionfigure.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// A straight stretch of a line between two of its points at different offsets.
struct Stretch
{
    double x0, y0, x1, y1;
    double at(double x) const { return y0 + (y1 - y0) * (x - x0) / (x1 - x0); }
};

// Walks a line left to right, finding the stretch under each point asked for in rising order.
class LineWalk
{
public:
    explicit LineWalk(const std::vector<RoadPoint> &line) : m_line(line) {}
    // The stretch that holds x strictly inside its offsets or at its left end; x lies inside
    // the line and at no vertex.
    Stretch under(double x)
    {
        while (m_i + 2 < m_line.size() && m_line[m_i + 1].offset <= x)
            ++m_i;
        const RoadPoint &a = m_line[m_i], &b = m_line[m_i + 1];
        return {a.offset, a.elevation, b.offset, b.elevation};
    }

private:
    const std::vector<RoadPoint> &m_line;
    size_t m_i = 0;
};

EarthPiece pieceBetween(double xa, double xb, double groundA, double groundB, double designA, double designB)
{
    const bool cut = groundA + groundB > designA + designB;
    if (cut)
        return {true, xa, xb, designA, designB, groundA, groundB};
    return {false, xa, xb, groundA, groundB, designA, designB};
}

// Where a x + b >= 0 over [from, to]; empty when from > to comes back.
std::pair<double, double> whereNotNegative(double a, double b, double from, double to)
{
    if (a == 0)
        return b >= 0 ? std::pair{from, to} : std::pair{1.0, 0.0};
    const double root = -b / a;
    return a > 0 ? std::pair{std::max(from, root), to} : std::pair{from, std::min(to, root)};
}

// No more lines over one piece than a page could show.
constexpr double kMostHatchLines = 100000;

} // namespace

double EarthPiece::area() const
{
    return (right - left) * ((upperLeft - lowerLeft) + (upperRight - lowerRight)) / 2;
}

EarthPiece EarthPiece::mapped(double scale, double x0, double y0) const
{
    return {cut,
            x0 + scale * left,
            x0 + scale * right,
            y0 + scale * lowerLeft,
            y0 + scale * lowerRight,
            y0 + scale * upperLeft,
            y0 + scale * upperRight};
}

std::vector<EarthPiece> earthPieces(const std::vector<RoadPoint> &ground, const std::vector<RoadPoint> &design)
{
    std::vector<EarthPiece> pieces;
    if (ground.size() < 2 || design.size() < 2)
        return pieces;
    const double from = std::max(ground.front().offset, design.front().offset);
    const double to = std::min(ground.back().offset, design.back().offset);
    if (!(from < to))
        return pieces;
    std::vector<double> breaks{from, to};
    for (const auto *line : {&ground, &design})
        for (const RoadPoint &p : *line)
            if (p.offset > from && p.offset < to)
                breaks.push_back(p.offset);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    LineWalk groundWalk(ground), designWalk(design);
    for (size_t i = 0; i + 1 < breaks.size(); ++i) {
        const double xa = breaks[i], xb = breaks[i + 1];
        const double middle = xa + (xb - xa) / 2;
        const Stretch g = groundWalk.under(middle), d = designWalk.under(middle);
        const double ga = g.at(xa), gb = g.at(xb), da = d.at(xa), db = d.at(xb);
        const double lead = ga - da, trail = gb - db;
        if ((lead > 0 && trail < 0) || (lead < 0 && trail > 0)) {
            const double xm = xa + (xb - xa) * lead / (lead - trail);
            const double gm = g.at(xm);
            pieces.push_back(pieceBetween(xa, xm, ga, gm, da, gm));
            pieces.push_back(pieceBetween(xm, xb, gm, gb, gm, db));
        } else if (lead != 0 || trail != 0) {
            pieces.push_back(pieceBetween(xa, xb, ga, gb, da, db));
        }
    }
    return pieces;
}

std::optional<double> elevationAt(const std::vector<RoadPoint> &line, double offset)
{
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i].offset == offset)
            return line[i].elevation;
        if (i + 1 < line.size() && line[i].offset < offset && offset < line[i + 1].offset)
            return Stretch{line[i].offset, line[i].elevation, line[i + 1].offset, line[i + 1].elevation}.at(offset);
    }
    return std::nullopt;
}

// Each line is y = slope·x + n·step; over a piece it runs where it lies between the lower and
// the upper edge, two conditions linear in x.
std::vector<QLineF> hatchLines(const std::vector<EarthPiece> &pieces, bool cut, double slope, double spacing)
{
    struct Run
    {
        long long n;
        double x0, x1;
    };
    std::vector<Run> runs;
    const double step = spacing * std::sqrt(1 + slope * slope);
    // Shorter than this a line only touches a corner, whatever rounding made of it.
    const double shortest = 1e-6 * spacing;
    if (!(step > 0) || !std::isfinite(step))
        return {};
    for (const EarthPiece &p : pieces) {
        const double width = p.right - p.left;
        if (p.cut != cut || !(width > 0))
            continue;
        const double lowerRise = (p.lowerRight - p.lowerLeft) / width;
        const double upperRise = (p.upperRight - p.upperLeft) / width;
        const double corners[] = {p.lowerLeft - slope * p.left, p.lowerRight - slope * p.right,
                                  p.upperLeft - slope * p.left, p.upperRight - slope * p.right};
        const auto [lo, hi] = std::minmax_element(std::begin(corners), std::end(corners));
        const double first = std::ceil(*lo / step), last = std::floor(*hi / step);
        if (!std::isfinite(first) || !std::isfinite(last) || last - first > kMostHatchLines)
            continue;
        for (double n = first; n <= last; ++n) {
            const double c = n * step;
            // slope·x + c >= lower(x) and upper(x) >= slope·x + c
            const auto above = whereNotNegative(slope - lowerRise, c - p.lowerLeft + lowerRise * p.left, p.left,
                                                p.right);
            const auto below = whereNotNegative(upperRise - slope, p.upperLeft - upperRise * p.left - c, above.first,
                                                above.second);
            if (below.second - below.first > shortest)
                runs.push_back({static_cast<long long>(n), below.first, below.second});
        }
    }
    std::sort(runs.begin(), runs.end(),
              [](const Run &a, const Run &b) { return std::tie(a.n, a.x0) < std::tie(b.n, b.x0); });
    std::vector<QLineF> lines;
    const double joinGap = 1e-9 * spacing;
    for (size_t i = 0; i < runs.size();) {
        Run run = runs[i++];
        while (i < runs.size() && runs[i].n == run.n && runs[i].x0 - run.x1 <= joinGap)
            run.x1 = std::max(run.x1, runs[i++].x1);
        const double c = double(run.n) * step;
        lines.emplace_back(run.x0, slope * run.x0 + c, run.x1, slope * run.x1 + c);
    }
    return lines;
}
