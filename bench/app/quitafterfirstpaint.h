#pragma once

#include "waitforserver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

// Ends the program once the watched window has painted for the first time and the display
// server has drawn that frame, so a run measures start-up to the first visible frame. Without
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
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_done = false;
};
