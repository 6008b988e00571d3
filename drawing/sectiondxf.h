#pragma once

#include "drawing/sectionplot.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>

class CVornDoc;
class FileName;

// A section's drawing for CAD programs. By default the page as the other exports show it, in
// millimetres of paper; in metres, only the section itself (outline, markers and point labels)
// at the offsets and elevations as typed, for design drawings, with its station and area under it. The ruling and the kind of point
// labels follow the document's grid switch, as on the page.
struct DxfExportOptions
{
    bool metres = false;
    PlotState state;        // the page's offsets and rule colour; not used in metres
};

// The DXF file's bytes, or the message to show when they could not be made.
Result renderSectionDxf(const CVornDoc &doc, const DxfExportOptions &options, QByteArray &dxf);
