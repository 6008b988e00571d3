#pragma once

#include "platform/numbers.h"
#include "platform/result.h"
#include "platform/stationtext.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <span>

constexpr int MAX_SECTIONS = 21;

// The computed figures of a table, one entry per station: its station and area and, from the
// second on, the interval that ends at it; with the total of all intervals.
struct VolumeColumns
{
    std::span<const double> station, area, average, distance, volume;
    double total = 0;
    qsizetype count() const { return qsizetype(station.size()); }
};

// The table of the volume calculation: rows of texts exactly as the list shows them (the
// master copy), the figures read back from them, and the checks of every editing operation.
// Stations are in metres, areas in square metres, volumes in cubic metres.
class VolumeTable
{
public:
    enum Column { StationColumn, AreaColumn, AverageColumn, DistanceColumn, VolumeColumn, ColumnCount };
    using Row = std::array<QString, ColumnCount>;

    static constexpr double MaxStation = ::MaxStation;
    // The largest area taken, far beyond any real section; it keeps every figure finite.
    static constexpr double MaxArea = 1.0e9;

    // The list's station text, written and read by the station module.
    static QString FormatStation(double station) { return ::FormatStation(station); }
    static double ParseStation(const QString &text) { return ::ParseStation(text); }
    // A figure in "%.<decimals>f", decimals from 0 to 17.
    static QString figureText(double value, int decimals);
    static QString areaText(double area) { return figureText(area, 3); }
    // A column's heading as --volume prints it, in Chinese in every language.
    static QString heading(int column);
    // The heading as the dialog shows it, in the interface's language.
    static QString shownHeading(int column);

    // The arithmetic of every table, whatever its length. A station and an area as a row
    // holds them: the station cut to whole centimetres, the area rounded to thousandths
    // of a square metre.
    static double heldStation(double station);
    static double heldArea(double area);
    // The mean of two end areas rounded half up to three decimals, and the interval's volume
    // from that mean, rounded the same way.
    static double averageArea(double previousArea, double area);
    static double intervalVolume(double distance, double averageArea);
    // The tests of Add for a station and an area to follow the rows, the last at lastStation;
    // fails with the reason to refuse. The dialog's limit of 21 rows is not one of them.
    static Result appendRefusal(double station, double area, qsizetype rows, double lastStation);
    // A row's texts as Compute writes them; the first row has no interval.
    static Row computedRow(double station, double area, double average, double distance, double volume, bool first);
    // The same texts in ASCII, each handed to cell(column, text) in the order of the columns;
    // those of the first row's interval are empty.
    template <typename Cell>
    static void computedCells(double station, double area, double average, double distance, double volume,
                              bool first, Cell &&cell);

    int rowCount() const { return int(m_rows.size()); }
    QString text(int row, int column) const { return m_rows.at(row).at(column); }

    // Rebuilds the figures, the count and the total from the texts; writes no text.
    void RecomputeFromList();
    // Recomputes, then writes every row anew from the figures; false on an empty table.
    bool Compute();
    // The figures of the latest recomputation.
    VolumeColumns columns() const;
    // Takes the station and the area of a row as the inputs (0 and 0 for no row).
    void Pick(int row);

    // Each editing operation checks the inputs against the table first and fails with the
    // reason it refused, or is ok once it has changed the table.
    Result Add();
    Result Insert(int selected);
    Result Modify(int selected);
    void Delete(int selected);
    void Clear();

    std::array<double, MAX_SECTIONS> m_dStation{};
    std::array<double, MAX_SECTIONS> m_dSectArea{};
    std::array<double, MAX_SECTIONS> m_dAvgArea{};
    std::array<double, MAX_SECTIONS> m_dDistance{};
    std::array<double, MAX_SECTIONS> m_dVolume{};
    int m_nSections = 0;
    double m_dLastStation = 0;
    double m_dTotalVolume = 0;
    double m_dAreaInput = 0;
    double m_dStationInput = 0;

private:
    static Result checkStationRange(double station);
    static Result checkArea(double area);
    void writeInputs(int row);

    QList<Row> m_rows;
};

template <typename Cell>
void VolumeTable::computedCells(double station, double area, double average, double distance, double volume,
                                bool first, Cell &&cell)
{
    cell(StationColumn, StationText(station).latin1());
    cell(AreaColumn, numbers::NumberText::fixed(area, 3).latin1());
    if (first) {
        for (const int column : {AverageColumn, DistanceColumn, VolumeColumn})
            cell(column, QLatin1String());
        return;
    }
    cell(AverageColumn, numbers::NumberText::fixed(average, 2).latin1());
    cell(DistanceColumn, numbers::NumberText::fixed(distance, 3).latin1());
    cell(VolumeColumn, numbers::NumberText::fixed(volume, 3).latin1());
}
