#include "platform/messagebox.h"

#include "platform/showntext.h"

#include <QCoreApplication>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Empty means that real boxes are shown.
std::function<MsgAnswer(const MessageRequest &)> g_answerer;
}

MsgAnswer ShowMessage(const QString &text, const QString &caption, MsgIcon icon, MsgButtons buttons,
                      QWidget *parent)
{
    // Converted before the request is made, so an answerer records the same text a user would see.
    const QString shown = shownMessage(text);
    const MessageRequest request{shown, caption, icon, buttons};
    if (g_answerer)
        return g_answerer(request);

    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(shown);
    box.setIcon(icon == MsgIcon::Information ? QMessageBox::Information
                : icon == MsgIcon::Question  ? QMessageBox::Question
                                             : QMessageBox::Warning);
    if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) {
        QPushButton *yes = box.addButton(QCoreApplication::translate("MessageBox", "是(&Y)"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QCoreApplication::translate("MessageBox", "否(&N)"), QMessageBox::NoRole);
        QPushButton *cancel = nullptr;
        if (buttons == MsgButtons::YesNoCancel) {
            cancel = box.addButton(QCoreApplication::translate("MessageBox", "取消(&C)"), QMessageBox::RejectRole);
            // With three buttons, Escape or closing the window has to mean Cancel, not No.
            box.setEscapeButton(cancel);
        }
        box.setDefaultButton(yes);
        box.exec();
        if (box.clickedButton() == yes)
            return MsgAnswer::Yes;
        // Without a Cancel button, every ending other than Yes counts as No.
        if (box.clickedButton() == no || !cancel)
            return MsgAnswer::No;
        return MsgAnswer::Cancel;
    }
    box.setDefaultButton(box.addButton(QCoreApplication::translate("MessageBox", "确定"), QMessageBox::AcceptRole));
    box.exec();
    return MsgAnswer::Ok;
}

void AfxMessageBox(const QString &text, QWidget *parent)
{
    QString caption = QCoreApplication::applicationName();
    ShowMessage(text, caption, MsgIcon::Exclamation, MsgButtons::Ok, parent);
}

ScopedMessageAnswers::ScopedMessageAnswers(QList<MsgAnswer> answers)
    : m_answers(std::move(answers)), m_previous(g_answerer)
{
    // The function holds this object's address, so the object must stay where it is while
    // installed; that is why it cannot be copied.
    g_answerer = [this](const MessageRequest &request) { return answer(request); };
}

ScopedMessageAnswers::~ScopedMessageAnswers()
{
    g_answerer = m_previous;
}

MsgAnswer ScopedMessageAnswers::answer(const MessageRequest &request)
{
    m_requests.append(request);
    // Queued answers are used in order and returned as they stand, without being matched against
    // the buttons of the request.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
}

QStringList ScopedMessageAnswers::texts() const
{
    QStringList out;
    for (const MessageRequest &r : m_requests)
        out.append(r.text);
    return out;
}
