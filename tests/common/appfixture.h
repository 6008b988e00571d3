/*
 * Runs the program inside a test and gives the test ways to reach its windows and files. The
 * settings path is set once, the stored settings are cleared before each test, and cleanup
 * destroys the program after it. A test calls start itself with the arguments it needs;
 * activeFrame, windows and activate go through m_app, so they may be used only after that.
 */
#pragma once

#include "app/childframe.h"
#include "app/mainframe.h"
#include "app/vornapp.h"
#include "document/vorndoc.h"
#include "platform/fileio.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A test of the shell: each test starts the program afresh, its settings kept in a private
// folder and emptied before the test, and writes the section files it opens into another.
class AppTestCase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        QVERIFY(m_filesDir.isValid());
        // setPath affects only QSettings objects created later, so it has to run before the
        // program or init opens one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope,
                  QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("vorn"))
            .clear();
    }

    void cleanup() { m_app.reset(); }

protected:
    bool start(const QStringList &arguments = {})
    {
        m_app = std::make_unique<CVornApp>();
        return m_app->InitInstance(arguments);
    }

    QString writeSection(const QString &name, const QString &station)
    {
        CVornDoc doc;
        doc.OnNewDocument();
        doc.m_strStation = station;
        const QString path = m_filesDir.filePath(name);
        const Result result = doc.OnSaveDocument(path);
        // A failed save is only logged; the path is returned either way.
        if (!result.ok)
            qWarning() << result.message;
        return path;
    }

    CChildFrame *activeFrame() const { return m_app->mainFrame()->activeChildFrame(); }
    QList<QMdiSubWindow *> windows() const { return m_app->mainFrame()->mdiArea()->subWindowList(); }

    void activate()
    {
        CMainFrame *frame = m_app->mainFrame();
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
    }

    QTemporaryDir m_settingsDir;
    QTemporaryDir m_filesDir;
    // Declared last, so it is destroyed before the two folders are removed.
    std::unique_ptr<CVornApp> m_app;
};

// The visible items of a menu, a separator as "-".
inline QStringList itemTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        // Hidden separators are dropped as well, so "-" stands only where the user would see a
        // line.
        if (action->isVisible())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}
