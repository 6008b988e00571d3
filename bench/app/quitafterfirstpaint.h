#pragma once

#include "waitforserver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Microseconds from VORN_BENCH_T0 (the wall-clock time at which the program was started, in
// microseconds) to now; negative when the variable is not set.
inline long long benchElapsedUs()
{
    const char *start = std::getenv("VORN_BENCH_T0");
    if (!start)
        return -1;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000 - std::atoll(start);
}

// With VORN_BENCH_PHASES set, prints "phase NAME MICROSECONDS" on stderr: the time from the
// program's start to a step of its start-up, so that the script can say where two programs part.
inline void benchPhase(const char *name)
{
    if (!std::getenv("VORN_BENCH_PHASES"))
        return;
    if (const long long us = benchElapsedUs(); us >= 0)
        std::fprintf(stderr, "phase %s %lld\n", name, us);
}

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
            benchPhase("paint");
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                benchPhase("painted");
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
        const long long us = benchElapsedUs();
        if (us < 0)
            return;
        std::printf("%lld\n", us);
        std::fflush(stdout);
    }

    bool m_done = false;
};
