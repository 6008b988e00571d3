#pragma once

#include "road/road.h"

#include <QMetaType>
#include <QString>

#include <cmath>
#include <vector>

using Line = std::vector<RoadPoint>;

Q_DECLARE_METATYPE(Line)
Q_DECLARE_METATYPE(DesignTemplate)
Q_DECLARE_METATYPE(Road)

// Areas and volumes are worked by hand to many digits; what rounding leaves is far below this.
inline bool nearlyEqual(double actual, double expected)
{
    return std::fabs(actual - expected) <= 1e-9 * std::max(1.0, std::fabs(expected));
}

#define QCOMPARE_NEAR(actual, expected)                                                                                \
    QVERIFY2(nearlyEqual((actual), (expected)),                                                                        \
             qPrintable(QStringLiteral("%1 is %2, expected %3").arg(QStringLiteral(#actual)).arg((actual), 0, 'g', 17).arg((expected), 0, 'g', 17)))

// A template with a level formation 5 m either side at H = 100, slopes 1:1.5 in fill and 1:1 in
// cut, and no ditch; rows change what they test.
inline DesignTemplate levelTemplate()
{
    return {.centreElevation = 100, .leftWidth = 5, .rightWidth = 5, .leftSlope = 0, .rightSlope = 0,
            .fillSlope = 1.5, .cutSlope = 1, .ditchDepth = 0, .ditchBottom = 0};
}

// A level ground line at elevation from one offset to another.
inline Line levelGround(double elevation, double from = -20, double to = 20)
{
    return {{from, elevation}, {to, elevation}};
}

// A station at a chainage with a ground line and a design template, the level one unless given.
inline RoadStation designedStation(double at, const Line &ground, std::optional<DesignTemplate> design = levelTemplate())
{
    RoadStation s;
    s.station = at;
    s.ground = ground;
    s.design = design;
    return s;
}
