#pragma once

#include "road/roadpage.h"

#include <cstddef>
#include <vector>

// The road's cross-section sheets (路基横断面设计图): A3 landscape pages in 0.1 mm with y upward
// from the page's bottom-left corner, a frame 10 mm inside the edge and a title strip in its
// bottom-right corner. The sections stand in rising station order in columns from the bottom
// up, the columns from left to right, each section at the sheet scale, the same both ways.
namespace sheet {
constexpr int PageWidth = roadpage::Width;
constexpr int PageHeight = roadpage::Height;
constexpr int Margin = roadpage::Margin;    // the frame stands this far inside the page's edge
constexpr int Gap = 100;                // between boxes, and between a box and the frame or strip
constexpr int StripWidth = 1600;        // the title strip, in the frame's bottom-right corner
constexpr int StripHeight = 160;
// Where boxes may stand: the frame's inside less the gap, above the strip's height along the
// whole bottom of the sheet.
constexpr int AreaLeft = Margin + Gap;
constexpr int AreaRight = PageWidth - Margin - Gap;
constexpr int AreaBottom = Margin + StripHeight + Gap;
constexpr int AreaTop = PageHeight - Margin - Gap;

// The layers a surface that keeps them files each kind of line and text under.
constexpr const char *GroundLayer = "GROUND";
constexpr const char *DesignLayer = "DESIGN";
constexpr const char *CutHatchLayer = "CUT_HATCH";
constexpr const char *FillHatchLayer = "FILL_HATCH";
constexpr const char *LabelsLayer = "LABELS";
constexpr const char *FrameLayer = "FRAME";
} // namespace sheet

// A section's box: how far it reaches left and right of its centre line and how high it stands
// above its bottom, texts included.
struct SheetBox
{
    int left = 0;
    int right = 0;
    int height = 0;
};

// Where a section stands: its page (from 0; -1 when it fits no page), its centre line and the
// bottom of its box.
struct SheetPlace
{
    int page = -1;
    int centre = 0;
    int bottom = 0;
    bool operator==(const SheetPlace &) const = default;
};

struct SheetLayout
{
    std::vector<SheetPlace> places;     // one a box, in their order
    std::vector<size_t> refused;        // the boxes larger than an empty page's room
    int pageCount = 0;
};

// Boxes in order, each above the one before with Gap between, from AreaBottom up; when the next
// would pass AreaTop, or widen its column past AreaRight, a new column starts Gap to the right
// of the last one, and when that column would pass AreaRight, a new page. The sections of a
// column share one centre line, at the column's largest left reach from its left edge.
SheetLayout layOutSheets(const std::vector<SheetBox> &boxes);

