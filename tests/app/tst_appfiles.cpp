/*
 * Runs the application on files the tests write themselves and checks what it does with them:
 * recent list, drops, opening by name and the export of all sections. The usual path is to write a
 * file, call start(), act through m_app or an event, and then compare the open windows, the texts
 * of the message boxes that ScopedMessageAnswers collected, and the stored settings. Where a test
 * looks at what one run leaves to the next, m_app.reset() ends the first run before start() is
 * called again. Methods ending in _data() supply rows whose column names must match the QFETCH
 * names in the test of the same name.
 */
#include "common/appfixture.h"

#include "app/resourceids.h"
#include "form/vornview.h"
#include "platform/fileio.h"
#include "platform/listctrl.h"
#include "platform/messagebox.h"

#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

namespace {

// Drags the file over the widget and drops it there, as a file manager does; true when both
// were taken.
bool dropFile(QWidget *widget, const QString &path)
{
    // Both events keep only a pointer to this object, so it has to outlive the two sendEvent()
    // calls.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // With the path as plain text too, a text field could take the drop for itself and insert the
    // path; droppedFileOpensEvenOverAnEntryField() relies on that temptation.
    mime.setText(path);
    const QPoint at = widget->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and its accepted flag can be read afterwards.
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

} // namespace

class tst_AppFiles : public AppTestCase
{
    Q_OBJECT
private slots:
    void recentFilesAfterOpen();
    void damagedRecentFileStaysInTheList();
    void droppedFileOpensEvenOverAnEntryField();
    void droppedOrOpenedFileGoesWhereItBelongs_data();
    void droppedOrOpenedFileGoesWhereItBelongs();
    void openingAnOpenFileActivatesItsWindow();
    void exportAllSectionsWritesOneBook_data();
    void exportAllSectionsWritesOneBook();
};

void tst_AppFiles::recentFilesAfterOpen()
{
    const QString first = writeSection(QStringLiteral("a.vrn"), QStringLiteral("K1"));
    const QString second = writeSection(QStringLiteral("a-rather-long-section-name.vrn"), QStringLiteral("K2"));
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    // While no file is remembered, a placeholder stands in the menu in place of the list; the
    // first opened file makes it go.
    QVERIFY(frame->commandAction(ID_FILE_MRU_FILE1)->isVisible());

    // The order of these two calls matters: the file opened last heads the list, so the expected
    // order below is second, then first.
    QVERIFY(m_app->OpenDocumentFile(first));
    QVERIFY(m_app->OpenDocumentFile(second));
    QVERIFY(!frame->commandAction(ID_FILE_MRU_FILE1)->isVisible());
    QMenu *file = frame->currentMenus().at(0);
    const QStringList items = itemTexts(file);
    // The print setup item is followed by a separator, so the first recent file is two places
    // after it: with print setup at 11, the files begin at 13.
    const int at = items.indexOf(QStringLiteral("打印设置(&R)...")) + 2;
    QCOMPARE(items.mid(at, 2),
             (QStringList{QStringLiteral("&1 ") + CRecentFileList::AbbreviateName(second, 30),
                          QStringLiteral("&2 ") + CRecentFileList::AbbreviateName(first, 30)}));
    // The prefix "&1 " takes 3 characters and the abbreviated name at most 30, so the item may
    // have 33.
    QVERIFY(items.at(at).size() <= 3 + 30);

    // These are the same two names as strings::settingsCompany() and strings::settingsProduct().
    // The values are read while the application still runs, so the list must be stored by the time
    // a file is open, not only at exit.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("vorn"));
    QCOMPARE(settings.value(QStringLiteral("Recent File List/File1")).toString(), second);
    QCOMPARE(settings.value(QStringLiteral("Recent File List/File2")).toString(), first);

    // The next start shows the same list; a file gone since then leaves it when chosen.
    m_app.reset();
    // Removed between the two runs: the list compared after the restart still has both names,
    // which shows that a start does not look for the files.
    QVERIFY(QFile::remove(second));
    QVERIFY(start());
    QCOMPARE(m_app->recentFiles().files(), (QStringList{second, first}));
    ScopedMessageAnswers answers;
    // The index counts from 0 while the menu and the settings count from 1, so 0 is the entry
    // "&1", stored as File1.
    m_app->OnOpenRecentFile(0);
    QCOMPARE(answers.texts(), QStringList{fileErrorMessage(FileError::FileNotFound, second)});
    QCOMPARE(m_app->recentFiles().files(), QStringList{first});
}

void tst_AppFiles::damagedRecentFileStaysInTheList()
{
    const QString damaged = writeSection(QStringLiteral("damaged.vrn"), QStringLiteral("K3"));
    const QString good = writeSection(QStringLiteral("good.vrn"), QStringLiteral("K4"));
    QVERIFY(start());
    // Opened while still whole, and before the good file, so it ends as the second entry: index 1
    // below, File2 in the settings.
    QVERIFY(m_app->OpenDocumentFile(damaged));
    QVERIFY(m_app->OpenDocumentFile(good));
    m_app.reset();
    {
        QFile f(damaged);
        // Cut to 100 bytes only after the first run has ended. The file still exists, so opening
        // it fails on its content and not on a missing name, and that is the difference from
        // recentFilesAfterOpen().
        QVERIFY(f.resize(100));
    }
    QVERIFY(start());
    // Created after start(), so that it counts only what choosing the damaged entry causes.
    QSignalSpy changes(m_app.get(), &CVornApp::recentFilesChanged);
    ScopedMessageAnswers answers;
    m_app->OnOpenRecentFile(1);
    QCOMPARE(answers.texts(), QStringList{fileMessage(damaged, QStringLiteral("非预期的文件格式。"))});
    QCOMPARE(m_app->recentFiles().files(), (QStringList{good, damaged}));
    QCOMPARE(changes.count(), 0);
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("vorn"));
    QCOMPARE(settings.value(QStringLiteral("Recent File List/File2")).toString(), damaged);
}

