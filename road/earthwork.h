#pragma once

#include "road/road.h"
#include "road/roadsection.h"

#include <QString>
#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

// The earthwork of a whole road: the volumes between successive stations by the road's method,
// balanced station by station with the fill factor, with sums per kilometre and for the road.

// One interval's figures, or the sums of many. Fill is compacted; the others are natural.
struct EarthworkVolumes
{
    double distance = 0;
    double cut = 0;
    double fill = 0;
    double used = 0;        // 本桩利用 = min(cut, k·fill)
    double shortfall = 0;   // 填缺 = k·fill − used
    double surplus = 0;     // 挖余 = cut − used
};

struct EarthworkRow
{
    double station = 0;
    CutFill areas;
    std::optional<EarthworkVolumes> interval;   // from the station before; none for the first
    double running = 0;                          // 累计 = Σ (cut − k·fill) up to this station
};

// The sums of the intervals that end in (1000k, 1000(k+1)].
struct EarthworkKilometre
{
    int kilometre = 0;
    qsizetype afterRow = 0;     // the row of its last interval
    EarthworkVolumes sums;
    double running = 0;
};

struct Earthwork
{
    std::vector<EarthworkRow> rows;
    std::vector<EarthworkKilometre> kilometres;
    EarthworkVolumes total;
    // Every station that cannot be computed, with its reason; nothing else is filled when any is.
    QStringList refusals;
    bool ok() const { return refusals.isEmpty(); }
};

// The volume of one interval of length distance between end areas a1 and a2.
double intervalVolume(VolumeMethod method, double distance, double a1, double a2);

Earthwork computeEarthwork(const Road &road);

// The columns of the earthwork table, their units in the headings: 桩号, 挖方面积(m²), 填方面积(m²),
// 距离(m), 挖方, 填方 (compacted), 本桩利用, 填缺, 挖余 and 累计 (natural), in m³.
QStringList earthworkHeadings();
// The lines of the table below its headings: one a station (the interval from the station before
// from the second on), each kilometre's sums ("K0+000～K1+000 小计") after the row of its last
// interval, the road's sums ("合计") last. Numbers with the given decimals, blank where a line
// has none; the sums are of the values unrounded.
QList<QStringList> earthworkLines(const Earthwork &earthwork, int decimals);
