/*
 * Filters the whole application's events and claims a plain Enter aimed at a widget below the
 * root. The key arrives twice: first as a shortcut override, which is accepted, then as a key
 * press, which becomes a click or a Tab sent to the same widget.
 */
#include "platform/enterastab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

EnterAsTab::EnterAsTab(QWidget *root, QList<QWidget *> keptButtons)
    : QObject(root), m_root(root), m_kept(std::move(keptButtons))
{
    // Watching the application catches every child, also ones made after this filter.
    qApp->installEventFilter(this);
}

bool EnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Keypad Enter carries the keypad modifier and counts as plain; with Shift or Ctrl the key
    // goes through untouched.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget == m_root || !m_root->isAncestorOf(widget) || widget->window() != m_root->window())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();          // the key is ours, not a shortcut's or a default button's
        return true;
    }
    if (m_kept.contains(widget)) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget); button && button->isEnabled())
            button->click();
        // Swallowed even when the button is disabled.
        return true;
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(widget, &tab);
    return true;
}
