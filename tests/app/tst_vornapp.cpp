/*
 * Runs the whole application inside the test process and drives it as a user would, through
 * actions, keys, the mouse, drops and dialogs. Each test starts a fresh application object through
 * start(), and cleanup() destroys it, while the settings and section files live in temporary
 * folders shared by the whole run. Message boxes are answered and recorded by a scoped object
 * instead of being shown, and modal dialogs are operated from a timer set before they open. One
 * test starts the built program as a separate process, because it needs an environment without a
 * display.
 */
#include "app/childframe.h"
#include "app/commandtable.h"
#include "app/mainframe.h"
#include "common/paintcounter.h"
#include "app/resourceids.h"
#include "app/vornapp.h"

#include "drawing/drawview.h"
#include "platform/fileio.h"
#include "platform/listctrl.h"
#include "platform/messagebox.h"
#include "platform/printsetup.h"
#include "document/vorndoc.h"
#include "form/vornview.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Receives the files that Help hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Called by name through the meta-object system, so it has to remain a slot that takes one
    // QUrl.
    void open(const QUrl &url) { urls.append(url); }
};

// Holds the application under test and the temporary folders. The helpers that ask for windows or
// the active frame go through m_app, so they may be used only after start().
class tst_VornApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startupWithoutArguments();
    void imagesAreThereAtEverySize();
    void newDocumentNumbersAreNotReused();
    void commandLine_data();
    void commandLine();
    void printingWithoutDisplay_data();
    void printingWithoutDisplay();
    void printSetupWithoutPrinterSetsThePdfPage();
    void menuWithoutDocumentWindow();
    void commandEnabling_data();
    void commandEnabling();
    void editKeysStillWorkInEntryFields();
    void recentFilesAfterOpen();
    void damagedRecentFileStaysInTheList();
    void closeQuestion_data();
    void closeQuestion();
    void windowNewHasItsOwnViews();
    void mainTitleNamesTheActiveDocument();
    void narrowWindowHidesTheForm();
    void nextPaneSwitchesBetweenPanes();
    void firstNumberTypedReplacesTheZero_data();
    void firstNumberTypedReplacesTheZero();
    void formLettersActOnlyInsideTheForm();
    void droppedFileOpensEvenOverAnEntryField();
    void openingAnOpenFileActivatesItsWindow();
    void exportAllSectionsWritesOneBook();
    void helpOpensChmOrTheInstalledGuide();
    void helpShowsTheGuideItselfWhenTheDesktopCannot();
    void statusBarShowsPromptsAndIdles();
    void highlightedMenuItemShowsItsPrompt_data();
    void highlightedMenuItemShowsItsPrompt();

private:
    bool start(const QStringList &arguments = {});
    QString writeSection(const QString &name, const QString &station);
    CChildFrame *activeFrame() const { return m_app->mainFrame()->activeChildFrame(); }
    QList<QMdiSubWindow *> windows() const { return m_app->mainFrame()->mdiArea()->subWindowList(); }
    void activate();

    QTemporaryDir m_settingsDir;
    QTemporaryDir m_filesDir;
    // Last in the class, so it is destroyed ahead of the folders its settings and documents live
    // in, should cleanup() not have done so.
    std::unique_ptr<CVornApp> m_app;
};

void tst_VornApp::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    QVERIFY(m_filesDir.isValid());
    // Has to come before the first QSettings object is made. It sends the user's settings to a
    // temporary folder, so the tests neither read nor change the real ones.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    // Tests close the last window on purpose and go on; otherwise that would tell the test's own
    // event loops to quit.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Runs before each test and each data row, so a recent file list left by the one before cannot
// change the menus or the start.
void tst_VornApp::init()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Local AppWizard-Generated Applications"),
              QStringLiteral("vorn"))
        .clear();
}

// Runs after a failed test too, so its windows and document do not reach the next one.
void tst_VornApp::cleanup()
{
    m_app.reset();
}

// Returns whether the program should go on running, not whether it met an error. A test that
// starts twice resets m_app first, because the new object is built before the assignment would
// destroy the old one.
bool tst_VornApp::start(const QStringList &arguments)
{
    m_app = std::make_unique<CVornApp>();
    return m_app->InitInstance(arguments);
}

// Writes a section through the document class itself, so the file has the current format. The
// station is the one value that differs from a new document, and tests use it to recognise the
// file.
QString tst_VornApp::writeSection(const QString &name, const QString &station)
{
    CVornDoc doc;
    doc.OnNewDocument();
    doc.m_strStation = station;
    const QString path = m_filesDir.filePath(name);
    const Result result = doc.OnSaveDocument(path);
    if (!result.ok)
        qWarning() << result.message;
    return path;
}

// Key events and focusWidget() depend on an active window, so tests that type or look at the focus
// call this after start().
void tst_VornApp::activate()
{
    CMainFrame *frame = m_app->mainFrame();
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
}

void tst_VornApp::startupWithoutArguments()
{
    ScopedMessageAnswers answers;
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    QVERIFY(frame->isVisible());
    // The size is that of the outer frame, with the window manager's decorations included.
    QCOMPARE(frame->frameGeometry().size(), QSize(1020, 700));
    QVERIFY(frame->windowTitle().contains(QStringLiteral("Tervan")));
    QCOMPARE(windows().size(), 1);
    CChildFrame *child = activeFrame();
    QVERIFY(child);
    QVERIFY(child->isMaximized());
    QCOMPARE(child->windowTitle(), QStringLiteral("横断面1"));
    QCOMPARE(child->drawView()->width(), 723);
    const CSplitterWnd &splitter = child->splitter();
    // The drawing pane has a fixed 723 pixels, and the form gets what the splitter has left after
    // its handle.
    QCOMPARE(child->formView()->width(), splitter.width() - 723 - splitter.handleWidth());
    QVERIFY(child->formView()->width() > 200);
    QVERIFY(answers.requests().isEmpty());
}

