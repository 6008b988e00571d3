/*
 * Starts the program with different command lines and checks what it shows, whether it keeps
 * running and the exit code it ends with. Table rows pair arguments with expected messages; some
 * are run inside the test, others in a separate process without a display. What can be expected
 * depends on the machine, so several rows and the page setup check apply only where no printer is
 * installed. The last check enters a first point by keyboard alone, which relies on where the
 * focus starts and how Enter moves it.
 */
#include "common/appfixture.h"

#include "app/resourceids.h"
#include "drawing/drawview.h"
#include "drawing/roadoutput.h"
#include "form/vornview.h"
#include "platform/fileio.h"
#include "platform/listctrl.h"
#include "platform/messagebox.h"
#include "platform/printsupport.h"
#include "road/roadfile.h"

#include <QFile>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class tst_AppStartup : public AppTestCase
{
    Q_OBJECT
private slots:
    void startupWithoutArguments();
    void commandLine_data();
    void commandLine();
    void printingWithoutDisplay_data();
    void printingWithoutDisplay();
    void printSetupWithoutPrinterSetsThePdfPage();
    void firstNumberTypedReplacesTheZero_data();
    void firstNumberTypedReplacesTheZero();
};

void tst_AppStartup::startupWithoutArguments()
{
    // Set up before start(), so that a message shown during start-up is recorded here instead of
    // waiting for a user.
    ScopedMessageAnswers answers;
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->frameGeometry().size(), QSize(1020, 700));
    QVERIFY(frame->windowTitle().contains(QStringLiteral("Tervan")));
    QCOMPARE(windows().size(), 1);
    CChildFrame *child = activeFrame();
    QVERIFY(child);
    QVERIFY(child->isMaximized());
    QCOMPARE(child->windowTitle(), QStringLiteral("横断面1"));
    QCOMPARE(child->drawView()->width(), 723);
    const CSplitterWnd &splitter = child->splitter();
    QCOMPARE(child->formView()->width(), splitter.width() - 723 - splitter.handleWidth());
    QVERIFY(child->formView()->width() > 200);
    QVERIFY(answers.requests().isEmpty());
}

