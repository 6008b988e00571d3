#pragma once

#include "platform/cdc.h"
#include "platform/linebatch.h"

#include <QPointF>
#include <QTransform>

#include <memory>

class QPainter;
class QPaintDevice;

// The drawing surface over a QPainter, at true size from the device's own resolution:
// one logical unit is 0.1 mm, y grows upward and text stays upright in an opaque white cell.
class CPainterDC : public CDC
{
public:
    // Draws with a painter that is already active (a widget's paint, an image); the painter's
    // transform at this moment is the device frame the viewport origin is measured in.
    explicit CPainterDC(QPainter *painter);
    // Owns the painter: StartDoc begins it on the device (printer, PDF, SVG), EndDoc ends it.
    explicit CPainterDC(QPaintDevice *device);
    ~CPainterDC() override;

    double unitsToDeviceX() const { return m_sx; }   // device pixels per 0.1 mm
    double unitsToDeviceY() const { return m_sy; }

protected:
    void drawLine(QPoint from, QPoint to) override;
    void drawPolylines(std::span<const QPoint> points, std::span<const int> counts) override;
    void drawText(QPoint at, const QString &text) override;
    QSize textExtent(const FontDesc &font, const QString &text) const override;
    LogicalBox textInkBox(const FontDesc &font, QPoint at, const QString &text) const override;
    LogicalBox clipBox() const override;
    int startDoc(const QString &docName) override;
    int startPage() override;
    int endPage() override;
    int endDoc() override;

private:
    void readResolution();
    QTransform logicalToDevice() const;
    bool onRaster() const;
    void applyPen();
    double rasterPenPixels() const;
    QTransform devicePixels() const;
    bool fillAxisLine(const QTransform &toDevicePixels, const QPointF &from, const QPointF &to);
    void strokeLine(QPoint from, QPoint to);
    void setUpStroke();

    std::unique_ptr<QPainter> m_ownedPainter;
    QTransform m_base;
    double m_sx = 1.0;
    double m_sy = 1.0;
    double m_dpr = 1.0;                      // device pixels per pixel of the painter
    int m_pages = 0;
    // The only way to the painter and the device; made last, so it is gone before the painter.
    LineBatch m_batch;
};
