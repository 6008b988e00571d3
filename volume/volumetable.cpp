/*
 * Keeps the volume table as rows of texts and derives its figures from them. Add, Insert and
 * Modify test m_dStationInput and m_dAreaInput, write them as texts and call RecomputeFromList,
 * which parses the station and area columns into the arrays. The next Insert or Modify compares
 * its station with those arrays, so a change of rows must end in a recomputation. Only Compute
 * writes the interval texts.
 */
#include "volume/volumetable.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace {

// Truncation toward zero of the rounding steps. Kept in double rather than a 32-bit integer:
// the results are the same wherever a 32-bit integer holds them, and an interval above
// 2,147,483.647 m³ still gets its true volume instead of a capped one.
double truncate(double value)
{
    // An infinity or a NaN becomes 0 instead of passing into the rounded figure and the total.
    return std::isfinite(value) ? std::trunc(value) : 0.0;
}

// The messages spell out their limits: 21 here is MAX_SECTIONS, and 1000000000 in areaTooLarge is
// MaxArea. Changing a constant means changing the text and its translations too.
QString tooMany()
{
    return QCoreApplication::translate("VolumeTable", "超过21个断面，请分段后再分别计算。");
}

QString negativeStation()
{
    return QCoreApplication::translate("VolumeTable", "当前桩号应大于零!");
}

QString stationTooLarge()
{
    return QCoreApplication::translate("VolumeTable", "当前桩号应不大于21474836.47!");
}

QString notAboveLast()
{
    return QCoreApplication::translate("VolumeTable", "当前桩号应大于前一桩号!");
}

QString negativeArea()
{
    return QCoreApplication::translate("VolumeTable", "面积应大于零!");
}

QString areaTooLarge()
{
    return QCoreApplication::translate("VolumeTable", "面积应不大于1000000000!");
}

QString noInsertPlace()
{
    return QCoreApplication::translate("VolumeTable", "请先选择插入位置!");
}

QString notBelowFirst()
{
    return QCoreApplication::translate("VolumeTable", "输入的桩号应小于插入处的桩号!");
}

QString notBetweenInsert()
{
    return QCoreApplication::translate("VolumeTable", "输入的桩号应大于插入处前桩号，并小于插入处后桩号!");
}

QString notBelowNext()
{
    return QCoreApplication::translate("VolumeTable", "当前桩号应小于后一桩号!");
}

QString notBetweenModify()
{
    return QCoreApplication::translate("VolumeTable", "当前桩号应大于前一桩号，并小于后一桩号!");
}


} // namespace

QString VolumeTable::figureText(double value, int decimals)
{
    return numbers::NumberText::fixed(value, decimals).latin1();
}

// The columns' headings, the translation's source texts.
constexpr const char *kVolumeHeadings[VolumeTable::ColumnCount] = {
    QT_TRANSLATE_NOOP("VolumeTable", "桩号"), QT_TRANSLATE_NOOP("VolumeTable", "断面面积"),
    QT_TRANSLATE_NOOP("VolumeTable", "平均面积"), QT_TRANSLATE_NOOP("VolumeTable", "间距"),
    QT_TRANSLATE_NOOP("VolumeTable", "体积")};

QString VolumeTable::heading(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromUtf8(kVolumeHeadings[column]) : QString();
}

QString VolumeTable::shownHeading(int column)
{
    return column >= 0 && column < ColumnCount ? QCoreApplication::translate("VolumeTable", kVolumeHeadings[column])
                                               : QString();
}

void VolumeTable::RecomputeFromList()
{
    // m_dVolume is not cleared here: entries 1 to n - 1 are overwritten below, entry 0 never gets
    // an interval, and columns() stops at m_nSections.
    m_dStation.fill(0);
    m_dSectArea.fill(0);
    m_dAvgArea.fill(0);
    m_dDistance.fill(0);
    const int n = std::min(rowCount(), MAX_SECTIONS);
    m_nSections = n;
    if (n < 1)
        return;
    for (int i = 0; i < n; ++i) {
        m_dStation[i] = ParseStation(text(i, StationColumn));
        m_dSectArea[i] = numbers::atofPrefix(text(i, AreaColumn));
        if (i >= 1) {
            // Areas 10 and 15 at stations 0 and 20 give an average of 12.5, a distance of 20 and a
            // volume of 250, stored at the index of the later section.
            m_dAvgArea[i] = averageArea(m_dSectArea[i - 1], m_dSectArea[i]);
            m_dDistance[i] = m_dStation[i] - m_dStation[i - 1];
            m_dVolume[i] = intervalVolume(m_dDistance[i], m_dAvgArea[i]);
        }
    }
    m_dTotalVolume = 0;
    for (int i = 1; i < n; ++i)
        m_dTotalVolume += m_dVolume[i];
}

