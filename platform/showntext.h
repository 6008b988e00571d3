#pragma once

#include <QString>

// How a message quotes text it was given: control characters (C0, DEL and C1) shown escaped
// ("\x1b") so that none reaches a terminal, and a station or cell text cut after its first
// kShownTextLength characters with "…" so that a huge one does not flood the screen.

inline constexpr qsizetype kShownTextLength = 80;

// A station or cell text as a message quotes it: escaped, and cut when long.
QString shownText(const QString &text);
// A file name as a message quotes it: escaped, never cut.
QString shownPath(const QString &path);
// A whole message as it is shown, on a terminal or in a message box: its lines kept, every other
// control character in them escaped, so that what it quotes cannot steer the terminal.
QString shownMessage(const QString &message);
// A station as an outline or a caption shows it: cut when long, as the title block does.
QString shownTitle(const QString &text);