void tst_AppFiles::droppedFileOpensEvenOverAnEntryField()
{
    const QString path = writeSection(QStringLiteral("dropped.vrn"), QStringLiteral("K3"));
    QVERIFY(start());
    // The first entry field found in the form will do, as the test needs no particular one.
    auto *field = activeFrame()->formView()->findChild<QLineEdit *>();
    QVERIFY(field);
    const QString before = field->text();

    QVERIFY(dropFile(field, path));

    // One window from start() and one for the dropped file. The field belongs to the first, which
    // stays open, so the pointer is still good below.
    QCOMPARE(windows().size(), 2);
    QCOMPARE(activeFrame()->windowTitle(), QStringLiteral("dropped.vrn"));
    QCOMPARE(field->text(), before);
}

void tst_AppFiles::droppedOrOpenedFileGoesWhereItBelongs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<int>("windowCount");
    QTest::addColumn<int>("points");
    // Holds the expected box text with %1 for the full path; an empty text means that no box may
    // appear.
    QTest::addColumn<QString>("message");

    QTest::newRow("a dropped .csv imports its points into the active form")
        << "points.csv" << QByteArray("X,Y\n-10,100\n0,101.5\n") << true << 1 << 2 << QString();
    QTest::newRow("a dropped .TXT imports too") << "points.TXT" << QByteArray("1 2\n3 4\n5 6\n") << true << 1 << 3
                                                << QString();
    // The first line is a good point and only the second is short of a number. The 0 expected
    // points show that a refused file is not taken in part.
    QTest::newRow("a refused points file is told by name and adds nothing")
        << "bad.csv" << QByteArray("1,2\n3\n") << true << 1 << 0 << "%1: 第 2 行不是两个数。";
    QTest::newRow("a damaged section file is told by name")
        << "short.vrn" << QByteArray(100, '\0') << true << 1 << 0 << "%1: 非预期的文件格式。";
    QTest::newRow("a points file opened with no window goes into a new one")
        << "opened.csv" << QByteArray("1,2\n3,4\n") << false << 1 << 2 << QString();
    // Here the window count is 0, so the points column is not looked at.
    QTest::newRow("a refused points file opened with no window leaves none")
        << "opened.csv" << QByteArray("5;6\n7\n") << false << 0 << 0 << "%1: 第 2 行不是两个数。";
}

