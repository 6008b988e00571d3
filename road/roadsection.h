#pragma once

#include "road/road.h"

#include <QString>

#include <optional>
#include <vector>

// One station's earthwork: the design line its template builds over the ground (or the line
// given point by point), and the cut and fill areas between the two lines.

// Stations in road notation to the millimetre: "K0+007.229", "K12+340.000".
QString roadStationText(double metres);
// The same with ".000" left out for whole metres, as the drawings and messages write it:
// "K0+120", "K0+127.350".
QString roadStationLabel(double metres);
// A station read from a survey, rounded to the millimetre, halves away from zero.
double roundToMillimetre(double metres);

struct CutFill
{
    double cut = 0;     // m², where the ground is above the design
    double fill = 0;    // m², where it is below
};

// Over the offsets where both lines exist, split at every vertex of either line and at every
// crossing; a line that touches the other adds nothing.
CutFill cutAndFill(const std::vector<RoadPoint> &ground, const std::vector<RoadPoint> &design);

// The elevation of a line at the centre line (中桩), interpolated between the points around
// offset 0; at a vertical step there, the first point at 0 in the line's order. None when the
// line does not reach offset 0.
std::optional<double> centreElevationOf(const std::vector<RoadPoint> &line);

// One region between the lines, cut or fill: a closed outline (its last point joins its first),
// the ground from left to right and then the design back, vertical steps of either line as
// edges of their own. The regions of a section, in order from left to right, are split at every
// meeting of the lines, and their areas are those cutAndFill sums.
struct CutFillRegion
{
    bool cut = false;
    std::vector<RoadPoint> outline;
};
std::vector<CutFillRegion> cutFillRegions(const std::vector<RoadPoint> &ground, const std::vector<RoadPoint> &design);

// What one station comes to.
struct SectionEarthwork
{
    std::vector<RoadPoint> design;      // the design line, left to right
    CutFill areas;
    // Why the station cannot be computed, naming it ("K0+120：右侧边坡与地面线不相交。",
    // "K2+340：没有设计数据。", "K0+120：地面线没有中桩。"); empty when it is computed.
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};

// The design line a template builds over the ground line of the station, outward on each side.
SectionEarthwork designSection(const DesignTemplate &design, const std::vector<RoadPoint> &ground, double station);
// The station's design (its template, or else its design line) and its areas.
SectionEarthwork computeSection(const RoadStation &station);
