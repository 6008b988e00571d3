#include "road/roadsection.h"

#include "platform/numbers.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

// The station as whole millimetres; stations are kept to the millimetre, so this is exact.
// Beyond what a road could measure (or not a number), the nearest end of that range.
long long stationMillimetres(double metres)
{
    constexpr double limit = 1e15;
    if (std::isnan(metres))
        return 0;
    const double mm = std::round(metres * 1000);
    return static_cast<long long>(std::clamp(mm, -limit, limit));
}

QString stationText(double metres, bool wholeMetresShort)
{
    long long mm = stationMillimetres(metres);
    const QString sign = mm < 0 ? QStringLiteral("-") : QString();
    mm = mm < 0 ? -mm : mm;
    const long long kilometres = mm / 1000000;
    const long long metresPart = (mm / 1000) % 1000;
    const long long millimetres = mm % 1000;
    QString text = QStringLiteral("%1K%2+%3").arg(sign).arg(kilometres).arg(metresPart, 3, 10, QLatin1Char('0'));
    if (!(wholeMetresShort && millimetres == 0))
        text += QStringLiteral(".%1").arg(millimetres, 3, 10, QLatin1Char('0'));
    return text;
}

} // namespace

QString roadStationText(double metres)
{
    return stationText(metres, false);
}

QString roadStationLabel(double metres)
{
    return stationText(metres, true);
}

double roundToMillimetre(double metres)
{
    if (!std::isfinite(metres) || std::fabs(metres) >= 1e15)
        return metres;
    // Decided on the decimal digits the survey wrote, not on the binary value: 1.0005 is held
    // as 1.000499999…, and its half still goes away from zero.
    const QString digits = QString::number(std::fabs(metres), 'f', 9);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    long long mm = digits.left(point).toLongLong() * 1000 + digits.mid(point + 1, 3).toLongLong();
    if (digits.at(point + 4) >= QLatin1Char('5'))
        ++mm;
    const double rounded = double(mm) / 1000;
    return metres < 0 ? -rounded : rounded;
}

namespace {

// A line's height just inside an interval with none of its vertices within it: the segment
// that spans the interval, found from its middle, evaluated at the ends (the limits from inside,
// whatever a vertical step at an end holds).
struct Span
{
    double atStart = 0;
    double atEnd = 0;
};

Span spanOf(const std::vector<RoadPoint> &line, double from, double to)
{
    const double middle = from + (to - from) / 2;
    const auto after = std::upper_bound(line.begin(), line.end(), middle,
                                        [](double offset, const RoadPoint &point) { return offset < point.offset; });
    const RoadPoint &a = *(after - 1);
    const RoadPoint &b = *after;
    const double rise = (b.elevation - a.elevation) / (b.offset - a.offset);
    return {a.elevation + rise * (from - a.offset), a.elevation + rise * (to - a.offset)};
}

// The area between a piece of ground and design over width, the difference (ground − design)
// going linearly from atStart to atEnd; a crossing within it splits it.
void addPiece(CutFill &areas, double width, double atStart, double atEnd)
{
    const auto add = [&areas](double area) { (area > 0 ? areas.cut : areas.fill) += std::fabs(area); };
    if ((atStart >= 0 && atEnd >= 0) || (atStart <= 0 && atEnd <= 0)) {
        add(width * (atStart + atEnd) / 2);
        return;
    }
    const double crossing = width * atStart / (atStart - atEnd);
    add(crossing * atStart / 2);
    add((width - crossing) * atEnd / 2);
}

// One stretch between successive offsets at which either line has a vertex (or the ends of
// the offsets both lines cover), with each line's heights just inside its ends.
struct Piece
{
    double from = 0;
    double to = 0;
    Span ground;
    Span design;
};

template <typename Visit>
void forEachPiece(const std::vector<RoadPoint> &ground, const std::vector<RoadPoint> &design, Visit visit)
{
    if (ground.size() < 2 || design.size() < 2)
        return;
    const double from = std::max(ground.front().offset, design.front().offset);
    const double to = std::min(ground.back().offset, design.back().offset);
    if (!(from < to))
        return;
    std::vector<double> breaks;
    breaks.reserve(ground.size() + design.size() + 2);
    breaks.push_back(from);
    breaks.push_back(to);
    for (const auto *line : {&ground, &design})
        for (const RoadPoint &point : *line)
            if (point.offset > from && point.offset < to)
                breaks.push_back(point.offset);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        const double a = breaks[i];
        const double b = breaks[i + 1];
        visit(Piece{a, b, spanOf(ground, a, b), spanOf(design, a, b)});
    }
}

