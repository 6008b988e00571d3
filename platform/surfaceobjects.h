#pragma once

#include <QRgb>
#include <QString>

#include <map>
#include <variant>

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

// The fonts and pens of one surface, and which of each is selected.
class SurfaceObjects
{
public:
    using Handle = int;                          // a font or pen; 0 is no object
    static constexpr Handle StockFont = 1;       // selected when the surface is made
    static constexpr Handle StockPen = 2;        // black, thinnest

    SurfaceObjects();

    Handle addFont(const FontDesc &font);
    Handle addPen(const PenDesc &pen);
    Handle select(Handle object);                // 0 when the handle names no object
    bool remove(Handle object);                  // stock and selected objects stay

    const FontDesc &currentFont() const;
    const PenDesc &currentPen() const;
    Handle selectedFont() const { return m_font; }
    Handle selectedPen() const { return m_pen; }
    int createdAlive() const;                    // objects created and not yet released

private:
    std::map<Handle, std::variant<FontDesc, PenDesc>> m_objects;
    Handle m_next = StockPen + 1;
    Handle m_font = StockFont;
    Handle m_pen = StockPen;
};
