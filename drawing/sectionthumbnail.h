#pragma once

#include "platform/result.h"

class CVornDoc;
class FileName;
class QImage;

// A small picture of a section's drawing for file managers: the drawn part of the page (ruling,
// section and title block) without the empty paper around it, its longer side size pixels.
struct SectionThumbnail
{
    static constexpr int MinSize = 1;
    static constexpr int MaxSize = 2048;
};

Result renderSectionThumbnail(const CVornDoc &doc, int size, QImage &thumbnail);
// Reads the section file and writes its thumbnail to output as PNG, atomically, whatever
// output's extension.
Result writeSectionThumbnail(const FileName &input, const FileName &output, int size);
