#pragma once

#include <QRect>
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
    // The visible part of the surface in logical units: x() and y() are the smallest x and y.
    virtual QRect GetClipBox() const = 0;
    virtual int StartDoc(const QString &docName) = 0;        // above 0 on success
    virtual int StartPage() = 0;
    virtual int EndPage() = 0;
    virtual int EndDoc() = 0;
    // Names the kind of line or text drawn from here on (plain ASCII), for a surface that keeps
    // its drawing in layers; every other surface ignores it.
    virtual void SetLayer(const char *) {}
};
