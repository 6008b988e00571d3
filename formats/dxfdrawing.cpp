/*
 * Collects lines, polylines, hatches and texts in memory and writes them as a DXF document. The
 * add methods drop input that cannot be drawn, find or create the layer, store an entity and widen
 * the extents. Writing builds the tables and blocks first, because the header, which comes first
 * in the output, must name a handle that is still free; the entities then leave in pieces through
 * the sink. Handles are numbered as records are written, so the order of the write methods and the
 * number of handles each takes are part of the result.
 */
#include "formats/dxfdrawing.h"

#include <QLineF>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <numbers>
#include <unordered_map>

namespace {

constexpr int kAciByLayer = 256;
constexpr int kAciBlackOrWhite = 7;
constexpr int kAciWhite = 255;
constexpr QRgb kPageColor = qRgb(255, 255, 255);
// The STYLE record, the header's $TEXTSTYLE and group 7 of the texts must agree on this name.
const QString kStyleName = QStringLiteral("SONG");

// The colours that have an index of their own in every CAD program; any other is written as a
// true colour with the nearest of these for programs that read only the index.
struct IndexedColor
{
    int index;
    QRgb rgb;
};
constexpr IndexedColor kIndexedColors[] = {
    {1, qRgb(255, 0, 0)},     {2, qRgb(255, 255, 0)},   {3, qRgb(0, 255, 0)},
    {4, qRgb(0, 255, 255)},   {5, qRgb(0, 0, 255)},     {6, qRgb(255, 0, 255)},
    {7, qRgb(0, 0, 0)},       {8, qRgb(128, 128, 128)}, {9, qRgb(192, 192, 192)},
};

// The smallest squared distance wins, and the earlier entry on a tie. White, for example, is 3 ·
// 63² = 11907 from index 9 and farther from the others, so it gets 9, and writeColor adds its true
// colour. The largest distance, 3 · 255², fits an int easily.
int nearestIndex(QRgb color)
{
    int best = kAciBlackOrWhite;
    int bestDistance = INT_MAX;
    for (const IndexedColor &c : kIndexedColors) {
        const int dr = qRed(color) - qRed(c.rgb), dg = qGreen(color) - qGreen(c.rgb), db = qBlue(color) - qBlue(c.rgb);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = c.index;
        }
    }
    return best;
}

// Rebuilding the colour with qRgb sets its alpha to opaque, so that alpha plays no part in the
// match.
bool isIndexed(QRgb color)
{
    return std::any_of(std::begin(kIndexedColors), std::end(kIndexedColors),
                       [color](const IndexedColor &c) { return c.rgb == qRgb(qRed(color), qGreen(color), qBlue(color)); });
}

// The channels are packed as 0xRRGGBB without alpha: (255, 128, 0) gives 16744448.
int trueColor(QRgb color)
{
    return (qRed(color) << 16) | (qGreen(color) << 8) | qBlue(color);
}

