#pragma once

#include "platform/fileio.h"
#include "platform/result.h"
#include "road/road.h"

#include <QByteArray>

// The road file, *.vrd: UTF-8 JSON with a format name and version. A save, an open and a save
// give the same bytes, and every number reads back as the same double. A damaged or foreign
// file is refused with a message that says where (the station, the field), and gives no road.

// The bytes of a road that checkRoad passes; writeRoadFile refuses any other.
QByteArray roadFileBytes(const Road &road);
Expected<Road> parseRoadFile(const QByteArray &bytes);

Result writeRoadFile(const FileName &name, const Road &road);
Expected<Road> readRoadFile(const FileName &name);

// Whether the road can be saved and read back as it is: every number finite and within ±1e15,
// stations at or above 0 and strictly rising, the offsets of each line non-decreasing (an
// overhang is refused with its station and point), widths, side slopes and ditches not
// negative, a fill factor above 0 and a sheet scale the form offers. The message says where.
Result checkRoad(const Road &road);
// Whether 1:scale is one of the form's sixteen scales.
bool isSheetScale(int scale);
