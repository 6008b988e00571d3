#pragma once

#include <QList>
#include <QRect>
#include <QRgb>

class QPainter;
class QPaintDevice;

// The painter and the device of a surface, with a batch of vertical lines in front of them: a
// pass of ruling on a raster device is gathered here and filled at once. Whatever draws,
// changes the painter or turns the page reaches them only through painter() or device(),
// which fill the gathered lines first, so the drawing order never depends on a caller
// remembering to.
class LineBatch
{
public:
    // devicePixelRatio: device pixels per pixel of the painter.
    LineBatch(QPainter *painter, QPaintDevice *device, double devicePixelRatio);
    ~LineBatch();
    LineBatch(const LineBatch &) = delete;
    LineBatch &operator=(const LineBatch &) = delete;

    // A vertical line as a rectangle of device pixels; a line of another colour or height
    // fills those gathered before it.
    void addColumn(const QRect &rect, QRgb color);

    QPainter &painter();
    QPaintDevice &device();
    // For reading only: the gathered lines stay gathered.
    const QPainter &painterState() const { return *m_painter; }
    const QPaintDevice &deviceState() const { return *m_device; }

private:
    void fill();

    QPainter *m_painter;
    QPaintDevice *m_device;
    double m_dpr;
    QRgb m_color = 0;
    QList<QRect> m_rects;                    // device pixels, all of one height
};
