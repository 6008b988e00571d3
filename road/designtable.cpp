/*
 * Turns the text of a design table into rows and gives them to a road's stations. parseDesignTable
 * goes line by line and stops at the first line it refuses, so a caller gets either the whole
 * table or one message; readDesignTableFile puts a size limit in front of it. designAt finds a
 * station by binary search, which relies on the strictly rising stations the parser enforces, and
 * applyDesignTable calls it for each station of a road.
 */
#include "road/designtable.h"

#include "form/pointsfile.h"
#include "form/pointtext.h"
#include "platform/numbers.h"
#include "road/roadsection.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <array>

namespace {

// Ten thousand rows of ten fields with a header and a spreadsheet's empty cells fit many times over.
constexpr qint64 kMaxTableFile = 16 * 1024 * 1024;

constexpr int kFields = 10;
// A name's index here is also the index of its cell in a line and of its number in rowRefusal and
// parseDesignTable, so a change of order must be made in all of them.
const std::array<const char *, kFields> kFieldNames{"桩号", "H", "WL", "WR", "iL", "iR", "m填", "m挖", "d", "b"};

QString lineMessage(int line, const QString &message)
{
    return QCoreApplication::translate("DesignTable", "第 %1 行：%2").arg(line).arg(message);
}

// The cells of a line, between tabs when it has one, else between commas; the empty cells a
// spreadsheet writes right of its data are left out.
QList<QStringView> cellsOf(QStringView line, bool &tabs)
{
    // One tab anywhere makes the whole line tab-separated, and a comma is then part of its cell.
    // The choice is made anew for each line.
    tabs = line.contains(QLatin1Char('\t'));
    QList<QStringView> cells;
    for (const QStringView cell : line.tokenize(tabs ? QLatin1Char('\t') : QLatin1Char(',')))
        cells.append(pointtext::cellText(cell));
    // Only empty cells at the end go: "1,,2,," keeps three cells, the middle one empty, and is
    // then refused for its count. A line of separators alone keeps none and is skipped as blank.
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells;
}

// A header names the fields: none of its cells begins as a number does.
bool isHeader(const QList<QStringView> &cells)
{
    return std::none_of(cells.begin(), cells.end(), pointtext::beginsAsNumber);
}

// Why a row's values cannot be a design, or empty.
QString rowRefusal(const std::array<double, kFields> &v)
{
    // H and the cross slopes iL and iR (indices 1, 4 and 5) may have either sign and are not
    // tested here.
    if (v[0] < 0)
        return QCoreApplication::translate("DesignTable", "桩号不能为负。");
    for (int i : {2, 3})
        if (v[i] < 0)
            return QCoreApplication::translate("DesignTable", "%1（路基宽度）不能为负。").arg(QString::fromUtf8(kFieldNames[i]));
    for (int i : {6, 7})
        if (v[i] < 0)
            return QCoreApplication::translate("DesignTable", "%1（边坡坡率）不能为负。").arg(QString::fromUtf8(kFieldNames[i]));
    for (int i : {8, 9})
        if (v[i] < 0)
            return QCoreApplication::translate("DesignTable", "%1（边沟尺寸）不能为负。").arg(QString::fromUtf8(kFieldNames[i]));
    return {};
}

} // namespace

