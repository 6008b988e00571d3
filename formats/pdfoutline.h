#pragma once

#include "platform/result.h"

#include <QStringList>

class QIODevice;

// Gives a finished PDF an outline (bookmarks) with one entry a page, in page order, and has
// viewers open it with the outline shown. The file is not rewritten: the outline, a new
// catalogue and their cross-reference section are appended as an incremental update, so the
// cost is that of the outline and the page list, whatever the size of the pages.
//
// pdf must be open for reading and writing on a complete PDF with a classic cross-reference
// table (as Qt writes them); titles must hold one entry for each page.
Result appendPdfOutline(QIODevice &pdf, const QStringList &titles);