void tst_VornApp::imagesAreThereAtEverySize()
{
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    const auto drawn = [](const QIcon &icon, const QSize &size) {
        const QImage image = icon.pixmap(size).toImage();
        // A pixmap can come back smaller than asked for, so another size means that the icon has
        // no image for this one.
        if (image.size() != size)
            return false;
        // Both counts must be above zero: an image with no ink is blank, and one with no clear
        // pixel is a filled block.
        int ink = 0, clear = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                (qAlpha(image.pixel(x, y)) > 128 ? ink : clear) += 1;
        return ink > 0 && clear > 0;
    };
    const QList<QAction *> buttons = frame->findChild<QToolBar *>(QStringLiteral("toolbar128"))->actions();
    int images = 0;
    for (const QAction *action : buttons) {
        if (action->isSeparator())
            continue;
        ++images;
        const QList<QSize> sizes = action->icon().availableSizes();
        // Each button needs its picture at the normal size and at exactly double for dense
        // screens, so that neither has to be scaled from the other.
        QVERIFY2(sizes.contains(QSize(16, 15)) && sizes.contains(QSize(32, 30)), qPrintable(action->text()));
        QVERIFY2(drawn(action->icon(), QSize(16, 15)), qPrintable(action->text()));
        QVERIFY2(drawn(action->icon(), QSize(32, 30)), qPrintable(action->text()));
    }
    // Guards against a loop that passes because it met no buttons; separators are not counted.
    QCOMPARE(images, 15);
    const QList<QSize> iconSizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    for (const QIcon &icon : {frame->windowIcon(), activeFrame()->windowIcon()}) {
        // Compares whole lists, so a missing size, an extra one or a different order fails.
        QCOMPARE(icon.availableSizes(), iconSizes);
        for (const QSize &size : iconSizes)
            QVERIFY(drawn(icon, size));
    }
}

void tst_VornApp::newDocumentNumbersAreNotReused()
{
    QVERIFY(start());
    m_app->mainFrame()->commandAction(ID_FILE_NEW)->trigger();
    m_app->mainFrame()->commandAction(ID_FILE_NEW)->trigger();
    // The start made number 1 and the two commands made 2 and 3.
    QCOMPARE(activeFrame()->windowTitle(), QStringLiteral("横断面3"));
    activeFrame()->close();
    // The closed subwindow may leave the list only after events have run, so the count is waited
    // for.
    QTRY_COMPARE(windows().size(), 2);
    m_app->mainFrame()->commandAction(ID_FILE_NEW)->trigger();
    // Number 3 is free again after the close but must not be given out a second time.
    QCOMPARE(activeFrame()->windowTitle(), QStringLiteral("横断面4"));
    QStringList titles;
    for (QMdiSubWindow *w : windows())
        titles.append(w->windowTitle());
    QCOMPARE(titles, (QStringList{"横断面1", "横断面2", "横断面4"}));
}

void tst_VornApp::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("keepsRunning");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("windowTitles");

    QFile shortFile(m_filesDir.filePath(QStringLiteral("short.vrn")));
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    // Zero bytes in a readable file, so it is the contents that are refused and not the access.
    shortFile.write(QByteArray(1230, '\0'));
    shortFile.close();
    const QString good = writeSection(QStringLiteral("k12.vrn"), QStringLiteral("K12+340"));
    const QString missing = m_filesDir.filePath(QStringLiteral("missing.vrn"));

    QTest::newRow("a too-short file shows the format message and ends")
        << QStringList{shortFile.fileName()} << false << 1 << QStringList{"非预期的文件格式。"} << QStringList{};
    QTest::newRow("a missing file shows the not-found message and ends")
        << QStringList{missing} << false << 1 << QStringList{fileErrorMessage(FileError::FileNotFound, missing)}
        << QStringList{};
    const QString fifo = m_filesDir.filePath(QStringLiteral("fifo.vrn"));
    // mkfifo fails when the name already exists, so a leftover is removed first.
    QFile::remove(fifo);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTest::newRow("a FIFO is refused with the access message at once and ends")
        << QStringList{fifo} << false << 1 << QStringList{fileErrorMessage(FileError::AccessDenied, fifo)}
        << QStringList{};
    // U+FFFD is what decoding puts in place of bytes it cannot read. The original name is lost by
    // then, so the program must refuse it and not look for a file of that literal name.
    const QString lossy = m_filesDir.filePath(QStringLiteral("\uFFFD.vrn"));
    QTest::newRow("a name that was not UTF-8 is refused, not taken for another file")
        << QStringList{lossy} << false << 1 << QStringList{QStringLiteral("文件名 %1 中含有无法识别的字符。").arg(lossy)}
        << QStringList{};
    QTest::newRow("a readable file opens titled with its name")
        << QStringList{good} << true << 0 << QStringList{} << QStringList{"k12.vrn"};
    // The expected text depends on the machine: with no printer at all the program says so, and
    // only where there are some does it name the one it did not find.
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    QTest::newRow("printing to an unknown printer names it and ends")
        << QStringList{"/pt", good, "no-such-printer-here", "drv", "port"} << false << 1
        << QStringList{noPrinter ? QStringLiteral("没有可用的打印机。") : QStringLiteral("没有找到打印机 no-such-printer-here。")}
        << QStringList{};
    // This row exists only without a printer, since with one the section would really be printed.
    if (noPrinter) {
        QTest::newRow("printing without any printer says so and ends")
            << QStringList{"-p", good} << false << 1 << QStringList{"没有可用的打印机。"} << QStringList{};
    }
    QTest::newRow("printing an unreadable file shows its message and ends")
        << QStringList{"-p", shortFile.fileName()} << false << 1 << QStringList{"非预期的文件格式。"} << QStringList{};
    // Given as a relative name, while the expected message holds the absolute path; commandLine()
    // makes the test folder current for this.
    QTest::newRow("printing a missing relative file names it with its full path")
        << QStringList{"-p", "missing.vrn"} << false << 1
        << QStringList{fileErrorMessage(FileError::FileNotFound, missing)} << QStringList{};
    QTest::newRow("dde starts without a document window")
        << QStringList{"/dde"} << true << 0 << QStringList{} << QStringList{};
}

void tst_VornApp::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, keepsRunning);
    QFETCH(int, exitCode);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, windowTitles);

    // Relative names are taken from the folder of the test files.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_filesDir.path()));
    // The comparisons below leave the function when they fail, and the guard puts the folder back
    // on that path as well.
    auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    ScopedMessageAnswers answers;
    // An open that waits on a FIFO would hang the suite: the alarm ends it as a failure instead.
    ::alarm(5);
    // The alarm surrounds only the start. It is cancelled straight after, so the comparisons that
    // follow do not run against it.
    QCOMPARE(start(arguments), keepsRunning);
    ::alarm(0);
    QCOMPARE(m_app->exitCode(), exitCode);
    QCOMPARE(answers.texts(), messages);
    for (const MessageRequest &request : answers.requests())
        QCOMPARE(request.caption, QStringLiteral("vorn"));
    QStringList titles;
    // Read even where the start ended with an error, so the main frame has to exist then too, with
    // no document windows in it.
    for (QMdiSubWindow *w : windows())
        titles.append(w->windowTitle());
    QCOMPARE(titles, windowTitles);
    if (keepsRunning)
        QVERIFY(m_app->mainFrame()->isVisible());
}

