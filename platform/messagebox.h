#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

enum class MsgIcon { Information, Question, Exclamation };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

struct MessageRequest
{
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::Exclamation;
    MsgButtons buttons = MsgButtons::Ok;
};

// A modal message box; returns the button the user pressed.
MsgAnswer ShowMessage(const QString &text, const QString &caption, MsgIcon icon,
                      MsgButtons buttons = MsgButtons::Ok, QWidget *parent = nullptr);
// The framework's own box: the application name as caption, the exclamation icon, OK.
void AfxMessageBox(const QString &text, QWidget *parent = nullptr);

// While one exists, message boxes are not shown: each request is recorded and answered from
// the queue (OK, or Yes when the queue is empty), so tests run without a person.
class ScopedMessageAnswers
{
public:
    explicit ScopedMessageAnswers(QList<MsgAnswer> answers = {});
    ~ScopedMessageAnswers();
    ScopedMessageAnswers(const ScopedMessageAnswers &) = delete;
    ScopedMessageAnswers &operator=(const ScopedMessageAnswers &) = delete;

    const QList<MessageRequest> &requests() const { return m_requests; }
    QStringList texts() const;
    void answerNext(MsgAnswer answer) { m_answers.append(answer); }

private:
    MsgAnswer answer(const MessageRequest &request);

    QList<MsgAnswer> m_answers;
    QList<MessageRequest> m_requests;
    std::function<MsgAnswer(const MessageRequest &)> m_previous;
};
