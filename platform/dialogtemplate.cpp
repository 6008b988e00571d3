#include "platform/dialogtemplate.h"

#include "platform/dataexchange.h"
#include "platform/dialogmnemonics.h"
#include "platform/dialogunits.h"
#include "platform/enterastab.h"
#include "platform/fonts.h"
#include "platform/listctrl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

QComboBox *makeComboBox(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    // Enter in the box would otherwise add the typed text to the list as a new entry.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Typed text is never read: no completion, and leaving the field after typing does not
    // choose an entry but shows the chosen one again, so the box never shows a choice that is
    // not in effect.
    combo->setCompleter(nullptr);
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, combo,
                     [combo] { combo->setEditText(combo->itemText(combo->currentIndex())); });
    return combo;
}

QWidget *makeControl(const ControlTemplate &t, QWidget *parent)
{
    // The captions are the translation's source texts; an empty one stays empty.
    const QString caption = *t.caption ? QCoreApplication::translate("DialogTemplate", t.caption) : QString();
    switch (t.kind) {
    case ControlKind::Edit: {
        auto *edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignCenter);
        if (t.style & ReadOnly)
            SetReadOnly(edit);
        return edit;
    }
    case ControlKind::PushButton: {
        auto *button = new QPushButton(caption, parent);
        // Enter never presses a button merely for being the default one.
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::ComboBox:
        return makeComboBox(parent);
    case ControlKind::ListView:
        return new CListCtrl(parent);
    case ControlKind::Static: {
        auto *label = new QLabel(caption, parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(caption, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    }
    return nullptr;
}

void setFocusRule(QWidget *control, const ControlTemplate &t)
{
    // Tested before the tab stop, so a group box never gets a focus policy here, whatever its
    // style says.
    if (t.kind == ControlKind::GroupBox) {
        // A group box only frames its neighbours; it must not cover them.
        control->lower();
    } else if (t.style & TabStop) {
        control->setFocusPolicy(Qt::StrongFocus);
    } else if (t.kind == ControlKind::Edit) {
        // An edit box without a tab stop still takes a click, to copy its text.
        control->setFocusPolicy(Qt::ClickFocus);
    } else {
        control->setFocusPolicy(Qt::NoFocus);
    }
}

} // namespace

DialogControls buildDialog(const DialogTemplate &dialog, QWidget *parent, QWidget *keyRoot)
{
    const QFont font = songFont(dialog.pointSize);
    const DialogUnits units(font);
    if (*dialog.caption)
        parent->setWindowTitle(QCoreApplication::translate("DialogTemplate", dialog.caption));
    parent->setFont(font);
    parent->setFixedSize(units.toPixels(0, 0, dialog.width, dialog.height).size());

    DialogControls built;
    built.m_parent = parent;
    QList<QWidget *> pressedByEnter;
    for (const ControlTemplate &t : dialog.controls) {
        QWidget *control = makeControl(t, parent);
        QRect rect = units.toPixels(t.x, t.y, t.width, t.height);
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            // The template's height includes the dropped-down list; the closed box is one line.
            const int closedHeight = combo->sizeHint().height();
            const int listHeight = rect.height() - closedHeight;
            combo->setMaxVisibleItems(std::max(1, listHeight / combo->fontMetrics().height()));
            rect.setHeight(closedHeight);
        }
        control->setGeometry(rect);
        setFocusRule(control, t);
        if (t.style & Hidden)
            control->hide();
        if (t.id != IDC_STATIC) {
            control->setObjectName(QLatin1String(t.name));
            built.m_byId.insert(t.id, control);
        }
        if (t.kind == ControlKind::PushButton && dialog.enterOnButton == EnterOnButton::Presses)
            pressedByEnter.append(control);
        built.m_order.append(control);
    }
    new EnterAsTab(keyRoot, pressedByEnter);
    new DialogMnemonics(keyRoot, built.m_order);
    return built;
}

bool DialogControls::focusNextPrevChild(QWidget *focus, bool next) const
{
    const int count = int(m_order.size());
    int at = -1;
    // Focus on a widget inside a control counts as focus on that control. A null focus skips the
    // loop and leaves -1.
    for (int i = 0; i < count && focus; ++i)
        if (m_order[i] == focus || m_order[i]->isAncestorOf(focus))
            at = i;
    // Without a focused control the first step lands on the first control going forward and on the
    // last going back.
    const int start = at >= 0 ? at : (next ? count - 1 : 0);
    for (int step = 1; step <= count; ++step) {
        // Going back adds count - step instead of subtracting, so the index never turns negative:
        // with 5 controls, one step back from 0 gives (0 + 4) % 5 = 4. The last step comes round
        // to the starting control itself.
        QWidget *w = m_order[(start + (next ? step : count - step)) % count];
        // Visibility is asked relative to the parent, so the test also works before the dialog is
        // on screen.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(m_parent)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}