void tst_VornApp::printingWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString good = writeSection(QStringLiteral("k7.vrn"), QStringLiteral("K7"));
    const QString missing = QDir(m_filesDir.path()).absoluteFilePath(QStringLiteral("gone.vrn"));
    // This row works on each machine, because the expected answer is about the file and no printer
    // has to be there.
    QTest::newRow("a missing relative file is named with its full path")
        << QStringList{"-p", "gone.vrn"} << fileErrorMessage(FileError::FileNotFound, missing);
    // With a printer the file would really be printed.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        QTest::newRow("no printer") << QStringList{"-p", good} << QStringLiteral("没有可用的打印机。");
        QTest::newRow("no printer for a named one") << QStringList{"-pt", good, "lp9"} << QStringLiteral("没有可用的打印机。");
    }
}

// Without a display the program runs on the offscreen platform, writes its message to the
// terminal and ends, instead of aborting.
void tst_VornApp::printingWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // A separate process is needed because Qt chooses its platform once, when the application
    // object is made.
    QProcess vorn;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With both display variables gone there is nothing to connect to, and without QT_QPA_PLATFORM
    // the program has to choose the offscreen platform by itself.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The path set in initTestCase() does not reach another process, so HOME keeps its settings
    // out of the user's folder.
    env.insert(QStringLiteral("HOME"), m_settingsDir.path());
    vorn.setProcessEnvironment(env);
    vorn.setWorkingDirectory(m_filesDir.path());
    vorn.start(QStringLiteral(VORN_PROGRAM_DIR "/vorn"), arguments);
    QVERIFY(vorn.waitForFinished(30000));
    // Tells an ordinary end from a crash or abort; the exit code on the next line is meaningful
    // only after this.
    QCOMPARE(vorn.exitStatus(), QProcess::NormalExit);
    QCOMPARE(vorn.exitCode(), 1);
    const QString output = QString::fromLocal8Bit(vorn.readAllStandardError());
    QVERIFY2(output.contains(message), qPrintable(output));
}

void tst_VornApp::printSetupWithoutPrinterSetsThePdfPage()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has a printer");
    QVERIFY(start());
    bool shown = false;
    // OnFilePrintSetup() stays inside the modal dialog until it is closed. The timer is set
    // beforehand and fires in the dialog's own event loop, where it can press the buttons.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QPageSetupDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shown = true;
        // Found by the object name used inside Qt's page setup dialog, so this check depends on
        // that name.
        auto *landscape = dialog->findChild<QRadioButton *>(QStringLiteral("landscape"));
        QVERIFY(landscape);
        landscape->click();
        dialog->accept();
    });
    ScopedMessageAnswers answers;
    m_app->OnFilePrintSetup();
    // Without this flag the test could not tell that the dialog really came up and was worked by
    // the timer.
    QVERIFY(shown);
    QCOMPARE(answers.texts(), QStringList{});
    // A new printer object shows that the choice is kept outside the dialog and is applied to
    // whatever printer is set up next.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    applyPrintSetup(printer);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

static QStringList menuTexts(const QList<QMenu *> &menus)
{
    QStringList texts;
    for (QMenu *menu : menus)
        texts.append(menu->title());
    return texts;
}

// Lists what the user would see: hidden actions are left out, separators become "-", and the text
// includes the tab and key.
static QStringList itemTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (action->isVisible())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

void tst_VornApp::menuWithoutDocumentWindow()
{
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    QCOMPARE(menuTexts(frame->currentMenus()),
             (QStringList{"文件(&F)", "编辑(&E)", "查看(&V)", "体积(&T)", "窗口(&W)", "帮助(&H)"}));

    activeFrame()->close();
    QTRY_VERIFY(windows().isEmpty());
    // With the last document window gone the menu bar changes to a shorter set; the menus are
    // fetched again because the earlier list no longer applies.
    QCOMPARE(menuTexts(frame->currentMenus()), (QStringList{"文件(&F)", "查看(&V)"}));
    QCOMPARE(itemTexts(frame->currentMenus().at(0)),
             (QStringList{"新建(&N)\tCtrl+N", "打开(&O)...\tCtrl+O", "-", "打印设置(&R)...", "-", "最近文件", "-",
                          "退出(&X)"}));
    // With no recent files a single placeholder item stands in the menu and is greyed.
    QVERIFY(!frame->commandAction(ID_FILE_MRU_FILE1)->isEnabled());
    QCOMPARE(itemTexts(frame->currentMenus().at(1)), (QStringList{"工具栏(&T)", "状态栏(&S)"}));
    QCOMPARE(frame->windowTitle(), QStringLiteral("Tervan"));
    // Help and Volume stay on the toolbar and stay available.
    QVERIFY(frame->commandAction(ID_HELP)->isEnabled());
    QVERIFY(frame->commandAction(ID_VOLUME_COMPUTE)->isEnabled());

    // Opening a document after all were closed must bring the full set of six menus back, not just
    // show it at start-up.
    frame->commandAction(ID_FILE_NEW)->trigger();
    QCOMPARE(menuTexts(frame->currentMenus()).size(), 6);
    QCOMPARE(itemTexts(frame->currentMenus().at(0)),
             (QStringList{"新建(&N)\tCtrl+N", "打开(&O)...\tCtrl+O", "关闭(&C)", "保存(&S)\tCtrl+S", "另存为(&A)...",
                          "导出图形(&E)...", "导出全部断面...", "导入坐标点(&M)...", "-", "打印(&P)...\tCtrl+P", "打印预览(&V)", "打印设置(&R)...", "-",
                          "最近文件", "-", "退出(&X)"}));
    QCOMPARE(itemTexts(frame->currentMenus().at(1)),
             (QStringList{"撤消(&U)\tCtrl+Z", "-", "剪切(&T)\tCtrl+X", "复制(&C)\tCtrl+C", "粘贴(&P)\tCtrl+V", "-",
                          "粘贴坐标点(&L)"}));
    QCOMPARE(itemTexts(frame->currentMenus().at(2)),
             (QStringList{"工具栏(&T)", "状态栏(&S)", "-", "厘米纸颜色(&C)", "-", "图形左移(&L)", "图形右移(&R)",
                          "图形上移(&U)", "图形下移(&D)"}));
    QCOMPARE(itemTexts(frame->currentMenus().at(4)),
             (QStringList{"新建窗口(&N)", "层叠(&C)", "平铺(&T)", "排列图标(&A)"}));
    // The toolbar is compared by tooltips, since its buttons show pictures; separators are kept to
    // check the grouping as well.
    QStringList buttons;
    for (QAction *action : frame->toolBar()->actions())
        buttons.append(action->isSeparator() ? QStringLiteral("-") : action->toolTip());
    QCOMPARE(buttons, (QStringList{"新建", "打开", "保存", "-", "剪切", "复制", "粘贴", "-", "图形左移", "图形右移",
                                   "图形上移", "图形下移", "-", "打印预览", "打印", "-", "计算体积", "厘米纸颜色",
                                   "帮助"}));
}