bool VolumeTable::Compute()
{
    if (m_rows.isEmpty())
        return false;
    RecomputeFromList();
    m_rows.clear();
    for (int i = 0; i < m_nSections; ++i) {
        // The average is shown with two decimals but computed to three: areas 10 and 10.012
        // average 10.006, shown as 10.01. The next recomputation starts from the area texts, so
        // the shorter text does not affect the volume.
        m_rows.append(computedRow(m_dStation[i], m_dSectArea[i], m_dAvgArea[i], m_dDistance[i], m_dVolume[i], i == 0));
        m_dLastStation = m_dStation[i];
    }
    return true;
}

VolumeColumns VolumeTable::columns() const
{
    // m_nSections is a public field, so it is clamped before it sizes the spans. They view the
    // table's own arrays: they must not outlive the table, and later recomputations show through
    // them.
    const size_t n = size_t(std::clamp(m_nSections, 0, MAX_SECTIONS));
    return {std::span(m_dStation).first(n), std::span(m_dSectArea).first(n), std::span(m_dAvgArea).first(n),
            std::span(m_dDistance).first(n), std::span(m_dVolume).first(n), m_dTotalVolume};
}

void VolumeTable::Pick(int row)
{
    if (row >= 0 && row < rowCount()) {
        m_dStationInput = ParseStation(text(row, StationColumn));
        m_dAreaInput = numbers::atofPrefix(text(row, AreaColumn));
    } else {
        m_dStationInput = 0;
        m_dAreaInput = 0;
    }
}

double VolumeTable::heldStation(double station)
{
    // Goes through the row's text and back, so the result is what the row itself will give when
    // parsed. 12.349 is held as 12.34 and is therefore refused after a row at 12.34.
    return ::ParseStation(StationText(station).latin1());
}

double VolumeTable::heldArea(double area)
{
    return numbers::atofPrefix(numbers::NumberText::fixed(area, 3).latin1());
}

double VolumeTable::averageArea(double previousArea, double area)
{
    // Times 500 halves the sum and turns it into thousandths: areas 0.125 and 0.5 give 312.5, plus
    // 0.5 is 313, so 0.313. Adding 0.5 and truncating rounds to the nearest only for values from
    // zero up, as checked areas are.
    return truncate((previousArea + area) * 500 + 0.5) * 0.001;
}

double VolumeTable::intervalVolume(double distance, double averageArea)
{
    return truncate(distance * averageArea * 1000 + 0.5) * 0.001;
}

VolumeTable::Row VolumeTable::computedRow(double station, double area, double average, double distance,
                                          double volume, bool first)
{
    Row row;
    computedCells(station, area, average, distance, volume, first,
                  [&row](int column, QLatin1String text) { row[size_t(column)] = text; });
    return row;
}

Result VolumeTable::checkStationRange(double station)
{
    if (station < 0)
        return Result::failure(negativeStation());
    if (station > MaxStation)
        return Result::failure(stationTooLarge());
    return {};
}

Result VolumeTable::checkArea(double area)
{
    if (area < 0)
        return Result::failure(negativeArea());
    if (area > MaxArea)
        return Result::failure(areaTooLarge());
    return {};
}

// The first test to fail gives the reason: station range, then order, then area. With no rows
// lastStation is ignored, so Clear and Delete may leave an old value behind.
Result VolumeTable::appendRefusal(double station, double area, qsizetype rows, double lastStation)
{
    if (const Result refusal = checkStationRange(station); !refusal.ok)
        return refusal;
    // Stations are compared as the rows hold them, so that two rows never show one station.
    if (rows > 0 && heldStation(station) <= lastStation)
        return Result::failure(notAboveLast());
    return checkArea(area);
}

