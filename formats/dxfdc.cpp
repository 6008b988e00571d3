/*
 * Turns the lines and texts of a device context into entities of a DXF drawing. toPage converts
 * logical points at once, while toDrawing gives millimetres only when an entity is added. Lines
 * wait in m_run until something breaks the run; flushRun then cuts them at the page and passes the
 * pieces to addPiece. Whatever changes the page or its offset, or adds a text, has to flush first,
 * or the waiting lines would land in the wrong place or order.
 */
#include "formats/dxfdc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

namespace {

QString layerName(const QByteArray &layer)
{
    return QString::fromLatin1(layer.isEmpty() ? QByteArray(CDxfDC::DefaultLayer) : layer);
}

// The part of the segment from a to b inside the rectangle (0, 0) to (w, h), if any; an end
// inside keeps its exact value, so that pieces of one run join end to end.
std::optional<std::pair<QPointF, QPointF>> clipSegment(const QPointF &a, const QPointF &b, double w, double h)
{
    // The segment is a + t(b - a), and each edge narrows the range t0 to t1. With w = 2100, a line
    // from (-100, 50) to (100, 50) enters at t = 0.5, so its part runs from (0, 50) to (100, 50).
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0.0, t1 = 1.0;
    const auto edge = [&](double p, double q) {
        // A line parallel to this edge has no crossing to divide by; it lies wholly on one side.
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, a.x()) || !edge(dx, w - a.x()) || !edge(-dy, a.y()) || !edge(dy, h - a.y()))
        return std::nullopt;
    // A cut end lies on an edge; rounding must not leave it a hair inside or outside.
    const auto onEdge = [w, h](double x, double y) {
        const auto snap = [](double v, double side) { return std::abs(v - side) < 1e-6 ? side : v; };
        return QPointF(snap(snap(x, 0.0), w), snap(snap(y, 0.0), h));
    };
    const QPointF from = t0 > 0.0 ? onEdge(a.x() + t0 * dx, a.y() + t0 * dy) : a;
    const QPointF to = t1 < 1.0 ? onEdge(a.x() + t1 * dx, a.y() + t1 * dy) : b;
    return std::pair{from, to};
}

} // namespace

CDxfDC::CDxfDC(int pageWidth, int pageHeight)
    : m_pageWidth(pageWidth), m_pageHeight(pageHeight)
{
    m_drawing.setLimits(QRectF(0, 0, pageWidth / 10.0, pageHeight / 10.0));
    m_drawing.setPaperSize(QSizeF(pageWidth / 10.0, pageHeight / 10.0));
}

// Logical y grows upward and page y downward, hence the reversed subtraction. Working in double
// keeps far-off coordinates from overflowing an int.
QPointF CDxfDC::toPage(QPoint p) const
{
    const QPoint window = GetWindowOrg(), viewport = GetViewportOrg();
    return QPointF(double(viewport.x()) + (double(p.x()) - window.x()),
                   double(viewport.y()) + (double(window.y()) - p.y()));
}

// On page 1 with a step of 220 and a height of 2970, the page point (100, 200) becomes (230, 277).
QPointF CDxfDC::toDrawing(const QPointF &page) const
{
    return QPointF(page.x() / 10.0 + m_page * m_pageStep, (m_pageHeight - page.y()) / 10.0);
}

void CDxfDC::drawLine(QPoint from, QPoint to)
{
    const QPointF a = toPage(from), b = toPage(to);
    // A line to the current position draws nothing.
    if (a == b)
        return;
    // A line left out still ends the run, so a later line from the run's last point starts an
    // entity of its own.
    if (liesUnderEarlierLine(a, b)) {
        flushRun();
        return;
    }
    if (!m_run.isEmpty() && (m_run.constLast() != a || m_runPen != currentPen() || m_runLayer != currentLayer()))
        flushRun();
    // addPiece uses this pen and layer later, when the current ones may have changed.
    if (m_run.isEmpty()) {
        m_run.append(a);
        m_runPen = currentPen();
        m_runLayer = currentLayer();
    }
    m_run.append(b);
}

void CDxfDC::drawPolylines(std::span<const QPoint> points, std::span<const int> counts)
{
    forEachPolyline(points, counts, [this](std::span<const QPoint> polyline) {
        flushRun();
        for (size_t i = 1; i < polyline.size(); ++i)
            drawLine(polyline[i - 1], polyline[i]);
    });
    flushRun();
}

