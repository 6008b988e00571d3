#include "road/earthworktable.h"

#include "platform/cdc.h"
#include "platform/pagedriver.h"
#include "road/roadpage.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

constexpr int kPadding = 20;
constexpr int kOuterPen = 5;
constexpr int kRulePen = 1;
constexpr int kHeadingTops[2] = {2698, 2653};

// A heading's name over its unit: "挖方(天然密实方 m³)" in two lines, "挖方" and "(天然密实方 m³)".
std::pair<QString, QString> headingLines(const QString &heading)
{
    const qsizetype open = heading.indexOf(QLatin1Char('('));
    return open < 0 ? std::pair{heading, QString()} : std::pair{heading.left(open), heading.mid(open)};
}

} // namespace

// The table is printed in Chinese whatever the interface's language.
const QString EarthworkTable::NoteText = QStringLiteral("注：未作纵向调配；填缺、挖余为本桩平衡后数量。");

EarthworkTable::EarthworkTable(const QString &roadName, const Earthwork &earthwork)
    : m_roadName(roadName), m_lines(earthworkLines(earthwork, 2))
{
    m_lines.append(QStringList{NoteText});
}

int EarthworkTable::pageCount() const
{
    return int((m_lines.size() + RowsPerPage - 1) / RowsPerPage);
}

QString EarthworkTable::docName() const
{
    return roadpage::docName(m_roadName, QStringLiteral("路基土石方数量表"));
}

Result EarthworkTable::print(CDC &dc) const
{
    return PageDriver::print(dc, docName(), pageCount(), [this](CDC &page, int number) { drawPage(page, number); });
}

void EarthworkTable::drawPage(CDC &dc, int page) const
{
    page = std::clamp(page, 0, pageCount() - 1);
    roadpage::begin(dc);
    const qsizetype first = qsizetype(page) * RowsPerPage;
    const qsizetype last = std::min(m_lines.size(), first + RowsPerPage);
    drawHeading(dc, page);

    const SelectedObject font(dc, FontDesc{.height = roadpage::TextHeight});
    int foot = HeadingFoot, columnsFoot = HeadingFoot;
    for (qsizetype i = first; i < last; ++i) {
        drawLine(dc, m_lines[i], foot);
        foot -= RowHeight;
        if (m_lines[i].size() > 1)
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
    const QStringList headings = earthworkHeadings();
    for (int c = 0; c < ColumnCount && c < headings.size(); ++c) {
        const auto [name, unit] = headingLines(headings[c]);
        const QString texts[2] = {name, unit};
        const bool oneLine = unit.isEmpty();
        for (int row = 0; row < (oneLine ? 1 : 2); ++row) {
            const int top = oneLine ? (kHeadingTops[0] + kHeadingTops[1]) / 2 : kHeadingTops[row];
            roadpage::centredText(dc, (ColumnRules[c] + ColumnRules[c + 1]) / 2, top, texts[row]);
        }
    }
    const QString number = QStringLiteral("第 %1 页 共 %2 页").arg(page + 1).arg(pageCount());
    dc.TextOut(TableRight - dc.GetTextExtent(number).width(), LowestRule - 30, number);
}

// A row whose top rule is at `top`: its first cell's text from the left, the figures
// right-aligned in their cells.
void EarthworkTable::drawLine(CDC &dc, const QStringList &line, int top) const
{
    const int textTop = top - (RowHeight - roadpage::TextHeight) / 2;
    for (qsizetype c = 0; c < line.size() && c < ColumnCount; ++c) {
        if (c == 0)
            dc.TextOut(TableLeft + kPadding, textTop, line[c]);
        else if (!line[c].isEmpty())
            dc.TextOut(ColumnRules[c + 1] - kPadding - dc.GetTextExtent(line[c]).width(), textTop, line[c]);
    }
}
