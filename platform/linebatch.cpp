/*
 * Gathers vertical device-pixel rectangles that share one colour, top and bottom, and draws them
 * in one go when something else needs the surface. addColumn flushes before it takes a rectangle
 * that does not match; painter(), device() and the destructor flush too. The painter and device
 * are borrowed, and the painter must outlive a batch that still holds lines.
 */
#include "platform/linebatch.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

LineBatch::LineBatch(QPainter *painter, QPaintDevice *device, double devicePixelRatio)
    : m_painter(painter), m_device(device), m_dpr(devicePixelRatio)
{
}

LineBatch::~LineBatch()
{
    fill();
}

QPainter &LineBatch::painter()
{
    fill();
    return *m_painter;
}

QPaintDevice &LineBatch::device()
{
    fill();
    return *m_device;
}

void LineBatch::addColumn(const QRect &rect, QRgb color)
{
    if (!m_rects.isEmpty()
        && (m_color != color || m_rects.constFirst().top() != rect.top()
            || m_rects.constFirst().bottom() != rect.bottom()))
        fill();
    m_color = color;
    m_rects.append(rect);
}

// A pass of vertical lines of one colour and height is filled row by row through one texture,
// which the raster engine does several times faster than one thin rectangle per line.
void LineBatch::fill()
{
    if (m_rects.isEmpty())
        return;
    // An inactive painter cannot draw, so the lines are dropped, not kept for a later begin.
    if (!m_painter->isActive()) {
        m_rects.clear();
        return;
    }
    const QColor color = QColor::fromRgb(m_color);
    // The rectangles are in device pixels: at a ratio of 2, device column 10 becomes painter x 5.
    // The transform is left in place, so callers set their own after painter().
    m_painter->setTransform(QTransform::fromScale(1.0 / m_dpr, 1.0 / m_dpr));
    if (m_rects.size() < 8) {
        for (const QRect &r : std::as_const(m_rects))
            m_painter->fillRect(r, color);
    } else {
        int left = m_rects.constFirst().left();
        int right = m_rects.constFirst().right();
        for (const QRect &r : std::as_const(m_rects)) {
            left = std::min(left, r.left());
            right = std::max(right, r.right());
        }
        // QRect's right edge is inclusive: columns 10 and 30 need a row of 21 pixels. The
        // transparent gaps let the background show through.
        QImage row(right - left + 1, 1, QImage::Format_ARGB32_Premultiplied);
        row.fill(Qt::transparent);
        auto *pixels = reinterpret_cast<QRgb *>(row.scanLine(0));
        const QRgb opaque = qPremultiply(color.rgba());
        for (const QRect &r : std::as_const(m_rects))
            std::fill(pixels + (r.left() - left), pixels + (r.right() - left + 1), opaque);
        const QRect &first = m_rects.constFirst();
        m_painter->save();
        // The texture repeats from the brush origin; without this shift its first pixel would not
        // fall on the leftmost line.
        m_painter->setBrushOrigin(left, first.top());
        m_painter->fillRect(QRect(QPoint(left, first.top()), QPoint(right, first.bottom())), QBrush(row));
        m_painter->restore();
    }
    m_rects.clear();
}