namespace {

// Whether each command is enabled with no document window, in a section window whose form pane
// is active, and in one whose drawing pane is active.
struct Enabling
{
    int id;
    // The id's spelling, kept because a failure message with only the number would say little.
    const char *name;
    bool noWindow;
    bool formPane;
    bool drawingPane;
};

// Has one line for each entry of the command table; commandEnabling() fails when a command is
// added there without a line here. The Edit commands and the recent-file placeholder are disabled
// in all three states.
const Enabling commandsEnabled[] = {
    {ID_FILE_NEW, "ID_FILE_NEW", true, true, true},
    {ID_FILE_OPEN, "ID_FILE_OPEN", true, true, true},
    {ID_FILE_CLOSE, "ID_FILE_CLOSE", false, true, true},
    {ID_FILE_SAVE, "ID_FILE_SAVE", false, true, true},
    {ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS", false, true, true},
    {ID_FILE_EXPORT, "ID_FILE_EXPORT", false, false, true},
    {ID_FILE_EXPORT_BOOK, "ID_FILE_EXPORT_BOOK", false, true, true},
    {ID_FILE_IMPORT_POINTS, "ID_FILE_IMPORT_POINTS", false, true, true},
    {ID_FILE_PRINT, "ID_FILE_PRINT", false, false, true},
    {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW", false, false, true},
    {ID_FILE_PRINT_SETUP, "ID_FILE_PRINT_SETUP", true, true, true},
    {ID_FILE_MRU_FILE1, "ID_FILE_MRU_FILE1", false, false, false},
    {ID_APP_EXIT, "ID_APP_EXIT", true, true, true},
    {ID_EDIT_UNDO, "ID_EDIT_UNDO", false, false, false},
    {ID_EDIT_CUT, "ID_EDIT_CUT", false, false, false},
    {ID_EDIT_COPY, "ID_EDIT_COPY", false, false, false},
    {ID_EDIT_PASTE, "ID_EDIT_PASTE", false, false, false},
    {ID_EDIT_PASTE_POINTS, "ID_EDIT_PASTE_POINTS", false, true, true},
    {ID_VIEW_TOOLBAR, "ID_VIEW_TOOLBAR", true, true, true},
    {ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR", true, true, true},
    {ID_VIEW_GRID_COLOR, "ID_VIEW_GRID_COLOR", false, false, true},
    {ID_VIEW_MOVE_LEFT, "ID_VIEW_MOVE_LEFT", false, false, true},
    {ID_VIEW_MOVE_RIGHT, "ID_VIEW_MOVE_RIGHT", false, false, true},
    {ID_VIEW_MOVE_UP, "ID_VIEW_MOVE_UP", false, false, true},
    {ID_VIEW_MOVE_DOWN, "ID_VIEW_MOVE_DOWN", false, false, true},
    {ID_VOLUME_COMPUTE, "ID_VOLUME_COMPUTE", true, true, true},
    {ID_WINDOW_NEW, "ID_WINDOW_NEW", false, true, true},
    {ID_WINDOW_CASCADE, "ID_WINDOW_CASCADE", false, true, true},
    {ID_WINDOW_TILE_HORZ, "ID_WINDOW_TILE_HORZ", false, true, true},
    {ID_WINDOW_ARRANGE, "ID_WINDOW_ARRANGE", false, true, true},
    {ID_HELP, "ID_HELP", true, true, true},
    {ID_NEXT_PANE, "ID_NEXT_PANE", false, true, true},
    {ID_PREV_PANE, "ID_PREV_PANE", false, true, true},
};

} // namespace

void tst_VornApp::commandEnabling_data()
{
    // The number chooses the column of commandsEnabled: 0 for noWindow, 1 for formPane, 2 for
    // drawingPane.
    QTest::addColumn<int>("state");

    QTest::newRow("no document window: only the application's commands") << 0;
    QTest::newRow("form active: document and form commands, no drawing commands") << 1;
    QTest::newRow("drawing active: drawing commands, no form commands") << 2;
}

void tst_VornApp::commandEnabling()
{
    QFETCH(int, state);

    QVERIFY(start());
    activate();
    CMainFrame *frame = m_app->mainFrame();
    if (state == 0) {
        activeFrame()->close();
        QTRY_VERIFY(windows().isEmpty());
    } else if (state == 2) {
        // The pane becomes active through the focus it receives, as after a click in the drawing.
        activeFrame()->drawView()->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(activeFrame()->isDrawingActive());
    } else {
        // Nothing is done for this state: the form must have the focus by itself after the start.
        QTRY_VERIFY(activeFrame()->formView()->isAncestorOf(QApplication::focusWidget()));
    }

    // Every command has its line above.
    QCOMPARE(qsizetype(std::size(commandsEnabled)), commandTable().size());
    // Equal counts alone would miss a command replaced by another, so each id is looked for as
    // well.
    for (const CommandInfo &info : commandTable())
        QVERIFY2(std::any_of(std::begin(commandsEnabled), std::end(commandsEnabled),
                             [&](const Enabling &e) { return e.id == info.id; }),
                 qPrintable(info.prompt));
    for (const Enabling &expected : commandsEnabled) {
        QAction *action = frame->commandAction(expected.id);
        QVERIFY2(action, expected.name);
        const bool enabled = state == 0 ? expected.noWindow : state == 1 ? expected.formPane : expected.drawingPane;
        QVERIFY2(action->isEnabled() == enabled, expected.name);
    }

    // Gathers the actions the user can find with the mouse, from the toolbar and the first level
    // of the current menus.
    QList<QAction *> reachable = frame->toolBar()->actions();
    for (QMenu *menu : frame->currentMenus())
        reachable += menu->actions();
    for (const CommandInfo &info : commandTable()) {
        QAction *action = frame->commandAction(info.id);
        const QString name = info.prompt + QString::number(info.id);
        QVERIFY2(action, qPrintable(name));
        // Returns null for commands that are not on the toolbar, and those are passed over.
        if (QWidget *button = frame->toolBar()->widgetForAction(action))
            QCOMPARE(button->isEnabled(), action->isEnabled());
        // Every command the user can give is on a menu, on the toolbar or on a key.
        if (info.handler && action->isEnabled())
            QVERIFY2(reachable.contains(action) || !info.keys.isEmpty(), qPrintable(name));
    }

    if (state == 2) {
        // Typing in the form again takes the drawing commands away.
        activeFrame()->formView()->findChild<QLineEdit *>()->setFocus();
        // The focus change may reach the command states only with later events, so the result is
        // waited for.
        QTRY_VERIFY(!frame->commandAction(ID_VIEW_MOVE_LEFT)->isEnabled());
    }
}

void tst_VornApp::editKeysStillWorkInEntryFields()
{
    // The Edit commands are never available, yet their keys must not be lost to the fields.
    QVERIFY(start());
    activate();
    QLineEdit *x = activeFrame()->formView()->m_editX;
    x->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), x);
    // Makes sure of the situation the test is about: the Paste command is greyed while its key is
    // pressed below.
    QVERIFY(!m_app->mainFrame()->commandAction(ID_EDIT_PASTE)->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("12.345"));
    x->selectAll();
    // The key goes to the field as a real key event. A disabled action must not swallow it, so the
    // field does its own pasting.
    QTest::keyClick(x, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(x->text(), QStringLiteral("12.345"));
    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
    // Checks only that the undo had an effect. The text it returns to is left open.
    QVERIFY(x->text() != QStringLiteral("12.345"));
}

void tst_VornApp::recentFilesAfterOpen()
{
    const QString first = writeSection(QStringLiteral("a.vrn"), QStringLiteral("K1"));
    const QString second = writeSection(QStringLiteral("a-rather-long-section-name.vrn"), QStringLiteral("K2"));
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    // The settings were cleared by init(), so the placeholder shows until a first file is opened.
    QVERIFY(frame->commandAction(ID_FILE_MRU_FILE1)->isVisible());

    QVERIFY(m_app->OpenDocumentFile(first));
    QVERIFY(m_app->OpenDocumentFile(second));
    QVERIFY(!frame->commandAction(ID_FILE_MRU_FILE1)->isVisible());
    QMenu *file = frame->currentMenus().at(0);
    const QStringList items = itemTexts(file);
    // Two places on: past the print setup item and the separator behind it.
    const int at = items.indexOf(QStringLiteral("打印设置(&R)...")) + 2;
    QCOMPARE(items.mid(at, 2),
             (QStringList{QStringLiteral("&1 ") + CRecentFileList::AbbreviateName(second, 30),
                          QStringLiteral("&2 ") + CRecentFileList::AbbreviateName(first, 30)}));
    // "&1 " takes three characters, and the shortened name may take up to 30.
    QVERIFY(items.at(at).size() <= 3 + 30);

    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("vorn"));
    // Read while the application is still running, so the list must have been stored on opening
    // and not only at exit.
    QCOMPARE(settings.value(QStringLiteral("Recent File List/File1")).toString(), second);
    QCOMPARE(settings.value(QStringLiteral("Recent File List/File2")).toString(), first);

    // The next start shows the same list; a file gone since then leaves it when chosen.
    m_app.reset();
    QVERIFY(QFile::remove(second));
    QVERIFY(start());
    // Start-up does not test whether the files exist: the removed one is still listed and goes
    // only when it is chosen and not found.
    QCOMPARE(m_app->recentFiles().files(), (QStringList{second, first}));
    ScopedMessageAnswers answers;
    m_app->OnOpenRecentFile(0);
    QCOMPARE(answers.texts(), QStringList{fileErrorMessage(FileError::FileNotFound, second)});
    // The entry that could not be found is removed after its message, and the other stays.
    QCOMPARE(m_app->recentFiles().files(), QStringList{first});
}

void tst_VornApp::damagedRecentFileStaysInTheList()
{
    const QString damaged = writeSection(QStringLiteral("damaged.vrn"), QStringLiteral("K3"));
    const QString good = writeSection(QStringLiteral("good.vrn"), QStringLiteral("K4"));
    QVERIFY(start());
    QVERIFY(m_app->OpenDocumentFile(damaged));
    QVERIFY(m_app->OpenDocumentFile(good));
    m_app.reset();
    {
        QFile f(damaged);
        // Cuts the file down to 100 bytes after it was opened once, so it exists but can no longer
        // be read as a section.
        QVERIFY(f.resize(100));
    }
    QVERIFY(start());
    QSignalSpy changes(m_app.get(), &CVornApp::recentFilesChanged);
    ScopedMessageAnswers answers;
    // Index 1 is the damaged file, because the good one was opened after it and stands first.
    m_app->OnOpenRecentFile(1);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("非预期的文件格式。")});
    // In contrast to a missing file, a damaged one keeps its entry, and the failed attempt does
    // not move it to the front.
    QCOMPARE(m_app->recentFiles().files(), (QStringList{good, damaged}));
    // No signal either: the list did not change, so there is nothing for the menu to rebuild.
    QCOMPARE(changes.count(), 0);
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("vorn"));
    QCOMPARE(settings.value(QStringLiteral("Recent File List/File2")).toString(), damaged);
}

