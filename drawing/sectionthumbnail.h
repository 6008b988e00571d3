#pragma once

#include "platform/result.h"

class CVornDoc;
class FileName;
class QImage;
class QRectF;

// A small picture of a section's drawing for file managers: the drawn part of the page (ruling,
// section and title block) without the empty paper around it, its longer side size pixels.
struct SectionThumbnail
{
    static constexpr int MinSize = 1;
    static constexpr int MaxSize = 2048;
};

// The part of the page a thumbnail shows, in 0.1 mm from the page's top-left corner, y downward:
// the drawn part, in whole steps of 1/50 inch and one more all round, within the page; the
// whole page when nothing is drawn on it.
QRectF thumbnailCrop(const CVornDoc &doc);
Result renderSectionThumbnail(const CVornDoc &doc, int size, QImage &thumbnail);
// Reads the section file and writes its thumbnail to output as PNG, atomically, whatever
// output's extension.
Result writeSectionThumbnail(const FileName &input, const FileName &output, int size);
