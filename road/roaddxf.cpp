#include "road/roaddxf.h"

#include "formats/dxfdc.h"
#include "formats/dxfdrawing.h"
#include "platform/atomicfile.h"
#include "road/roadfile.h"
#include "road/roadsection.h"
#include "road/roadsheets.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// The pens of the sheets: ground 0.2 mm, design 0.6 mm, hatching 0.1 mm in the colours of cut
// and fill; the texts and lines of the sheets in black.
const DxfPen kDxfGroundPen{qRgb(0, 0, 0), DxfDrawing::lineweightFor(sheet::GroundPen / 10.0)};
const DxfPen kDxfDesignPen{qRgb(0, 0, 0), DxfDrawing::lineweightFor(sheet::DesignPen / 10.0)};
const DxfPen kDxfCutPen{sheet::CutColour, DxfDrawing::lineweightFor(0.1)};
const DxfPen kDxfFillPen{sheet::FillColour, DxfDrawing::lineweightFor(0.1)};
// Cut hatched rising to the right, fill falling, 2 mm of paper apart, as on the sheets.
constexpr double kCutHatchAngle = 45;
constexpr double kFillHatchAngle = 135;
constexpr double kHatchGapMillimetres = 2;         // mm of paper
// Texts in the cell of the sheets, 3 mm of paper; the first cell's top 2 mm of paper under the
// section's lowest point, then 4 mm a line, as a single section's DXF sets its title.
constexpr double kDxfTextCell = roadpage::TextHeight / 10.0;
constexpr double kDxfFirstTextDrop = 2;
constexpr double kDxfTextPitch = 4;

QString dxfLayer(const char *name)
{
    return QString::fromLatin1(name);
}

QList<QPointF> shiftedPoints(const std::vector<RoadPoint> &points, double dx)
{
    QList<QPointF> result;
    result.reserve(qsizetype(points.size()));
    for (const RoadPoint &p : points)
        result.append(QPointF(p.offset + dx, p.elevation));
    return result;
}

// One section in metres, its centre line at x = dx; the caller has checked that it computes.
void drawSectionInMetres(DxfDrawing &drawing, const RoadStation &station, const SectionEarthwork &section, double dx,
                         double metresPerMillimetre)
{
    for (const CutFillRegion &region : cutFillRegions(station.ground, section.design)) {
        drawing.addHatch(dxfLayer(region.cut ? sheet::CutHatchLayer : sheet::FillHatchLayer),
                         region.cut ? kDxfCutPen : kDxfFillPen, shiftedPoints(region.outline, dx),
                         region.cut ? kCutHatchAngle : kFillHatchAngle, kHatchGapMillimetres * metresPerMillimetre);
    }
    drawing.addPolyline(dxfLayer(sheet::GroundLayer), kDxfGroundPen, shiftedPoints(station.ground, dx), false);
    drawing.addPolyline(dxfLayer(sheet::DesignLayer), kDxfDesignPen, shiftedPoints(section.design, dx), false);

    // Under the lowest point of either line, from the left end of the section.
    double left = std::numeric_limits<double>::infinity(), low = left;
    for (const auto *line : {&station.ground, &section.design}) {
        for (const RoadPoint &p : *line) {
            left = std::min(left, p.offset);
            low = std::min(low, p.elevation);
        }
    }
    const QStringList texts{roadStationLabel(station.station), sheetAreaText(section.areas),
                            sheetElevationText(centreElevationOf(section.design), centreElevationOf(station.ground))};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const double drop = (kDxfFirstTextDrop + kDxfTextPitch * double(i)) * metresPerMillimetre;
        drawing.addText(dxfLayer(sheet::LabelsLayer), QPointF(left + dx, low - drop), kDxfTextCell * metresPerMillimetre,
                        texts.at(i));
    }
}

using UseDrawing = std::function<Result(const DxfDrawing &)>;

Result drawInMetres(const Road &road, int scale, const UseDrawing &use)
{
    if (!isSheetScale(scale))
        return Result::failure(QCoreApplication::translate("RoadDxf", "横断面图的比例 1:%1 不是可选的比例。").arg(scale));
    if (road.stations.empty())
        return Result::failure(QCoreApplication::translate("RoadDxf", "道路没有桩号，没有可画的横断面。"));
    // Every station is computed once to find those refused, and again as it is drawn, so that
    // no more than one section is held at a time.
    QStringList refusals;
    for (const RoadStation &station : road.stations) {
        if (const SectionEarthwork section = computeSection(station); !section.ok())
            refusals.append(section.refusal);
    }
    if (!refusals.isEmpty())
        return Result::failure(refusals.join(QLatin1Char('\n')));

    const double metresPerMillimetre = scale / 1000.0;
    const double step = roaddxf::sectionStep(road);
    DxfDrawing drawing(DxfDrawing::Units::Metres);
    // Printed from a CAD program on an A3 sheet at the scale's own size.
    drawing.setPaperSize(QSizeF(roadpage::Width / 10.0 * metresPerMillimetre, roadpage::Height / 10.0 * metresPerMillimetre));
    for (size_t n = 0; n < road.stations.size(); ++n) {
        const RoadStation &station = road.stations[n];
        drawSectionInMetres(drawing, station, computeSection(station), double(n) * step, metresPerMillimetre);
    }
    return use(drawing);
}

Result drawSheets(const Road &road, int scale, const UseDrawing &use)
{
    const RoadSheets sheets(road, scale);
    if (!sheets.ok())
        return Result::failure(sheets.refusals().join(QLatin1Char('\n')));
    CDxfDC dc(sheet::PageWidth, sheet::PageHeight);
    dc.setPageStep(roaddxf::SheetStep);
    if (const Result printed = sheets.print(dc); !printed.ok)
        return printed;
    return use(dc.drawing());
}

Result drawRoad(const Road &road, const RoadDxfOptions &options, const UseDrawing &use)
{
    const int scale = options.scale == 0 ? road.settings.sheetScale : options.scale;
    return options.metres ? drawInMetres(road, scale, use) : drawSheets(road, scale, use);
}

} // namespace

double roaddxf::sectionStep(const Road &road)
{
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const RoadStation &station : road.stations) {
        for (const RoadPoint &p : station.ground) {
            low = std::min(low, p.offset);
            high = std::max(high, p.offset);
        }
    }
    const double widest = high >= low ? high - low : 0.0;
    return std::ceil(widest / 10.0) * 10.0 + 10.0;
}

Result renderRoadDxf(const Road &road, const RoadDxfOptions &options, QByteArray &dxf)
{
    return drawRoad(road, options, [&dxf](const DxfDrawing &drawing) {
        dxf = drawing.toDxf();
        return Result{};
    });
}

// The file is streamed from the drawing, never held whole beside it.
Result writeRoadDxf(const FileName &name, const Road &road, const RoadDxfOptions &options)
{
    return drawRoad(road, options, [&name](const DxfDrawing &drawing) {
        AtomicFile file(name);
        if (const Result opened = file.open(); !opened.ok)
            return opened;
        drawing.write([&file](const QByteArray &piece) {
            if (file.writeFailure().ok)
                file.device().write(piece);
        });
        return file.commit();
    });
}
