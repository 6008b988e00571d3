#include "platform/painterdc.h"

#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPagedPaintDevice>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Text is laid out in its face at one reference size and scaled to the cell height it is asked
// for, so the cell keeps its fraction of a pixel and every height of a face shares one font.
// Hinting is off: it would fit the outlines to pixels of a size that is never drawn.
constexpr int kReferencePixels = 256;

struct ReferenceFace
{
    QFont font;
    QFontMetricsF metrics;
    double cell;   // ascent + descent at the reference size, in its pixels
};

const ReferenceFace &referenceFace(const QString &face)
{
    static QHash<QString, ReferenceFace> faces;
    const auto it = faces.constFind(face);
    if (it != faces.constEnd())
        return *it;
    installSongSubstitutes();
    QFont font(face);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(kReferencePixels);
    const QFontMetricsF metrics(font);
    double cell = metrics.ascent() + metrics.descent();
    if (!(cell > 0.1 * kReferencePixels && cell < 10.0 * kReferencePixels))
        cell = kReferencePixels;
    return *faces.insert(face, ReferenceFace{font, metrics, cell});
}

// Device pixels per reference pixel for a cell height, the cell kept between a sixteenth of a
// device pixel and a million.
double textScale(int cellHeight, double unitsToDeviceY, const ReferenceFace &face)
{
    return std::clamp(cellHeight * unitsToDeviceY, 1.0 / 16.0, 1.0e6) / face.cell;
}

double usableRatio(const QPaintDevice *device)
{
    const double ratio = device->devicePixelRatioF();
    return ratio > 0 ? ratio : 1.0;
}

} // namespace

CPainterDC::CPainterDC(QPainter *painter)
    : m_base(painter->worldTransform()), m_dpr(usableRatio(painter->device())),
      m_batch(painter, painter->device(), m_dpr)
{
    readResolution();
}

CPainterDC::CPainterDC(QPaintDevice *device)
    : m_ownedPainter(std::make_unique<QPainter>()), m_dpr(usableRatio(device)),
      m_batch(m_ownedPainter.get(), device, m_dpr)
{
    readResolution();
}

CPainterDC::~CPainterDC()
{
    if (m_ownedPainter && m_batch.painterState().isActive())
        m_batch.painter().end();
}

void CPainterDC::readResolution()
{
    const QPaintDevice &device = m_batch.deviceState();
    m_sx = device.logicalDpiX() / 254.0;
    m_sy = device.logicalDpiY() / 254.0;
    if (!(m_sx > 0))
        m_sx = 96.0 / 254.0;
    if (!(m_sy > 0))
        m_sy = 96.0 / 254.0;
}

QTransform CPainterDC::logicalToDevice() const
{
    const QPoint window = GetWindowOrg(), viewport = GetViewportOrg();
    const QTransform mapping(m_sx, 0, 0, -m_sy,
                             viewport.x() - double(window.x()) * m_sx,
                             viewport.y() + double(window.y()) * m_sy);
    return mapping * m_base;
}

