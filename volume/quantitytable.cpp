#include "volume/quantitytable.h"

#include "platform/cdc.h"
#include "platform/numbers.h"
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

FontDesc songOfHeight(int height)
{
    FontDesc font;
    font.height = height;
    return font;
}

} // namespace

const QString QuantityTable::DocName = QStringLiteral("Print   Window");

bool QuantityTable::print(CDC &dc) const
{
    if (dc.StartDoc(DocName) <= 0)
        return false;
    dc.StartPage();
    drawPage(dc);
    dc.EndPage();
    dc.EndDoc();
    return true;
}

void QuantityTable::drawPage(CDC &dc) const
{
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    dc.SetMapMode(MM_LOMETRIC);
    drawHeadings(dc);
    drawFigures(dc);
    drawGrid(dc);
}

void QuantityTable::drawHeadings(CDC &dc) const
{
    const CDC::Handle font = dc.CreateFont(songOfHeight(kHeadingHeight));
    const CDC::Handle previous = dc.SelectObject(font);
    dc.TextOut(900, -230, QStringLiteral("工程量计算表"));
    dc.TextOut(400, -350, QStringLiteral("桩号"));
    dc.TextOut(680, -350, QStringLiteral("断面积"));
    dc.TextOut(960, -350, QStringLiteral("平均面积"));
    dc.TextOut(1300, -350, QStringLiteral("间距"));
    dc.TextOut(1600, -350, QStringLiteral("体积"));
    dc.TextOut(1280, -2550, QStringLiteral("合计"));
    dc.SelectObject(previous);
    dc.DeleteObject(font);
}

void QuantityTable::drawFigures(CDC &dc) const
{
    const CDC::Handle font = dc.CreateFont(songOfHeight(kBodyHeight));
    const CDC::Handle previous = dc.SelectObject(font);
    for (int i = 0; i < m_table.m_nSections && i < MAX_SECTIONS; ++i) {
        const int stationY = -480 - kRowHeight * i;
        dc.TextOut(350, stationY, VolumeTable::FormatStation(m_table.m_dStation[i]));
        dc.TextOut(680, stationY, VolumeTable::AreaText(m_table.m_dSectArea[i]));
        if (i >= 1) {
            const int intervalY = -425 - kRowHeight * i;
            dc.TextOut(950, intervalY, VolumeTable::FigureText(m_table.m_dAvgArea[i], 3));
            dc.TextOut(1250, intervalY, VolumeTable::FigureText(m_table.m_dDistance[i], 3));
            dc.TextOut(1550, intervalY, VolumeTable::FigureText(m_table.m_dVolume[i], 3));
        }
    }
    dc.TextOut(1550, -2550, numbers::formatG15(m_table.m_dTotalVolume));
    dc.SelectObject(previous);
    dc.DeleteObject(font);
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