void tst_AppStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("keepsRunning");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("windowTitles");

    QFile shortFile(m_filesDir.filePath(QStringLiteral("short.vrn")));
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray(1230, '\0'));
    shortFile.close();
    const QString good = writeSection(QStringLiteral("k12.vrn"), QStringLiteral("K12+340"));
    const QString missing = m_filesDir.filePath(QStringLiteral("missing.vrn"));

    const QString unexpectedFormat = fileMessage(shortFile.fileName(), QStringLiteral("非预期的文件格式。"));
    QTest::newRow("a too-short file shows the format message naming it and ends")
        << QStringList{shortFile.fileName()} << false << 1 << QStringList{unexpectedFormat} << QStringList{};
    QTest::newRow("a missing file shows the not-found message and ends")
        << QStringList{missing} << false << 1 << QStringList{fileErrorMessage(FileError::FileNotFound, missing)}
        << QStringList{};
    const QString fifo = m_filesDir.filePath(QStringLiteral("fifo.vrn"));
    // mkfifo fails on a name that exists, so a FIFO left by an earlier run of this function is
    // removed first.
    QFile::remove(fifo);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Nobody opens the FIFO for writing, so a plain blocking open for reading would never return;
    // it has to be refused before that.
    QTest::newRow("a FIFO is refused with the access message at once and ends")
        << QStringList{fifo} << false << 1 << QStringList{fileErrorMessage(FileError::AccessDenied, fifo)}
        << QStringList{};
    // U+FFFD is what decoding puts in place of bytes that are not valid UTF-8, so the real name
    // can no longer be recovered from the argument.
    const QString lossy = m_filesDir.filePath(QStringLiteral("\uFFFD.vrn"));
    QTest::newRow("a name that was not UTF-8 is refused, not taken for another file")
        << QStringList{lossy} << false << 1 << QStringList{QStringLiteral("文件名 %1 中含有无法识别的字符。").arg(lossy)}
        << QStringList{};
    QTest::newRow("a readable file opens titled with its name")
        << QStringList{good} << true << 0 << QStringList{} << QStringList{"k12.vrn"};
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    // The expected text depends on the machine: with no printer at all, that is reported and the
    // requested name is not mentioned.
    QTest::newRow("printing to an unknown printer names it and ends")
        << QStringList{"/pt", good, "no-such-printer-here", "drv", "port"} << false << 1
        << QStringList{noPrinter ? QStringLiteral("没有可用的打印机。") : QStringLiteral("没有找到打印机 no-such-printer-here。")}
        << QStringList{};
    if (noPrinter) {
        QTest::newRow("printing without any printer says so and ends")
            << QStringList{"-p", good} << false << 1 << QStringList{"没有可用的打印机。"} << QStringList{};
    }
    // The file's message is expected with or without a printer, so the file has to be read before
    // a missing printer is reported.
    QTest::newRow("printing an unreadable file shows its message naming it and ends")
        << QStringList{"-p", shortFile.fileName()} << false << 1 << QStringList{unexpectedFormat} << QStringList{};
    // commandLine() makes the files folder current, so the relative name resolves to the same path
    // as missing.
    QTest::newRow("printing a missing relative file names it with its full path")
        << QStringList{"-p", "missing.vrn"} << false << 1
        << QStringList{fileErrorMessage(FileError::FileNotFound, missing)} << QStringList{};
    // A road prints its cross-section sheets; one that cannot be drawn says which stations and
    // prints nothing.
    Road road;
    road.name = QStringLiteral("北环路");
    road.stations.push_back({.station = 0, .ground = {{-10, 100}, {0, 100}, {10, 100}}});
    const QString undrawable = m_filesDir.filePath(QStringLiteral("undrawable.vrd"));
    QVERIFY(writeRoadFile(undrawable, road).ok);
    // Builds the same sheets in the test to get the refusal text, so the row follows whatever
    // wording the drawing code gives for this road.
    const RoadDrawingPages refused(road, RoadDrawing::Sheets, road.settings.sheetScale);
    QVERIFY(!refused.ok());
    QTest::newRow("printing a road that cannot be drawn names its stations and ends")
        << QStringList{"-p", undrawable} << false << 1 << QStringList{refused.refusal()} << QStringList{};
    // The design is what the road lacked: its centre at 99 lies 1 below the flat ground at 100,
    // and 4 to each side stays within the ground from -10 to 10. It is set only now because the
    // refusal above needs the road without it.
    road.stations[0].design = DesignTemplate{.centreElevation = 99, .leftWidth = 4, .rightWidth = 4};
    const QString drawable = m_filesDir.filePath(QStringLiteral("drawable.vrd"));
    QVERIFY(writeRoadFile(drawable, road).ok);
    QVERIFY(RoadDrawingPages(road, RoadDrawing::Sheets, road.settings.sheetScale).ok());
    if (noPrinter) {
        QTest::newRow("printing a road without any printer says so and ends")
            << QStringList{"-p", drawable} << false << 1 << QStringList{"没有可用的打印机。"} << QStringList{};
    }
    // The program keeps running here, yet unlike a start without arguments it opens no section
    // window.
    QTest::newRow("dde starts without a document window")
        << QStringList{"/dde"} << true << 0 << QStringList{} << QStringList{};
}

void tst_AppStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, keepsRunning);
    QFETCH(int, exitCode);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, windowTitles);

    // Relative names are taken from the folder of the test files.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_filesDir.path()));
    // A failing check returns from the function at once, so a guard restores the folder and later
    // tests keep their working folder.
    auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    ScopedMessageAnswers answers;
    // An open that waits on a FIFO would hang the suite: the alarm ends it as a failure instead.
    ::alarm(5);
    QCOMPARE(start(arguments), keepsRunning);
    ::alarm(0);
    QCOMPARE(m_app->exitCode(), exitCode);
    QCOMPARE(answers.texts(), messages);
    for (const MessageRequest &request : answers.requests())
        QCOMPARE(request.caption, QStringLiteral("vorn"));
    QStringList titles;
    for (QMdiSubWindow *w : windows())
        titles.append(w->windowTitle());
    QCOMPARE(titles, windowTitles);
    if (keepsRunning)
        QVERIFY(m_app->mainFrame()->isVisible());
}