bool CPainterDC::onRaster() const
{
    const QPaintEngine *engine = m_batch.painterState().paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

// On a screen or an image a width is whole device pixels, at least one. On a printer, in the
// preview (which replays the page scaled to its zoom), in PDF and in SVG it is a width in 0.1 mm
// that scales with the page, so every zoom and every viewer shows it at true size; width 0 stays
// the device's hairline there.
void CPainterDC::applyPen()
{
    const PenDesc &desc = currentPen();
    QPen pen(QColor::fromRgb(desc.color));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (!onRaster()) {
        pen.setWidthF(std::max(0, desc.width));
    } else if (m_dpr == 1.0) {
        pen.setWidthF(rasterPenPixels());
        pen.setCosmetic(true);
    } else {
        // A scaled screen scales cosmetic widths on some devices and not on others; a width in
        // logical units scales like the filled lines, so every direction gets the same pixels.
        pen.setWidthF(rasterPenPixels() / (m_sx * m_dpr));
    }
    m_batch.painter().setPen(pen);
}

double CPainterDC::rasterPenPixels() const
{
    return std::max(1.0, std::round(currentPen().width * m_sx * m_dpr));
}

QTransform CPainterDC::devicePixels() const
{
    return QTransform::fromScale(1.0 / m_dpr, 1.0 / m_dpr);
}

// Ruling is made of many long horizontal and vertical lines; on a raster device they are filled
// as rectangles, which covers the same pixels as an aliased line with square ends and costs a
// fraction of a general line.
// The transform is logicalToDevice() in device pixels, which on a scaled screen are finer than
// the painter's own.
bool CPainterDC::fillAxisLine(const QTransform &t, const QPointF &from, const QPointF &to)
{
    if (t.type() > QTransform::TxScale || (from.x() != to.x() && from.y() != to.y()))
        return false;
    const PenDesc &desc = currentPen();
    const double width = rasterPenPixels();
    const QPointF a = t.map(from);
    const QPointF b = t.map(to);
    // Clamped to a little beyond the device, so that far-away coordinates stay within int.
    const double limitX = m_batch.deviceState().width() * m_dpr + 2 * width;
    const double limitY = m_batch.deviceState().height() * m_dpr + 2 * width;
    const auto clampX = [&](double v) { return std::clamp(v, -2 * width, limitX); };
    const auto clampY = [&](double v) { return std::clamp(v, -2 * width, limitY); };
    const double half = width / 2.0;
    const double left = std::floor(clampX(std::min(a.x(), b.x()) - half + 0.5));
    const double right = std::floor(clampX(std::max(a.x(), b.x()) - half + 0.5)) + width;
    const double top = std::floor(clampY(std::min(a.y(), b.y()) - half + 0.5));
    const double bottom = std::floor(clampY(std::max(a.y(), b.y()) - half + 0.5)) + width;
    if (right <= left || bottom <= top)
        return true;
    const QRect rect(int(left), int(top), int(right - left), int(bottom - top));
    if (a.x() == b.x()) {
        m_batch.addColumn(rect, desc.color);
        return true;
    }
    QPainter &painter = m_batch.painter();
    if (const QTransform pixels = devicePixels(); painter.worldTransform() != pixels)
        painter.setTransform(pixels);
    painter.fillRect(rect, QColor::fromRgb(desc.color));
    return true;
}

void CPainterDC::drawLine(QPoint from, QPoint to)
{
    // A line to the current position draws nothing, on every device.
    if (!m_batch.painterState().isActive() || to == from)
        return;
    if (!onRaster() || !fillAxisLine(logicalToDevice() * QTransform::fromScale(m_dpr, m_dpr), from, to))
        strokeLine(from, to);
}

void CPainterDC::strokeLine(QPoint from, QPoint to)
{
    setUpStroke();
    m_batch.painter().drawLine(QPointF(from), QPointF(to));
}

// The painter's state is changed only where it differs, so that lines drawn one after another in
// one pen add no state of their own to a PDF page.
void CPainterDC::setUpStroke()
{
    QPainter &painter = m_batch.painter();
    if (painter.testRenderHint(QPainter::Antialiasing))
        painter.setRenderHint(QPainter::Antialiasing, false);
    if (const QTransform mapping = logicalToDevice(); painter.worldTransform() != mapping)
        painter.setTransform(mapping);
    applyPen();
}

// On a raster device every line is drawn as drawLine draws it, the mapping worked out once. On
// the others (printer, preview, PDF, SVG) the call is one path in the pen; a line to the point
// before it is left out there, as drawLine leaves it out (its round caps would make a dot).
void CPainterDC::drawPolylines(std::span<const QPoint> points, std::span<const int> counts)
{
    if (!m_batch.painterState().isActive())
        return;
    if (onRaster()) {
        const QTransform toDevicePixels = logicalToDevice() * QTransform::fromScale(m_dpr, m_dpr);
        forEachPolyline(points, counts, [&](std::span<const QPoint> polyline) {
            for (size_t i = 1; i < polyline.size(); ++i) {
                const QPoint from = polyline[i - 1], to = polyline[i];
                if (to != from && !fillAxisLine(toDevicePixels, from, to))
                    strokeLine(from, to);
            }
        });
        return;
    }
    QPainterPath path;
    path.reserve(int(std::min<size_t>(points.size(), INT_MAX)));
    forEachPolyline(points, counts, [&path](std::span<const QPoint> polyline) {
        bool started = false;
        for (size_t i = 1; i < polyline.size(); ++i) {
            if (polyline[i] == polyline[i - 1])
                continue;
            if (!started)
                path.moveTo(QPointF(polyline[i - 1]));
            started = true;
            path.lineTo(QPointF(polyline[i]));
        }
    });
    if (path.isEmpty())
        return;
    setUpStroke();
    QPainter &painter = m_batch.painter();
    if (painter.brush().style() != Qt::NoBrush)
        painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// Only the part of a text that can reach the visible box is laid out and drawn, so a text of
// any length costs what a screenful of it does: the tail past the box is cut (see
// visibleTextLength), and of a long text that starts left of the box, whole pieces that end
// before its left edge are measured and stepped over.
void CPainterDC::drawText(QPoint at, const QString &text)
{
    const int x = at.x(), y = at.y();
    if (!m_batch.painterState().isActive() || text.isEmpty())
        return;
    QPainter &painter = m_batch.painter();
    const FontDesc &desc = currentFont();
    const LogicalBox box = GetClipBox();
    qsizetype length = visibleTextLength(x, box.right, desc.height, text.size());
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    if (length == 0)
        return;
    const ReferenceFace &face = referenceFace(desc.face);
    // Text space: reference pixels, y downward, origin at the text's top-left corner.
    const double scale = textScale(desc.height, m_sy, face);
    const QTransform textSpace = QTransform::fromScale(scale / m_sx, -scale / m_sy)
                                 * QTransform::fromTranslate(x, y) * logicalToDevice();
    const QFontMetricsF &fm = face.metrics;

    qsizetype from = 0;
    double skipped = 0;     // reference pixels
    constexpr qsizetype piece = 256;
    if (length > piece && box.left > x) {
        // Two cells short of the box's edge, so that no glyph reaching into it is stepped over.
        const double before = double(box.left - x) * m_sx / scale - 2 * face.cell;
        while (length - from > piece) {
            qsizetype end = from + piece;
            while (end < length && (text.at(end).isLowSurrogate() || text.at(end).isMark()))
                ++end;
            const double advance = fm.horizontalAdvance(text.mid(from, end - from));
            if (skipped + advance > before)
                break;
            skipped += advance;
            from = end;
        }
    }
    const QString shown = from == 0 && length == text.size() ? text : text.mid(from, length - from);

    painter.save();
    painter.setTransform(textSpace);
    painter.setFont(face.font);
    painter.fillRect(QRectF(skipped, 0, fm.horizontalAdvance(shown), face.cell), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(skipped, fm.ascent()), shown);
    painter.restore();
}

// The advance drawText lays the whole text out at, rounded up to whole units.
QSize CPainterDC::textExtent(const FontDesc &font, const QString &text) const
{
    const ReferenceFace &face = referenceFace(font.face);
    const double advance = face.metrics.horizontalAdvance(text) * textScale(font.height, m_sy, face) / m_sx;
    return QSize(static_cast<int>(std::clamp(std::ceil(advance), 0.0, double(std::numeric_limits<int>::max()))),
                 font.height);
}

// The glyphs' outlines as drawText lays them out; the box of a text of blanks is its cell.
LogicalBox CPainterDC::textInkBox(const FontDesc &font, QPoint at, const QString &text) const
{
    const ReferenceFace &face = referenceFace(font.face);
    const QRectF ink = face.metrics.tightBoundingRect(text);
    if (ink.isEmpty())
        return CDC::textInkBox(font, at, text);
    const double scale = textScale(font.height, m_sy, face);
    const double left = at.x() + ink.left() * scale / m_sx, right = at.x() + ink.right() * scale / m_sx;
    const double top = at.y() - (face.metrics.ascent() + ink.top()) * scale / m_sy;
    const double bottom = at.y() - (face.metrics.ascent() + ink.bottom()) * scale / m_sy;
    static constexpr double limit = 4.0e18;
    const auto lo = [](double v) { return static_cast<qint64>(std::clamp(std::floor(v), -limit, limit)); };
    const auto hi = [](double v) { return static_cast<qint64>(std::clamp(std::ceil(v), -limit, limit)); };
    return {lo(left), lo(bottom), hi(right), hi(top)};
}

LogicalBox CPainterDC::clipBox() const
{
    const QPainter &painter = m_batch.painterState();
    QRectF deviceRect(0, 0, m_batch.deviceState().width(), m_batch.deviceState().height());
    if (painter.isActive() && painter.hasClipping()) {
        // The painter reports its clip in its current world coordinates.
        deviceRect &= painter.worldTransform().mapRect(painter.clipBoundingRect());
    }
    const QRectF logical = logicalToDevice().inverted().mapRect(deviceRect);
    // Far beyond any int coordinate and any page drawn from one, and well within 64 bits.
    static constexpr double limit = 4.0e18;
    const auto lo = [](double v) { return static_cast<qint64>(std::clamp(std::floor(v), -limit, limit)); };
    const auto hi = [](double v) { return static_cast<qint64>(std::clamp(std::ceil(v), -limit, limit)); };
    return {lo(logical.left()), lo(logical.top()), hi(logical.right()), hi(logical.bottom())};
}

int CPainterDC::startDoc(const QString &)
{
    if (!m_ownedPainter)
        return m_batch.painterState().isActive() ? 1 : 0;
    QPainter &painter = m_batch.painter();
    if (!painter.isActive() && !painter.begin(&m_batch.device()))
        return 0;
    m_base = painter.worldTransform();
    m_pages = 0;
    return 1;
}

// A page is turned and a document ended through the batch, so the lines gathered land on the
// page they were drawn on.
int CPainterDC::startPage()
{
    if (!m_batch.painterState().isActive())
        return 0;
    if (m_pages > 0) {
        if (auto *paged = dynamic_cast<QPagedPaintDevice *>(&m_batch.device()); paged && !paged->newPage())
            return 0;
    }
    ++m_pages;
    return 1;
}

int CPainterDC::endPage()
{
    return m_batch.painter().isActive() ? 1 : 0;
}

int CPainterDC::endDoc()
{
    QPainter &painter = m_batch.painter();
    if (m_ownedPainter && painter.isActive())
        return painter.end() ? 1 : 0;
    return 1;
}
