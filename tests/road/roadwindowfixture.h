#pragma once

#include "road/road.h"

#include <vector>

// A small road whose every section is worked by hand:
//   K0+000 level cut: ground 10, H 8, widths 5, cut 1:1 meeting the ground at ±7: cut 24 m²;
//   K0+020 level fill: ground 5, H 8, widths 5, fill 1:1.5 meeting it at ±9.5: fill 43.5 m²;
//   K0+040 side hill: ground 10 + x/10, H 10, widths 5, both slopes 1:1: cut and fill 25/18 m² each;
//   K0+060 the right cut slope runs past the end of the ground at 6 m: refused;
//   K0+080 no design yet: refused.
inline Road handWorkedRoad()
{
    const auto level = [](double elevation) {
        return std::vector<RoadPoint>{{-20, elevation}, {20, elevation}};
    };
    const auto design = [](double h, double mFill, double mCut) {
        DesignTemplate d;
        d.centreElevation = h;
        d.leftWidth = 5;
        d.rightWidth = 5;
        d.fillSlope = mFill;
        d.cutSlope = mCut;
        return d;
    };
    Road road;
    road.name = QStringLiteral("试验路");
    road.stations.push_back({0, QStringLiteral("1"), level(10), design(8, 1.5, 1), {}});
    road.stations.push_back({20, QStringLiteral("2"), level(5), design(8, 1.5, 1), {}});
    road.stations.push_back({40, QStringLiteral("3"), {{-20, 8}, {20, 12}}, design(10, 1, 1), {}});
    road.stations.push_back({60, QStringLiteral("4"), {{-10, 10}, {6, 10}}, design(8, 1.5, 1), {}});
    road.stations.push_back({80, QStringLiteral("5"), level(7), std::nullopt, {}});
    return road;
}
