#pragma once

#include "platform/fileio.h"
#include "platform/result.h"
#include "road/road.h"

#include <QByteArray>

// The road file, *.vrd: UTF-8 JSON with a format name and version. A save, an open and a save
// give the same bytes, and every number reads back as the same double. A damaged or foreign
// file is refused with a message that says where (the station, the field), and gives no road.

QByteArray roadFileBytes(const Road &road);
Expected<Road> parseRoadFile(const QByteArray &bytes);

Result writeRoadFile(const FileName &name, const Road &road);
Expected<Road> readRoadFile(const FileName &name);
