#pragma once

#include "platform/cdc.h"

#include <map>
#include <variant>

// The fonts and pens of one surface, and which of each is selected.
class SurfaceObjects
{
public:
    SurfaceObjects();

    CDC::Handle addFont(const FontDesc &font);
    CDC::Handle addPen(const PenDesc &pen);
    CDC::Handle select(CDC::Handle object);      // 0 when the handle names no object
    bool remove(CDC::Handle object);             // stock and selected objects stay

    const FontDesc &currentFont() const;
    const PenDesc &currentPen() const;
    CDC::Handle selectedFont() const { return m_font; }
    CDC::Handle selectedPen() const { return m_pen; }
    int createdAlive() const;                    // objects created and not yet released

private:
    std::map<CDC::Handle, std::variant<FontDesc, PenDesc>> m_objects;
    CDC::Handle m_next = CDC::StockPen + 1;
    CDC::Handle m_font = CDC::StockFont;
    CDC::Handle m_pen = CDC::StockPen;
};
