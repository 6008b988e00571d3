#pragma once

#include <QPointer>
#include <QString>

class QLabel;
class QTextBrowser;
class QWidget;

// Help: hands "vrnhelp.chm" from the current folder to the desktop; otherwise, or when the
// desktop cannot open it, shows the installed guide in a window of its own, with a link that
// opens the guide in the browser.
class HelpViewer
{
public:
    explicit HelpViewer(QWidget *owner) : m_owner(owner) {}

    // "vrnhelp.chm" in the current folder, or empty when it is not there.
    static QString chmFile();
    // The installed guide beside the program, or empty when it is missing.
    static QString guideFile(const QString &programDir);
    void show(const QString &programDir);
    // The guide window's page and its link to the browser, null until the window is first shown.
    QTextBrowser *guidePage() const;
    QLabel *browserLink() const;

private:
    void showGuide(const QString &guide);

    QWidget *m_owner;
    QPointer<QWidget> m_pGuideWindow;
    QPointer<QTextBrowser> m_pGuidePage;
    QPointer<QLabel> m_pBrowserLink;
};