void tst_VornApp::closeQuestion_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("viaExit");
    QTest::addColumn<QList<MsgAnswer>>("answers");
    // Kept apart from the outcome, because a window can close with or without a question.
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");

    QTest::newRow("unchanged closes without a word") << false << false << QList<MsgAnswer>{} << false << true << false;
    QTest::newRow("changed, No discards") << true << false << QList<MsgAnswer>{MsgAnswer::No} << true << true << false;
    QTest::newRow("changed, Cancel keeps the window")
        << true << false << QList<MsgAnswer>{MsgAnswer::Cancel} << true << false << false;
    QTest::newRow("changed, Yes saves to its file and closes")
        << true << false << QList<MsgAnswer>{MsgAnswer::Yes} << true << true << true;
    QTest::newRow("exit with a change, Cancel keeps the program")
        << true << true << QList<MsgAnswer>{MsgAnswer::Cancel} << true << false << false;
    QTest::newRow("exit with a change, Yes saves and closes")
        << true << true << QList<MsgAnswer>{MsgAnswer::Yes} << true << true << true;
    QTest::newRow("exit unchanged asks nothing") << false << true << QList<MsgAnswer>{} << false << true << false;
}

void tst_VornApp::closeQuestion()
{
    QFETCH(bool, modified);
    QFETCH(bool, viaExit);
    QFETCH(QList<MsgAnswer>, answers);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(bool, saved);

    const QString path = writeSection(QStringLiteral("close.vrn"), QStringLiteral("K0"));
    QVERIFY(start({path}));
    CVornDoc *doc = activeFrame()->GetDocument();
    // The station changes in every row, even when the modified flag is false, so the rows show
    // that the flag decides the question and not a comparison of contents.
    doc->m_strStation = QStringLiteral("K9+999");
    doc->SetModifiedFlag(modified);

    // Supplies the replies in place of a real box. The rows that expect no question pass an empty
    // list.
    ScopedMessageAnswers replies(answers);
    if (viaExit)
        m_app->mainFrame()->commandAction(ID_APP_EXIT)->trigger();
    else
        activeFrame()->close();
    QCoreApplication::processEvents();

    QCOMPARE(!replies.requests().isEmpty(), asked);
    if (asked) {
        QCOMPARE(replies.requests().size(), 1);
        QCOMPARE(replies.texts().constFirst(), QStringLiteral("是否保存对 close.vrn 的更改？"));
        QCOMPARE(replies.requests().constFirst().buttons, MsgButtons::YesNoCancel);
    }
    QTRY_COMPARE(windows().isEmpty(), closed);
    // Exit hides the main window only when the close went through; after Cancel it stays visible.
    if (viaExit)
        QCOMPARE(m_app->mainFrame()->isVisible(), !closed);

    // The file is read again into a new document, so this shows what is on disk: "K9+999" only
    // after Yes, and "K0" in all other rows.
    CVornDoc reread;
    QVERIFY(reread.OnOpenDocument(path).ok);
    QCOMPARE(reread.m_strStation, saved ? QStringLiteral("K9+999") : QStringLiteral("K0"));
}

