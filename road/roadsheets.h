#pragma once

#include "platform/result.h"
#include "road/road.h"
#include "road/roadsection.h"
#include "road/sheetlayout.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CDC;

namespace sheet {
// Cut is hatched in this colour rising to the right, fill in the other falling, each 2 mm apart.
constexpr QRgb CutColour = qRgb(170, 70, 0);
constexpr QRgb FillColour = qRgb(0, 90, 170);
constexpr int GroundPen = 2;            // thin
constexpr int DesignPen = 6;            // thick
} // namespace sheet

// What stands inside one section's box, from its bottom: the three text rows centred on the
// centre line, the centre tick over them, and the section from SectionBase up.
namespace sheetbox {
constexpr int ElevationRowTop = 30;     // "设计 H=123.456  地面 122.100"
constexpr int AreaRowTop = 70;          // "挖 12.35 m²  填 3.20 m²"
constexpr int StationRowTop = 110;      // "K0+120"
constexpr int TickBottom = 120;
constexpr int SectionBase = 170;        // the section's lowest elevation
} // namespace sheetbox

// The texts under one section.
QString sheetAreaText(const CutFill &areas);
// The centre elevations, "—" where a line does not reach the centre.
QString sheetElevationText(std::optional<double> design, std::optional<double> ground);

// A road's sheets at a scale 1:N (one of the form's scales): every station computed and its box
// measured once; a page draws only its own sections, computing them again, so a road of any
// length draws in the memory of one page. The road is read, not copied: it must outlive the
// sheets and stay as it was.
class RoadSheets
{
public:
    RoadSheets(const Road &road, int scale);
    explicit RoadSheets(const Road &road) : RoadSheets(road, road.settings.sheetScale) {}

    // Every station that cannot be drawn, with its reason: one the computation refuses, and one
    // too large for a page at this scale. Nothing is drawn when any is.
    const QStringList &refusals() const { return m_refusals; }
    bool ok() const { return m_refusals.isEmpty(); }
    int pageCount() const { return m_layout.pageCount; }
    const SheetLayout &layout() const { return m_layout; }
    // The box of a station at this scale, texts measured half a cell for each character and a
    // whole cell for each Chinese one.
    static SheetBox boxOf(const RoadStation &station, const SectionEarthwork &section, int scale);
    // "道路名 - 路基横断面设计图", the document's name in a print queue and a PDF's title.
    QString docName() const;

    // One page, from 0, the viewport origin at the page's top-left corner.
    void drawPage(CDC &dc, int page) const;
    // Every page as one document, streamed page by page; a failure when the surface refused to
    // start or end the document or a page, or when the road is refused.
    Result print(CDC &dc) const;

private:
    void drawSection(CDC &dc, size_t index) const;
    void drawFrame(CDC &dc, int page) const;

    const Road &m_road;
    int m_scale;
    QStringList m_refusals;
    SheetLayout m_layout;
    std::vector<size_t> m_pageStarts;   // the first station of each page, and the end
};
