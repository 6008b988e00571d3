#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QList>

#include <span>

class QWidget;

// Ids every template may use: a control that is never looked up, and the button that closes a
// dialog as Esc does.
enum TemplateId : int {
    IDC_STATIC = -1,
    IDCANCEL = 2,
};

enum class ControlKind { Edit, PushButton, ComboBox, ListView, Static, GroupBox, CheckBox };

enum ControlStyle : unsigned {
    TabStop = 1u << 0,
    Hidden = 1u << 1,
    ReadOnly = 1u << 2,
};

// One control of a dialog template; the rectangle is in dialog units, and a combo box's
// height includes its dropped-down list.
struct ControlTemplate
{
    int id;
    const char *name;      // the id's name, the control's object name; null for IDC_STATIC
    ControlKind kind;
    const char *caption;   // UTF-8
    int x;
    int y;
    int width;
    int height;
    unsigned style;
};

// Enter on a push button: a form presses the button, a dialog moves on as Tab does.
enum class EnterOnButton { MovesOn, Presses };

// A dialog template: its caption, its size in dialog units, its font, and its controls in
// template order, which is also the tab order among the controls that have a tab stop. A new
// control is one more row; a button's click reaches its handler through its dialog's table of
// ClickHandler rows.
struct DialogTemplate
{
    int id;
    const char *caption;   // UTF-8; empty for a form, which has no caption of its own
    int width;
    int height;
    double pointSize;      // of "宋体"
    EnterOnButton enterOnButton;
    std::span<const ControlTemplate> controls;
};

// The controls a template made: by id, and one for each row in template order.
class DialogControls
{
public:
    // The control with this id, or null.
    QWidget *item(int id) const { return m_byId.value(id, nullptr); }
    template<class Widget>
    Widget *item(int id) const { return static_cast<Widget *>(item(id)); }
    const QList<QWidget *> &order() const { return m_order; }

    // Moves the focus from focus to the next (or previous) control with a tab stop in template
    // order, coming round to the first again instead of leaving the controls; the holder's
    // focusNextPrevChild calls it.
    bool focusNextPrevChild(QWidget *focus, bool next) const;

private:
    friend DialogControls buildDialog(const DialogTemplate &, QWidget *, QWidget *);

    QWidget *m_parent = nullptr;
    QHash<int, QWidget *> m_byId;
    QList<QWidget *> m_order;
};

// Makes the template's controls on parent, sets parent's caption, font and size, and lets
// Enter and the Alt letters work among them while the focus is inside keyRoot (parent, or the
// widget that holds it).
DialogControls buildDialog(const DialogTemplate &dialog, QWidget *parent, QWidget *keyRoot);

// What a click on a template's button runs.
template<class Owner>
struct ClickHandler
{
    int id;
    void (Owner::*handler)();
};

template<class Owner>
void connectClicks(const DialogControls &controls, Owner *owner, std::span<const ClickHandler<Owner>> handlers)
{
    for (const ClickHandler<Owner> &h : handlers)
        QObject::connect(controls.item<QAbstractButton>(h.id), &QAbstractButton::clicked, owner, h.handler);
}
