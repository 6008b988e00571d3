#pragma once

#include "platform/cdc.h"
#include "road/road.h"
#include "road/roadsection.h"


// One station's section as its window shows it, fitted into a box of the surface at the same
// scale both ways: the ground thin, the design thick, cut and fill shaded in two colours, the
// offsets ruled along the bottom and the elevations up the left, and above the section its
// station with its cut and fill areas, or the reason it cannot be computed.
void drawRoadSection(CDC &dc, const RoadStation &station, const SectionEarthwork &section, const LogicalBox &box);

// The colours of the shading, which the window's legend shares.
inline constexpr QRgb kCutShade = qRgb(235, 140, 70);
inline constexpr QRgb kFillShade = qRgb(70, 150, 225);
