/*
 * Reads the lock lights from the X server when VORN_HAVE_XKB is defined, and gives no answer
 * otherwise. query() resolves the three indicator names to bits once for a display, then tests a
 * fresh mask against them on each call.
 */
#include "app/lockkeystate.h"

#include <QGuiApplication>

#ifdef VORN_HAVE_XKB
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

#ifdef VORN_HAVE_XKB
namespace {

// Where each lock key's light sits in the indicator mask; found once per display.
struct IndicatorBits
{
    Display *display = nullptr;
    unsigned caps = 0, num = 0, scroll = 0;
    bool any = false;
};

// Index 2 gives 1u << 2 = 4. An unknown name gives 0, which later reads as off; an index of 32 or
// more would overflow the shift.
unsigned bitOf(Display *display, const char *name)
{
    const Atom atom = XInternAtom(display, name, True);
    int index = -1;
    if (atom == None || !XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr) || index < 0
        || index >= 32)
        return 0;
    return 1u << index;
}

Display *x11Display()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace
#endif

std::optional<LockKeyState> LockKeyState::query()
{
#ifdef VORN_HAVE_XKB
    static IndicatorBits bits;
    Display *display = x11Display();
    if (!display)
        return std::nullopt;
    // The bits belong to one display, so another display pointer forces a new lookup.
    if (bits.display != display) {
        bits.display = display;
        bits.caps = bitOf(display, "Caps Lock");
        bits.num = bitOf(display, "Num Lock");
        bits.scroll = bitOf(display, "Scroll Lock");
        bits.any = bits.caps || bits.num || bits.scroll;
    }
    unsigned state = 0;
    if (!bits.any || XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    return LockKeyState{(state & bits.caps) != 0, (state & bits.num) != 0, (state & bits.scroll) != 0};
#else
    return std::nullopt;
#endif
}
