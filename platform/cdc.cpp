/*
 * Turns each public drawing call into up to three steps: update the shared state, report a Call
 * through called(), then run the surface's hook. Origins and the current position are only stored;
 * no coordinate is converted here, so the hooks get points as the caller gave them. The document
 * steps hand back whatever their hook returns.
 */
#include "platform/cdc.h"

#include <climits>

void CDC::SetMapMode(MapMode mode)
{
    called({Op::SetMapMode, mode});
}

void CDC::SetWindowOrg(int x, int y)
{
    m_windowOrg = QPoint(x, y);
    called({Op::SetWindowOrg, x, y});
}

void CDC::SetViewportOrg(int x, int y)
{
    m_viewportOrg = QPoint(x, y);
    called({Op::SetViewportOrg, x, y});
}

CDC::Handle CDC::CreateFont(const FontDesc &font)
{
    const Handle h = m_objects.addFont(font);
    called({Op::CreateFont, font.height, font.charset, font.face, h});
    return h;
}

CDC::Handle CDC::CreatePen(const PenDesc &pen)
{
    const Handle h = m_objects.addPen(pen);
    called({Op::CreatePen, pen.width, static_cast<int>(pen.color), {}, h});
    return h;
}

CDC::Handle CDC::SelectObject(Handle object)
{
    const Handle previous = m_objects.select(object);
    called({Op::SelectObject, 0, 0, {}, object});
    return previous;
}

void CDC::MoveTo(int x, int y)
{
    m_current = QPoint(x, y);
    called({Op::MoveTo, x, y});
}

void CDC::LineTo(int x, int y)
{
    // The old position is the line's start, so it is saved before being overwritten: after
    // MoveTo(0, 0), LineTo(10, 0) draws from (0, 0) and leaves (10, 0).
    const QPoint from = m_current;
    m_current = QPoint(x, y);
    called({Op::LineTo, x, y});
    drawLine(from, m_current);
}

void CDC::PolyPolyline(std::span<const QPoint> points, std::span<const int> counts)
{
    size_t polylines = 0, used = 0;
    for (const int count : counts) {
        // used never exceeds points.size(), so the subtraction cannot wrap. With 5 points and
        // counts {2, 4, 1}, 4 exceeds the 3 left: the loop stops at one polyline and 2 points, and
        // the final 1 is dropped too.
        if (count < 0 || size_t(count) > points.size() - used)
            break;
        used += size_t(count);
        ++polylines;
    }
    called({Op::PolyPolyline, int(std::min<size_t>(polylines, INT_MAX)), int(std::min<size_t>(used, INT_MAX))});
    drawPolylines(points.first(used), counts.first(polylines));
}

void CDC::drawPolylines(std::span<const QPoint> points, std::span<const int> counts)
{
    forEachPolyline(points, counts, [this](std::span<const QPoint> polyline) {
        for (size_t i = 1; i < polyline.size(); ++i)
            drawLine(polyline[i - 1], polyline[i]);
    });
}

void CDC::TextOut(int x, int y, const QString &text)
{
    called({Op::TextOut, x, y, text});
    drawText(QPoint(x, y), text);
}

void CDC::DeleteObject(Handle object)
{
    m_objects.remove(object);
    called({Op::DeleteObject, 0, 0, {}, object});
}

QSize CDC::GetTextExtent(const QString &text) const
{
    return textExtent(m_objects.currentFont(), text);
}

LogicalBox CDC::GetTextInkBox(int x, int y, const QString &text) const
{
    return textInkBox(m_objects.currentFont(), QPoint(x, y), text);
}

LogicalBox CDC::textInkBox(const FontDesc &font, QPoint at, const QString &text) const
{
    const QSize cell = textExtent(font, text);
    // y grows upward, so the cell hangs below its top-left point: at (100, 50), a 30 by 40 cell
    // gives left 100, bottom 10, right 130, top 50. Widening before the arithmetic prevents int
    // overflow.
    return {at.x(), qint64(at.y()) - cell.height(), qint64(at.x()) + cell.width(), at.y()};
}

LogicalBox CDC::GetClipBox() const
{
    return clipBox();
}

int CDC::StartDoc(const QString &docName)
{
    called({Op::StartDoc, 0, 0, docName});
    return startDoc(docName);
}

int CDC::StartPage()
{
    called({Op::StartPage});
    return startPage();
}

int CDC::EndPage()
{
    called({Op::EndPage});
    return endPage();
}

int CDC::EndDoc()
{
    called({Op::EndDoc});
    return endDoc();
}

void CDC::SetLayer(const char *name)
{
    m_layer = QByteArray(name);
}