// The weights of lines CAD programs accept, in hundredths of a millimetre.
constexpr int kLineweights[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60,
                                70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// Texts are one line of UTF-8, as AutoCAD 2007 and later write them, for MTEXT in pieces of at
// most 250 bytes, as it holds them. A caret and control characters have escapes of their own,
// "%%" would start a special character and, in MTEXT, a backslash and braces formatting; no
// escape is cut.
QList<QByteArray> encodeText(const QString &text, bool mtext)
{
    constexpr qsizetype kPiece = 250;
    // A lone percent sign, as in "50%", needs no escape. Once "%%" occurs anywhere, every percent
    // sign of the text is written as "%%%".
    const bool escapePercent = text.contains(QLatin1String("%%"));
    QList<QByteArray> pieces{QByteArray()};
    for (const char32_t c : text.toUcs4()) {
        QByteArray one;
        if (c == '^') {
            one = "^ ";
        } else if (c < 0x20) {
            // Adding 64 gives the caret notation: a tab, 9, becomes "^I".
            one = QByteArray("^") + char(c + 64);
        } else if (mtext && (c == '\\' || c == '{' || c == '}')) {
            one = QByteArray("\\") + char(c);
        } else if (c == '%' && escapePercent) {
            one = "%%%";
        } else {
            one = QString::fromUcs4(&c, 1).toUtf8();
        }
        // The piece is closed before a character that would not fit, so neither an escape nor a
        // UTF-8 sequence is split. Of 100 Chinese characters of three bytes each, 83 fill 249
        // bytes and 17 go into the next piece.
        if (mtext && pieces.constLast().size() + one.size() > kPiece)
            pieces.append(QByteArray());
        pieces.last() += one;
    }
    return pieces;
}

bool isFinitePoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

// Group codes and values, one per line, with the handles of the objects as they are written.
class DxfWriter
{
public:
    // Output not yet handed to a sink. Emptying it leaves the handle counter alone, so numbering
    // runs on across pieces.
    QByteArray bytes;

    void tag(int code, const QByteArray &value)
    {
        // Codes are padded to three places, so 5 is written as "  5"; the search for $HANDSEED in
        // write depends on this layout and on the line ends.
        bytes += QByteArray::number(code).rightJustified(3, ' ');
        bytes += "\r\n";
        bytes += value;
        bytes += "\r\n";
    }
    void tag(int code, const char *value) { tag(code, QByteArray(value)); }
    void tag(int code, const QString &ascii) { tag(code, ascii.toLatin1()); }
    void tag(int code, int value) { tag(code, QByteArray::number(value)); }
    void real(int code, double value)
    {
        // The fewest digits that read back as the same double, in plain notation without an
        // exponent and with a decimal point whatever the locale.
        tag(code, QString::number(value, 'f', QLocale::FloatingPointShortest).toLatin1());
    }
    void point(int code, const QPointF &p, bool withZ = true)
    {
        // The y and z codes follow from the x code: 11 gives 11, 21 and 31.
        real(code, p.x());
        real(code + 10, p.y());
        if (withZ)
            real(code + 20, 0.0);
    }
    QByteArray handle() { return QByteArray::number(m_next++, 16).toUpper(); }
    QByteArray seed() const { return seedAfter(0); }
    // The handle that will be next once this many more have been taken; nothing is taken here.
    QByteArray seedAfter(int handles) const { return QByteArray::number(m_next + handles, 16).toUpper(); }

private:
    // Starts above the fixed handles 1 to D, so the two ranges cannot meet. The first handle given
    // out is "20".
    int m_next = 0x20;
};

namespace {

// Handles fixed in advance, because records name their owners before these are written.
const QByteArray kHandleVportTable = "1";
const QByteArray kHandleLtypeTable = "2";
const QByteArray kHandleLayerTable = "3";
const QByteArray kHandleStyleTable = "4";
const QByteArray kHandleViewTable = "5";
const QByteArray kHandleUcsTable = "6";
const QByteArray kHandleAppidTable = "7";
const QByteArray kHandleDimstyleTable = "8";
const QByteArray kHandleBlockRecordTable = "9";
const QByteArray kHandleModelSpace = "A";
const QByteArray kHandlePaperSpace = "B";
const QByteArray kHandleRootDictionary = "C";
const QByteArray kHandleGroupDictionary = "D";

} // namespace

DxfDrawing::DxfDrawing(Units units)
    : m_units(units)
{
}

void DxfDrawing::setLimits(const QRectF &limits)
{
    m_limits = limits;
}

void DxfDrawing::setPaperSize(const QSizeF &size)
{
    m_paper = size;
}

double DxfDrawing::textWidth(const QString &text, double height)
{
    // An estimate by code point, without font metrics: from U+2E80 on, where the CJK blocks begin,
    // a character is as wide as the cell is high, and any other 0.7 of that. At height 10, one
    // Latin letter and one Chinese character measure 17.
    double width = 0.0;
    for (const char32_t c : text.toUcs4())
        width += c >= 0x2E80 ? height : 0.7 * height;
    return width;
}

// Gives the nearest accepted weight in hundredths of a millimetre: 0.22 mm is 22 and becomes 20,
// and anything above 2.11 mm becomes 211. The negated comparison sends NaN to 0 along with zero
// and negative widths.
int DxfDrawing::lineweightFor(double millimetres)
{
    const double hundredths = millimetres * 100.0;
    if (!(hundredths > 0.0))
        return 0;
    const int *best = std::min_element(std::begin(kLineweights), std::end(kLineweights), [hundredths](int a, int b) {
        return std::abs(a - hundredths) < std::abs(b - hundredths);
    });
    return *best;
}

// The pen of the first entity on a layer becomes the layer's own; writeEntities notes only what
// differs from it. Entities keep the returned index, so layers may be appended but not removed or
// reordered.
int DxfDrawing::layerFor(const QString &name, const DxfPen &pen)
{
    for (int i = 0; i < m_layers.size(); ++i) {
        if (m_layers.at(i).name == name)
            return i;
    }
    m_layers.append(Layer{name, pen});
    return int(m_layers.size()) - 1;
}

void DxfDrawing::widen(const QPointF &p)
{
    // The first point sets both corners, so that the extents cover drawn points alone.
    if (!m_hasExtents) {
        m_minX = m_maxX = p.x();
        m_minY = m_maxY = p.y();
        m_hasExtents = true;
        return;
    }
    m_minX = std::min(m_minX, p.x());
    m_maxX = std::max(m_maxX, p.x());
    m_minY = std::min(m_minY, p.y());
    m_maxY = std::max(m_maxY, p.y());
}

void DxfDrawing::addLine(const QString &layer, const DxfPen &pen, const QPointF &from, const QPointF &to)
{
    // A NaN or infinite coordinate would spoil the extents, and with them the opening view and the
    // grid of maskedTexts, so the line is dropped before anything is stored.
    if (!isFinitePoint(from) || !isFinitePoint(to))
        return;
    m_entities.append(Entity{Kind::Line, layerFor(layer, pen), pen, {from, to}});
    widen(from);
    widen(to);
}

void DxfDrawing::addPolyline(const QString &layer, const DxfPen &pen, const QList<QPointF> &points, bool closed)
{
    if (points.size() < 2 || !std::all_of(points.begin(), points.end(), isFinitePoint))
        return;
    m_entities.append(Entity{Kind::Polyline, layerFor(layer, pen), pen, points, closed});
    for (const QPointF &p : points)
        widen(p);
}

void DxfDrawing::addHatch(const QString &layer, const DxfPen &pen, const QList<QPointF> &boundary, double angle,
                          double spacing)
{
    if (boundary.size() < 3 || !std::all_of(boundary.begin(), boundary.end(), isFinitePoint) || !std::isfinite(angle)
        || !(spacing > 0.0) || !std::isfinite(spacing))
        return;
    // The boundary is given without repeating its first point; the closed flag makes maskedTexts
    // test the side from the last point back to the first as well.
    Entity entity{Kind::Hatch, layerFor(layer, pen), pen, boundary, true};
    entity.angle = angle;
    entity.spacing = spacing;
    m_entities.append(entity);
    for (const QPointF &p : boundary)
        widen(p);
}

void DxfDrawing::addText(const QString &layer, const QPointF &topLeft, double cellHeight, const QString &text)
{
    if (!isFinitePoint(topLeft) || !(cellHeight > 0.0) || !std::isfinite(cellHeight) || text.isEmpty())
        return;
    // When a text is the first entity of its layer, this pen becomes the layer's: black, with the
    // default weight that writeTables gives for ByLayerWeight.
    const DxfPen pen{qRgb(0, 0, 0), DxfPen::ByLayerWeight};
    const QPointF baseline = topLeft - QPointF(0.0, BaselinePerCell * cellHeight);
    // Finite input can still overflow in the subtraction.
    if (!isFinitePoint(baseline))
        return;
    Entity entity{Kind::Text, layerFor(layer, pen), pen, {baseline}};
    entity.height = CapHeightPerCell * cellHeight;
    entity.text = text;
    // With y upward, the rectangle's top() is its lower edge. A top-left corner at (10, 50), a
    // cell height of 4 and the text "AB" give x from 10 to 15.6 and y from 46 to 50.
    entity.cell = QRectF(topLeft.x(), topLeft.y() - cellHeight, textWidth(text, cellHeight), cellHeight);
    m_entities.append(entity);
    widen(topLeft);
    widen(topLeft + QPointF(textWidth(text, cellHeight), -cellHeight));
}

// The texts are filed in a grid of squares as large as the largest cell, so that each edge of a
// line meets only the texts near it: the time grows with the lines and the texts, not with
// their product.
std::vector<bool> DxfDrawing::maskedTexts() const
{
    std::vector<bool> masked(size_t(m_entities.size()), false);
    double side = 0.0;
    for (const Entity &e : m_entities) {
        if (e.kind == Kind::Text)
            side = std::max({side, e.cell.width(), e.cell.height()});
    }
    if (!(side > 0.0))
        return masked;
    // At most a million squares along the drawing's longer side, so that indices stay small.
    side = std::max(side, std::max(m_maxX - m_minX, m_maxY - m_minY) / 1e6);
    // Squares are counted from the extents' lower left corner. The upper bound of 2e6 stays below
    // 2^22, which key needs to keep the two indices apart.
    const auto index = [&](double v, double origin) {
        return qint64(std::floor(std::clamp((v - origin) / side, 0.0, 2e6)));
    };
    // The column sits above the lowest 22 bits and the row within them: column 3, row 5 is 3 ·
    // 4194304 + 5 = 12582917.
    const auto key = [](qint64 ix, qint64 iy) { return (ix << 22) | iy; };
    std::unordered_map<qint64, std::vector<qsizetype>> grid;
    for (qsizetype i = 0; i < m_entities.size(); ++i) {
        const QRectF &cell = m_entities.at(i).cell;
        if (m_entities.at(i).kind != Kind::Text)
            continue;
        // A text is filed under each square its cell reaches. As no cell is larger than a square,
        // these are few.
        for (qint64 ix = index(cell.left(), m_minX); ix <= index(cell.right(), m_minX); ++ix)
            for (qint64 iy = index(cell.top(), m_minY); iy <= index(cell.bottom(), m_minY); ++iy)
                grid[key(ix, iy)].push_back(i);
    }

    // A line that passes right through has both ends outside the cell, so its crossings with the
    // four sides are tested too.
    const auto crosses = [](const QRectF &cell, const QPointF &a, const QPointF &b) {
        if (cell.contains(a) || cell.contains(b))
            return true;
        const QLineF line(a, b);
        const QLineF edges[] = {{cell.topLeft(), cell.topRight()}, {cell.topRight(), cell.bottomRight()},
                                {cell.bottomRight(), cell.bottomLeft()}, {cell.bottomLeft(), cell.topLeft()}};
        return std::any_of(std::begin(edges), std::end(edges), [&line](const QLineF &edge) {
            return line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
        });
    };
    const auto check = [&](const std::vector<qsizetype> &texts, const QPointF &a, const QPointF &b) {
        for (const qsizetype t : texts) {
            // A text filed in several squares can come up more than once; one hit is enough to
            // settle it.
            if (!masked[size_t(t)] && crosses(m_entities.at(t).cell, a, b))
                masked[size_t(t)] = true;
        }
    };
    const auto edge = [&](const QPointF &a, const QPointF &b) {
        // The squares of the edge's bounding box are searched, more than a slanting edge really
        // crosses; crosses makes the exact decision.
        const qint64 x0 = index(std::min(a.x(), b.x()), m_minX), x1 = index(std::max(a.x(), b.x()), m_minX);
        const qint64 y0 = index(std::min(a.y(), b.y()), m_minY), y1 = index(std::max(a.y(), b.y()), m_minY);
        // An edge over more squares than hold texts looks at those that do.
        if (double(x1 - x0 + 1) * double(y1 - y0 + 1) > double(grid.size())) {
            for (const auto &[k, texts] : grid) {
                const qint64 ix = k >> 22, iy = k & ((qint64(1) << 22) - 1);
                if (ix >= x0 && ix <= x1 && iy >= y0 && iy <= y1)
                    check(texts, a, b);
            }
            return;
        }
        for (qint64 ix = x0; ix <= x1; ++ix)
            for (qint64 iy = y0; iy <= y1; ++iy)
                if (const auto found = grid.find(key(ix, iy)); found != grid.end())
                    check(found->second, a, b);
    };
    for (const Entity &e : m_entities) {
        if (e.kind == Kind::Text)
            continue;
        for (qsizetype i = 1; i < e.points.size(); ++i)
            edge(e.points.at(i - 1), e.points.at(i));
        if (e.closed)
            edge(e.points.constLast(), e.points.constFirst());
    }
    return masked;
}

QStringList DxfDrawing::layerNames() const
{
    QStringList names;
    for (const Layer &layer : m_layers)
        names << layer.name;
    return names;
}

QByteArray DxfDrawing::toDxf() const
{
    QByteArray dxf;
    write([&dxf](const QByteArray &piece) { dxf += piece; });
    return dxf;
}

// The tables and blocks are built first, though sent after the header, because they take handles.
// With one layer and two entities, the tables take 10 handles from hex 20 on, the blocks 4 and the
// entities 2, so the seed is hex 30. A record added anywhere that calls handle() is counted by
// itself in the tables and blocks, but not among the entities or after them.
void DxfDrawing::write(const std::function<void(const QByteArray &)> &sink) const
{
    DxfWriter w;
    writeTables(w);
    writeBlocks(w);
    // The header names the next free handle: each entity takes one after those of the tables and
    // blocks, and the objects have theirs fixed.
    const QByteArray seed = w.seedAfter(int(m_entities.size()));
    DxfWriter header;
    writeHeader(header);
    // writeHeader leaves "0" as the seed, and this puts in the real one. The pattern must match
    // what tag writes byte for byte, or the zero would stay.
    header.bytes.replace("\r\n$HANDSEED\r\n  5\r\n0\r\n", "\r\n$HANDSEED\r\n  5\r\n" + seed + "\r\n");
    sink(header.bytes);
    // The writer still holds the tables and blocks, which therefore go out ahead of the first
    // entities.
    writeEntities(w, sink);
    writeObjects(w);
    w.tag(0, "EOF");
    // Holds only while each entity takes exactly one handle and writeObjects takes none.
    Q_ASSERT(w.seed() == seed);
    sink(w.bytes);
}

void DxfDrawing::writeHeader(DxfWriter &w) const
{
    const bool metres = m_units == Units::Metres;
    // Limits without a positive width and height count as not set, and the extents take their
    // place.
    const QRectF limits = m_limits.isValid() ? m_limits : QRectF(m_minX, m_minY, m_maxX - m_minX, m_maxY - m_minY);
    w.tag(0, "SECTION");
    w.tag(2, "HEADER");
    w.tag(9, "$ACADVER");
    w.tag(1, "AC1021");
    // UTF-8 by its Windows code page, for readers that decode by the code page whatever the version.
    w.tag(9, "$DWGCODEPAGE");
    w.tag(3, "ANSI_65001");
    w.tag(9, "$HANDSEED");
    w.tag(5, "0");
    w.tag(9, "$INSBASE");
    w.point(10, QPointF(0, 0));
    w.tag(9, "$EXTMIN");
    w.point(10, QPointF(m_minX, m_minY));
    w.tag(9, "$EXTMAX");
    w.point(10, QPointF(m_maxX, m_maxY));
    w.tag(9, "$LIMMIN");
    w.point(10, limits.topLeft(), false);
    w.tag(9, "$LIMMAX");
    w.point(10, limits.bottomRight(), false);
    if (m_paper.isValid()) {
        w.tag(9, "$PLIMMIN");
        w.point(10, QPointF(0, 0), false);
        w.tag(9, "$PLIMMAX");
        w.point(10, QPointF(m_paper.width(), m_paper.height()), false);
    }
    w.tag(9, "$TEXTSTYLE");
    w.tag(7, kStyleName);
    w.tag(9, "$CLAYER");
    w.tag(8, "0");
    // 4 is millimetres and 6 metres; 1 is the metric system of measurement.
    w.tag(9, "$INSUNITS");
    w.tag(70, metres ? 6 : 4);
    w.tag(9, "$MEASUREMENT");
    w.tag(70, 1);
    w.tag(9, "$LUNITS");
    w.tag(70, 2);
    w.tag(9, "$LUPREC");
    // Decimal places to display: three for metres, so down to the millimetre, and one for
    // millimetres.
    w.tag(70, metres ? 3 : 1);
    w.tag(9, "$LWDISPLAY");
    w.tag(290, 1);
    w.tag(0, "ENDSEC");
}

namespace {

void beginTable(DxfWriter &w, const char *name, const QByteArray &handle, int count)
{
    w.tag(0, "TABLE");
    w.tag(2, name);
    w.tag(5, handle);
    w.tag(330, "0");
    w.tag(100, "AcDbSymbolTable");
    w.tag(70, count);
}

// Takes the next handle for the record. DIMSTYLE passes 105 as the handle code, because 5 has
// another meaning in its records.
void beginRecord(DxfWriter &w, const char *type, const char *subclass, const QByteArray &owner,
                 int handleCode = 5)
{
    w.tag(0, type);
    w.tag(handleCode, w.handle());
    w.tag(330, owner);
    w.tag(100, "AcDbSymbolTableRecord");
    w.tag(100, subclass);
}

void writeColor(DxfWriter &w, QRgb color)
{
    // The index is written in either case, as the fallback for readers that skip group 420.
    w.tag(62, nearestIndex(color));
    if (!isIndexed(color))
        w.tag(420, trueColor(color));
}

} // namespace

void DxfDrawing::writeTables(DxfWriter &w) const
{
    w.tag(0, "SECTION");
    w.tag(2, "TABLES");

    // The view a CAD program opens with: the whole drawing, with a margin.
    const double width = std::max(m_maxX - m_minX, 1e-3), height = std::max(m_maxY - m_minY, 1e-3);
    beginTable(w, "VPORT", kHandleVportTable, 1);
    beginRecord(w, "VPORT", "AcDbViewportTableRecord", kHandleVportTable);
    w.tag(2, "*Active");
    w.tag(70, 0);
    w.point(10, QPointF(0, 0), false);
    w.point(11, QPointF(1, 1), false);
    w.point(12, QPointF((m_minX + m_maxX) / 2, (m_minY + m_maxY) / 2), false);
    w.point(13, QPointF(0, 0), false);
    w.point(14, QPointF(10, 10), false);
    w.point(15, QPointF(10, 10), false);
    w.real(16, 0);
    w.real(26, 0);
    w.real(36, 1);
    w.point(17, QPointF(0, 0));
    // The view's height. Its aspect ratio below is 1, so the longer side has to fit: a drawing of
    // 210 by 297 gets 326.7. The lower bound on width and height keeps this above zero for an
    // empty drawing or a single point.
    w.real(40, std::max(height, width) * 1.1);
    w.real(41, 1.0);
    w.real(42, 50.0);
    w.real(43, 0);
    w.real(44, 0);
    w.real(50, 0);
    w.real(51, 0);
    w.tag(71, 0);
    w.tag(72, 100);
    w.tag(73, 1);
    w.tag(74, 3);
    w.tag(75, 0);
    w.tag(76, 0);
    w.tag(77, 0);
    w.tag(78, 0);
    w.tag(0, "ENDTAB");

    beginTable(w, "LTYPE", kHandleLtypeTable, 3);
    for (const char *name : {"ByBlock", "ByLayer", "Continuous"}) {
        beginRecord(w, "LTYPE", "AcDbLinetypeTableRecord", kHandleLtypeTable);
        w.tag(2, name);
        w.tag(70, 0);
        w.tag(3, qstrcmp(name, "Continuous") == 0 ? "Solid line" : "");
        w.tag(72, 65);
        w.tag(73, 0);
        w.real(40, 0.0);
    }
    w.tag(0, "ENDTAB");

    beginTable(w, "LAYER", kHandleLayerTable, int(m_layers.size()) + 1);
    const auto layerRecord = [&w](const QString &name, const DxfPen &pen) {
        beginRecord(w, "LAYER", "AcDbLayerTableRecord", kHandleLayerTable);
        w.tag(2, name);
        w.tag(70, 0);
        writeColor(w, pen.color);
        w.tag(6, "Continuous");
        // In a layer record -3 stands for the default weight; a layer has no layer above it to
        // take one from.
        w.tag(370, pen.lineweight == DxfPen::ByLayerWeight ? -3 : pen.lineweight);
    };
    // The header's $CLAYER and the BLOCK records name layer 0, so it is written even when nothing
    // was drawn.
    layerRecord(QStringLiteral("0"), DxfPen{});
    for (const Layer &layer : m_layers)
        layerRecord(layer.name, layer.pen);
    w.tag(0, "ENDTAB");

    // Chinese texts in the Song face of the drawing's own system.
    beginTable(w, "STYLE", kHandleStyleTable, 2);
    for (const QString &name : {QStringLiteral("Standard"), kStyleName}) {
        beginRecord(w, "STYLE", "AcDbTextStyleTableRecord", kHandleStyleTable);
        w.tag(2, name);
        w.tag(70, 0);
        // A fixed height of 0 lets each text bring its own.
        w.real(40, 0.0);
        w.real(41, 1.0);
        w.real(50, 0.0);
        w.tag(71, 0);
        w.real(42, 2.5);
        w.tag(3, name == kStyleName ? "simsun.ttc" : "txt");
        w.tag(4, "");
    }
    w.tag(0, "ENDTAB");

    beginTable(w, "VIEW", kHandleViewTable, 0);
    w.tag(0, "ENDTAB");
    beginTable(w, "UCS", kHandleUcsTable, 0);
    w.tag(0, "ENDTAB");

    beginTable(w, "APPID", kHandleAppidTable, 1);
    beginRecord(w, "APPID", "AcDbRegAppTableRecord", kHandleAppidTable);
    w.tag(2, "ACAD");
    w.tag(70, 0);
    w.tag(0, "ENDTAB");

    beginTable(w, "DIMSTYLE", kHandleDimstyleTable, 1);
    // This table has a subclass marker of its own besides the one beginTable writes.
    w.tag(100, "AcDbDimStyleTable");
    beginRecord(w, "DIMSTYLE", "AcDbDimStyleTableRecord", kHandleDimstyleTable, 105);
    w.tag(2, "Standard");
    w.tag(70, 0);
    w.tag(0, "ENDTAB");

    beginTable(w, "BLOCK_RECORD", kHandleBlockRecordTable, 2);
    for (const auto &[name, handle] : {std::pair{"*Model_Space", kHandleModelSpace}, std::pair{"*Paper_Space", kHandlePaperSpace}}) {
        w.tag(0, "BLOCK_RECORD");
        // These records use the fixed handles instead of beginRecord's, since the blocks and the
        // entities name them as owners.
        w.tag(5, handle);
        w.tag(330, kHandleBlockRecordTable);
        w.tag(100, "AcDbSymbolTableRecord");
        w.tag(100, "AcDbBlockTableRecord");
        w.tag(2, name);
    }
    w.tag(0, "ENDTAB");

    w.tag(0, "ENDSEC");
}

// Both blocks are written empty, as a begin and an end with a handle each; what is drawn follows
// in the ENTITIES section and names the model space as its owner.
void DxfDrawing::writeBlocks(DxfWriter &w) const
{
    w.tag(0, "SECTION");
    w.tag(2, "BLOCKS");
    for (const auto &[name, owner] : {std::pair{"*Model_Space", kHandleModelSpace}, std::pair{"*Paper_Space", kHandlePaperSpace}}) {
        const auto begin = [&w, owner = owner](const char *type) {
            w.tag(0, type);
            w.tag(5, w.handle());
            w.tag(330, owner);
            w.tag(100, "AcDbEntity");
            // Group 67 marks what belongs to paper space; model space is the default.
            if (owner == kHandlePaperSpace)
                w.tag(67, 1);
            w.tag(8, "0");
        };
        begin("BLOCK");
        w.tag(100, "AcDbBlockBegin");
        w.tag(2, name);
        w.tag(70, 0);
        w.point(10, QPointF(0, 0));
        w.tag(3, name);
        w.tag(1, "");
        begin("ENDBLK");
        w.tag(100, "AcDbBlockEnd");
    }
    w.tag(0, "ENDSEC");
}

namespace {

// Aligned at the left end of the baseline, TEXT's default.
void writeText(DxfWriter &w, const QPointF &baseline, double height, const QString &text)
{
    w.tag(100, "AcDbText");
    w.point(10, baseline);
    w.real(40, height);
    // Only MTEXT is split into pieces, so the first one here is the whole text.
    w.tag(1, encodeText(text, false).constFirst());
    w.tag(7, kStyleName);
    // TEXT carries its subclass marker twice, the second ahead of the vertical alignment, which is
    // left at its default.
    w.tag(100, "AcDbText");
}

// Attached at the bottom left, where one line's baseline is, with no width, so never wrapped, and
// filled in the white of the page just over the text's box.
void writeMText(DxfWriter &w, const QPointF &baseline, double height, const QString &text)
{
    w.tag(100, "AcDbMText");
    w.point(10, baseline);
    w.real(40, height);
    w.real(41, 0.0);
    w.tag(71, 7);
    w.tag(72, 1);
    const QList<QByteArray> pieces = encodeText(text, true);
    // All pieces but the last go under group 3, and the last, or only, one under group 1.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        w.tag(3, pieces.at(i));
    w.tag(1, pieces.constLast());
    w.tag(7, kStyleName);
    // Turns the background fill on; its colour follows as an index and as a true colour. The box
    // scale of 1 adds no margin round the text.
    w.tag(90, 1);
    w.tag(63, kAciWhite);
    w.tag(421, trueColor(kPageColor));
    w.real(45, 1.0);
    w.tag(441, 0);
}

// A user-defined pattern of one family of continuous lines, the pattern's lines given in the
// drawing's coordinates, as CAD programs store them: through the origin, each the next one's
// offset square to them; one outer boundary of straight edges, odd parity inside it.
constexpr double kAnsi31Angle = 45.0;
constexpr double kAnsi31Spacing = 3.175;

void writeHatch(DxfWriter &w, const QList<QPointF> &boundary, double angle, double spacing)
{
    w.tag(100, "AcDbHatch");
    w.point(10, QPointF(0, 0));
    w.real(210, 0.0);
    w.real(220, 0.0);
    w.real(230, 1.0);
    // ANSI31, the 45° lines 3.175 units apart that every CAD program has: a program that draws a
    // hatch by its pattern's name (LibreCAD) and one that draws the lines the entity holds agree.
    w.tag(2, "ANSI31");
    w.tag(70, 0);
    w.tag(71, 0);
    w.tag(91, 1);
    // The sum of 1 for an outer boundary and 2 for a polyline, which is why the vertices follow as
    // plain points, with a flag for no bulges and one for closed.
    w.tag(92, 3);
    w.tag(72, 0);
    w.tag(73, 1);
    w.tag(93, int(boundary.size()));
    for (const QPointF &p : boundary)
        w.point(10, p, false);
    w.tag(97, 0);
    w.tag(75, 0);
    w.tag(76, 1);
    // Angle and scale are relative to ANSI31's own: lines at 60° and 6.35 apart are written as a
    // turn of 15 and a scale of 2.
    w.real(52, angle - kAnsi31Angle);
    w.real(41, spacing / kAnsi31Spacing);
    w.tag(77, 0);
    w.tag(78, 1);
    const double radians = angle * std::numbers::pi / 180.0;
    w.real(53, angle);
    w.real(43, 0.0);
    w.real(44, 0.0);
    // The offset to the next line, square to the lines and as long as the spacing: at 45° and a
    // spacing of 2 it is about (-1.414, 1.414).
    w.real(45, -spacing * std::sin(radians));
    w.real(46, spacing * std::cos(radians));
    // No dash lengths, so the lines are continuous.
    w.tag(79, 0);
    w.tag(98, 0);
}

} // namespace

void DxfDrawing::writeEntities(DxfWriter &w, const std::function<void(const QByteArray &)> &sink) const
{
    constexpr qsizetype kPiece = 1 << 16;
    w.tag(0, "SECTION");
    w.tag(2, "ENTITIES");
    // Worked out for all entities beforehand, because a text may be crossed by a line that was
    // added after it.
    const std::vector<bool> maskedText = maskedTexts();
    for (qsizetype i = 0; i < m_entities.size(); ++i) {
        const Entity &e = m_entities.at(i);
        const Layer &layer = m_layers.at(e.layer);
        const bool masked = maskedText[size_t(i)];
        const char *type = e.kind == Kind::Line       ? "LINE"
                           : e.kind == Kind::Polyline ? "LWPOLYLINE"
                           : e.kind == Kind::Hatch    ? "HATCH"
                           : masked                   ? "MTEXT"
                                                      : "TEXT";
        w.tag(0, type);
        // One handle for each entity, whatever its kind; write has already counted on that for the
        // seed.
        w.tag(5, w.handle());
        w.tag(330, kHandleModelSpace);
        w.tag(100, "AcDbEntity");
        w.tag(8, layer.name);
        // Colour and weight are written only where they differ from the layer's, so the others
        // follow the layer when it is changed in a CAD program. For the weight, -1 means by layer.
        if (e.pen.color != layer.pen.color)
            writeColor(w, e.pen.color);
        if (e.pen.lineweight != layer.pen.lineweight)
            w.tag(370, e.pen.lineweight == DxfPen::ByLayerWeight ? -1 : e.pen.lineweight);
        switch (e.kind) {
        case Kind::Line:
            w.tag(100, "AcDbLine");
            w.point(10, e.points.at(0));
            w.point(11, e.points.at(1));
            break;
        case Kind::Polyline:
            w.tag(100, "AcDbPolyline");
            w.tag(90, int(e.points.size()));
            w.tag(70, e.closed ? 1 : 0);
            // A constant width of 0 leaves the thickness to the lineweight.
            w.real(43, 0.0);
            for (const QPointF &p : e.points)
                w.point(10, p, false);
            break;
        case Kind::Hatch:
            writeHatch(w, e.points, e.angle, e.spacing);
            break;
        case Kind::Text:
            if (masked)
                writeMText(w, e.points.at(0), e.height, e.text);
            else
                writeText(w, e.points.at(0), e.height, e.text);
            break;
        }
        // Handing over about 64 KiB at a time keeps memory bounded however many entities there
        // are. What remains below that size stays in the writer, and write sends it together with
        // the objects.
        if (w.bytes.size() >= kPiece) {
            sink(w.bytes);
            w.bytes.truncate(0);
        }
    }
    w.tag(0, "ENDSEC");
}

// Writes the root dictionary and the empty group dictionary it names. Both use fixed handles,
// because the seed in the header has already gone out and leaves no room for handles taken here.
void DxfDrawing::writeObjects(DxfWriter &w) const
{
    w.tag(0, "SECTION");
    w.tag(2, "OBJECTS");
    w.tag(0, "DICTIONARY");
    w.tag(5, kHandleRootDictionary);
    w.tag(330, "0");
    w.tag(100, "AcDbDictionary");
    w.tag(281, 1);
    w.tag(3, "ACAD_GROUP");
    w.tag(350, kHandleGroupDictionary);
    w.tag(0, "DICTIONARY");
    w.tag(5, kHandleGroupDictionary);
    w.tag(330, kHandleRootDictionary);
    w.tag(100, "AcDbDictionary");
    w.tag(281, 1);
    w.tag(0, "ENDSEC");
}
