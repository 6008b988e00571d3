#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The clipboard keys of the point list: Paste (Ctrl+V, Shift+Insert) and Copy (Ctrl+C,
// Ctrl+Insert) while the list has the focus, each handed to the form. The window's own Edit
// commands never see these keys there.
class PointListKeys : public QObject
{
public:
    PointListKeys(QWidget *list, std::function<void()> paste, std::function<void()> copy);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_paste;
    std::function<void()> m_copy;
};
