#pragma once

#include <QPointer>
#include <QString>

class QTextBrowser;
class QWidget;

// Help: hands "vrnhelp.chm" from the current folder, or else the installed guide, to the desktop,
// and where nothing there can open it shows the installed guide in a window of its own.
class HelpViewer
{
public:
    explicit HelpViewer(QWidget *owner) : m_owner(owner) {}

    // Empty when neither file exists.
    static QString fileToOpen(const QString &programDir);
    void show(const QString &programDir);
    QTextBrowser *guideWindow() const;

private:
    QWidget *m_owner;
    QPointer<QTextBrowser> m_pGuideWindow;
};
