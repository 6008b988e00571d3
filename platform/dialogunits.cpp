/*
 * Converts dialog units to pixels from a font's measures: 4 horizontal units span one average
 * letter width, 8 vertical units one line height.
 */
#include "platform/dialogunits.h"

#include <QFontMetrics>

DialogUnits::DialogUnits(const QFont &font)
{
    const QFontMetrics fm(font);
    // The average width of the 52 Latin letters, rounded as dialog templates expect.
    const int letters = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = std::max(1, (letters / 26 + 1) / 2);
    m_baseY = std::max(1, fm.height());
}

int DialogUnits::xToPixels(int x) const
{
    return (x * m_baseX + 2) / 4;
}

int DialogUnits::yToPixels(int y) const
{
    return (y * m_baseY + 4) / 8;
}

QRect DialogUnits::toPixels(int x, int y, int width, int height) const
{
    const int left = xToPixels(x);
    const int top = yToPixels(y);
    // Both edges are rounded and then subtracted, so neighbours meet without a gap: at a base of
    // 7, units 1 to 2 cover pixels 2 to 4, and units 2 to 3 start at 4.
    return QRect(left, top, xToPixels(x + width) - left, yToPixels(y + height) - top);
}
