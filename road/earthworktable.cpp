#include "road/earthworktable.h"

#include "platform/cdc.h"
#include "platform/numbers.h"
#include "platform/pagedriver.h"
#include "road/roadpage.h"
#include "road/roadsection.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr int kPadding = 20;
constexpr int kOuterPen = 5;
constexpr int kRulePen = 1;
constexpr int kHeadingTops[2] = {2698, 2653};

struct Heading
{
    const char *name;
    const char *unit;
};
// The columns of the earthwork's own output, the unit under each name: fill in compacted m³,
// the other volumes in natural m³.
constexpr Heading kHeadings[EarthworkTable::ColumnCount] = {
    {"桩号", ""},          {"挖方面积", "m²"},   {"填方面积", "m²"},   {"距离", "m"},
    {"挖方", "天然 m³"},   {"填方", "压实 m³"},  {"本桩利用", "天然 m³"}, {"填缺", "天然 m³"},
    {"挖余", "天然 m³"},   {"累计", "天然 m³"},
};

// Two decimals; a figure that would print as "-0.00" prints as 0.00.
QString figure(double value)
{
    return numbers::fixed(std::fabs(value) < 0.005 ? 0.0 : value, 0, 2);
}

// The figures of one row from the second column on; none where a cell stays blank.
using Cells = std::array<std::optional<double>, EarthworkTable::ColumnCount - 1>;

Cells volumeCells(std::optional<CutFill> areas, const EarthworkVolumes &v, double running)
{
    Cells cells;
    if (areas) {
        cells[0] = areas->cut;
        cells[1] = areas->fill;
    }
    cells[2] = v.distance;
    cells[3] = v.cut;
    cells[4] = v.fill;
    cells[5] = v.used;
    cells[6] = v.shortfall;
    cells[7] = v.surplus;
    cells[8] = running;
    return cells;
}

} // namespace

const QString EarthworkTable::NoteText = QStringLiteral("注：未作纵向调配；填缺、挖余为本桩平衡后数量。");

EarthworkTable::EarthworkTable(const QString &roadName, const Earthwork &earthwork)
    : m_roadName(roadName), m_earthwork(earthwork)
{
    m_lines.reserve(m_earthwork.rows.size() + m_earthwork.kilometres.size() + 2);
    size_t kilometre = 0;
    for (size_t row = 0; row < m_earthwork.rows.size(); ++row) {
        m_lines.push_back({Line::Station, row});
        for (; kilometre < m_earthwork.kilometres.size() && size_t(m_earthwork.kilometres[kilometre].afterRow) <= row;
             ++kilometre)
            m_lines.push_back({Line::Kilometre, kilometre});
    }
    for (; kilometre < m_earthwork.kilometres.size(); ++kilometre)
        m_lines.push_back({Line::Kilometre, kilometre});
    m_lines.push_back({Line::Total, 0});
    m_lines.push_back({Line::Note, 0});
}

int EarthworkTable::pageCount() const
{
    return int((m_lines.size() + RowsPerPage - 1) / RowsPerPage);
}

QString EarthworkTable::docName() const
{
    return roadpage::docName(m_roadName, QStringLiteral("路基土石方数量表"));
}

QString EarthworkTable::kilometreLabel(int kilometre)
{
    return QStringLiteral("K%1+000～K%2+000 小计").arg(kilometre).arg(qint64(kilometre) + 1);
}

Result EarthworkTable::print(CDC &dc) const
{
    return PageDriver::print(dc, docName(), pageCount(), [this](CDC &page, int number) { drawPage(page, number); });
}

