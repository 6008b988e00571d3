#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// The Alt letters of a form or dialog's buttons, as dialog keys work: they act only while the
// focus is inside the form, and the search for the letter starts at the control after the one
// with the focus, in the order given (the template's). A letter that one button alone carries
// presses it and leaves the focus where it is; a letter that several share moves the focus to
// the next of them without pressing it.
class DialogMnemonics : public QObject
{
public:
    DialogMnemonics(QWidget *root, QList<QWidget *> order);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The buttons carrying the key's letter, the first after the focus first; empty when the
    // key is no Alt letter of the form or the focus is outside it.
    QList<QAbstractButton *> matches(const QKeyEvent &key) const;

    QWidget *m_root;
    QList<QPointer<QWidget>> m_order;
};
