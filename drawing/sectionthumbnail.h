#pragma once

#include "platform/result.h"

class CVornDoc;
class QImage;
class QRectF;

// A small picture of a section's drawing for file managers: the drawn part of the page (ruling,
// section and title block) without the empty paper around it, its longer side size pixels; a
// ruling whose lines would lie less than 2 pixels apart there is left out.
struct SectionThumbnail
{
    static constexpr int MinSize = 1;
    static constexpr int MaxSize = 2048;
};

// The part of the page a thumbnail shows, in 0.1 mm from the page's top-left corner, y downward:
// the drawn part, in whole steps of 1/50 inch and one more all round, within the page; the
// whole page when nothing is drawn on it.
QRectF thumbnailCrop(const CVornDoc &doc);
// The thumbnail of the given size, one of SectionThumbnail's (writeOutput checks it); a file
// manager's thumbnail is written through writeOutput as the thumbnail format, PNG whatever the
// file's extension.
Result renderSectionThumbnail(const CVornDoc &doc, int size, QImage &thumbnail);
