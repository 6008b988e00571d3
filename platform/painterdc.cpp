#include "platform/painterdc.h"

#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPrinter>

#include <cmath>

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

} // namespace

CPainterDC::CPainterDC(QPainter *painter)
    : m_painter(painter), m_device(painter->device()), m_base(painter->worldTransform())
{
    readResolution();
}

CPainterDC::CPainterDC(QPaintDevice *device)
    : m_ownedPainter(std::make_unique<QPainter>()), m_painter(m_ownedPainter.get()), m_device(device)
{
    readResolution();
}

CPainterDC::~CPainterDC()
{
    if (m_painter->isActive())
        flushColumns();
    if (m_ownedPainter && m_ownedPainter->isActive())
        m_ownedPainter->end();
}

void CPainterDC::readResolution()
{
    m_dpr = m_device->devicePixelRatioF();
    if (!(m_dpr > 0))
        m_dpr = 1.0;
    m_sx = m_device->logicalDpiX() / 254.0;
    m_sy = m_device->logicalDpiY() / 254.0;
    if (!(m_sx > 0))
        m_sx = 96.0 / 254.0;
    if (!(m_sy > 0))
        m_sy = 96.0 / 254.0;
}

QTransform CPainterDC::logicalToDevice() const
{
    const QTransform mapping(m_sx, 0, 0, -m_sy,
                             m_viewportX - double(m_windowX) * m_sx,
                             m_viewportY + double(m_windowY) * m_sy);
    return mapping * m_base;
}

void CPainterDC::SetMapMode(MapMode)
{
}

void CPainterDC::SetWindowOrg(int x, int y)
{
    m_windowX = x;
    m_windowY = y;
}

void CPainterDC::SetViewportOrg(int x, int y)
{
    m_viewportX = x;
    m_viewportY = y;
}

CDC::Handle CPainterDC::CreateFont(const FontDesc &font)
{
    return m_objects.addFont(font);
}

CDC::Handle CPainterDC::CreatePen(const PenDesc &pen)
{
    return m_objects.addPen(pen);
}

CDC::Handle CPainterDC::SelectObject(Handle object)
{
    flushColumns();
    return m_objects.select(object);
}

void CPainterDC::DeleteObject(Handle object)
{
    m_objects.remove(object);
}

bool CPainterDC::onRaster() const
{
    const QPaintEngine *engine = m_painter->paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

// On a screen or an image a width is whole device pixels, at least one. On a printer, in the
// preview (which replays the page scaled to its zoom), in PDF and in SVG it is a width in 0.1 mm
// that scales with the page, so every zoom and every viewer shows it at true size; width 0 stays
// the device's hairline there.
void CPainterDC::applyPen()
{
    const PenDesc &desc = m_objects.currentPen();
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
    m_painter->setPen(pen);
}

double CPainterDC::rasterPenPixels() const
{
    return std::max(1.0, std::round(m_objects.currentPen().width * m_sx * m_dpr));
}

QTransform CPainterDC::devicePixels() const
{
    return QTransform::fromScale(1.0 / m_dpr, 1.0 / m_dpr);
}

void CPainterDC::MoveTo(int x, int y)
{
    m_current = QPointF(x, y);
}

// Ruling is made of many long horizontal and vertical lines; on a raster device they are filled
// as rectangles, which covers the same pixels as an aliased line with square ends and costs a
// fraction of a general line.
bool CPainterDC::fillAxisLine(const QPointF &from, const QPointF &to)
{
    if (!onRaster())
        return false;
    // Filled in device pixels, which on a scaled screen are finer than the painter's own.
    const QTransform t = logicalToDevice() * QTransform::fromScale(m_dpr, m_dpr);
    if (t.type() > QTransform::TxScale || (from.x() != to.x() && from.y() != to.y()))
        return false;
    const PenDesc &desc = m_objects.currentPen();
    const double width = rasterPenPixels();
    const QPointF a = t.map(from);
    const QPointF b = t.map(to);
    // Clamped to a little beyond the device, so that far-away coordinates stay within int.
    const double limitX = m_device->width() * m_dpr + 2 * width;
    const double limitY = m_device->height() * m_dpr + 2 * width;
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
        if (!m_columns.rects.isEmpty()
            && (m_columns.color != desc.color || m_columns.rects.constFirst().top() != rect.top()
                || m_columns.rects.constFirst().bottom() != rect.bottom()))
            flushColumns();
        m_columns.color = desc.color;
        m_columns.rects.append(rect);
        return true;
    }
    flushColumns();
    m_painter->setTransform(devicePixels());
    m_painter->fillRect(rect, QColor::fromRgb(desc.color));
    return true;
}

