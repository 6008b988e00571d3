/*
 * Catches the paste and copy keys on the list it is installed on and calls the matching callback
 * in place of the list's own handling. The filter is a child of the list, so it is destroyed along
 * with it.
 */
#include "form/pointlistkeys.h"

#include <QKeyEvent>
#include <QWidget>

PointListKeys::PointListKeys(QWidget *list, std::function<void()> paste, std::function<void()> copy)
    : QObject(list), m_paste(std::move(paste)), m_copy(std::move(copy))
{
    list->installEventFilter(this);
}

bool PointListKeys::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool paste = key->matches(QKeySequence::Paste);
    const bool copy = key->matches(QKeySequence::Copy);
    if (!paste && !copy)
        return false;
    // Claimed before any shortcut of the window, then carried out on the key press itself.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    (paste ? m_paste : m_copy)();
    return true;
}
