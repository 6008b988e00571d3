/*
 * Lays out a road's cross sections on sheets at a fixed scale and draws them. The constructor
 * computes every station, measures the box it needs and hands the boxes to layOutSheets, gathering
 * each reason that stands in the way. print fails with those reasons, or has PageDriver call
 * drawPage for the pages, which draws the frame and then its run of stations. Boxes, places and
 * stations share one index. drawSection computes its station again, with the same reach, scale and
 * texts as boxOf, so the drawing matches the box measured for it; a change to one needs the same
 * change in the other.
 */
#include "road/roadsheets.h"

#include "platform/cdc.h"
#include "platform/numbers.h"
#include "platform/pagedriver.h"
#include "platform/recordingdc.h"
#include "road/roadfile.h"
#include "road/roadpage.h"
#include "road/hatching.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace {

constexpr int kHatchPen = 1;
constexpr int kTickPen = 4;
constexpr int kFramePen = 5;
constexpr int kStripPen = 3;
constexpr double kHatchSpacing = 20;
constexpr double kCutSlope = 1;
constexpr double kFillSlope = -1;
// The title strip: two rows, the road's name and the page numbers in its left column.
constexpr int kStripLeft = sheet::PageWidth - sheet::Margin - sheet::StripWidth;
// Halves the strip, so both rows are equally high; the centring of text in drawFrame counts on
// that.
constexpr int kStripMiddle = sheet::Margin + sheet::StripHeight / 2;
constexpr int kStripColumn = kStripLeft + 900;
constexpr int kStripTop = sheet::Margin + sheet::StripHeight;
constexpr int kCellPadding = 20;

// Metres to units of paper at 1:N.
double unitsPerMetre(int scale)
{
    // A unit is a tenth of a millimetre, 10000 to the metre of paper: at 1:200 a metre of ground
    // takes 50 units.
    return 10000.0 / scale;
}

// A reach on paper in whole units, rounded up, held well within int: a box too large for a page
// stays too large for one.
int wholeUnits(double units)
{
    // A negative reach, from lines that lie wholly on the other side of the centre, counts as 0.
    // The cap of 1e9 leaves room in an int for the SectionBase added to it.
    return numbers::truncToInt(std::ceil(std::clamp(units, 0.0, 1e9)));
}

int roundedUnits(double units)
{
    return numbers::truncToInt(std::round(units));
}

struct Reach
{
    double left = 0, right = 0, low = 0, high = 0;
};

// How far the ground and the design line reach, in metres.
Reach reachOf(const std::vector<RoadPoint> &ground, const std::vector<RoadPoint> &design)
{
    // Stays all zero when neither line has a point.
    Reach r;
    bool first = true;
    for (const auto *line : {&ground, &design}) {
        for (const RoadPoint &p : *line) {
            if (first) {
                // The first point sets all four sides. Starting from zero instead would stretch a
                // section between 338 m and 342 m down to elevation 0, a height of 342 m and not 4
                // m.
                r = {p.offset, p.offset, p.elevation, p.elevation};
                first = false;
            }
            r.left = std::min(r.left, p.offset);
            r.right = std::max(r.right, p.offset);
            r.low = std::min(r.low, p.elevation);
            r.high = std::max(r.high, p.elevation);
        }
    }
    return r;
}

// The rows under a section, top to bottom. boxOf measures these and drawSection draws them,
// pairing them by position with its three row heights, so a row added here needs a height there.
QStringList sectionTexts(const RoadStation &station, const SectionEarthwork &section)
{
    return {roadStationLabel(station.station), sheetAreaText(section.areas),
            sheetElevationText(centreElevationOf(section.design), centreElevationOf(station.ground))};
}

// A text cut at its end, with "…", until it fits a width in the selected font.
QString fitted(const CDC &dc, QString text, int width)
{
    // No cell holds more than this many characters; the rest are never measured.
    constexpr qsizetype kMostShown = 200;
    bool cut = false;
    if (text.size() > kMostShown) {
        text.truncate(kMostShown);
        cut = true;
    }
    // Once anything is cut, the text is measured with its "…", so the mark fits as well. If no
    // character fits, the loop ends on an empty text and the "…" alone is returned, even where it
    // is wider than the cell.
    while (!text.isEmpty() && dc.GetTextExtent(cut ? text + QStringLiteral("…") : text).width() > width) {
        // A character stored as a surrogate pair goes as a whole, so that half of one is not left
        // before the "…".
        text.chop(text.size() >= 2 && text.at(text.size() - 1).isLowSurrogate() ? 2 : 1);
        cut = true;
    }
    return cut ? text + QStringLiteral("…") : text;
}

} // namespace

QString sheetAreaText(const CutFill &areas)
{
    return QStringLiteral("挖 %1 m²  填 %2 m²").arg(numbers::fixed(areas.cut, 0, 2), numbers::fixed(areas.fill, 0, 2));
}

