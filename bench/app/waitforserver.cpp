/*
 * Makes one blocking X11 round trip, or does nothing without VORN_BENCH_X11 or an X11 platform.
 */
#include "waitforserver.h"

#include <QGuiApplication>

#ifdef VORN_BENCH_X11
#include <X11/Xlib.h>
#endif

void waitForTheServer()
{
#ifdef VORN_BENCH_X11
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        XSync(x11->display(), False);
#endif
}
