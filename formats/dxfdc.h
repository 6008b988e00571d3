#pragma once

#include "platform/cdc.h"
#include "formats/dxfdrawing.h"

#include <QList>
#include <QPointF>

#include <map>
#include <tuple>

// The drawing surface of one page as a DXF drawing in millimetres of paper, y upward, the page's
// top-left corner at (0, page height). Device units are 0.1 mm from that corner, y downward, as
// on a printer. What falls outside the page is cut at its edge, as paper cuts it. Lines that
// carry on from where the last one ended, in its pen and on its layer, become one polyline,
// closed when they end where they began; each polyline of a PolyPolyline is an entity of its
// own, a LINE when it is one line. Each layer hint starts a layer of that name. A line
// that lies on one drawn before on another layer, in its colour and a pen as wide or wider, adds
// nothing to the paper and is left out, so that a CAD program shows no line under another.
class CDxfDC : public CDC
{
public:
    static constexpr const char *DefaultLayer = "0";

    explicit CDxfDC(int pageWidth, int pageHeight);    // logical units

    // Pages after the first drawn this many millimetres further along x than the one before, so
    // that a document of many pages lies in one drawing as sheets side by side; 0, the default,
    // draws every page over the first. The limits cover every page ended, and a line is compared
    // only with the lines of its own page.
    void setPageStep(double millimetres);

    // The drawing so far; lines still being joined are added first.
    const DxfDrawing &drawing();

protected:
    void drawLine(QPoint from, QPoint to) override;
    void drawPolylines(std::span<const QPoint> points, std::span<const int> counts) override;
    void drawText(QPoint at, const QString &text) override;
    // Measured as CAD programs set the text: see DxfDrawing::textWidth.
    QSize textExtent(const FontDesc &font, const QString &text) const override;
    LogicalBox clipBox() const override;
    int endPage() override;
    int endDoc() override;

private:
    QPointF toPage(QPoint p) const;       // page units: 0.1 mm from the top-left corner, y down
    QPointF toDrawing(const QPointF &page) const;
    void flushRun();
    void addPiece(const QList<QPointF> &piece, bool closed);
    bool liesUnderEarlierLine(const QPointF &a, const QPointF &b);     // and notes it as drawn

    DxfDrawing m_drawing{DxfDrawing::Units::Millimetres};
    int m_pageWidth, m_pageHeight;
    double m_pageStep = 0.0;
    int m_page = 0;                            // the page being drawn, from 0
    QList<QPointF> m_run;                      // page units, the lines joined so far
    PenDesc m_runPen;
    QByteArray m_runLayer;
    // Every line drawn, its ends in order and its colour, with the widest pen it was drawn in and
    // that line's layer.
    std::map<std::tuple<double, double, double, double, QRgb>, std::pair<int, QByteArray>> m_drawn;
};
