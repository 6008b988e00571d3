/*
 * Checks the two ways Help is given: a chm in the current folder goes to the desktop, and
 * otherwise, or when the desktop cannot open it, the guide is shown in a window of the program.
 * HelpFolder makes an empty temporary folder current, so the test decides whether a chm is there.
 * UrlCatcher takes the place of the desktop's file handler and records what it is handed. The
 * folder must therefore be set up before Help is called.
 */
#include "common/appfixture.h"

#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "resources/vornresources.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QTextBrowser>
#include <QtTest>

// Receives the files that Help hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Found by its name in HelpFolder::catchUrls(), so it must stay a public slot called "open"
    // that takes one QUrl.
    void open(const QUrl &url) { urls.append(url); }
};

// A private current folder for one test, and the desktop's handler of files back as it was.
struct HelpFolder
{
    HelpFolder() : previous(QDir::currentPath()) { QDir::setCurrent(cwd.path()); }
    // The old folder is made current again here, before the members are destroyed and the
    // temporary folder is removed with them.
    ~HelpFolder()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDir::setCurrent(previous);
    }
    void catchUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open"); }
    // The file is created empty: the tests need it to exist, not to be readable help.
    QString writeChm() const
    {
        QFile chm(cwd.filePath(QStringLiteral("vrnhelp.chm")));
        chm.open(QIODevice::WriteOnly);
        return QFileInfo(chm).absoluteFilePath();
    }

    QTemporaryDir cwd;
    QString previous;
    UrlCatcher catcher;
};

class tst_AppHelp : public AppTestCase
{
    Q_OBJECT
private slots:
    void helpHandsTheChmToTheDesktop();
    void helpShowsTheGuideItself_data();
    void helpShowsTheGuideItself();
    void missingGuideIsTold();
};

void tst_AppHelp::helpHandsTheChmToTheDesktop()
{
    HelpFolder folder;
    const QString chm = folder.writeChm();
    QCOMPARE(HelpViewer::chmFile(), chm);
    folder.catchUrls();
    ScopedMessageAnswers answers;
    QVERIFY(start());
    m_app->mainFrame()->OnHelp();
    QCOMPARE(folder.catcher.urls, QList<QUrl>{QUrl::fromLocalFile(chm)});
    // Once the desktop has taken the file, no guide window may be made as well.
    QVERIFY(!m_app->mainFrame()->help().guidePage());
    QVERIFY(answers.requests().isEmpty());
}

void tst_AppHelp::helpShowsTheGuideItself_data()
{
    QTest::addColumn<bool>("chm");
    // The desktop's opener may start, fail and report success: without a chm it is not asked.
    QTest::newRow("no chm in the folder: the desktop is not asked") << false;
    // The offscreen platform has no program for files, as a bare machine has none.
    QTest::newRow("a chm the desktop cannot open") << true;
}

void tst_AppHelp::helpShowsTheGuideItself()
{
    QFETCH(bool, chm);
    HelpFolder folder;
    if (chm) {
        folder.writeChm();
        // Confirms what this row depends on: with no handler set, the desktop refuses a local
        // file, so Help has to fall back to the guide.
        QVERIFY(!QDesktopServices::openUrl(QUrl::fromLocalFile(folder.cwd.path())));
    } else {
        // Installed only to show that nothing arrives: the list must still be empty after Help.
        folder.catchUrls();
    }
    ScopedMessageAnswers answers;
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    QVERIFY(!frame->help().guidePage());
    frame->showHelp(QStringLiteral(VORN_PROGRAM_DIR));
    QCOMPARE(folder.catcher.urls, QList<QUrl>());
    QTextBrowser *guide = frame->help().guidePage();
    QVERIFY(guide);
    QVERIFY(guide->window()->isVisible());
    QVERIFY(guide->window() != frame);
    QCOMPARE(guide->window()->windowTitle(), QStringLiteral("软件使用说明"));
    const QString guideFile = HelpViewer::guideFile(QStringLiteral(VORN_PROGRAM_DIR));
    QVERIFY2(guideFile.endsWith(QStringLiteral("/vorn/help/index.html")), qPrintable(guideFile));
    QCOMPARE(guide->source(), QUrl::fromLocalFile(guideFile));
    const QString text = guide->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("“添加(A)”")), qPrintable(text.left(200)));
    // "(&" would be a menu mnemonic copied into the guide with its marker; the guide has to write
    // 添加(A), not 添加(&A).
    QVERIFY(!text.contains(QStringLiteral("(&")));
    for (const char *topic : {"粘贴", "导入坐标点(M)", "断面文件(F)", "断面线自相交，面积可能不正确。", "--points", "--thumbnail",
                              "图册", "DXF"})
        QVERIFY2(text.contains(QString::fromUtf8(topic)), topic);

    // Its link hands the guide to the browser.
    folder.catchUrls();
    QLabel *link = frame->help().browserLink();
    QVERIFY(link && link->isVisible());
    // Clicks 4 pixels inside the left edge, at half height, because the label may be wider than
    // its text and its centre may miss the link.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->contentsRect().left() + 4, link->height() / 2));
    QCOMPARE(folder.catcher.urls, QList<QUrl>{QUrl::fromLocalFile(guideFile)});

    // A second Help brings the same window back.
    frame->showHelp(QStringLiteral(VORN_PROGRAM_DIR));
    QCOMPARE(frame->help().guidePage(), guide);
    QVERIFY(answers.requests().isEmpty());
}

void tst_AppHelp::missingGuideIsTold()
{
    HelpFolder folder;
    // Only a name inside the temporary folder; nothing is created there, so no guide can be found.
    const QString nowhere = folder.cwd.filePath(QStringLiteral("nowhere"));
    QVERIFY(HelpViewer::guideFile(nowhere).isEmpty());
    ScopedMessageAnswers answers;
    QVERIFY(start());
    m_app->mainFrame()->showHelp(nowhere);
    // Built from the same relative path as the program uses and cleaned, because the message must
    // name the full path where the guide was expected.
    const QString missing = QDir::cleanPath(QDir(nowhere).filePath(helpGuideRelativePath()));
    QCOMPARE(answers.texts(), QStringList{fileErrorMessage(FileError::FileNotFound, missing)});
    QVERIFY(!m_app->mainFrame()->help().guidePage());
}

QTEST_MAIN(tst_AppHelp)
#include "tst_apphelp.moc"
