/*
 * Picks the help to show and builds the guide's window. show() passes on a help file only when
 * chmFile() finds one, and goes on to the guide when there is none or the opener reports failure.
 * The window, its page and its link go null together when the window closes, so showGuide() tests
 * the window alone to decide whether to build all three.
 */
#include "app/helpviewer.h"

#include "app/commandtable.h"
#include "app/resourceids.h"
#include "platform/fileerror.h"
#include "platform/messagebox.h"
#include "resources/vornresources.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString openInBrowser()
{
    return QCoreApplication::translate("HelpViewer", "<a href=\"%1\">在浏览器中打开本说明</a>");
}

} // namespace

QString HelpViewer::chmFile()
{
    const QFileInfo chm(QDir::current().filePath(QStringLiteral("vrnhelp.chm")));
    return chm.isFile() ? chm.absoluteFilePath() : QString();
}

QString HelpViewer::guideFile(const QString &programDir)
{
    const QFileInfo guide(QDir(programDir).filePath(helpGuideRelativePath()));
    return guide.isFile() ? QDir::cleanPath(guide.absoluteFilePath()) : QString();
}

// The desktop's opener can start, fail and still report success, so the guide is not handed to
// it: only the help file the user put in the current folder is.
void HelpViewer::show(const QString &programDir)
{
    if (const QString chm = chmFile(); !chm.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(chm)))
        return;
    const QString guide = guideFile(programDir);
    if (guide.isEmpty()) {
        AfxMessageBox(fileErrorMessage(FileError::FileNotFound,
                                       QDir::cleanPath(QDir(programDir).filePath(helpGuideRelativePath()))),
                      m_owner);
        return;
    }
    showGuide(guide);
}

void HelpViewer::showGuide(const QString &guide)
{
    const QUrl url = QUrl::fromLocalFile(guide);
    // While the window is still open only its link and page are set again.
    if (!m_pGuideWindow) {
        m_pGuideWindow = new QWidget(m_owner, Qt::Window);
        m_pGuideWindow->setAttribute(Qt::WA_DeleteOnClose);
        // The command table must hold a row for ID_HELP, as findCommand() gives null otherwise.
        m_pGuideWindow->setWindowTitle(findCommand(ID_HELP)->prompt);
        m_pGuideWindow->resize(760, 640);
        auto *layout = new QVBoxLayout(m_pGuideWindow);
        m_pBrowserLink = new QLabel(m_pGuideWindow);
        m_pBrowserLink->setTextFormat(Qt::RichText);
        // The label only reports a click, so the link is opened here.
        QObject::connect(m_pBrowserLink, &QLabel::linkActivated, m_pBrowserLink,
                         [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });
        m_pGuidePage = new QTextBrowser(m_pGuideWindow);
        m_pGuidePage->setOpenExternalLinks(true);
        layout->addWidget(m_pBrowserLink);
        layout->addWidget(m_pGuidePage);
    }
    // Full encoding keeps spaces and quotes in the path from breaking the href: "a b" is written
    // as a%20b.
    m_pBrowserLink->setText(openInBrowser().arg(url.toString(QUrl::FullyEncoded)));
    m_pGuidePage->setSource(url);
    m_pGuideWindow->show();
    // show() alone would leave an already open window behind the others.
    m_pGuideWindow->raise();
    m_pGuideWindow->activateWindow();
}

QTextBrowser *HelpViewer::guidePage() const
{
    return m_pGuidePage;
}

QLabel *HelpViewer::browserLink() const
{
    return m_pBrowserLink;
}
