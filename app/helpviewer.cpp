#include "app/helpviewer.h"

#include "app/commandtable.h"
#include "app/resourceids.h"
#include "resources/vornresources.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

QString HelpViewer::fileToOpen(const QString &programDir)
{
    const QFileInfo chm(QDir::current().filePath(QStringLiteral("vrnhelp.chm")));
    if (chm.isFile())
        return chm.absoluteFilePath();
    const QFileInfo guide(QDir(programDir).filePath(helpGuideRelativePath()));
    if (guide.isFile())
        return QDir::cleanPath(guide.absoluteFilePath());
    return {};
}

void HelpViewer::show(const QString &programDir)
{
    const QString file = fileToOpen(programDir);
    if (file.isEmpty() || QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        return;
    const QFileInfo guide(QDir(programDir).filePath(helpGuideRelativePath()));
    if (!guide.isFile())
        return;
    if (!m_pGuideWindow) {
        m_pGuideWindow = new QTextBrowser(m_owner);
        m_pGuideWindow->setWindowFlag(Qt::Window);
        m_pGuideWindow->setAttribute(Qt::WA_DeleteOnClose);
        m_pGuideWindow->setWindowTitle(findCommand(ID_HELP)->prompt);
        m_pGuideWindow->setOpenExternalLinks(true);
        m_pGuideWindow->resize(760, 640);
    }
    m_pGuideWindow->setSource(QUrl::fromLocalFile(QDir::cleanPath(guide.absoluteFilePath())));
    m_pGuideWindow->show();
    m_pGuideWindow->raise();
    m_pGuideWindow->activateWindow();
}

QTextBrowser *HelpViewer::guideWindow() const
{
    return m_pGuideWindow;
}
