#pragma once

#include <QFont>
#include <QRect>

// Dialog units of a template: horizontally a quarter of the font's average character width,
// vertically an eighth of its character height.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont &font);

    QRect toPixels(int x, int y, int width, int height) const;
    int xToPixels(int x) const;
    int yToPixels(int y) const;
    int baseWidth() const { return m_baseX; }
    int baseHeight() const { return m_baseY; }

private:
    int m_baseX;
    int m_baseY;
};