void VolumeTable::writeInputs(int row)
{
    m_rows[row][StationColumn] = FormatStation(m_dStationInput);
    m_rows[row][AreaColumn] = areaText(m_dAreaInput);
}

Result VolumeTable::Add()
{
    const int n = rowCount();
    if (n >= MAX_SECTIONS)
        return Result::failure(tooMany());
    if (const Result refusal = appendRefusal(m_dStationInput, m_dAreaInput, n, m_dLastStation); !refusal.ok)
        return refusal;
    // Must be taken before the inputs are reset to 0 below.
    m_dLastStation = heldStation(m_dStationInput);
    m_rows.append(Row{});
    writeInputs(n);
    m_dStationInput = 0;
    m_dAreaInput = 0;
    RecomputeFromList();
    return {};
}

Result VolumeTable::Insert(int selected)
{
    const int n = rowCount();
    if (n >= MAX_SECTIONS)
        return Result::failure(tooMany());
    if (const Result refusal = checkStationRange(m_dStationInput); !refusal.ok)
        return refusal;
    if (selected < 0 || selected >= n)
        return Result::failure(noInsertPlace());
    const int k = selected;
    const double station = heldStation(m_dStationInput);
    if (k == 0 && !(station < m_dStation[0]))
        return Result::failure(notBelowFirst());
    // The test is strict on both sides: between rows at 10 and 20, 15 is taken and 20 is refused.
    if (k > 0 && !(m_dStation[k - 1] < station && station < m_dStation[k]))
        return Result::failure(notBetweenInsert());
    if (const Result refusal = checkArea(m_dAreaInput); !refusal.ok)
        return refusal;
    // Only the station and the area move down; the interval figures stay until the next Compute.
    m_rows.append(Row{});
    // Works from the bottom up so that no row is overwritten before it is copied: with n = 3 and k
    // = 1, row 2 goes to 3, row 1 to 2, and the inputs then go into row 1.
    for (int j = n - 1; j >= k; --j) {
        m_rows[j + 1][StationColumn] = m_rows[j][StationColumn];
        m_rows[j + 1][AreaColumn] = m_rows[j][AreaColumn];
    }
    writeInputs(k);
    RecomputeFromList();
    return {};
}

Result VolumeTable::Modify(int selected)
{
    const int n = rowCount();
    if (const Result refusal = checkStationRange(m_dStationInput); !refusal.ok)
        return refusal;
    const bool hasRow = selected >= 0 && selected < n;
    if (hasRow) {
        const int k = selected;
        const double station = heldStation(m_dStationInput);
        // A row is tested only against the neighbours it has: the first against the next, the last
        // against the previous, a middle one against both. A table's only row has none.
        if (k == 0 && n >= 2) {
            if (!(station < m_dStation[1]))
                return Result::failure(notBelowNext());
        } else if (k == n - 1 && k >= 1) {
            if (!(station > m_dStation[k - 1]))
                return Result::failure(notAboveLast());
        } else if (k > 0 && k < n - 1) {
            if (!(m_dStation[k - 1] < station && station < m_dStation[k + 1]))
                return Result::failure(notBetweenModify());
        }
    }
    if (const Result refusal = checkArea(m_dAreaInput); !refusal.ok)
        return refusal;
    if (hasRow)
        writeInputs(selected);
    RecomputeFromList();
    // The last row may be the one changed, and Add compares new stations with m_dLastStation.
    if (m_nSections > 0)
        m_dLastStation = m_dStation[m_nSections - 1];
    return {};
}

void VolumeTable::Delete(int selected)
{
    if (selected >= 0 && selected < rowCount())
        m_rows.removeAt(selected);
    // Removing a middle row joins its two intervals: stations 0, 10 and 30 without the 10 leave
    // one distance of 30.
    RecomputeFromList();
    if (m_nSections > 0)
        m_dLastStation = m_dStation[m_nSections - 1];
}

void VolumeTable::Clear()
{
    m_rows.clear();
    m_dStation.fill(0);
    m_dSectArea.fill(0);
    m_dAvgArea.fill(0);
    m_dDistance.fill(0);
    m_dVolume.fill(0);
    m_nSections = 0;
    m_dTotalVolume = 0;
}