Expected<std::vector<DesignRow>> parseDesignTable(QStringView text)
{
    using Rows = Expected<std::vector<DesignRow>>;
    // A byte-order mark left in place would become part of the first cell.
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);
    std::vector<DesignRow> rows;
    int lineNumber = 0;
    bool first = true;
    for (QStringView line : text.tokenize(QLatin1Char('\n'))) {
        // Counted before blank lines and the header are skipped, so that a message names the line
        // as a text editor numbers it.
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        bool tabs = false;
        const QList<QStringView> cells = cellsOf(line, tabs);
        if (cells.isEmpty())
            continue;
        // Only the first line that is not blank can be a header; a later line of names is read as
        // data and refused.
        const bool header = first && isHeader(cells);
        first = false;
        if (header)
            continue;
        if (cells.size() != kFields)
            return Rows::failure(lineMessage(
                lineNumber, QCoreApplication::translate("DesignTable", "每行应为桩号、H、WL、WR、iL、iR、m填、m挖、d、b 十个数，以逗号或制表符分隔；这一行有 %1 个。")
                                .arg(cells.size())));
        std::array<double, kFields> values{};
        for (int i = 0; i < kFields; ++i) {
            const std::optional<double> value = pointtext::cellNumber(cells[i], tabs);
            if (!value)
                return Rows::failure(lineMessage(lineNumber, QCoreApplication::translate("DesignTable", "%1：%2")
                                                                 .arg(QString::fromUtf8(kFieldNames[std::size_t(i)]),
                                                                      numbers::notANumberMessage())));
            values[std::size_t(i)] = *value;
        }
        if (const QString refusal = rowRefusal(values); !refusal.isEmpty())
            return Rows::failure(lineMessage(lineNumber, refusal));
        DesignRow row;
        // Rounded before it is compared: 100.0001 and 100.0004 both become 100.000, and the second
        // is refused as not rising.
        row.station = roundToMillimetre(values[0]);
        if (!rows.empty() && !(row.station > rows.back().station))
            return Rows::failure(lineMessage(lineNumber, QCoreApplication::translate("DesignTable", "桩号 %1 应大于前一行的桩号 %2。")
                                                             .arg(roadStationLabel(row.station),
                                                                  roadStationLabel(rows.back().station))));
        row.design = {.centreElevation = values[1],
                      .leftWidth = values[2],
                      .rightWidth = values[3],
                      .leftSlope = values[4],
                      .rightSlope = values[5],
                      .fillSlope = values[6],
                      .cutSlope = values[7],
                      .ditchDepth = values[8],
                      .ditchBottom = values[9]};
        rows.push_back(row);
    }
    // Reached by an empty text and by one that holds a header alone.
    if (rows.empty())
        return Rows::failure(QCoreApplication::translate("DesignTable", "设计表中没有数据行。"));
    return {std::move(rows), {}};
}

Expected<std::vector<DesignRow>> readDesignTableFile(const FileName &name)
{
    using Rows = Expected<std::vector<DesignRow>>;
    const Expected<QString> text
        = readSpreadsheetText(name, kMaxTableFile, QCoreApplication::translate("DesignTable", "%1 超过 16 MB，不是设计表。"));
    if (!text.result.ok)
        return Rows::failure(text.result);
    Rows rows = parseDesignTable(text.value);
    rows.result = rows.result.about(name.shown());
    return rows;
}

std::optional<DesignTemplate> designAt(const std::vector<DesignRow> &rows, double station)
{
    // Both end stations belong to the table. The negated comparisons also turn away a NaN station,
    // which would pass a plain test for being outside.
    if (rows.empty() || !(station >= rows.front().station) || !(station <= rows.back().station))
        return std::nullopt;
    // The first row past the station. It cannot be the first row of the table, because the station
    // is not before that one, so the row in front of it exists.
    const auto after = std::upper_bound(rows.begin(), rows.end(), station,
                                        [](double value, const DesignRow &row) { return value < row.station; });
    const DesignRow &before = *(after - 1);
    // At the last station `after` is the end and must not be read; on an exact hit the row's own
    // values are returned without arithmetic.
    if (before.station == station || after == rows.end())
        return before.design;
    // Strictly rising stations keep the divisor above zero. With rows at 100 and 120 and H of 10
    // and 14, station 105 gives t = 0.25 and H = 11.
    const double t = (station - before.station) / (after->station - before.station);
    const auto between = [t](double a, double b) { return a + (b - a) * t; };
    // The copy supplies what is not interpolated, so a field added to DesignTemplate comes from
    // the row before unless it is given a line below.
    DesignTemplate design = before.design;
    const DesignTemplate &next = after->design;
    design.centreElevation = between(design.centreElevation, next.centreElevation);
    design.leftWidth = between(design.leftWidth, next.leftWidth);
    design.rightWidth = between(design.rightWidth, next.rightWidth);
    design.leftSlope = between(design.leftSlope, next.leftSlope);
    design.rightSlope = between(design.rightSlope, next.rightSlope);
    return design;
}

QStringList applyDesignTable(Road &road, const std::vector<DesignRow> &rows)
{
    QStringList missing;
    for (RoadStation &station : road.stations) {
        station.design = designAt(rows, station.station);
        // Cleared for a station that gets no design too, so that no line from before stays beside
        // the new state.
        station.designLine.clear();
        if (!station.design)
            missing.append(roadStationLabel(station.station) + QCoreApplication::translate("DesignTable", "：没有设计数据。"));
    }
    return missing;
}