// A points file is not a section: it goes into a form as the import command takes it, and
// whatever is refused is told with the file's name.
void tst_AppFiles::droppedOrOpenedFileGoesWhereItBelongs()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, dropped);
    QFETCH(int, windowCount);
    QFETCH(int, points);
    QFETCH(QString, message);

    const QString path = m_filesDir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // A drop needs a window to land on, so those rows start with the usual new section. The others
    // pass /dde, which starts without a window.
    QVERIFY(start(dropped ? QStringList() : QStringList{QStringLiteral("/dde")}));
    ScopedMessageAnswers answers;
    if (dropped) {
        QVERIFY(dropFile(activeFrame()->formView()->findChild<QLineEdit *>(), path));
    } else {
        m_app->OpenDocumentFile(path);
    }
    // Objects released with deleteLater() live on until these events are handled; sent here, a
    // window already given up is not counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(answers.texts(), message.isEmpty() ? QStringList() : QStringList{message.arg(path)});
    QCOMPARE(windows().size(), windowCount);
    if (windowCount > 0) {
        QCOMPARE(activeFrame()->formView()->m_listPoints->GetItemCount(), points);
        // The points go into the untitled section, which keeps its own title and does not take the
        // name of the points file.
        QCOMPARE(activeFrame()->windowTitle(), QStringLiteral("横断面1"));
    }
    QVERIFY(!m_app->recentFiles().files().contains(path));
}

void tst_AppFiles::openingAnOpenFileActivatesItsWindow()
{
    const QString path = writeSection(QStringLiteral("twice.vrn"), QStringLiteral("K4"));
    QVERIFY(start({path}));
    CVornDoc *doc = activeFrame()->GetDocument();
    // The new window takes the activation away, so opening the path again has something to bring
    // back to the front.
    m_app->OnFileNew();
    QCOMPARE(windows().size(), 2);
    QCOMPARE(m_app->OpenDocumentFile(path), doc);
    QCOMPARE(windows().size(), 2);
    QCOMPARE(activeFrame()->GetDocument(), doc);
}

void tst_AppFiles::exportAllSectionsWritesOneBook_data()
{
    QTest::addColumn<int>("filter");
    // An outline entry is the station, two spaces and the window title. By station, K0+900 comes
    // before K0+950 and K1+200; in window order the section made at start leads.
    QTest::addColumn<QStringList>("outline");
    QTest::newRow("in window order") << 0 << QStringList{"K0+950  横断面1", "K1+200  a.vrn", "K0+900  b.vrn"};
    QTest::newRow("by station") << 1 << QStringList{"K0+900  b.vrn", "K0+950  横断面1", "K1+200  a.vrn"};
}

// Through the command and its save dialog: a page for each open section in window order or by
// station as the type chosen says, a second window on a section adding none, and the name given
// the .pdf it lacked.
void tst_AppFiles::exportAllSectionsWritesOneBook()
{
    QFETCH(int, filter);
    QFETCH(QStringList, outline);
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty())
        QSKIP("qpdf reads the book's outline back; it is not installed");
    QVERIFY(start());
    activeFrame()->GetDocument()->m_strStation = QStringLiteral("K0+950");
    QVERIFY(m_app->OpenDocumentFile(writeSection(QStringLiteral("a.vrn"), QStringLiteral("K1+200"))));
    QVERIFY(m_app->OpenDocumentFile(writeSection(QStringLiteral("b.vrn"), QStringLiteral("K0+900"))));
    // Adds a second window on b.vrn, the active section: four windows now show three sections, and
    // the book must have three pages.
    m_app->mainFrame()->commandAction(ID_WINDOW_NEW)->trigger();
    QCOMPARE(windows().size(), 4);

    const QString book = m_filesDir.filePath(QStringLiteral("road.pdf"));
    // Set before the command is triggered, because trigger() does not return while the modal
    // dialog is open. The timer fires inside the dialog's own event loop, while the captured
    // locals are still alive.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->nameFilters(),
                 (QStringList{QStringLiteral("PDF 图册，按窗口顺序 (*.pdf)"), QStringLiteral("PDF 图册，按桩号排序 (*.pdf)")}));
        dialog->selectNameFilter(dialog->nameFilters().at(filter));
        dialog->selectFile(m_filesDir.filePath(QStringLiteral("road")));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QAction *command = m_app->mainFrame()->commandAction(ID_FILE_EXPORT_BOOK);
    QVERIFY(command->isEnabled());
    command->trigger();
    QVERIFY(QFile::exists(book));

    QProcess json;
    json.start(qpdf, {QStringLiteral("--json"), book});
    QVERIFY(json.waitForFinished(30000));
    const QJsonObject pdf = QJsonDocument::fromJson(json.readAllStandardOutput()).object();
    QCOMPARE(pdf.value("pages").toArray().size(), 3);
    QStringList titles;
    for (const QJsonValue &entry : pdf.value("outlines").toArray())
        titles << entry.toObject().value("title").toString();
    QCOMPARE(titles, outline);
}

// Supplies main() with an application object. The .moc include after it is needed because the
// class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_AppFiles)
#include "tst_appfiles.moc"
