#pragma once

#include "result.h"

#include <QList>
#include <QString>

#include <array>

constexpr int MAX_SECTIONS = 21;

// The table of the volume calculation: rows of texts exactly as the list shows them (the
// master copy), the figures read back from them, and the checks of every editing operation.
// Stations are in metres, areas in square metres, volumes in cubic metres.
class VolumeTable
{
public:
    enum Column { StationColumn, AreaColumn, AverageColumn, DistanceColumn, VolumeColumn, ColumnCount };
    using Row = std::array<QString, ColumnCount>;

    // The largest station whose whole centimetres fit the station text's 32-bit count.
    static constexpr double MaxStation = 21474836.47;
    // The largest area taken, far beyond any real section; it keeps every figure finite.
    static constexpr double MaxArea = 1.0e9;

    // "1K+234.50": whole kilometres, "K+", whole metres, and the centimetres when there are
    // any. Millimetres are cut; a station given to the centimetre keeps its centimetres.
    static QString FormatStation(double station);
    static double ParseStation(const QString &text);
    // A figure in "%10.<decimals>f" without its leading blanks.
    static QString FigureText(double value, int decimals);
    static QString AreaText(double area) { return FigureText(area, 3); }
    static QString heading(int column);

    int rowCount() const { return int(m_rows.size()); }
    QString text(int row, int column) const { return m_rows.at(row).at(column); }

    // Rebuilds the figures, the count and the total from the texts; writes no text.
    void RecomputeFromList();
    // Recomputes, then writes every row anew from the figures; false on an empty table.
    bool Compute();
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
    // The input station as its row will hold it, cut to whole centimetres.
    double heldStation() const;
    Result checkStationRange() const;
    Result checkArea() const;
    void writeInputs(int row);

    QList<Row> m_rows;
};
