#pragma once

#include "form/pointtext.h"

#include <QList>
#include <QString>

class CVornDoc;

// What Draw tells the user when the shoelace area nets one loop of the outline against another.
QString selfCrossingWarning();
// Why Draw refuses points whose area overflows a double.
QString areaNotFiniteRefusal();
// What Draw tells the user when the station holds characters a section file cannot (it keeps code
// page 936): the station as typed and as it is kept; empty when it is kept as typed.
QString stationNotStoredWarning(const QString &station);

// Whether the points as the point list shows them have an area a double holds; Draw refuses
// them otherwise (areaNotFiniteRefusal), before anything reaches the document.
bool drawnAreaIsFinite(const QList<pointtext::RowTexts> &rows);

// Carries the points as the point list shows them into the document, as Draw does: each text read
// back as a number (so every point reaches the document to the millimetre), the area of those
// points and the station as typed. The rows are 1 to 50; slots after them keep what they held.
// Returns whether the outline crosses itself, which Draw then reports.
bool storeDrawnSection(CVornDoc &doc, const QList<pointtext::RowTexts> &rows, const QString &station);
