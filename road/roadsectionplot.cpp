/*
 * Draws one station's cross section on a surface whose y grows upward. drawRoadSection writes the
 * areas or the refusal first, then gathers both lines into an Extent, pads it and builds a Plot,
 * which turns metres into logical units for everything below the text. Rules, shading, centre
 * mark, ground and design follow in that order, so later strokes lie over earlier ones. The
 * heading waits for the Plot, because it reports the vertical exaggeration chosen there. With no
 * finite point to plot, only the text is drawn.
 */
#include "road/roadsectionplot.h"

#include "platform/numbers.h"
#include "road/hatching.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <optional>
#include <vector>

namespace {

constexpr int kTextHeight = 35;             // 3.5 mm
constexpr int kLeftRoom = 190;              // the elevations' labels
constexpr int kBottomRoom = 110;            // the offsets' labels
// Holds the two text rows: 20 down to the first, 35 of text, 10 between and 35 more take 100 of
// the 130 units and leave 30 clear above the plot.
constexpr int kTopRoom = 2 * kTextHeight + 60;
constexpr int kRightRoom = 60;
constexpr int kMinRuleSpacing = 120;        // a ruled line at least every 12 mm
constexpr int kShadeSpacing = 12;           // a hatch line every 1.2 mm
// Bounds the loop in ruleValues, whatever range and step it is given.
constexpr int kMaxRules = 200;

const QRgb kGroundColour = qRgb(60, 45, 30);
const QRgb kDesignColour = qRgb(200, 0, 0);
const QRgb kRuleColour = qRgb(215, 215, 215);
const QRgb kFrameColour = qRgb(120, 120, 120);

// The range of offsets and elevations, in metres, that the added lines cover. It starts inside
// out, so the first finite point sets all four sides and empty() holds until then.
struct Extent
{
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
    void add(const std::vector<RoadPoint> &line)
    {
        for (const RoadPoint &p : line) {
            // A point with either coordinate not finite is left out whole; one infinite value
            // would make the range infinite and the scale zero.
            if (!std::isfinite(p.offset) || !std::isfinite(p.elevation))
                continue;
            minX = std::min(minX, p.offset);
            maxX = std::max(maxX, p.offset);
            minY = std::min(minY, p.elevation);
            maxY = std::max(maxY, p.elevation);
        }
    }
    bool empty() const { return !(minX <= maxX); }
};

// The smallest of 1, 2 and 5 times a power of ten that is at least the given length.
double roundStep(double least)
{
    // The power of ten at or below the length, which must be above zero for the logarithm. A
    // length of 6 gives 1 and ends at 10; 0.3 gives 0.1 and ends at 0.5.
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= least)
            return factor * power;
    }
    // Catches rounding that leaves even ten times the power just short of the length.
    return 10 * power;
}

