/*
 * Recognises the undo, redo, copy and paste keys on a watched control and passes them to a handler
 * instead of the control. EditKeys::eventFilter asks editKeyOf for the command; fieldDoing
 * separately tells whether the focused widget is a line edit able to carry it out.
 */
#include "form/editkeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

std::optional<EditKey> editKeyOf(const QKeyEvent &key)
{
    if (key.matches(QKeySequence::Undo))
        return EditKey::Undo;
    // Ctrl+Y is tested by itself because the platform's own Redo keys need not include it.
    if (key.matches(QKeySequence::Redo) || key.keyCombination() == (Qt::CTRL | Qt::Key_Y))
        return EditKey::Redo;
    if (key.matches(QKeySequence::Copy))
        return EditKey::Copy;
    if (key.matches(QKeySequence::Paste))
        return EditKey::Paste;
    return std::nullopt;
}

QLineEdit *fieldDoing(QWidget *focus, EditKey key)
{
    auto *field = qobject_cast<QLineEdit *>(focus);
    if (!field)
        return nullptr;
    switch (key) {
    case EditKey::Undo: return !field->isReadOnly() && field->isUndoAvailable() ? field : nullptr;
    case EditKey::Redo: return !field->isReadOnly() && field->isRedoAvailable() ? field : nullptr;
    case EditKey::Copy: return field;
    case EditKey::Paste: return field->isReadOnly() ? nullptr : field;
    }
    return nullptr;
}

EditKeys::EditKeys(QWidget *control, std::function<void(EditKey)> handler)
    : QObject(control), m_handler(std::move(handler))
{
    control->installEventFilter(this);
}

bool EditKeys::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const std::optional<EditKey> key = editKeyOf(*static_cast<QKeyEvent *>(event));
    if (!key)
        return false;
    // Claimed before any shortcut of the window, then carried out on the key press itself.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Reached on KeyPress only, so the override that precedes a press does not run the command a
    // second time.
    m_handler(*key);
    return true;
}
