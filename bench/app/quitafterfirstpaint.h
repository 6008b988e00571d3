#pragma once

#include "waitforserver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Ends the program once the watched window has painted for the first time and the display
// server has drawn that frame, so a run measures start-up to the first visible frame. When
// VORN_BENCH_T0 holds the wall-clock time (in microseconds) at which the program was started,
// the time from then to the visible frame is printed on stdout, without the time it takes the
// program to end. Without
// the wait, a program would be timed up to the moment its frame left for the server, not to
// when it was on the screen; and one that happens to ask the server something on the way (the
// window activation does, for the lock-key lights) would pay for the drawing where the other
// does not.
class QuitAfterFirstPaint : public QObject
{
public:
    explicit QuitAfterFirstPaint(QObject *window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                waitForTheServer();
                reportVisible();
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    static void reportVisible()
    {
        const char *start = std::getenv("VORN_BENCH_T0");
        if (!start)
            return;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const long long nowUs = static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
        std::printf("%lld\n", nowUs - std::atoll(start));
        std::fflush(stdout);
    }

    bool m_done = false;
};
