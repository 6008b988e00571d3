#pragma once

#include "form/pointtext.h"

#include <QList>
#include <QString>

class CVornDoc;

// What Draw tells the user when the shoelace area nets one loop of the outline against another.
QString selfCrossingWarning();

// Carries the points as the point list shows them into the document, as Draw does: each text read
// back as a number (so every point reaches the document to the millimetre), the area of those
// points and the station as typed. The rows are 1 to 50; slots after them keep what they held.
// Returns whether the outline crosses itself, which Draw then reports.
bool storeDrawnSection(CVornDoc &doc, const QList<pointtext::RowTexts> &rows, const QString &station);
