#include "volume/quantitytable.h"

#include "platform/cdc.h"
#include "platform/numbers.h"
#include "platform/pagedriver.h"
#include "volume/volumeseries.h"

#include <algorithm>
#include "volume/volumetable.h"

namespace {

constexpr int kHeadingHeight = 50;
constexpr int kBodyHeight = 40;
constexpr int kLeft = 300;
constexpr int kRight = 1800;
constexpr int kTop = -300;
constexpr int kHeadingFoot = -450;
constexpr int kBottom = -2650;
constexpr int kColumnWidth = 300;
constexpr int kRowHeight = 100;
constexpr qsizetype kIntervalsPerPage = QuantityTable::StationsPerPage - 1;
static_assert(MAX_SECTIONS <= QuantityTable::StationsPerPage, "a full dialog's table prints on one page");
// Page numbers stand below the grid's lower right, under the volume column.
constexpr int kPageNumberX = kRight - kColumnWidth;
constexpr int kPageNumberY = kBottom - 30;

FontDesc songOfHeight(int height)
{
    FontDesc font;
    font.height = height;
    return font;
}

} // namespace

QString QuantityTable::docName() const
{
    return QStringLiteral("体积计算 - %1 个断面").arg(m_columns.count());
}

QuantityTable::QuantityTable(const VolumeTable &table) : QuantityTable(table.columns()) {}

QuantityTable::QuantityTable(const VolumeSeries &series) : QuantityTable(series.columns()) {}

QuantityTable::QuantityTable(const VolumeColumns &columns) : m_columns(columns)
{
    const qsizetype intervals = std::max<qsizetype>(m_columns.count() - 1, 0);
    const qsizetype pages = std::max<qsizetype>((intervals + kIntervalsPerPage - 1) / kIntervalsPerPage, 1);
    m_pageTotals.reserve(size_t(pages));
    // Summed in row order, as the table's total is, so that the last running total is the total.
    double running = 0;
    for (qsizetype interval = 1; interval <= intervals; ++interval) {
        running += m_columns.volume[size_t(interval)];
        if (interval % kIntervalsPerPage == 0 || interval == intervals)
            m_pageTotals.push_back(running);
    }
    if (m_pageTotals.empty())
        m_pageTotals.push_back(running);
    m_pageTotals.back() = m_columns.total;
}

Result QuantityTable::print(CDC &dc) const
{
    return PageDriver::print(dc, docName(), pageCount(), [this](CDC &page, int number) { drawPage(page, number); });
}

void QuantityTable::drawPage(CDC &dc, int page) const
{
    page = std::clamp(page, 0, pageCount() - 1);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    dc.SetMapMode(MM_LOMETRIC);
    drawHeadings(dc, page == pageCount() - 1);
    drawFigures(dc, page);
    drawGrid(dc);
}

// The texts stand at fixed places of the printed form, in 0.1 mm from the page's top left: the
// title over the middle of the grid, each heading a little in from its column's left rule in
// the heading band, and the totals label in the distance column of the last row.
void QuantityTable::drawHeadings(CDC &dc, bool lastPage) const
{
    // What is printed stays Chinese whatever the interface's language.
    const SelectedObject font(dc, songOfHeight(kHeadingHeight));
    dc.TextOut(900, -230, QStringLiteral("工程量计算表"));
    dc.TextOut(400, -350, QStringLiteral("桩号"));
    dc.TextOut(680, -350, QStringLiteral("断面积"));
    dc.TextOut(960, -350, QStringLiteral("平均面积"));
    dc.TextOut(1300, -350, QStringLiteral("间距"));
    dc.TextOut(1600, -350, QStringLiteral("体积"));
    dc.TextOut(1280, -2550, lastPage ? QStringLiteral("合计") : QStringLiteral("累计"));
}

// Each figure starts 5 mm in from its column's left rule (the area 8 mm). A station's row
// starts 3 mm under its cell's top; an interval's figures stand half a row higher, on the line
// between the two stations they join.
void QuantityTable::drawFigures(CDC &dc, int page) const
{
    const SelectedObject font(dc, songOfHeight(kBodyHeight));
    const qsizetype first = qsizetype(page) * kIntervalsPerPage;
    const qsizetype rows = std::clamp<qsizetype>(m_columns.count() - first, 0, StationsPerPage);
    for (int i = 0; i < rows; ++i) {
        const size_t s = size_t(first + i);
        const int stationY = -480 - kRowHeight * i;
        dc.TextOut(350, stationY, VolumeTable::FormatStation(m_columns.station[s]));
        dc.TextOut(680, stationY, VolumeTable::areaText(m_columns.area[s]));
        if (i >= 1) {
            const int intervalY = -425 - kRowHeight * i;
            dc.TextOut(950, intervalY, VolumeTable::figureText(m_columns.average[s], 3));
            dc.TextOut(1250, intervalY, VolumeTable::figureText(m_columns.distance[s], 3));
            dc.TextOut(1550, intervalY, VolumeTable::figureText(m_columns.volume[s], 3));
        }
    }
    dc.TextOut(1550, -2550, numbers::formatG15(m_pageTotals[size_t(page)]));
    if (pageCount() > 1)
        dc.TextOut(kPageNumberX, kPageNumberY, QStringLiteral("第 %1 页 共 %2 页").arg(page + 1).arg(pageCount()));
}

void QuantityTable::drawGrid(CDC &dc)
{
    const auto line = [&dc](int x1, int y1, int x2, int y2) {
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    };
    line(kLeft, kTop, kRight, kTop);
    line(kLeft, kHeadingFoot, kRight, kHeadingFoot);
    line(kLeft, kBottom, kRight, kBottom);
    for (int x = kLeft; x <= kRight; x += kColumnWidth)
        line(x, kTop, x, kBottom);
    // Station and area cells are one row high below the heading band; the interval cells
    // sit half a row lower, so each interval's figures stand between its two stations.
    for (int y = kHeadingFoot - kRowHeight; y >= -2550; y -= kRowHeight)
        line(kLeft, y, kLeft + 2 * kColumnWidth, y);
    for (int y = kHeadingFoot - 3 * kRowHeight / 2; y >= -2500; y -= kRowHeight)
        line(kLeft + 2 * kColumnWidth, y, kRight, y);
}
