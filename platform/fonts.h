#pragma once

#include <QFont>

#include <QStringList>

#include <thread>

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

// Reads the system's font configuration (its files and its caches of the installed faces) on a
// thread of its own, from construction until wait(), so that a program can connect to its
// display meanwhile; the first font the program asks for then finds the configuration ready
// instead of reading it there and then. Call wait() after the application object is made and
// before the first font is asked for: a font asked for while the thread still reads would read
// the configuration a second time (the slower way, never a wrong one). Where the thread cannot
// be started, or there is no such configuration, nothing happens.
class FontConfigurationPreload
{
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload &) = delete;
    FontConfigurationPreload &operator=(const FontConfigurationPreload &) = delete;

    void wait();

private:
    std::thread m_thread;
};