void tst_VornApp::windowNewHasItsOwnViews()
{
    QVERIFY(start());
    CChildFrame *first = activeFrame();
    CVornDoc *doc = first->GetDocument();
    // Set at the start for the end of the test, where closing the second window must not ask about
    // this change.
    doc->SetModifiedFlag(true);
    m_app->mainFrame()->commandAction(ID_WINDOW_NEW)->trigger();
    QCOMPARE(windows().size(), 2);
    CChildFrame *second = activeFrame();
    QVERIFY(second != first);
    QCOMPARE(second->GetDocument(), doc);
    QVERIFY(second->drawView() != first->drawView());
    QVERIFY(second->formView() != first->formView());
    QVERIFY(second->isMaximized());
    // The number is added to the first window's title too, once the document has a second view.
    QCOMPARE(first->windowTitle(), QStringLiteral("横断面1:1"));
    QCOMPARE(second->windowTitle(), QStringLiteral("横断面1:2"));

    // Side by side, a Draw in one window repaints the drawings of both.
    m_app->mainFrame()->commandAction(ID_WINDOW_TILE_HORZ)->trigger();
    // Lets the repaints caused by tiling finish, so the counters made next count only what Draw
    // causes.
    QTest::qWait(50);
    PaintCounter firstPaints(first->drawView()->viewport());
    PaintCounter secondPaints(second->drawView()->viewport());
    CListCtrl *points = second->formView()->m_listPoints;
    // Column 0 holds the point number, 1 the X value and 2 the Y value. Filling the list does not
    // touch the document; OnButtonDraw() carries the point over, as the next comparison shows.
    points->InsertItem(0, QStringLiteral("1"));
    points->SetItemText(0, 1, QStringLiteral("3.000"));
    points->SetItemText(0, 2, QStringLiteral("-1.500"));
    second->formView()->OnButtonDraw();
    QCOMPARE(doc->m_nPoints, 1);
    QTRY_VERIFY(firstPaints.count > 0);
    QTRY_VERIFY(secondPaints.count > 0);

    // Closing one of two windows on a changed document asks nothing; the document stays.
    ScopedMessageAnswers answers;
    second->close();
    QTRY_COMPARE(windows().size(), 1);
    QVERIFY(answers.requests().isEmpty());
    // With one window left the ":1" is taken away again.
    QTRY_COMPARE(first->windowTitle(), QStringLiteral("横断面1"));
    // The document must outlive the closed window, since the first window still shows it.
    QCOMPARE(m_app->documents(), QList<CVornDoc *>{doc});
}

void tst_VornApp::mainTitleNamesTheActiveDocument()
{
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    // The brackets stand for a maximised document window. After cascading they go and the bare
    // name follows the dash.
    QCOMPARE(frame->windowTitle(), QStringLiteral("Tervan - [横断面1]"));
    frame->commandAction(ID_FILE_NEW)->trigger();
    QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Tervan - [横断面2]"));
    frame->commandAction(ID_WINDOW_CASCADE)->trigger();
    QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Tervan - 横断面2"));
    QVERIFY(!activeFrame()->isMaximized());
    // Covers a change of the active window without a new document: the title follows the
    // activation.
    frame->mdiArea()->setActiveSubWindow(windows().constFirst());
    QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Tervan - 横断面1"));
    activeFrame()->showMaximized();
    QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Tervan - [横断面1]"));
}

void tst_VornApp::narrowWindowHidesTheForm()
{
    QVERIFY(start());
    CChildFrame *child = activeFrame();
    CSplitterWnd &splitter = child->splitter();
    // At 600 pixels there is no room for the drawing's 723, so the form is hidden and the drawing
    // takes the full width of the splitter.
    m_app->mainFrame()->resize(600, 500);
    QTRY_VERIFY(child->formView()->isHidden());
    QTRY_COMPARE(child->drawView()->width(), splitter.width());
    m_app->mainFrame()->resize(1020, 700);
    // Widening the window again restores both panes, so hiding the form must not lose the
    // drawing's fixed width.
    QTRY_COMPARE(child->drawView()->width(), 723);
    QVERIFY(child->formView()->isVisible());
    QVERIFY(child->formView()->width() > 200);
}

void tst_VornApp::nextPaneSwitchesBetweenPanes()
{
    QVERIFY(start());
    activate();
    CChildFrame *child = activeFrame();
    QTRY_COMPARE(child->activePane(), CChildFrame::Pane::Form);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(child->activePane(), CChildFrame::Pane::Drawing);
    QCOMPARE(QApplication::focusWidget(), child->drawView());
    // With two panes next and previous lead to the same one, so this also shows that Shift+F6
    // reaches a command of its own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(child->activePane(), CChildFrame::Pane::Form);
    QVERIFY(child->formView()->isAncestorOf(QApplication::focusWidget()));
}

