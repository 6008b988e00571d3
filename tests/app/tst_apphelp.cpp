#include "common/appfixture.h"

#include "platform/messagebox.h"

#include <QDesktopServices>
#include <QFile>
#include <QTextBrowser>
#include <QtTest>

// Receives the files that Help hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class tst_AppHelp : public AppTestCase
{
    Q_OBJECT
private slots:
    void helpOpensChmOrTheInstalledGuide();
    void helpShowsTheGuideItselfWhenTheDesktopCannot();
};

void tst_AppHelp::helpOpensChmOrTheInstalledGuide()
{
    QTemporaryDir cwd;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });

    const QString guide = CMainFrame::helpFileToOpen(QStringLiteral(VORN_PROGRAM_DIR));
    QVERIFY2(guide.endsWith(QStringLiteral("/vorn/help/index.html")), qPrintable(guide));
    QVERIFY(QFileInfo::exists(guide));
    QVERIFY(CMainFrame::helpFileToOpen(cwd.filePath(QStringLiteral("nowhere"))).isEmpty());

    QFile chm(cwd.filePath(QStringLiteral("vrnhelp.chm")));
    QVERIFY(chm.open(QIODevice::WriteOnly));
    chm.close();
    QCOMPARE(CMainFrame::helpFileToOpen(QStringLiteral(VORN_PROGRAM_DIR)), QFileInfo(chm).absoluteFilePath());

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    ScopedMessageAnswers answers;
    QVERIFY(start());
    m_app->mainFrame()->OnHelp();
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(chm).absoluteFilePath())});
    QVERIFY(answers.requests().isEmpty());
}

void tst_AppHelp::helpShowsTheGuideItselfWhenTheDesktopCannot()
{
    QTemporaryDir cwd;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    // The offscreen platform has no program for files, as a bare machine has none.
    QVERIFY(!QDesktopServices::openUrl(QUrl::fromLocalFile(cwd.path())));

    ScopedMessageAnswers answers;
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    QVERIFY(!frame->guideWindow());
    frame->showHelp(QStringLiteral(VORN_PROGRAM_DIR));
    QTextBrowser *guide = frame->guideWindow();
    QVERIFY(guide);
    QVERIFY(guide->isVisible());
    QVERIFY(guide->isWindow());
    QCOMPARE(guide->windowTitle(), QStringLiteral("软件使用说明"));
    QVERIFY(guide->source().toLocalFile().endsWith(QStringLiteral("/vorn/help/index.html")));
    const QString text = guide->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("“添加(A)”")), qPrintable(text.left(200)));
    QVERIFY(!text.contains(QStringLiteral("(&")));
    // A second Help brings the same window back.
    frame->showHelp(QStringLiteral(VORN_PROGRAM_DIR));
    QCOMPARE(frame->guideWindow(), guide);
    QVERIFY(answers.requests().isEmpty());
}

QTEST_MAIN(tst_AppHelp)
#include "tst_apphelp.moc"
