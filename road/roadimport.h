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

// LandXML 1.2 of the road, which importGroundFile reads back.
QByteArray landXmlBytes(const Road &road);

// Whether a file's name is a road's: it ends in .vrd, in any letter case.
bool isRoadFileName(const QString &name);