void tst_AppStartup::printingWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString good = writeSection(QStringLiteral("k7.vrn"), QStringLiteral("K7"));
    const QString missing = QDir(m_filesDir.path()).absoluteFilePath(QStringLiteral("gone.vrn"));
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
void tst_AppStartup::printingWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // A process of its own is needed, as this test already runs with a QApplication whose platform
    // is fixed.
    QProcess vorn;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Removed as well, since an inherited value would choose the platform and the program's own
    // choice would go unchecked.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("HOME"), m_settingsDir.path());
    vorn.setProcessEnvironment(env);
    // The relative gone.vrn of the first row is resolved from here.
    vorn.setWorkingDirectory(m_filesDir.path());
    vorn.start(QStringLiteral(VORN_PROGRAM_DIR "/vorn"), arguments);
    QVERIFY(vorn.waitForFinished(30000));
    // Qt aborts when it can start no platform, and that would show up as CrashExit.
    QCOMPARE(vorn.exitStatus(), QProcess::NormalExit);
    QCOMPARE(vorn.exitCode(), 1);
    const QString output = QString::fromLocal8Bit(vorn.readAllStandardError());
    QVERIFY2(output.contains(message), qPrintable(output));
}

void tst_AppStartup::printSetupWithoutPrinterSetsThePdfPage()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has a printer");
    QVERIFY(start());
    // Proves that the timer's code found the dialog while OnFilePrintSetup() was waiting in it;
    // had that call returned without a dialog, the flag would still be false.
    bool shown = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QPageSetupDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shown = true;
        auto *landscape = dialog->findChild<QRadioButton *>(QStringLiteral("landscape"));
        QVERIFY(landscape);
        landscape->click();
        dialog->accept();
    });
    ScopedMessageAnswers answers;
    m_app->OnFilePrintSetup();
    QVERIFY(shown);
    QCOMPARE(answers.texts(), QStringList{});
    // A fresh printer starts in portrait, so landscape has to come from the choice kept by the
    // print support. PDF output needs no installed printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printSupport()->applyPrintSetup(printer);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

// The start row needs no step of its own, argument passes the file to start(), and open loads it
// afterwards; all three must leave the focus on X.
void tst_AppStartup::firstNumberTypedReplacesTheZero_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a new section at start-up") << "start";
    QTest::newRow("a file named on the command line") << "argument";
    QTest::newRow("a file opened after start-up") << "open";
}

void tst_AppStartup::firstNumberTypedReplacesTheZero()
{
    QFETCH(QString, how);
    const QString path = writeSection(QStringLiteral("typed.vrn"), QStringLiteral("K5"));
    ScopedMessageAnswers answers;
    QVERIFY(start(how == "argument" ? QStringList{path} : QStringList{}));
    if (how == "open")
        QVERIFY(m_app->OpenDocumentFile(path));
    activate();
    CVornView *form = activeFrame()->formView();
    // The focus may arrive only after events are handled, so this waits for it; keys typed sooner
    // could go to another widget.
    QTRY_COMPARE(QApplication::focusWidget(), form->m_editX);

    // The keyboard alone, from the first point: X, Enter, Y, Enter, Enter on Add.
    const auto type = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    // Both helpers look up the focused widget at the time of the call, so a wrong focus move by
    // Enter ends in a wrong list entry.
    const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    type(QStringLiteral("-3.2"));
    enter();
    type(QStringLiteral("5"));
    enter();
    enter();
    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(form->m_listPoints->GetItemCount(), 1);
    QCOMPARE(form->m_listPoints->GetItemText(0, 1), QStringLiteral("-3.200"));
    // The list shows three decimals and puts a blank where a negative number has its sign.
    QCOMPARE(form->m_listPoints->GetItemText(0, 2), QStringLiteral(" 5.000"));
    QCOMPARE(QApplication::focusWidget(), form->m_editX);
}

QTEST_MAIN(tst_AppStartup)
#include "tst_appstartup.moc"
