/*
 * Adds three labels to the status bar and keeps them in step with the keyboard's lights. The
 * constructor fills m_panes, shows the first state and then puts this object on the whole
 * application as an event filter; from there lock keys and activation lead to update(). That reads
 * all three lights anew instead of toggling, so a change that was missed is put right by the next
 * reading.
 */
#include "app/lockkeyindicators.h"

#include "app/lockkeystate.h"
#include "app/resourceids.h"

#include <QCoreApplication>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

LockKeyIndicators::LockKeyIndicators(QStatusBar &bar) : QObject(&bar)
{
    const QList<std::pair<int, QString>> panes{{ID_INDICATOR_CAPS, QCoreApplication::translate("LockKeyIndicators", "大写")},
                                               {ID_INDICATOR_NUM, QCoreApplication::translate("LockKeyIndicators", "数字")},
                                               {ID_INDICATOR_SCRL, QCoreApplication::translate("LockKeyIndicators", "滚动")}};
    for (const auto &[id, text] : panes) {
        auto *label = new QLabel(&bar);
        label->setAlignment(Qt::AlignCenter);
        // Keeps the pane's place while it is blank: a name 28 pixels wide reserves 40.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 12);
        label->setProperty("indicatorText", text);
        bar.addPermanentWidget(label);
        m_panes.insert(id, label);
    }
    update();
    qApp->installEventFilter(this);
}

QString LockKeyIndicators::text(int id) const
{
    // An unknown id gives the same empty text as an unlit pane.
    const QLabel *label = m_panes.value(id);
    return label ? label->text() : QString();
}

void LockKeyIndicators::update()
{
    // Without a reading all three count as off and the panes go blank.
    const LockKeyState state = LockKeyState::query().value_or(LockKeyState{});
    const auto show = [this](int id, bool on) {
        QLabel *label = m_panes.value(id);
        label->setText(on ? label->property("indicatorText").toString() : QString());
    };
    show(ID_INDICATOR_CAPS, state.caps);
    show(ID_INDICATOR_NUM, state.num);
    show(ID_INDICATOR_SCRL, state.scroll);
}

bool LockKeyIndicators::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            update();
        break;
    }
    case QEvent::ApplicationActivate:
        // The lock keys may have changed while another program had the keyboard.
        if (watched == qApp)
            update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
