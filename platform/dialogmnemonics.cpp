#include "platform/dialogmnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

DialogMnemonics::DialogMnemonics(QWidget *root, QList<QWidget *> order)
    : QObject(root), m_root(root)
{
    for (QWidget *w : order) {
        m_order.append(w);
        // The buttons' own letters would act anywhere in the window, and pick among buttons
        // that share one by the order they were last used in.
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setShortcut(QKeySequence());
    }
    // Watching the application sees the key wherever the focus is inside the form.
    qApp->installEventFilter(this);
}

QList<QAbstractButton *> DialogMnemonics::matches(const QKeyEvent &key) const
{
    if (key.modifiers() != Qt::AltModifier || key.key() < Qt::Key_0 || key.key() > Qt::Key_Z)
        return {};
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !m_root->isAncestorOf(focus))
        return {};
    const QKeySequence wanted(Qt::ALT | Qt::Key(key.key()));
    const int count = int(m_order.size());
    int at = count - 1;
    for (int i = 0; i < count; ++i)
        if (m_order[i] && (m_order[i] == focus || m_order[i]->isAncestorOf(focus)))
            at = i;
    QList<QAbstractButton *> found;
    for (int step = 1; step <= count; ++step) {
        auto *button = qobject_cast<QAbstractButton *>(m_order[(at + step) % count].data());
        if (button && button->isEnabled() && button->isVisibleTo(m_root)
            && QKeySequence::mnemonic(button->text()) == wanted)
            found.append(button);
    }
    return found;
}

bool DialogMnemonics::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    if (watched != QApplication::focusWidget())
        return false;
    const QList<QAbstractButton *> found = matches(*static_cast<QKeyEvent *>(event));
    if (found.isEmpty())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();          // the letter is the form's, not the menu bar's
        return true;
    }
    if (found.size() == 1)
        found.first()->click();
    else
        found.first()->setFocus(Qt::ShortcutFocusReason);
    return true;
}