// Sorting the ends gives a line and its reverse the same key. After a line of width 2 on layer A,
// the same on B is left out, but one of width 5 on B is drawn and becomes the record to compare
// with. A repeat on the recorded layer is not left out.
bool CDxfDC::liesUnderEarlierLine(const QPointF &a, const QPointF &b)
{
    const auto [first, second] = std::minmax(a, b, [](const QPointF &p, const QPointF &q) {
        return std::pair(p.x(), p.y()) < std::pair(q.x(), q.y());
    });
    const PenDesc &pen = currentPen();
    const auto [it, added] = m_drawn.try_emplace({first.x(), first.y(), second.x(), second.y(), pen.color},
                                                 std::pair(pen.width, currentLayer()));
    if (added)
        return false;
    if (it->second.second != currentLayer() && it->second.first >= pen.width)
        return true;
    if (it->second.first < pen.width)
        it->second = {pen.width, currentLayer()};
    return false;
}

void CDxfDC::flushRun()
{
    if (m_run.size() < 2) {
        m_run.clear();
        return;
    }
    const double w = m_pageWidth, h = m_pageHeight;
    const auto inside = [w, h](const QPointF &p) { return p.x() >= 0 && p.x() <= w && p.y() >= 0 && p.y() <= h; };
    if (std::all_of(m_run.cbegin(), m_run.cend(), inside)) {
        // The points A, B, C, A become A, B, C with the closed flag, which stands for the last
        // side.
        const bool closed = m_run.size() > 2 && m_run.constFirst() == m_run.constLast();
        if (closed)
            m_run.removeLast();
        addPiece(m_run, closed);
    } else {
        QList<QPointF> piece;
        for (qsizetype i = 1; i < m_run.size(); ++i) {
            const auto part = clipSegment(m_run.at(i - 1), m_run.at(i), w, h);
            if (!part || part->first == part->second)
                continue;
            // A part that does not start where the last one ended begins a new piece, as when the
            // run left the page and came back.
            if (piece.isEmpty() || piece.constLast() != part->first) {
                addPiece(piece, false);
                piece = {part->first};
            }
            piece.append(part->second);
        }
        addPiece(piece, false);
    }
    m_run.clear();
}

void CDxfDC::addPiece(const QList<QPointF> &piece, bool closed)
{
    if (piece.size() < 2)
        return;
    const DxfPen pen{m_runPen.color, DxfDrawing::lineweightFor(m_runPen.width / 10.0)};
    const QString layer = layerName(m_runLayer);
    if (piece.size() == 2 && !closed) {
        m_drawing.addLine(layer, pen, toDrawing(piece.at(0)), toDrawing(piece.at(1)));
        return;
    }
    QList<QPointF> points;
    points.reserve(piece.size());
    for (const QPointF &p : piece)
        points.append(toDrawing(p));
    m_drawing.addPolyline(layer, pen, points, closed);
}

// A text is kept when its cell reaches into the page; a text cannot be cut, so one that
// crosses the edge is kept whole.
void CDxfDC::drawText(QPoint at, const QString &fullText)
{
    flushRun();
    const double height = currentFont().height;
    const QString text = fullText.left(visibleTextLength(at.x(), GetClipBox().right, currentFont().height,
                                                         fullText.size()));
    if (text.isEmpty())
        return;
    const QPointF corner = toPage(at);
    const double width = DxfDrawing::textWidth(text, height);
    if (corner.x() > m_pageWidth || corner.x() + width < 0 || corner.y() > m_pageHeight || corner.y() + height < 0)
        return;
    m_drawing.addText(layerName(currentLayer()), toDrawing(corner), height / 10.0, text);
}

QSize CDxfDC::textExtent(const FontDesc &font, const QString &text) const
{
    // Clamped before the cast, since converting a double beyond int's range is undefined. Three
    // Latin letters at height 25 measure 52.5 and give 53.
    const double width = std::ceil(DxfDrawing::textWidth(text, font.height));
    return QSize(static_cast<int>(std::clamp(width, 0.0, double(INT_MAX))), font.height);
}

LogicalBox CDxfDC::clipBox() const
{
    const QPoint window = GetWindowOrg(), viewport = GetViewportOrg();
    const qint64 left = qint64(window.x()) - viewport.x();
    const qint64 top = qint64(window.y()) + viewport.y();
    return {left, top - m_pageHeight, left + m_pageWidth, top};
}

void CDxfDC::setPageStep(double millimetres)
{
    // toDrawing reads the step, so the waiting lines must be added under the old one.
    flushRun();
    m_pageStep = millimetres;
}

int CDxfDC::endPage()
{
    flushRun();
    // With pages 2100 wide and a step of 220, ending page 1 makes the limits 430 wide. Without a
    // step the pages overlie each other, so m_drawn is kept and lines are compared across them.
    if (m_pageStep != 0.0) {
        m_drawing.setLimits(QRectF(0, 0, m_page * m_pageStep + m_pageWidth / 10.0, m_pageHeight / 10.0));
        ++m_page;
        m_drawn.clear();
    }
    return 1;
}

int CDxfDC::endDoc()
{
    flushRun();
    return 1;
}

const DxfDrawing &CDxfDC::drawing()
{
    flushRun();
    return m_drawing;
}
