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

// The three lights' bits, from one request for the names' atoms and one for the keyboard's
// indicator names (a display's round trips are what this costs).
void findBits(IndicatorBits &bits)
{
    char capsName[] = "Caps Lock", numName[] = "Num Lock", scrollName[] = "Scroll Lock";
    char *names[] = {capsName, numName, scrollName};
    // A name the server has never heard of stays None; the others are still found.
    Atom atoms[3] = {None, None, None};
    XInternAtoms(bits.display, names, 3, True, atoms);
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (!keyboard)
        return;
    keyboard->device_spec = XkbUseCoreKbd;
    if (XkbGetNames(bits.display, XkbIndicatorNamesMask, keyboard) == Success && keyboard->names) {
        unsigned *const found[] = {&bits.caps, &bits.num, &bits.scroll};
        for (int light = 0; light < 3; ++light) {
            for (int index = 0; index < XkbNumIndicators && atoms[light] != None; ++index) {
                if (keyboard->names->indicators[index] == atoms[light]) {
                    *found[light] = 1u << index;
                    break;
                }
            }
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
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
    if (bits.display != display) {
        bits = IndicatorBits{display};
        findBits(bits);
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
