#pragma once

#include "platform/fileio.h"
#include "platform/result.h"
#include "road/road.h"

#include <QByteArray>

#include <vector>

// Ground lines (and, from LandXML, design lines) from a survey's files, and the road as
// LandXML 1.2. A refused file names itself and the line or element, lists every bad station,
// and gives nothing.

// By the file's extension: .hdm, .csv or .xml.
Expected<std::vector<RoadStation>> importGroundFile(const FileName &name);

// LandXML 1.2 of the road, which importGroundFile reads back: every station's ground line, and
// of each station that can be computed its areas, the volumes of the interval before it (when
// that station can be computed too) and its design line. A station that cannot be computed is
// written with its ground line alone; the export refuses such a road.
// Characters XML cannot hold are left out of the road's and the stations' names.
QByteArray landXmlBytes(const Road &road);
// Whether the road's name or a station's holds characters its LandXML leaves out.
bool landXmlLeavesOut(const Road &road);

// Whether a file's name is a road's: it ends in .vrd, in any letter case.
bool isRoadFileName(const QString &name);
