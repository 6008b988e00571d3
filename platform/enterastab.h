#pragma once

#include <QList>
#include <QObject>

class QWidget;

// Turns the Enter key into Tab in every control of a form or dialog, so the focus walks the
// fields; on the buttons named as kept, Enter presses the button instead.
class EnterAsTab : public QObject
{
public:
    EnterAsTab(QWidget *root, QList<QWidget *> keptButtons = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_root;
    QList<QWidget *> m_kept;
};
