#pragma once

#include "platform/filename.h"
#include "platform/result.h"
#include "road/road.h"

#include <QByteArray>

// A road's cross-sections for CAD programs, one DXF of every station. By default the sheets as
// drawn, in millimetres of paper: every page side by side along x, page n (from 0) SheetStep
// millimetres to the right of the first. In metres, every section at its true offsets and
// elevations, section n shifted n·P along x, where P is the road's widest reach of ground (its
// largest offset less its smallest) rounded up to 10 m, plus 10 m, so that no two overlap.
// The layers are GROUND, DESIGN, CUT_HATCH, FILL_HATCH, LABELS and, on the sheets, FRAME.
namespace roaddxf {
constexpr double SheetGap = 20;                                 // mm of paper between sheets
constexpr double SheetStep = 420 + SheetGap;                    // an A3 sheet's width and the gap
// P for a road, in metres; 10 m for a road without a ground point.
double sectionStep(const Road &road);
} // namespace roaddxf

struct RoadDxfOptions
{
    bool metres = false;
    // The scale 1:N of the sheets, one of the form's scales, 0 for the road's own. In metres it
    // sizes the texts and the hatching as they stand on paper at that scale.
    int scale = 0;
};

// The DXF file's bytes, or the message naming every station that cannot be drawn (and then no
// bytes): one the computation refuses, and on the sheets one too large for a page.
Result renderRoadDxf(const Road &road, const RoadDxfOptions &options, QByteArray &dxf);
// The same written to a file through the atomic writer; nothing is written when it fails.
Result writeRoadDxf(const FileName &name, const Road &road, const RoadDxfOptions &options);
