#pragma once

#include <QObject>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// The four edit commands of the form's controls.
enum class EditKey { Undo, Redo, Copy, Paste };

// The edit command a key gives (Ctrl+Z, Ctrl+Y, Ctrl+C, Ctrl+V and the platform's own keys for
// them), if any.
std::optional<EditKey> editKeyOf(const QKeyEvent &key);

// The entry field that carries out this edit command itself while it has the focus: a field
// with typing of its own to undo or redo, any field for Copy, a field that can be written for
// Paste; null when the form's point list takes the command instead.
QLineEdit *fieldDoing(QWidget *focus, EditKey key);

// The edit keys of one control of the form, claimed before any shortcut of the window (an
// entry field would take Ctrl+Z for itself even with nothing left to undo) and handed to the
// form, which gives each to the field doing it or to the point list.
class EditKeys : public QObject
{
public:
    EditKeys(QWidget *control, std::function<void(EditKey)> handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(EditKey)> m_handler;
};
