#include "drawing/sectiondxf.h"

#include "formats/dxfdc.h"
#include "formats/dxfdrawing.h"
#include "platform/fileio.h"
#include "document/vorndoc.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace {

QString badPoint()
{
    return QCoreApplication::translate("SectionDxf", "第 %1 点的坐标不是有效的数，无法导出。");
}


// Outline and markers in the outline pen of the page, 0.4 mm.
const DxfPen kOutlinePen{qRgb(0, 0, 0), DxfDrawing::lineweightFor(0.4)};

// The section in metres as typed; what the page places in 0.1 mm of paper around a point is
// placed at the same distance on paper of the section's own scales.
Result drawInMetres(const CVornDoc &doc, DxfDrawing &drawing)
{
    const SectionPlot plot(doc);
    const int n = plot.pointCount();
    const PaperMapping paper = plot.mapping();
    const auto near = [&](const QPointF &point, const QPoint &offset) { return point + paper.toMetres(offset); };
    const double textHeight = paper.toMetres(QPointF(0, SectionPlot::FontHeight)).y();

    QList<QPointF> outline;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(doc.m_dX[i]) || !std::isfinite(doc.m_dY[i]))
            return Result::failure(badPoint().arg(i + 1));
        outline.append(QPointF(doc.m_dX[i], doc.m_dY[i]));
    }
    for (int i = 0; i < n; ++i) {
        const QPointF &point = outline.at(i);
        for (const SectionPlot::PointLabel &label : plot.pointLabels(i))
            drawing.addText(QString::fromLatin1(SectionPlot::LabelsLayer), near(point, label.offset),
                            textHeight, label.text);
        drawing.addPolyline(QString::fromLatin1(SectionPlot::MarkersLayer), kOutlinePen,
                            {point, near(point, SectionPlot::MarkerCorners[0]), near(point, SectionPlot::MarkerCorners[1])},
                            true);
    }
    drawing.addPolyline(QString::fromLatin1(SectionPlot::OutlineLayer), kOutlinePen, outline, true);

    // The station and the area under the section's lowest point, from its left end, as the page's
    // title block stands under the drawing: the first cell 2 mm of paper lower, then 4 mm a line.
    QPointF corner;
    if (!outline.isEmpty()) {
        corner = outline.constFirst();
        for (const QPointF &p : outline)
            corner = QPointF(std::min(corner.x(), p.x()), std::min(corner.y(), p.y()));
    }
    const QString title = QString::fromLatin1(SectionPlot::TitleLayer);
    drawing.addText(title, near(corner, QPoint(0, -20)), textHeight, plot.stationLine());
    drawing.addText(title, near(corner, QPoint(0, -60)), textHeight, plot.areaLine());
    return {};
}

} // namespace

Result renderSectionDxf(const CVornDoc &doc, const DxfExportOptions &options, QByteArray &dxf)
{
    if (options.metres) {
        DxfDrawing drawing(DxfDrawing::Units::Metres);
        // Printed from a CAD program on a sheet of the page's size.
        const double side = SectionPlot::PageUnits / 10000.0;
        drawing.setPaperSize(QSizeF(side, side));
        if (const Result drawn = drawInMetres(doc, drawing); !drawn.ok)
            return drawn;
        dxf = drawing.toDxf();
        return {};
    }
    CDxfDC dc(SectionPlot::PageUnits, SectionPlot::PageUnits);
    SectionPlot(doc).drawPage(dc, options.state, QString());
    dxf = dc.drawing().toDxf();
    return {};
}
