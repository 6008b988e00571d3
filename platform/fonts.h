#pragma once

#include <QFont>

#include <QStringList>

// The Song faces text is drawn in, by preference: "宋体", then the faces that stand for it.
QStringList songFamilies();
// "宋体" and "SimSun" resolve to the installed Song face (AR PL UMing) when SimSun is missing.
void installSongSubstitutes();
// The Song face at a point size, as dialog templates name it. Where the face has a bitmap of that
// size and the screen is 1x, the font draws from the bitmaps (no antialiasing).
QFont songFont(qreal pointSize);
// The font of menus, bars and message boxes: the Song face at 9 pt, as Chinese desktops have
// long drawn them, where it draws from its bitmaps and the desktop's own font is no larger;
// otherwise the desktop's font.
QFont interfaceFont(const QFont &desktop);