// An elevation that is missing, as when a line does not reach the centre, shows as a dash.
QString sheetElevationText(std::optional<double> design, std::optional<double> ground)
{
    const auto text = [](std::optional<double> v) { return v ? numbers::fixed(*v, 0, 3) : QStringLiteral("—"); };
    return QStringLiteral("设计 H=%1  地面 %2").arg(text(design), text(ground));
}

// The room a section takes to the left and right of its centre line, and its height. At 1:200 a
// ground from -12.5 m to 10 m needs 625 and 500 units, and 4 m of relief adds 200 to SectionBase.
SheetBox RoadSheets::boxOf(const RoadStation &station, const SectionEarthwork &section, int scale)
{
    const Reach r = reachOf(station.ground, section.design);
    const double k = unitsPerMetre(scale);
    // Measured as the recording surface measures, so that every surface lays out the same pages.
    CRecordingDC measure;
    // Must be the font drawPage selects, or the texts could outgrow the box measured for them.
    const SelectedObject font(measure, FontDesc{.height = roadpage::TextHeight});
    int widest = 0;
    for (const QString &text : sectionTexts(station, section))
        widest = std::max(widest, measure.GetTextExtent(text).width());
    // Rounded up, so that an odd width still fits: 601 gives 301 on each side of the centre.
    const int half = (widest + 1) / 2;
    return {std::max(wholeUnits(-r.left * k), half), std::max(wholeUnits(r.right * k), half),
            sheetbox::SectionBase + wholeUnits((r.high - r.low) * k)};
}

RoadSheets::RoadSheets(const Road &road, int scale) : m_road(road), m_scale(scale)
{
    // Checked before anything is measured, since unitsPerMetre divides by the scale.
    if (!isSheetScale(scale)) {
        m_refusals.append(QCoreApplication::translate("RoadSheets", "横断面图的比例 1:%1 不是可选的比例。").arg(scale));
        return;
    }
    if (road.stations.empty()) {
        m_refusals.append(QCoreApplication::translate("RoadSheets", "道路没有桩号，没有可画的横断面。"));
        return;
    }
    std::vector<SheetBox> boxes;
    boxes.reserve(road.stations.size());
    for (const RoadStation &station : road.stations) {
        const SectionEarthwork section = computeSection(station);
        if (!section.ok())
            m_refusals.append(section.refusal);
        // A refused station gets a box too, which keeps the boxes in step with road.stations: the
        // indices in m_layout.refused are used on the stations below. Going on past a refusal also
        // lets one run report all of them.
        boxes.push_back(boxOf(station, section, scale));
    }
    m_layout = layOutSheets(boxes);
    for (size_t i : m_layout.refused)
        m_refusals.append(QCoreApplication::translate("RoadSheets", "%1：横断面在 1:%2 下一页图纸放不下。")
                              .arg(roadStationLabel(road.stations[i].station))
                              .arg(scale));
    if (!ok())
        return;
    // Notes the first place of each page, which needs the places in page order with no page
    // skipped. Places on pages 0, 0, 0, 1, 1 give starts 0 and 3.
    for (size_t i = 0; i < m_layout.places.size(); ++i)
        if (m_layout.places[i].page == int(m_pageStarts.size()))
            m_pageStarts.push_back(i);
    // An end mark after the last page, 5 in that example, so that page p runs from its start up to
    // the next one, the last page included.
    m_pageStarts.push_back(m_layout.places.size());
}

QString RoadSheets::docName() const
{
    return roadpage::docName(m_road.name, QStringLiteral("路基横断面设计图"));
}

Result RoadSheets::print(CDC &dc) const
{
    if (!ok())
        return Result::failure(m_refusals.join(QLatin1Char('\n')));
    return PageDriver::print(dc, docName(), pageCount(), [this](CDC &page, int number) { drawPage(page, number); });
}

void RoadSheets::drawPage(CDC &dc, int page) const
{
    // After a refusal m_pageStarts is empty, and the lookups below would read outside it.
    if (!ok() || pageCount() == 0)
        return;
    // Pages count from 0 here; only the strip's text adds 1.
    page = std::clamp(page, 0, pageCount() - 1);
    roadpage::begin(dc);
    const SelectedObject font(dc, FontDesc{.height = roadpage::TextHeight});
    drawFrame(dc, page);
    for (size_t i = m_pageStarts[size_t(page)]; i < m_pageStarts[size_t(page) + 1]; ++i)
        drawSection(dc, i);
}

