#pragma once

#include "platform/surfaceobjects.h"

#include <algorithm>
#include <span>

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>
#include <QString>

// The drawing surface: everything the system draws, on screen, printer, preview and export,
// goes through these operations. Logical units are 0.1 mm with y growing upward.
enum MapMode { MM_LOMETRIC = 2 };

// A box of logical units in wide integers, edges included: a window origin near the end of the
// integer range plus the extent of a page does not fit in int.
struct LogicalBox
{
    qint64 left = 0;
    qint64 bottom = 0;          // the smallest y
    qint64 right = 0;
    qint64 top = 0;             // the largest y
    bool operator==(const LogicalBox &) const = default;
    // A rectangle whose y() is its smallest y.
    static LogicalBox fromRect(const QRect &r) { return {r.left(), r.top(), r.right(), r.bottom()}; }
    static LogicalBox at(QPoint p) { return {p.x(), p.y(), p.x(), p.y()}; }
    LogicalBox united(const LogicalBox &o) const
    {
        return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right), std::max(top, o.top)};
    }
};

// A text is cut where nothing after it can reach a box: past the box's right edge once it holds
// more than eight characters a cell (narrower marks only join the characters before them).
constexpr qint64 kTextCharsPerCell = 8;
inline qsizetype visibleTextLength(qint64 x, qint64 boxRight, int cellHeight, qsizetype length)
{
    const qint64 room = std::clamp<qint64>(boxRight - x + 1, 0, qint64(1) << 40);
    const qint64 cell = std::max(cellHeight, 1);
    const qint64 reach = room * kTextCharsPerCell / cell + 2 * kTextCharsPerCell;
    return reach < length ? qsizetype(reach) : length;
}

// The state every surface shares is kept here: the mapping's origins, the current position, the
// fonts and pens with their selection, and the layer. The calls are the same on every surface
// and reach it, in their order, through the protected hooks: a surface draws lines and texts,
// measures texts, tells its visible box and runs the steps of a document.
class CDC
{
public:
    using Handle = SurfaceObjects::Handle;                     // a font or pen; 0 is no object
    static constexpr Handle StockFont = SurfaceObjects::StockFont;   // selected when the surface is made
    static constexpr Handle StockPen = SurfaceObjects::StockPen;     // black, thinnest

    // A call made on the surface, as a surface that keeps them hears of it: x and y are the point,
    // the map mode, a font's height and charset or a pen's width and colour; text is a text, a
    // font's face or a document's name; handle the object created, selected or released.
    enum class Op {
        SetMapMode, SetWindowOrg, SetViewportOrg, CreateFont, CreatePen, SelectObject,
        MoveTo, LineTo, PolyPolyline, TextOut, DeleteObject, StartDoc, StartPage, EndPage, EndDoc
    };
    struct Call
    {
        Op op;
        int x = 0;
        int y = 0;
        QString text;
        Handle handle = 0;
    };

    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC &) = delete;
    CDC &operator=(const CDC &) = delete;

    // The one mapping the system draws in, 0.1 mm with y upward, is every surface's from the
    // start, so choosing it changes nothing.
    void SetMapMode(MapMode mode);
    void SetWindowOrg(int x, int y);
    void SetViewportOrg(int x, int y);          // device units
    Handle CreateFont(const FontDesc &font);
    Handle CreatePen(const PenDesc &pen);
    Handle SelectObject(Handle object);         // returns the object of that kind it replaces
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Many polylines in the selected pen in one call: counts[i] points for the i-th, taken in
    // turn from points. A polyline of fewer than two points draws nothing; counts beyond the
    // points given, or from a negative count on, are left out. The current position is neither
    // used nor moved. A surface may keep the call as one figure: a PDF or an SVG holds it as one
    // path, where the lines of a polyline meet in a round join.
    void PolyPolyline(std::span<const QPoint> points, std::span<const int> counts);
    void TextOut(int x, int y, const QString &text);
    void DeleteObject(Handle object);
    // The advance and the cell height of a text in the selected font, in logical units.
    QSize GetTextExtent(const QString &text) const;
    // The box the glyphs of a text drawn at a point in the selected font cover, in whole logical
    // units; its cell on a surface that draws no glyphs of its own.
    LogicalBox GetTextInkBox(int x, int y, const QString &text) const;
    // The visible part of the surface in logical units.
    LogicalBox GetClipBox() const;
    int StartDoc(const QString &docName);       // above 0 on success
    int StartPage();
    int EndPage();
    int EndDoc();
    // Names the kind of line or text drawn from here on (plain ASCII), for a surface that keeps
    // its drawing in layers.
    void SetLayer(const char *name);

    QPoint GetWindowOrg() const { return m_windowOrg; }
    QPoint GetViewportOrg() const { return m_viewportOrg; }