QString noCentre()
{
    return QCoreApplication::translate("RoadSection", "地面线没有中桩。");
}

QString noDesign()
{
    return QCoreApplication::translate("RoadSection", "没有设计数据。");
}

QString leftMisses()
{
    return QCoreApplication::translate("RoadSection", "左侧边坡与地面线不相交。");
}

QString rightMisses()
{
    return QCoreApplication::translate("RoadSection", "右侧边坡与地面线不相交。");
}

QString bothMiss()
{
    return QCoreApplication::translate("RoadSection", "两侧边坡都与地面线不相交。");
}


// Within this of the ground, the formation edge is on it.
constexpr double kOnGround = 1e-6;

// One side of a section seen outward: distance u from the centre line, elevation z.
struct Outward
{
    double u = 0;
    double z = 0;
};

// The ground of one side as a line going outward from the centre: the right side as it is, the
// left mirrored and in reverse order, so u never falls along it.
std::vector<Outward> outwardGround(const std::vector<RoadPoint> &ground, bool right)
{
    std::vector<Outward> line;
    line.reserve(ground.size());
    if (right) {
        for (const RoadPoint &point : ground)
            line.push_back({point.offset, point.elevation});
    } else {
        for (auto point = ground.rbegin(); point != ground.rend(); ++point)
            line.push_back({-point->offset, point->elevation});
    }
    return line;
}

// The ground at u read on its outer side: at a vertical step the point reached last going
// outward, at the end of the line its end point; none beyond the line.
std::optional<double> groundOutside(const std::vector<Outward> &ground, double u)
{
    const auto after = std::upper_bound(ground.begin(), ground.end(), u,
                                        [](double value, const Outward &point) { return value < point.u; });
    if (after == ground.begin())
        return std::nullopt;
    const Outward &a = *(after - 1);
    if (a.u == u)
        return a.z;
    if (after == ground.end())
        return std::nullopt;
    return a.z + (after->z - a.z) * (u - a.u) / (after->u - a.u);
}

// Where the ray from start along direction first meets the ground beyond (the smallest
// distance along it), if it does. A crossing found a rounding away from a segment's end is the
// crossing at that end.
std::optional<Outward> firstMeeting(const std::vector<Outward> &beyond, Outward start, Outward direction)
{
    std::optional<double> best;
    const auto cross = [](double ax, double az, double bx, double bz) { return ax * bz - az * bx; };
    const auto consider = [&best](double t) {
        if (t >= 0 && (!best || t < *best))
            best = t;
    };
    const double length2 = direction.u * direction.u + direction.z * direction.z;
    const auto along = [&](const Outward &point) {
        return ((point.u - start.u) * direction.u + (point.z - start.z) * direction.z) / length2;
    };
    const auto onRay = [&](const Outward &point) {
        return cross(point.u - start.u, point.z - start.z, direction.u, direction.z) == 0;
    };
    constexpr double slack = 1e-12;
    for (std::size_t i = 0; i + 1 < beyond.size(); ++i) {
        const Outward &a = beyond[i];
        const Outward &b = beyond[i + 1];
        const double eu = b.u - a.u;
        const double ez = b.z - a.z;
        const double denominator = cross(direction.u, direction.z, eu, ez);
        if (denominator == 0) {
            // Parallel: only a segment along the ray itself meets it, first at its nearer end.
            if (onRay(a) && std::max(along(a), along(b)) >= 0)
                consider(std::max(0.0, std::min(along(a), along(b))));
            continue;
        }
        const double wu = a.u - start.u;
        const double wz = a.z - start.z;
        const double t = cross(wu, wz, eu, ez) / denominator;
        const double s = cross(wu, wz, direction.u, direction.z) / denominator;
        if (s >= -slack && s <= 1 + slack)
            consider(t);
    }
    if (beyond.size() == 1 && onRay(beyond.front()))
        consider(along(beyond.front()));
    if (!best)
        return std::nullopt;
    return Outward{start.u + *best * direction.u, start.z + *best * direction.z};
}

// The ground from u outward: its outer reading at u, then every point farther out.
std::vector<Outward> groundBeyond(const std::vector<Outward> &ground, double u, double atU)
{
    std::vector<Outward> beyond{{u, atU}};
    const auto after = std::upper_bound(ground.begin(), ground.end(), u,
                                        [](double value, const Outward &point) { return value < point.u; });
    beyond.insert(beyond.end(), after, ground.end());
    return beyond;
}

