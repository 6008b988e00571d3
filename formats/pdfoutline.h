#pragma once

#include "platform/result.h"

#include <QStringList>

class QIODevice;

// Gives a finished PDF an outline (bookmarks) with one entry a page, in page order, and has
// viewers open it with the outline shown. The file is not rewritten: the outline, a new
// catalogue and their cross-reference section are appended as an incremental update, so the
// cost is that of the outline and the page list, whatever the size of the pages. qpdf reads the
// catalogue, the page tree and the cross-references, so their layout does not matter; the
// update's own cross-reference section is a classic table.
//
// pdf must be open for reading and writing on a complete, unencrypted PDF without an outline;
// titles must hold one entry for each page.
Result appendPdfOutline(QIODevice &pdf, const QStringList &titles);