void EarthworkTable::drawPage(CDC &dc, int page) const
{
    page = std::clamp(page, 0, pageCount() - 1);
    roadpage::begin(dc);
    const size_t first = size_t(page) * RowsPerPage;
    const size_t last = std::min(m_lines.size(), first + RowsPerPage);
    drawHeading(dc, page);

    const SelectedObject font(dc, FontDesc{.height = roadpage::TextHeight});
    int foot = HeadingFoot, columnsFoot = HeadingFoot;
    for (size_t i = first; i < last; ++i) {
        drawLine(dc, m_lines[i], foot);
        foot -= RowHeight;
        if (m_lines[i].kind != Line::Note)
            columnsFoot = foot;
    }
    {
        const SelectedObject pen(dc, PenDesc{kRulePen, qRgb(0, 0, 0)});
        for (int y = HeadingFoot - RowHeight; y > foot; y -= RowHeight)
            roadpage::segment(dc, TableLeft, y, TableRight, y);
        for (int c = 1; c < ColumnCount; ++c)
            roadpage::segment(dc, ColumnRules[c], TableTop, ColumnRules[c], columnsFoot);
    }
    const SelectedObject pen(dc, PenDesc{kOuterPen, qRgb(0, 0, 0)});
    roadpage::rectangle(dc, TableLeft, foot, TableRight, TableTop);
    roadpage::segment(dc, TableLeft, HeadingFoot, TableRight, HeadingFoot);
}

// The title over the middle of the table, the road's name over its left edge, each column's
// name and unit centred in the heading band and the page number under the table's right end.
void EarthworkTable::drawHeading(CDC &dc, int page) const
{
    roadpage::title(dc, (TableLeft + TableRight) / 2, 2870, QStringLiteral("路基土石方数量表"));
    const SelectedObject font(dc, FontDesc{.height = roadpage::TextHeight});
    dc.TextOut(TableLeft, TableTop + 50, QStringLiteral("道路：") + m_roadName.left(200));
    for (int c = 0; c < ColumnCount; ++c) {
        const QString texts[2] = {QString::fromUtf8(kHeadings[c].name), QString::fromUtf8(kHeadings[c].unit)};
        const bool oneLine = texts[1].isEmpty();
        for (int row = 0; row < (oneLine ? 1 : 2); ++row) {
            const int top = oneLine ? (kHeadingTops[0] + kHeadingTops[1]) / 2 : kHeadingTops[row];
            roadpage::centredText(dc, (ColumnRules[c] + ColumnRules[c + 1]) / 2, top, texts[row]);
        }
    }
    const QString number = QStringLiteral("第 %1 页 共 %2 页").arg(page + 1).arg(pageCount());
    dc.TextOut(TableRight - dc.GetTextExtent(number).width(), LowestRule - 30, number);
}

// A row whose top rule is at `top`: its first column's text from the left, the figures
// right-aligned in their cells.
void EarthworkTable::drawLine(CDC &dc, const Line &line, int top) const
{
    const int textTop = top - (RowHeight - roadpage::TextHeight) / 2;
    const int labelX = TableLeft + kPadding;
    QString label;
    Cells cells;
    switch (line.kind) {
    case Line::Station: {
        const EarthworkRow &row = m_earthwork.rows[line.index];
        label = roadStationLabel(row.station);
        cells[0] = row.areas.cut;
        cells[1] = row.areas.fill;
        if (row.interval)
            cells = volumeCells(row.areas, *row.interval, row.running);
        break;
    }
    case Line::Kilometre: {
        const EarthworkKilometre &k = m_earthwork.kilometres[line.index];
        label = kilometreLabel(k.kilometre);
        cells = volumeCells(std::nullopt, k.sums, k.running);
        break;
    }
    case Line::Total:
        label = QStringLiteral("合计");
        cells = volumeCells(std::nullopt, m_earthwork.total,
                            m_earthwork.rows.empty() ? 0.0 : m_earthwork.rows.back().running);
        break;
    case Line::Note:
        dc.TextOut(labelX, textTop, NoteText);
        return;
    }
    dc.TextOut(labelX, textTop, label);
    for (size_t c = 0; c < cells.size(); ++c) {
        if (!cells[c])
            continue;
        const int room = ColumnRules[c + 2] - ColumnRules[c + 1] - 2 * kPadding;
        QString text = figure(*cells[c]);
        if (dc.GetTextExtent(text).width() > room)
            text = QString::number(*cells[c], 'g', 6);
        dc.TextOut(ColumnRules[c + 2] - kPadding - dc.GetTextExtent(text).width(), textTop, text);
    }
}