// The design line of one side, outward from the centre, or none when its slope misses the ground.
std::optional<std::vector<Outward>> buildSide(const DesignTemplate &design, const std::vector<Outward> &ground, bool right)
{
    const double width = right ? design.rightWidth : design.leftWidth;
    const double slope = right ? design.rightSlope : design.leftSlope;
    const double h = design.centreElevation;
    std::vector<Outward> line{{0, h}};
    const Outward edge{width, h - slope * width / 100};
    line.push_back(edge);
    const std::optional<double> atEdge = groundOutside(ground, width);
    if (!atEdge)
        return std::nullopt;
    if (std::fabs(*atEdge - edge.z) <= kOnGround)
        return line;
    Outward start = edge;
    Outward direction{design.fillSlope, -1};
    if (*atEdge > edge.z) {
        const double d = design.ditchDepth;
        if (d > 0 || design.ditchBottom > 0) {
            line.push_back({edge.u + d, edge.z - d});
            line.push_back({edge.u + d + design.ditchBottom, edge.z - d});
        }
        start = line.back();
        direction = {design.cutSlope, 1};
    }
    const std::optional<double> atStart = start.u == edge.u ? atEdge : groundOutside(ground, start.u);
    if (!atStart)
        return std::nullopt;
    const std::optional<Outward> meeting = firstMeeting(groundBeyond(ground, start.u, *atStart), start, direction);
    if (!meeting)
        return std::nullopt;
    line.push_back(*meeting);
    return line;
}

// Why a line cannot be measured ("地面线第 3 点倒悬：…"), or empty: a number that is not finite,
// or an offset below the one before it.
QString lineRefusal(const QString &line, const std::vector<RoadPoint> &points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].offset) || !std::isfinite(points[i].elevation))
            return QCoreApplication::translate("RoadSection", "%1第 %2 点不是有限的数。").arg(line).arg(i + 1);
        if (i > 0 && points[i].offset < points[i - 1].offset)
            return QCoreApplication::translate("RoadSection", "%1第 %2 点倒悬：偏距 %3 小于前一点的偏距 %4。")
                .arg(line)
                .arg(i + 1)
                .arg(numbers::formatG15(points[i].offset))
                .arg(numbers::formatG15(points[i - 1].offset));
    }
    return {};
}

QString groundLine()
{
    return QCoreApplication::translate("RoadSection", "地面线");
}


bool reachesCentre(const std::vector<RoadPoint> &ground)
{
    return !ground.empty() && ground.front().offset <= 0 && ground.back().offset >= 0;
}

QString refusal(double station, const QString &reason)
{
    return roadStationLabel(station) + QCoreApplication::translate("RoadSection", "：") + reason;
}

} // namespace

std::optional<double> centreElevationOf(const std::vector<RoadPoint> &line)
{
    if (!reachesCentre(line))
        return std::nullopt;
    const auto at = std::lower_bound(line.begin(), line.end(), 0.0,
                                     [](const RoadPoint &point, double offset) { return point.offset < offset; });
    if (at->offset == 0)
        return at->elevation;
    const RoadPoint &a = *(at - 1);
    return a.elevation + (at->elevation - a.elevation) * (0 - a.offset) / (at->offset - a.offset);
}

CutFill cutAndFill(const std::vector<RoadPoint> &ground, const std::vector<RoadPoint> &design)
{
    CutFill areas;
    forEachPiece(ground, design, [&areas](const Piece &piece) {
        addPiece(areas, piece.to - piece.from, piece.ground.atStart - piece.design.atStart,
                 piece.ground.atEnd - piece.design.atEnd);
    });
    return areas;
}

