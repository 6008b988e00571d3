/*
 * Places the document windows by computing their geometry from the area's viewport. Cascading and
 * tiling work on the windows that are not minimised; arranging icons works on the minimised ones.
 */
#include "app/windowarrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace {

QList<QMdiSubWindow *> openWindows(const QMdiArea &area)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : area.subWindowList()) {
        if (!window->isMinimized())
            windows.append(window);
    }
    return windows;
}

} // namespace

void cascadeWindows(QMdiArea &area)
{
    QList<QMdiSubWindow *> windows = openWindows(area);
    // The active window ends on top; each steps down and right by one title bar and stays
    // large enough to work in.
    if (QMdiSubWindow *current = area.currentSubWindow(); windows.removeOne(current))
        windows.append(current);
    const QSize size = area.viewport()->size();
    const int step = area.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &area) + 2;
    const int steps = int(windows.size()) - 1;
    // Windows shrink by one step for each further window, but not below two thirds of the area. At
    // 1000 by 700 with a step of 30, twelve windows become 670 by 466; room is then 234 / 30 + 1 =
    // 8, so the ninth starts again at the corner.
    const QSize windowSize(qMax(size.width() * 2 / 3, size.width() - steps * step),
                           qMax(size.height() * 2 / 3, size.height() - steps * step));
    const int room = qMax(1, qMin(size.width() - windowSize.width(), size.height() - windowSize.height()) / step + 1);
    for (int i = 0; i < windows.size(); ++i) {
        const int offset = (i % room) * step;
        windows[i]->showNormal();
        windows[i]->setGeometry(offset, offset, windowSize.width(), windowSize.height());
        windows[i]->raise();
    }
    if (!windows.isEmpty())
        area.setActiveSubWindow(windows.constLast());
}

void tileWindowsHorizontally(QMdiArea &area)
{
    const QList<QMdiSubWindow *> windows = openWindows(area);
    if (windows.size() > 3) {
        area.tileSubWindows();
        return;
    }
    const QSize size = area.viewport()->size();
    for (int i = 0; i < windows.size(); ++i) {
        // Edges are computed from the full height so that rounding leaves no gap: 100 pixels for
        // three windows gives edges 0, 33, 66 and 100.
        const int top = size.height() * i / int(windows.size());
        const int bottom = size.height() * (i + 1) / int(windows.size());
        windows[i]->showNormal();
        windows[i]->setGeometry(0, top, size.width(), bottom - top);
    }
}

void arrangeIconicWindows(QMdiArea &area)
{
    const int areaHeight = area.viewport()->height();
    int x = 0;
    for (QMdiSubWindow *window : area.subWindowList()) {
        if (!window->isMinimized())
            continue;
        // Subtracting the window's own height sets its lower edge on the area's bottom.
        window->move(x, areaHeight - window->height());
        x += window->width();
    }
}
