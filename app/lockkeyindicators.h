#pragma once

#include <QHash>
#include <QObject>

class QLabel;
class QStatusBar;

// The status bar's Caps, Num and Scroll Lock panes (ID_INDICATOR_CAPS, _NUM, _SCRL), each showing
// its name while the keyboard's light is on: read again whenever a lock key goes down or up
// anywhere in the application, and when the application gets the keyboard back.
class LockKeyIndicators : public QObject
{
    Q_OBJECT
public:
    // Adds the three panes to the right of bar, which owns them and this.
    explicit LockKeyIndicators(QStatusBar &bar);

    QString text(int id) const;
    void update();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<int, QLabel *> m_panes;
};
