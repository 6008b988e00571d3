#pragma once

#include <algorithm>

#include <QRect>
#include <QtGlobal>
#include <QRgb>
#include <QString>

// The drawing surface: everything the system draws, on screen, printer, preview and export,
// goes through these operations. Logical units are 0.1 mm with y growing upward.
enum MapMode { MM_LOMETRIC = 2 };
constexpr int GB2312_CHARSET = 134;

struct FontDesc
{
    QString face = QStringLiteral("宋体");
    int height = 30;            // cell height (ascent + descent) in logical units
    int charset = GB2312_CHARSET;
    bool operator==(const FontDesc &) const = default;
};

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

struct PenDesc
{
    int width = 0;              // logical units; 0 is the thinnest line the device draws
    QRgb color = qRgb(0, 0, 0);
    bool operator==(const PenDesc &) const = default;
};

class CDC
{
public:
    using Handle = int;                         // a font or pen; 0 is no object
    static constexpr Handle StockFont = 1;      // selected when the surface is made
    static constexpr Handle StockPen = 2;       // black, thinnest

    virtual ~CDC() = default;

    virtual void SetMapMode(MapMode mode) = 0;
    virtual void SetWindowOrg(int x, int y) = 0;
    virtual void SetViewportOrg(int x, int y) = 0;          // device units
    virtual Handle CreateFont(const FontDesc &font) = 0;
    virtual Handle CreatePen(const PenDesc &pen) = 0;
    virtual Handle SelectObject(Handle object) = 0;          // returns the object of that kind it replaces
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void TextOut(int x, int y, const QString &text) = 0;
    virtual void DeleteObject(Handle object) = 0;
    // The visible part of the surface in logical units.
    virtual LogicalBox GetClipBox() const = 0;
    virtual int StartDoc(const QString &docName) = 0;        // above 0 on success
    virtual int StartPage() = 0;
    virtual int EndPage() = 0;
    virtual int EndDoc() = 0;
    // Names the kind of line or text drawn from here on (plain ASCII), for a surface that keeps
    // its drawing in layers; every other surface ignores it.
    virtual void SetLayer(const char *) {}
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