std::vector<CutFillRegion> cutFillRegions(const std::vector<RoadPoint> &ground, const std::vector<RoadPoint> &design)
{
    std::vector<CutFillRegion> regions;
    // The region being traced: its ground from left to right, and its design the same way.
    struct Open
    {
        bool cut = false;
        std::vector<RoadPoint> ground;
        std::vector<RoadPoint> design;
    };
    std::optional<Open> open;
    const auto close = [&] {
        if (!open)
            return;
        CutFillRegion region{open->cut, {}};
        std::vector<RoadPoint> &outline = region.outline;
        outline.reserve(open->ground.size() + open->design.size());
        const auto add = [&outline](const RoadPoint &point) {
            if (outline.empty() || !(outline.back() == point))
                outline.push_back(point);
        };
        std::for_each(open->ground.begin(), open->ground.end(), add);
        std::for_each(open->design.rbegin(), open->design.rend(), add);
        if (outline.size() > 1 && outline.back() == outline.front())
            outline.pop_back();
        regions.push_back(std::move(region));
        open.reset();
    };
    const auto extend = [&](bool cut, RoadPoint groundFrom, RoadPoint designFrom, RoadPoint groundTo, RoadPoint designTo) {
        if (open && open->cut != cut)
            close();
        if (!open)
            open = Open{cut, {groundFrom}, {designFrom}};
        // A step in either line at the piece's start is a vertical edge of the outline.
        if (!(open->ground.back() == groundFrom))
            open->ground.push_back(groundFrom);
        if (!(open->design.back() == designFrom))
            open->design.push_back(designFrom);
        open->ground.push_back(groundTo);
        open->design.push_back(designTo);
    };
    forEachPiece(ground, design, [&](const Piece &piece) {
        const double a = piece.from;
        const double b = piece.to;
        const double startGap = piece.ground.atStart - piece.design.atStart;
        const double endGap = piece.ground.atEnd - piece.design.atEnd;
        const RoadPoint groundFrom{a, piece.ground.atStart};
        const RoadPoint designFrom{a, piece.design.atStart};
        const RoadPoint groundTo{b, piece.ground.atEnd};
        const RoadPoint designTo{b, piece.design.atEnd};
        if (startGap == 0 && endGap == 0) {
            close();
        } else if (startGap >= 0 && endGap >= 0) {
            extend(true, groundFrom, designFrom, groundTo, designTo);
        } else if (startGap <= 0 && endGap <= 0) {
            extend(false, groundFrom, designFrom, groundTo, designTo);
        } else {
            const double t = startGap / (startGap - endGap);
            const RoadPoint crossing{a + (b - a) * t, piece.ground.atStart + (piece.ground.atEnd - piece.ground.atStart) * t};
            extend(startGap > 0, groundFrom, designFrom, crossing, crossing);
            close();
            extend(endGap > 0, crossing, crossing, groundTo, designTo);
        }
        // Where the lines meet, the region ends: each region is one simple outline.
        if (endGap == 0)
            close();
    });
    close();
    return regions;
}

SectionEarthwork designSection(const DesignTemplate &design, const std::vector<RoadPoint> &ground, double station)
{
    SectionEarthwork section;
    if (const QString bad = lineRefusal(groundLine(), ground); !bad.isEmpty()) {
        section.refusal = refusal(station, bad);
        return section;
    }
    if (!reachesCentre(ground)) {
        section.refusal = refusal(station, noCentre());
        return section;
    }
    const std::optional<std::vector<Outward>> left = buildSide(design, outwardGround(ground, false), false);
    const std::optional<std::vector<Outward>> right = buildSide(design, outwardGround(ground, true), true);
    if (!left || !right) {
        section.refusal = refusal(station, !left && !right ? bothMiss() : !left ? leftMisses() : rightMisses());
        return section;
    }
    const auto append = [&section](double offset, double elevation) {
        const RoadPoint point{offset, elevation};
        if (section.design.empty() || !(section.design.back() == point))
            section.design.push_back(point);
    };
    section.design.reserve(left->size() + right->size());
    for (auto point = left->rbegin(); point != left->rend(); ++point)
        append(-point->u + 0.0, point->z);
    for (const Outward &point : *right)
        append(point.u, point.z);
    section.areas = cutAndFill(ground, section.design);
    return section;
}

SectionEarthwork computeSection(const RoadStation &station)
{
    if (station.design)
        return designSection(*station.design, station.ground, station.station);
    SectionEarthwork section;
    if (station.designLine.empty()) {
        section.refusal = refusal(station.station, noDesign());
        return section;
    }
    for (const auto &[name, line] : {std::pair(groundLine(), &station.ground), std::pair(QCoreApplication::translate("RoadSection", "设计线"), &station.designLine)})
        if (const QString bad = lineRefusal(name, *line); !bad.isEmpty()) {
            section.refusal = refusal(station.station, bad);
            return section;
        }
    if (!reachesCentre(station.ground)) {
        section.refusal = refusal(station.station, noCentre());
        return section;
    }
    section.design = station.designLine;
    section.areas = cutAndFill(station.ground, section.design);
    return section;
}
