/*
 * Keeps fonts and pens in one map under a shared run of handles, with one selected handle for each
 * kind. The selected handles always name an object of their own kind, which select and remove
 * preserve and the current-object getters rely on.
 */
#include "platform/surfaceobjects.h"

SurfaceObjects::SurfaceObjects()
{
    m_objects.emplace(StockFont, FontDesc{});
    m_objects.emplace(StockPen, PenDesc{0, qRgb(0, 0, 0)});
}

SurfaceObjects::Handle SurfaceObjects::addFont(const FontDesc &font)
{
    m_objects.emplace(m_next, font);
    // Handles only count up, so one that was removed is not given out again.
    return m_next++;
}

SurfaceObjects::Handle SurfaceObjects::addPen(const PenDesc &pen)
{
    m_objects.emplace(m_next, pen);
    return m_next++;
}

SurfaceObjects::Handle SurfaceObjects::select(Handle object)
{
    const auto it = m_objects.find(object);
    if (it == m_objects.end())
        return 0;
    // The stored type picks the slot, so selecting a pen leaves the font alone and returns the
    // previous pen.
    Handle &slot = std::holds_alternative<FontDesc>(it->second) ? m_font : m_pen;
    const Handle previous = slot;
    slot = object;
    return previous;
}

bool SurfaceObjects::remove(Handle object)
{
    // Erasing a selected object would make the lookup in currentFont or currentPen throw.
    if (object == StockFont || object == StockPen || object == m_font || object == m_pen)
        return false;
    return m_objects.erase(object) == 1;
}

const FontDesc &SurfaceObjects::currentFont() const
{
    return std::get<FontDesc>(m_objects.at(m_font));
}

const PenDesc &SurfaceObjects::currentPen() const
{
    return std::get<PenDesc>(m_objects.at(m_pen));
}

int SurfaceObjects::createdAlive() const
{
    // The two stock objects are never erased, so they are subtracted.
    return static_cast<int>(m_objects.size()) - 2;
}