protected:
    const SurfaceObjects &objects() const { return m_objects; }
    const FontDesc &currentFont() const { return m_objects.currentFont(); }
    const PenDesc &currentPen() const { return m_objects.currentPen(); }
    const QByteArray &currentLayer() const { return m_layer; }    // empty until a layer is named

    // A line in the selected pen; its ends may be one point.
    virtual void drawLine(QPoint from, QPoint to) = 0;
    // Polylines in the selected pen, as the counts of PolyPolyline split the points: every count
    // is at least 0 and together they are the points' number. By default each line of each
    // polyline in turn through drawLine.
    virtual void drawPolylines(std::span<const QPoint> points, std::span<const int> counts);
    // Each polyline of at least two points in turn, as the counts split the points.
    template<class Draw>
    static void forEachPolyline(std::span<const QPoint> points, std::span<const int> counts, Draw draw)
    {
        size_t at = 0;
        for (const int count : counts) {
            if (count >= 2)
                draw(points.subspan(at, size_t(count)));
            at += size_t(count);
        }
    }
    // A text in the selected font, the top-left corner of its cell at the point.
    virtual void drawText(QPoint at, const QString &text) = 0;
    virtual QSize textExtent(const FontDesc &font, const QString &text) const = 0;
    // By default the text's cell.
    virtual LogicalBox textInkBox(const FontDesc &font, QPoint at, const QString &text) const;
    virtual LogicalBox clipBox() const = 0;
    virtual int startDoc(const QString &) { return 1; }
    virtual int startPage() { return 1; }
    virtual int endPage() { return 1; }
    virtual int endDoc() { return 1; }
    // Every call but the queries and the layer, after its state is kept and before it draws; a
    // PolyPolyline with the numbers of its polylines and points, which then reach drawPolylines.
    virtual void called(const Call &) {}

private:
    SurfaceObjects m_objects;
    QPoint m_windowOrg;
    QPoint m_viewportOrg;
    QPoint m_current;
    QByteArray m_layer;
};

// A font or pen for the length of a scope: made and selected when the guard is made; when it
// leaves scope the object it replaced is selected again and the new one released, in that
// order, since a surface keeps an object that is still selected.
class SelectedObject
{
public:
    SelectedObject(CDC &dc, const FontDesc &font) : SelectedObject(dc, dc.CreateFont(font)) {}
    SelectedObject(CDC &dc, const PenDesc &pen) : SelectedObject(dc, dc.CreatePen(pen)) {}
    ~SelectedObject()
    {
        if (m_previous)
            m_dc.SelectObject(m_previous);
        m_dc.DeleteObject(m_object);
    }
    SelectedObject(const SelectedObject &) = delete;
    SelectedObject &operator=(const SelectedObject &) = delete;

private:
    SelectedObject(CDC &dc, CDC::Handle object) : m_dc(dc), m_object(object), m_previous(dc.SelectObject(object)) {}

    CDC &m_dc;
    CDC::Handle m_object;
    CDC::Handle m_previous;
};
