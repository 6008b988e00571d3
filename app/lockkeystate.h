#pragma once

#include <optional>

// The keyboard's Caps, Num and Scroll Lock indicators as the keyboard itself holds them
// (the XKB indicator state on X11).
struct LockKeyState
{
    bool caps = false;
    bool num = false;
    bool scroll = false;

    bool operator==(const LockKeyState &) const = default;

    // Empty where the window system does not tell (offscreen, Wayland, X11 without XKB).
    static std::optional<LockKeyState> query();
};