void RoadSheets::drawFrame(CDC &dc, int page) const
{
    dc.SetLayer(sheet::FrameLayer);
    {
        const SelectedObject pen(dc, PenDesc{kFramePen, qRgb(0, 0, 0)});
        roadpage::rectangle(dc, sheet::Margin, sheet::Margin, sheet::PageWidth - sheet::Margin,
                  sheet::PageHeight - sheet::Margin);
    }
    const int right = sheet::PageWidth - sheet::Margin;
    {
        const SelectedObject pen(dc, PenDesc{kStripPen, qRgb(0, 0, 0)});
        roadpage::segment(dc, kStripLeft, sheet::Margin, kStripLeft, kStripTop);
        roadpage::segment(dc, kStripLeft, kStripTop, right, kStripTop);
        roadpage::segment(dc, kStripLeft, kStripMiddle, right, kStripMiddle);
        roadpage::segment(dc, kStripColumn, sheet::Margin, kStripColumn, kStripTop);
    }
    // Half of what the text leaves free in a row, so that the text stands in the middle of it.
    const int rowPadding = (sheet::StripHeight / 2 - roadpage::TextHeight) / 2;
    // Writes a text into one cell of the strip, given the cell's sides and the top of its row. The
    // width offered to fitted leaves out the padding on both sides, so a long road name is cut
    // before the column line.
    const auto cell = [&](int left, int cellRight, int rowTop, const QString &text) {
        dc.TextOut(left + kCellPadding, rowTop - rowPadding, fitted(dc, text, cellRight - left - 2 * kCellPadding));
    };
    cell(kStripLeft, kStripColumn, kStripTop, m_road.name);
    cell(kStripColumn, right, kStripTop, QStringLiteral("路基横断面设计图"));
    cell(kStripLeft, kStripColumn, kStripMiddle, QStringLiteral("比例 1:%1").arg(m_scale));
    cell(kStripColumn, right, kStripMiddle, QStringLiteral("第 %1 页 共 %2 页").arg(page + 1).arg(pageCount()));
}

void RoadSheets::drawSection(CDC &dc, size_t index) const
{
    const RoadStation &station = m_road.stations[index];
    const SectionEarthwork section = computeSection(station);
    const SheetPlace &place = m_layout.places[index];
    const Reach r = reachOf(station.ground, section.design);
    const double k = unitsPerMetre(m_scale);
    // Places offset 0 on the centre of the place and the lowest point SectionBase above its
    // bottom. With a low of 338 m at 1:200, elevation 340 m comes 100 units above that base.
    const double x0 = place.centre, y0 = place.bottom + sheetbox::SectionBase - k * r.low;
    const auto toPaper = [&](const std::vector<RoadPoint> &points) {
        std::vector<QPoint> paper;
        paper.reserve(points.size());
        for (const RoadPoint &p : points)
            paper.emplace_back(roundedUnits(x0 + k * p.offset), roundedUnits(y0 + k * p.elevation));
        return paper;
    };

    // Hatched before the lines are drawn, so that ground and design lie over the ends of the
    // hatching.
    const std::vector<CutFillRegion> regions = cutFillRegions(station.ground, section.design);
    const struct
    {
        bool cut;
        double slope;
        QRgb colour;
        const char *layer;
    } hatches[] = {{true, kCutSlope, sheet::CutColour, sheet::CutHatchLayer},
                   {false, kFillSlope, sheet::FillColour, sheet::FillHatchLayer}};
    // One pass for the cut and one for the fill, so that layer and pen are set once for each and
    // not at every change between neighbouring regions.
    for (const auto &h : hatches) {
        dc.SetLayer(h.layer);
        const SelectedObject pen(dc, PenDesc{kHatchPen, h.colour});
        for (const CutFillRegion &region : regions) {
            if (region.cut != h.cut)
                continue;
            // Left unrounded, unlike the points of toPaper: the hatching is worked out on the
            // exact outline, and only the ends of its lines are rounded.
            std::vector<QPointF> outline;
            outline.reserve(region.outline.size());
            for (const RoadPoint &p : region.outline)
                outline.emplace_back(x0 + k * p.offset, y0 + k * p.elevation);
            for (const QLineF &l : hatchLines(outline, h.slope, kHatchSpacing))
                roadpage::segment(dc, roundedUnits(l.x1()), roundedUnits(l.y1()), roundedUnits(l.x2()),
                                  roundedUnits(l.y2()));
        }
    }
    {
        dc.SetLayer(sheet::GroundLayer);
        const SelectedObject pen(dc, PenDesc{sheet::GroundPen, qRgb(0, 0, 0)});
        roadpage::polyline(dc, toPaper(station.ground));
    }
    {
        dc.SetLayer(sheet::DesignLayer);
        const SelectedObject pen(dc, PenDesc{sheet::DesignPen, qRgb(0, 0, 0)});
        roadpage::polyline(dc, toPaper(section.design));
    }
    dc.SetLayer(sheet::LabelsLayer);
    {
        const SelectedObject pen(dc, PenDesc{kTickPen, qRgb(0, 0, 0)});
        // The centre tick stays below the section, ending at the height of its lowest point.
        roadpage::segment(dc, place.centre, place.bottom + sheetbox::TickBottom, place.centre, place.bottom + sheetbox::SectionBase);
    }
    const QStringList texts = sectionTexts(station, section);
    const int tops[] = {sheetbox::StationRowTop, sheetbox::AreaRowTop, sheetbox::ElevationRowTop};
    for (qsizetype i = 0; i < texts.size(); ++i)
        roadpage::centredText(dc, place.centre, place.bottom + tops[i], texts[i]);
}