// The three ways a form can come up. Each must leave the first field ready for typing, though the
// order of loading and showing differs.
void tst_VornApp::firstNumberTypedReplacesTheZero_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a new section at start-up") << "start";
    QTest::newRow("a file named on the command line") << "argument";
    QTest::newRow("a file opened after start-up") << "open";
}

void tst_VornApp::firstNumberTypedReplacesTheZero()
{
    QFETCH(QString, how);
    const QString path = writeSection(QStringLiteral("typed.vrn"), QStringLiteral("K5"));
    ScopedMessageAnswers answers;
    QVERIFY(start(how == "argument" ? QStringList{path} : QStringList{}));
    if (how == "open")
        QVERIFY(m_app->OpenDocumentFile(path));
    activate();
    CVornView *form = activeFrame()->formView();
    // The focus must be in X without a click.
    QTRY_COMPARE(QApplication::focusWidget(), form->m_editX);

    // The keyboard alone, from the first point: X, Enter, Y, Enter, Enter on Add.
    const auto type = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    // Typed without clearing the field first: if the zero there were not selected, it would remain
    // part of the number.
    type(QStringLiteral("-3.2"));
    enter();
    type(QStringLiteral("5"));
    enter();
    // The second Enter left Y for the Add button, and this one presses it.
    enter();
    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(form->m_listPoints->GetItemCount(), 1);
    QCOMPARE(form->m_listPoints->GetItemText(0, 1), QStringLiteral("-3.200"));
    // The blank stands where "-3.200" has its minus sign, so both cells are six characters wide.
    QCOMPARE(form->m_listPoints->GetItemText(0, 2), QStringLiteral(" 5.000"));
    // After adding, the focus returns to X, so the next point can be typed without the mouse.
    QCOMPARE(QApplication::focusWidget(), form->m_editX);
}

void tst_VornApp::formLettersActOnlyInsideTheForm()
{
    QVERIFY(start());
    activate();
    CChildFrame *child = activeFrame();
    CVornView *form = child->formView();
    QTRY_COMPARE(QApplication::focusWidget(), form->m_editX);
    const auto alt = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); };

    // From X the shared D is Delete first, the next control after X that carries it.
    alt(Qt::Key_D);
    QCOMPARE(QApplication::focusWidget(), form->GetDlgItem(1005));

    child->OnNextPane();
    QCOMPARE(QApplication::focusWidget(), child->drawView());
    // The drawing has the focus now, so the form's Add letter must do nothing here.
    alt(Qt::Key_A);
    QCOMPARE(form->m_listPoints->GetItemCount(), 0);
    // A button pressed by its letter can stay down for a moment before it acts, so an unchanged
    // list alone would not prove that nothing was pressed.
    for (const QPushButton *button : form->findChildren<QPushButton *>())
        QVERIFY2(!button->isDown(), qPrintable(button->text()));

    child->OnNextPane();
    alt(Qt::Key_A);
    // The same key adds a point once the form is active, which shows that the letter itself works
    // and only the pane made the difference.
    QCOMPARE(form->m_listPoints->GetItemCount(), 1);
}

void tst_VornApp::droppedFileOpensEvenOverAnEntryField()
{
    const QString path = writeSection(QStringLiteral("dropped.vrn"), QStringLiteral("K3"));
    QVERIFY(start());
    auto *field = activeFrame()->formView()->findChild<QLineEdit *>();
    QVERIFY(field);
    const QString before = field->text();

    // Carries both the file's address and its path as text. A line edit would accept the text, so
    // the drop tells whether the file handling comes first.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    mime.setText(path);
    const QPoint at = field->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the field, the widget under the mouse in a real drop, and not to the main
    // window.
    QApplication::sendEvent(field, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    QVERIFY(drop.isAccepted());

    QCOMPARE(windows().size(), 2);
    QCOMPARE(activeFrame()->windowTitle(), QStringLiteral("dropped.vrn"));
    // The path must not have been inserted into the field as well.
    QCOMPARE(field->text(), before);
}

void tst_VornApp::openingAnOpenFileActivatesItsWindow()
{
    const QString path = writeSection(QStringLiteral("twice.vrn"), QStringLiteral("K4"));
    QVERIFY(start({path}));
    CVornDoc *doc = activeFrame()->GetDocument();
    // A new document takes the activation away, so the comparison at the end shows that opening
    // the file again brings it back.
    m_app->OnFileNew();
    QCOMPARE(windows().size(), 2);
    // The already open document is returned, not a second copy read from the file.
    QCOMPARE(m_app->OpenDocumentFile(path), doc);
    QCOMPARE(windows().size(), 2);
    QCOMPARE(activeFrame()->GetDocument(), doc);
}

// Through the command and its save dialog: a page for each open section in window order, a
// second window on a section adding none, and the name given the .pdf it lacked.
void tst_VornApp::exportAllSectionsWritesOneBook()
{
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty())
        QSKIP("qpdf reads the book's outline back; it is not installed");
    QVERIFY(start());
    QVERIFY(m_app->OpenDocumentFile(writeSection(QStringLiteral("a.vrn"), QStringLiteral("K1+200"))));
    QVERIFY(m_app->OpenDocumentFile(writeSection(QStringLiteral("b.vrn"), QStringLiteral("K0+900"))));
    m_app->mainFrame()->commandAction(ID_WINDOW_NEW)->trigger();
    // Four windows but three documents: the new section from the start, a.vrn, and b.vrn with two
    // windows.
    QCOMPARE(windows().size(), 4);

    const QString book = m_filesDir.filePath(QStringLiteral("road.pdf"));
    // Set before the command is triggered, because the save dialog blocks until it is closed; the
    // timer runs in its event loop.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->selectFile(m_filesDir.filePath(QStringLiteral("road")));
        // QFileDialog does not offer accept() publicly, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QAction *command = m_app->mainFrame()->commandAction(ID_FILE_EXPORT_BOOK);
    QVERIFY(command->isEnabled());
    command->trigger();
    QVERIFY(QFile::exists(book));

    // qpdf writes the structure of the book as JSON, which lets pages and outline be read without
    // a PDF parser here.
    QProcess json;
    json.start(qpdf, {QStringLiteral("--json"), book});
    QVERIFY(json.waitForFinished(30000));
    const QJsonObject pdf = QJsonDocument::fromJson(json.readAllStandardOutput()).object();
    QCOMPARE(pdf.value("pages").toArray().size(), 3);
    QStringList titles;
    for (const QJsonValue &entry : pdf.value("outlines").toArray())
        titles << entry.toObject().value("title").toString();
    // A saved section is listed by station, two blanks and file name; the unsaved one has no
    // station and goes by its title. K1+200 ahead of K0+900 shows that window order counts and not
    // the station.
    QCOMPARE(titles, QStringList({QStringLiteral("横断面1"), QStringLiteral("K1+200  a.vrn"), QStringLiteral("K0+900  b.vrn")}));
}