// A pass of vertical lines of one colour and height is filled row by row through one texture,
// which the raster engine does several times faster than one thin rectangle per line.
void CPainterDC::flushColumns()
{
    if (m_columns.rects.isEmpty())
        return;
    const QColor color = QColor::fromRgb(m_columns.color);
    m_painter->setTransform(devicePixels());
    if (m_columns.rects.size() < 8 || !m_painter->isActive()) {
        for (const QRect &r : std::as_const(m_columns.rects))
            m_painter->fillRect(r, color);
    } else {
        int left = m_columns.rects.constFirst().left();
        int right = m_columns.rects.constFirst().right();
        for (const QRect &r : std::as_const(m_columns.rects)) {
            left = std::min(left, r.left());
            right = std::max(right, r.right());
        }
        QImage row(right - left + 1, 1, QImage::Format_ARGB32_Premultiplied);
        row.fill(Qt::transparent);
        auto *pixels = reinterpret_cast<QRgb *>(row.scanLine(0));
        const QRgb opaque = qPremultiply(color.rgba());
        for (const QRect &r : std::as_const(m_columns.rects))
            std::fill(pixels + (r.left() - left), pixels + (r.right() - left + 1), opaque);
        const QRect &first = m_columns.rects.constFirst();
        m_painter->save();
        m_painter->setBrushOrigin(left, first.top());
        m_painter->fillRect(QRect(QPoint(left, first.top()), QPoint(right, first.bottom())), QBrush(row));
        m_painter->restore();
    }
    m_columns.rects.clear();
}

void CPainterDC::LineTo(int x, int y)
{
    const QPointF to(x, y);
    // A line to the current position draws nothing, on every device.
    if (m_painter->isActive() && to != m_current && !fillAxisLine(m_current, to)) {
        flushColumns();
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setTransform(logicalToDevice());
        applyPen();
        m_painter->drawLine(m_current, to);
    }
    m_current = to;
}

// Only the part of a text that can reach the visible box is laid out and drawn, so a text of
// any length costs what a screenful of it does: the tail past the box is cut (see
// visibleTextLength), and of a long text that starts left of the box, whole pieces that end
// before its left edge are measured and stepped over.
void CPainterDC::TextOut(int x, int y, const QString &text)
{
    if (!m_painter->isActive() || text.isEmpty())
        return;
    flushColumns();
    const FontDesc &desc = m_objects.currentFont();
    const LogicalBox box = GetClipBox();
    qsizetype length = visibleTextLength(x, box.right, desc.height, text.size());
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    if (length == 0)
        return;
    const ReferenceFace &face = referenceFace(desc.face);
    // The cell height in device pixels, kept between a sixteenth of a pixel and a million.
    const double cellPixels = std::clamp(desc.height * m_sy, 1.0 / 16.0, 1.0e6);
    // Text space: reference pixels, y downward, origin at the text's top-left corner.
    const double scale = cellPixels / face.cell;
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

    m_painter->save();
    m_painter->setTransform(textSpace);
    m_painter->setFont(face.font);
    m_painter->fillRect(QRectF(skipped, 0, fm.horizontalAdvance(shown), face.cell), Qt::white);
    m_painter->setPen(Qt::black);
    m_painter->drawText(QPointF(skipped, fm.ascent()), shown);
    m_painter->restore();
}

LogicalBox CPainterDC::GetClipBox() const
{
    QRectF deviceRect(0, 0, m_device->width(), m_device->height());
    if (m_painter->isActive() && m_painter->hasClipping()) {
        // The painter reports its clip in its current world coordinates.
        deviceRect &= m_painter->worldTransform().mapRect(m_painter->clipBoundingRect());
    }
    const QRectF logical = logicalToDevice().inverted().mapRect(deviceRect);
    // Far beyond any int coordinate and any page drawn from one, and well within 64 bits.
    static constexpr double limit = 4.0e18;
    const auto lo = [](double v) { return static_cast<qint64>(std::clamp(std::floor(v), -limit, limit)); };
    const auto hi = [](double v) { return static_cast<qint64>(std::clamp(std::ceil(v), -limit, limit)); };
    return {lo(logical.left()), lo(logical.top()), hi(logical.right()), hi(logical.bottom())};
}

int CPainterDC::StartDoc(const QString &docName)
{
    if (!m_ownedPainter)
        return m_painter->isActive() ? 1 : 0;
    if (auto *printer = dynamic_cast<QPrinter *>(m_device))
        printer->setDocName(docName);
    if (!m_ownedPainter->isActive() && !m_ownedPainter->begin(m_device))
        return 0;
    m_base = m_ownedPainter->worldTransform();
    m_pages = 0;
    return 1;
}

int CPainterDC::StartPage()
{
    if (m_painter->isActive())
        flushColumns();
    if (!m_painter->isActive())
        return 0;
    if (m_pages > 0) {
        if (auto *paged = dynamic_cast<QPagedPaintDevice *>(m_device); paged && !paged->newPage())
            return 0;
    }
    ++m_pages;
    return 1;
}

int CPainterDC::EndPage()
{
    if (m_painter->isActive())
        flushColumns();
    return m_painter->isActive() ? 1 : 0;
}

int CPainterDC::EndDoc()
{
    if (m_painter->isActive())
        flushColumns();
    if (m_ownedPainter && m_ownedPainter->isActive())
        return m_ownedPainter->end() ? 1 : 0;
    return 1;
}
