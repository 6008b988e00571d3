#pragma once

#include "platform/result.h"
#include "road/earthwork.h"

#include <QPoint>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class CDC;

// Evenly spaced round values along an axis: first, first + step, … first + intervals·step.
struct RoundAxis
{
    double first = 0;
    double step = 1;
    int intervals = 1;
    double last() const { return first + intervals * step; }
    double at(int i) const { return first + i * step; }
};

// Stations every 100 m, 200 m, 500 m or 1 km (and 2, 5, 10 km … beyond), the finest that
// spans from and to in at most MostIntervals steps from a multiple of the step.
RoundAxis stationAxis(double from, double to);
// Volumes at 1, 2 or 5 times a power of ten, the finest that spans low, high and 0 in at most
// MostIntervals steps from a multiple of the step.
RoundAxis volumeAxis(double low, double high);

// Where the running total comes back to zero: a change of sign between two stations, placed by
// linear interpolation, or a station at exactly 0 between opposite signs (the first of a run of
// such stations); the first station, where the total starts at 0, is none.
std::vector<double> balancePoints(const std::vector<EarthworkRow> &rows);

// The mass-haul diagram (土方累积曲线) on one A3 landscape page, in 0.1 mm with y upward from the
// page's bottom-left corner: the running total against station, the zero line, the balance
// points with their stations and the highest and lowest points with their values.
class MassHaulDiagram
{
public:
    static constexpr int PlotLeft = 500;
    static constexpr int PlotRight = 4000;
    static constexpr int PlotBottom = 400;
    static constexpr int PlotTop = 2600;
    static constexpr int MostStationIntervals = 20;
    static constexpr int MostVolumeIntervals = 8;

    MassHaulDiagram(const QString &roadName, const Earthwork &earthwork);

    const RoundAxis &stations() const { return m_stations; }
    const RoundAxis &volumes() const { return m_volumes; }
    const std::vector<double> &balances() const { return m_balances; }
    // The rows of the highest and the lowest running total (the first of equals); none without rows.
    std::optional<size_t> highest() const { return m_highest; }
    std::optional<size_t> lowest() const { return m_lowest; }
    // A station and a volume as a point of the page.
    QPoint at(double station, double volume) const;
    // "道路名 - 土方累积曲线", the document's name in a print queue and a PDF's title.
    QString docName() const;
    static int pageCount() { return 1; }

    // The page, the viewport origin at its top-left corner.
    void drawPage(CDC &dc) const;
    // The page as a document; a failure when the surface refused to start or end it.
    Result print(CDC &dc) const;

private:
    void drawAxes(CDC &dc) const;
    void drawMarks(CDC &dc) const;
    // The lowest and highest page y the curve reaches between page x from and to.
    std::pair<int, int> curveSpan(int from, int to) const;

    QString m_roadName;
    std::vector<EarthworkRow> m_rows;
    RoundAxis m_stations;
    RoundAxis m_volumes;
    std::vector<double> m_balances;
    std::optional<size_t> m_highest;
    std::optional<size_t> m_lowest;
};