void tst_VornApp::helpOpensChmOrTheInstalledGuide()
{
    QTemporaryDir cwd;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    // Declared after the temporary folder, so it runs first at the end: the process leaves the
    // folder before it is deleted.
    auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });

    // No .chm file lies in the empty current folder, so the search must arrive at the installed
    // guide.
    const QString guide = CMainFrame::helpFileToOpen(QStringLiteral(VORN_PROGRAM_DIR));
    QVERIFY2(guide.endsWith(QStringLiteral("/vorn/help/index.html")), qPrintable(guide));
    QVERIFY(QFileInfo::exists(guide));
    // When neither a .chm nor a guide is found the result is an empty string, not the name of a
    // file that does not exist.
    QVERIFY(CMainFrame::helpFileToOpen(cwd.filePath(QStringLiteral("nowhere"))).isEmpty());

    QFile chm(cwd.filePath(QStringLiteral("vrnhelp.chm")));
    QVERIFY(chm.open(QIODevice::WriteOnly));
    chm.close();
    // The file in the current folder now takes precedence, although the program folder is the same
    // as before and the guide is still there.
    QCOMPARE(CMainFrame::helpFileToOpen(QStringLiteral(VORN_PROGRAM_DIR)), QFileInfo(chm).absoluteFilePath());

    UrlCatcher catcher;
    // Catches file addresses inside the process, so no outside program is started.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    // The catcher is a local object. The guard runs before it is destroyed, so Qt is not left with
    // a handler that no longer exists.
    auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    ScopedMessageAnswers answers;
    QVERIFY(start());
    m_app->mainFrame()->OnHelp();
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(chm).absoluteFilePath())});
    QVERIFY(answers.requests().isEmpty());
}

void tst_VornApp::helpShowsTheGuideItselfWhenTheDesktopCannot()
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
    // The guide window is not made in advance; it must come from the failed attempt to open the
    // file.
    QVERIFY(!frame->guideWindow());
    frame->showHelp(QStringLiteral(VORN_PROGRAM_DIR));
    QTextBrowser *guide = frame->guideWindow();
    QVERIFY(guide);
    QVERIFY(guide->isVisible());
    // It has to be a top-level window of its own and not a pane inside the main frame.
    QVERIFY(guide->isWindow());
    QCOMPARE(guide->windowTitle(), QStringLiteral("软件使用说明"));
    QVERIFY(guide->source().toLocalFile().endsWith(QStringLiteral("/vorn/help/index.html")));
    const QString text = guide->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("“添加(A)”")), qPrintable(text.left(200)));
    // In the guide a letter stands as "(A)". An ampersand would mean that raw menu text had got
    // into it.
    QVERIFY(!text.contains(QStringLiteral("(&")));
    // A second Help brings the same window back.
    frame->showHelp(QStringLiteral(VORN_PROGRAM_DIR));
    QCOMPARE(frame->guideWindow(), guide);
    QVERIFY(answers.requests().isEmpty());
}

void tst_VornApp::statusBarShowsPromptsAndIdles()
{
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    QCOMPARE(frame->messagePaneText(), QStringLiteral("就绪"));
    QAction *save = frame->commandAction(ID_FILE_SAVE);
    QCOMPARE(save->toolTip(), QStringLiteral("保存"));
    // Sends the same status tip event that hovering over the action would cause.
    save->showStatusText(frame);
    QCOMPARE(frame->messagePaneText(), QStringLiteral("保存活动文档"));
    // An empty tip is how Qt reports that the mouse has left, and the pane must then return to its
    // idle text and not go blank.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(frame, &leave);
    QCOMPARE(frame->messagePaneText(), QStringLiteral("就绪"));
}

void tst_VornApp::highlightedMenuItemShowsItsPrompt_data()
{
    // The position within currentMenus(): 0 is the File menu and 1 the Edit menu.
    QTest::addColumn<int>("menuIndex");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("greyed Undo") << 1 << int(ID_EDIT_UNDO) << false << QStringLiteral("撤消最后一步操作");
    QTest::newRow("greyed Cut") << 1 << int(ID_EDIT_CUT) << false << QStringLiteral("剪切被选对象并将其置于剪贴板上");
    QTest::newRow("greyed Copy") << 1 << int(ID_EDIT_COPY) << false << QStringLiteral("复制被选对象并将其置于剪贴板上");
    QTest::newRow("greyed Paste") << 1 << int(ID_EDIT_PASTE) << false << QStringLiteral("插入剪贴板内容");
    QTest::newRow("greyed recent-file placeholder") << 0 << int(ID_FILE_MRU_FILE1) << false << QStringLiteral("打开该文档");
    QTest::newRow("greyed Print while the form is active") << 0 << int(ID_FILE_PRINT) << false
                                                          << QStringLiteral("打印活动文档");
    QTest::newRow("enabled Save") << 0 << int(ID_FILE_SAVE) << true << QStringLiteral("保存活动文档");
}

void tst_VornApp::highlightedMenuItemShowsItsPrompt()
{
    QFETCH(int, menuIndex);
    QFETCH(int, id);
    QFETCH(bool, enabled);
    QFETCH(QString, prompt);

    QVERIFY(start());
    activate();
    CMainFrame *frame = m_app->mainFrame();
    QAction *action = frame->commandAction(id);
    // Confirms the state the row's name claims, so a greyed row really tests a greyed item.
    QCOMPARE(action->isEnabled(), enabled);
    QMenu *menu = frame->currentMenus().at(menuIndex);
    QMenuBar *bar = frame->menuBar();
    // The menu is opened by a real click on the bar, since the hover below needs a visible menu.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseMove(menu, menu->actionGeometry(action).center());
    // A greyed item cannot be triggered but must still become the active one when the mouse is
    // over it, as that is what brings up its prompt.
    QTRY_COMPARE(menu->activeAction(), action);
    QTRY_COMPARE(frame->messagePaneText(), prompt);
    menu->close();
    // Closing the menu without a choice must not leave the last prompt standing.
    QTRY_COMPARE(frame->messagePaneText(), QStringLiteral("就绪"));
}

QTEST_MAIN(tst_VornApp)
#include "tst_vornapp.moc"