// Enough decimals to tell neighbouring rules apart: none for steps of 1 and more, one for 0.5 or
// 0.2, two for 0.05. The 1e-9 keeps a logarithm that lands a hair above a whole number from adding
// a digit.
int decimalsFor(double step)
{
    return step >= 1 ? 0 : std::clamp(int(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
}

QString ruleLabel(double value, int decimals)
{
    // What would print as zero is made a plain zero, so -0.04 at one decimal reads 0.0 and not
    // -0.0.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0;
    return QString::number(value, 'f', decimals);
}

// The mapping from metres to logical units for one section. It refers to the surface, which must
// outlive it, but copies the extent, so the padding has to be added before the Plot is built.
class Plot
{
public:
    Plot(CDC &dc, const Extent &e, const LogicalBox &area) : m_dc(dc), m_e(e)
    {
        // At least 10 units each way, so a box smaller than its margins still gets a positive
        // scale.
        const double width = std::max<double>(double(area.right - area.left) - kLeftRoom - kRightRoom, 10);
        const double height = std::max<double>(double(area.top - area.bottom) - kTopRoom - kBottomRoom, 10);
        // Both are divided by below and must not be zero; the padding in drawRoadSection makes
        // each at least 2 m.
        const double dx = e.maxX - e.minX, dy = e.maxY - e.minY;
        m_scaleX = std::min(width / dx, height / dy);
        // A flat section wide across is drawn taller, two, five or ten times, until it fills
        // a good part of the height.
        for (double factor : {2.0, 5.0, 10.0}) {
            // For 50 m by 4 m in a room of 1000 by 800 the scale is 20 and the section 80 high.
            // Twice gives 160 and five times 400, which passes 0.4 of 800, so 5 stays. A factor
            // that would overrun the height is not taken.
            if (dy * m_scaleX * m_exaggeration >= 0.4 * height || dy * m_scaleX * factor > height)
                break;
            m_exaggeration = factor;
        }
        m_scaleY = m_scaleX * m_exaggeration;
        // Centred in the room left for it.
        m_originX = double(area.left) + kLeftRoom + (width - dx * m_scaleX) / 2;
        m_originY = double(area.bottom) + kBottomRoom + (height - dy * m_scaleY) / 2;
    }
    double scaleX() const { return m_scaleX; }      // logical units a metre
    double scaleY() const { return m_scaleY; }
    double exaggeration() const { return m_exaggeration; }
    double xf(double offset) const { return m_originX + (offset - m_e.minX) * m_scaleX; }
    double yf(double elevation) const { return m_originY + (elevation - m_e.minY) * m_scaleY; }
    int x(double offset) const { return units(xf(offset)); }
    int y(double elevation) const { return units(yf(elevation)); }
    // Rounds halves upward on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
    static int units(double v) { return numbers::truncToInt(std::floor(v + 0.5)); }
    void line(double x0, double y0, double x1, double y1) const
    {
        m_dc.MoveTo(x(x0), y(y0));
        m_dc.LineTo(x(x1), y(y1));
    }
    void polyline(const std::vector<RoadPoint> &points) const
    {
        if (points.empty())
            return;
        m_dc.MoveTo(x(points.front().offset), y(points.front().elevation));
        for (const RoadPoint &p : points)
            m_dc.LineTo(x(p.offset), y(p.elevation));
    }

private:

    CDC &m_dc;
    Extent m_e;
    double m_scaleX = 1;
    double m_scaleY = 1;
    double m_exaggeration = 1;
    double m_originX = 0;
    double m_originY = 0;
};

// The round values of a step within a range, at most kMaxRules of them.
std::vector<double> ruleValues(double from, double to, double step)
{
    std::vector<double> values;
    // From -12.6 to 12.6 in steps of 5 this is -2, so the rules run from -10 to 10. The 1e-9 here
    // and in the loop keeps a rule that falls on an end of the range despite rounding.
    const double first = std::ceil(from / step - 1e-9);
    // Multiplied out afresh instead of added up, so rounding errors do not gather along the range.
    for (int i = 0; i < kMaxRules && (first + i) * step <= to + 1e-9 * step; ++i)
        values.push_back((first + i) * step);
    return values;
}

void drawRules(CDC &dc, const Plot &plot, const Extent &e)
{
    // The least spacing on paper turned into metres: at 20 units a metre 120 units are 6 m, and
    // the step becomes 10 m. The two directions may get different steps, as their scales can
    // differ.
    const double stepX = roundStep(kMinRuleSpacing / plot.scaleX());
    const double stepY = roundStep(kMinRuleSpacing / plot.scaleY());
    const std::vector<double> offsets = ruleValues(e.minX, e.maxX, stepX);
    const std::vector<double> elevations = ruleValues(e.minY, e.maxY, stepY);
    const FontDesc font{.height = kTextHeight};
    SelectedObject selectedFont(dc, font);
    {
        SelectedObject pen(dc, PenDesc{0, kRuleColour});
        for (double x : offsets)
            plot.line(x, e.minY, x, e.maxY);
        for (double y : elevations)
            plot.line(e.minX, y, e.maxX, y);
    }
    SelectedObject pen(dc, PenDesc{0, kFrameColour});
    plot.line(e.minX, e.minY, e.maxX, e.minY);
    plot.line(e.minX, e.minY, e.minX, e.maxY);
    const int bottom = plot.y(e.minY), left = plot.x(e.minX);
    for (double x : offsets) {
        const QString label = ruleLabel(x, decimalsFor(stepX));
        const int at = plot.x(x);
        dc.MoveTo(at, bottom);
        dc.LineTo(at, bottom - 25);
        // Centred under its tick, starting 10 units below the tick's end.
        dc.TextOut(at - dc.GetTextExtent(label).width() / 2, bottom - 35, label);
    }
    for (double y : elevations) {
        const QString label = ruleLabel(y, decimalsFor(stepY));
        const int at = plot.y(y);
        dc.MoveTo(left, at);
        dc.LineTo(left - 25, at);
        // Ends 10 units left of its tick, and starts half a text height above it so that the text
        // is centred on the rule.
        dc.TextOut(left - 35 - dc.GetTextExtent(label).width(), at + kTextHeight / 2, label);
    }
}

// The regions between the lines hatched, the cut rising and the fill falling, each in its colour.
void drawShading(CDC &dc, const Plot &plot, const std::vector<RoadPoint> &ground, const std::vector<RoadPoint> &design)
{
    if (ground.size() < 2 || design.size() < 2)
        return;
    for (const CutFillRegion &region : cutFillRegions(ground, design)) {
        // The outline keeps its fractions, and only the ends of the hatch lines are rounded, so
        // the hatching follows the region's true edges.
        std::vector<QPointF> outline;
        outline.reserve(region.outline.size());
        for (const RoadPoint &p : region.outline)
            outline.emplace_back(plot.xf(p.offset), plot.yf(p.elevation));
        const SelectedObject pen(dc, PenDesc{0, region.cut ? kCutShade : kFillShade});
        for (const QLineF &line : hatchLines(outline, region.cut ? 1.0 : -1.0, kShadeSpacing)) {
            dc.MoveTo(Plot::units(line.x1()), Plot::units(line.y1()));
            dc.LineTo(Plot::units(line.x2()), Plot::units(line.y2()));
        }
    }
}

constexpr int kSwatchWidth = 40;

// A small block of a shading's hatch, its top at the given height.
void drawSwatch(CDC &dc, QRgb shade, bool rising, int x, int top)
{
    // Inset by 5 at top and bottom, the block is 25 high beside text of 35; its hatch is closer
    // than the section's, 8 against 12, so that a few lines show in so small a box.
    const std::vector<QPointF> box{{double(x), double(top - 5)}, {double(x + kSwatchWidth), double(top - 5)},
                                   {double(x + kSwatchWidth), double(top - kTextHeight + 5)},
                                   {double(x), double(top - kTextHeight + 5)}};
    const SelectedObject pen(dc, PenDesc{0, shade});
    for (const QLineF &line : hatchLines(box, rising ? 1.0 : -1.0, 8)) {
        dc.MoveTo(Plot::units(line.x1()), Plot::units(line.y1()));
        dc.LineTo(Plot::units(line.x2()), Plot::units(line.y2()));
    }
}

} // namespace

void drawRoadSection(CDC &dc, const RoadStation &station, const SectionEarthwork &section, const LogicalBox &box)
{
    const FontDesc font{.height = kTextHeight};
    SelectedObject selectedFont(dc, font);
    const int textX = numbers::truncToInt(double(box.left) + kLeftRoom);
    const int firstLine = numbers::truncToInt(double(box.top) - 20);
    QString heading = roadStationLabel(station.station);
    if (!station.name.isEmpty())
        heading += QStringLiteral("  (%1)").arg(station.name);
    const int secondLine = firstLine - kTextHeight - 10;
    if (section.ok()) {
        // Each area beside a swatch of its shading.
        int x = textX;
        // Drawn, so in Chinese whatever the interface's language.
        for (const auto &[cut, text] : {std::pair(true, QStringLiteral("挖 %1 m²").arg(section.areas.cut, 0, 'f', 2)),
                                        std::pair(false, QStringLiteral("填 %1 m²").arg(section.areas.fill, 0, 'f', 2))}) {
            drawSwatch(dc, cut ? kCutShade : kFillShade, cut, x, secondLine);
            x += kSwatchWidth + 15;
            dc.TextOut(x, secondLine, text);
            x += dc.GetTextExtent(text).width() + 80;
        }
    } else {
        // The refusal takes the row of the areas; whatever finite points the station has are still
        // plotted below it.
        dc.TextOut(textX, secondLine, section.refusal);
    }

    Extent e;
    e.add(station.ground);
    e.add(section.design);
    if (e.empty()) {
        dc.TextOut(textX, firstLine, heading);
        return;
    }
    // Room around the lines, and at least a metre each way.
    const double padX = std::max(1.0, (e.maxX - e.minX) * 0.05), padY = std::max(1.0, (e.maxY - e.minY) * 0.1);
    // The added room also keeps a single point or a level line from giving a range of zero. A
    // section 60 m wide gets 3 m on each side, one 20 m wide or less gets 1 m.
    e.minX -= padX;
    e.maxX += padX;
    e.minY -= padY;
    e.maxY += padY;
    const Plot plot(dc, e, box);
    if (plot.exaggeration() > 1)
        heading += QStringLiteral("    高程方向放大 %1 倍").arg(plot.exaggeration());
    dc.TextOut(textX, firstLine, heading);

    drawRules(dc, plot, e);
    drawShading(dc, plot, station.ground, section.design);
    {
        // The centre line, short, above the higher of the two lines at it.
        SelectedObject pen(dc, PenDesc{0, kFrameColour});
        // Tested against the padded range, so the mark still shows when the lines stop just short
        // of offset 0. The lines end a full padY below the top and the mark 0.6 of it, so the two
        // never meet.
        if (0 >= e.minX && 0 <= e.maxX)
            plot.line(0, e.maxY - padY * 0.6, 0, e.maxY);
    }
    {
        SelectedObject pen(dc, PenDesc{0, kGroundColour});
        plot.polyline(station.ground);
    }
    SelectedObject pen(dc, PenDesc{6, kDesignColour});
    plot.polyline(section.design);
}
