#pragma once

class QMdiArea;

// The Window menu's arrangements of the document windows inside the main window's area.

// Steps the open windows down and right by one title bar, the active one on top.
void cascadeWindows(QMdiArea &area);
// Stacks up to three open windows full width, one above the other; more are tiled.
void tileWindowsHorizontally(QMdiArea &area);
// Lines the minimised windows up along the bottom of the area.
void arrangeIconicWindows(QMdiArea &area);
