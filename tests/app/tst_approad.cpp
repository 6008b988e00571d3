/*
 * Drives the running program through its commands and open calls to check how road documents are
 * created, opened, edited, saved and closed. A test usually writes the road from handWorkedRoad to
 * the files folder, starts the program, acts on the active road window, then compares window,
 * document and file. Modal dialogs are worked by a zero timer set before the command that opens
 * them, and a ScopedMessageAnswers must exist before the action whose messages it takes.
 */
#include "common/appfixture.h"

#include "app/resourceids.h"
#include "app/roadframe.h"
#include "platform/messagebox.h"
#include "road/roaddoc.h"
#include "road/roadfile.h"
#include "road/roadview.h"
#include "road/roadwindowfixture.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

QString cutArea(CRoadFrame *frame, int row)
{
    return frame->roadView()->table()->model()->index(row, RoadStationModel::CutArea).data().toString();
}

// Types a design value into the current station's field and takes it, as Enter does.
void typeDesign(CRoadFrame *frame, CRoadView::Field field, const QString &text)
{
    QLineEdit *edit = frame->roadView()->field(field);
    edit->setFocus();
    // With the old value selected, the typed keys replace it instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_AppRoad : public AppTestCase
{
    Q_OBJECT
private slots:
    void newRoadOpensAnEmptyRoadWindow();
    void openOffersRoadsBesideSections();
    void roadFileGoesToTheRecentList();
    void damagedRoadFileOpensNothing();
    void editUndoAndSaveThroughTheCommands();
    void closingAChangedRoadAsks_data();
    void closingAChangedRoadAsks();
    void saveAsGivesARoadFile();

private:
    // Returns the path even when the write fails, as QVERIFY cannot be used in a function that
    // returns a value; the warning is there to explain a later failure.
    QString writeRoad(const QString &name)
    {
        const QString path = m_filesDir.filePath(name);
        const Result written = writeRoadFile(FileName(path), handWorkedRoad());
        if (!written.ok)
            qWarning() << written.message;
        return path;
    }
    CRoadFrame *activeRoad() const { return m_app->mainFrame()->activeRoadFrame(); }
};

void tst_AppRoad::newRoadOpensAnEmptyRoadWindow()
{
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    QAction *newRoad = frame->commandAction(ID_FILE_NEW_ROAD);
    QVERIFY(newRoad->isEnabled());
    newRoad->trigger();
    QVERIFY(activeRoad());
    QCOMPARE(activeRoad()->windowTitle(), QStringLiteral("道路1"));
    QCOMPARE(activeRoad()->GetDocument()->road().name, QStringLiteral("道路1"));
    QCOMPARE(activeRoad()->roadView()->table()->model()->rowCount(), 0);
    QVERIFY(!activeRoad()->GetDocument()->IsModified());
    // Waits in the event loop, since the summary text may be filled in after the command has
    // returned.
    QTRY_VERIFY(activeRoad()->roadView()->summary()->text().contains(QStringLiteral("0 个桩号")));
    newRoad->trigger();
    QCOMPARE(activeRoad()->windowTitle(), QStringLiteral("道路2"));
    // The section window opened at start counts too: 1 + 2 roads = 3.
    QCOMPARE(windows().size(), 3);
    QCOMPARE(m_app->roads().size(), 2);
    // An unchanged new road closes without a question.
    ScopedMessageAnswers answers;
    frame->commandAction(ID_FILE_CLOSE)->trigger();
    // Deferred deletes wait for an event loop, and none is running here, so they are delivered by
    // hand before the roads are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(answers.texts(), QStringList{});
    QCOMPARE(m_app->roads().size(), 1);
}

void tst_AppRoad::openOffersRoadsBesideSections()
{
    const QString path = writeRoad(QStringLiteral("试验路.vrd"));
    QVERIFY(start());
    // The open dialog runs its own event loop inside trigger(), so the code that fills it in has
    // to be queued first; it then runs while the dialog is up.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->nameFilters(),
                 (QStringList{QStringLiteral("Vorn 文件 (*.vrn *.vrd)"), QStringLiteral("横断面文件 (*.vrn)"),
                              QStringLiteral("道路文件 (*.vrd)"), QStringLiteral("所有文件 (*.*)")}));
        dialog->selectFile(path);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    m_app->mainFrame()->commandAction(ID_FILE_OPEN)->trigger();
    QVERIFY(activeRoad());
    QCOMPARE(activeRoad()->windowTitle(), QStringLiteral("试验路.vrd"));
    QCOMPARE(activeRoad()->roadView()->table()->model()->rowCount(), 5);
    QCOMPARE(cutArea(activeRoad(), 0), QStringLiteral("24.000"));
    QCOMPARE(m_app->roads().constFirst()->GetPathName(), path);
}

void tst_AppRoad::roadFileGoesToTheRecentList()
{
    const QString path = writeRoad(QStringLiteral("recent.vrd"));
    QVERIFY(start());
    CDocument *doc = m_app->OpenDocumentFile(path);
    QVERIFY(qobject_cast<CRoadDoc *>(doc));
    QCOMPARE(m_app->recentFiles().files(), QStringList{path});
    // Opened again, the window it has comes forward.
    m_app->OnFileNew();
    QCOMPARE(m_app->OpenDocumentFile(path), doc);
    // The section from start, the road and the section from OnFileNew make 3; a second road window
    // would make 4.
    QCOMPARE(windows().size(), 3);
    QCOMPARE(activeRoad()->GetDocument(), doc);

    // From the list on the next start.
    m_app.reset();
    // The first program is gone by now, so entry 0 below has to come from a list that was stored.
    QVERIFY(start());
    m_app->OnOpenRecentFile(0);
    QVERIFY(activeRoad());
    QCOMPARE(activeRoad()->GetDocument()->GetPathName(), path);
}

void tst_AppRoad::damagedRoadFileOpensNothing()
{
    const QString path = m_filesDir.filePath(QStringLiteral("damaged.vrd"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The JSON breaks off before the first station's value: the format name is there, but parsing
    // fails.
    file.write("{\"format\": \"vorn-road\", \"stations\": [{\"station\": ");
    file.close();
    QVERIFY(start());
    ScopedMessageAnswers answers;
    QVERIFY(!m_app->OpenDocumentFile(path));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(answers.texts().size(), 1);
    QVERIFY2(answers.texts().constFirst().startsWith(path), qPrintable(answers.texts().constFirst()));
    // What remains is the section from start: the failed open must leave no window, road or recent
    // entry behind.
    QCOMPARE(windows().size(), 1);
    QVERIFY(m_app->roads().isEmpty());
    QVERIFY(m_app->recentFiles().files().isEmpty());
}

void tst_AppRoad::editUndoAndSaveThroughTheCommands()
{
    const QString path = writeRoad(QStringLiteral("edited.vrd"));
    const QByteArray before = contents(path);
    QVERIFY(start({path}));
    CMainFrame *frame = m_app->mainFrame();
    CRoadFrame *road = activeRoad();
    QVERIFY(road);
    // Raising the centre elevation from 8 to 9 cuts less: the first area drops from 24.000 to
    // 11.000. These two texts tell undone from redone below.
    typeDesign(road, CRoadView::H, QStringLiteral("9"));
    QCOMPARE(cutArea(road, 0), QStringLiteral("11.000"));
    QVERIFY(road->GetDocument()->IsModified());

    QAction *undo = frame->commandAction(ID_EDIT_UNDO);
    QVERIFY(undo->isEnabled());
    // A line edit has an undo history of its own; with the focus on the table, the command is
    // tried on the document's edits.
    road->roadView()->table()->setFocus();
    undo->trigger();
    QCOMPARE(cutArea(road, 0), QStringLiteral("24.000"));
    QVERIFY(!road->GetDocument()->IsModified());
    frame->commandAction(ID_EDIT_REDO)->trigger();
    QCOMPARE(cutArea(road, 0), QStringLiteral("11.000"));

    // Save writes the road, a value still being typed included.
    typeDesign(road, CRoadView::WL, QStringLiteral("6"));
    // WR gets no Return, unlike the fields filled by typeDesign, so the save command has to take
    // its pending text for rightWidth to reach the file as 6.
    road->roadView()->field(CRoadView::WR)->setFocus();
    road->roadView()->field(CRoadView::WR)->selectAll();
    QTest::keyClicks(road->roadView()->field(CRoadView::WR), QStringLiteral("6"));
    frame->commandAction(ID_FILE_SAVE)->trigger();
    QVERIFY(!road->GetDocument()->IsModified());
    const QByteArray saved = contents(path);
    QVERIFY(saved != before);
    const Expected<Road> reread = readRoadFile(FileName(path));
    QVERIFY(reread.result.ok);
    QCOMPARE(reread.value.stations[0].design->centreElevation, 9.0);
    QCOMPARE(reread.value.stations[0].design->leftWidth, 6.0);
    QCOMPARE(reread.value.stations[0].design->rightWidth, 6.0);
    QCOMPARE(saved, roadFileBytes(reread.value));
    // Undone past the save, the road is changed again.
    undo->trigger();
    // The save made its own state the unmodified one, so stepping back from it sets the flag
    // again.
    QVERIFY(road->GetDocument()->IsModified());
}

// savedH is the centre elevation expected in the file afterwards: 8.0 is what it was written with,
// 9.5 what is typed, so just the Yes row expects the new value.
void tst_AppRoad::closingAChangedRoadAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<double>("savedH");
    QTest::newRow("Cancel keeps the window") << int(MsgAnswer::Cancel) << true << 8.0;
    QTest::newRow("No closes it unsaved") << int(MsgAnswer::No) << false << 8.0;
    QTest::newRow("Yes saves, then closes") << int(MsgAnswer::Yes) << false << 9.5;
}

void tst_AppRoad::closingAChangedRoadAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, stillOpen);
    QFETCH(double, savedH);

    const QString path = writeRoad(QStringLiteral("asked.vrd"));
    QVERIFY(start({path}));
    CRoadFrame *road = activeRoad();
    typeDesign(road, CRoadView::H, QStringLiteral("9.5"));
    ScopedMessageAnswers answers({MsgAnswer(answer)});
    road->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("是否保存对 asked.vrd 的更改？")});
    QCOMPARE(m_app->roads().size(), stillOpen ? 1 : 0);
    QCOMPARE(readRoadFile(FileName(path)).value.stations[0].design->centreElevation, savedH);
    if (stillOpen) {
        // Closing the program asks again.
        answers.answerNext(MsgAnswer::No);
        QVERIFY(m_app->SaveAllModified());
        QCOMPARE(answers.texts().size(), 2);
    }
}

void tst_AppRoad::saveAsGivesARoadFile()
{
    QVERIFY(start());
    m_app->OnFileNewRoad();
    CRoadFrame *road = activeRoad();
    const QString path = m_filesDir.filePath(QStringLiteral("新路.vrd"));
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->nameFilters(), (QStringList{QStringLiteral("道路文件 (*.vrd)"), QStringLiteral("所有文件 (*.*)")}));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("vrd"));
        // The name is given without a suffix; the default suffix turns 新路 into 新路.vrd, the path
        // read back below.
        dialog->selectFile(m_filesDir.filePath(QStringLiteral("新路")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    m_app->mainFrame()->commandAction(ID_FILE_SAVE_AS)->trigger();
    QCOMPARE(road->windowTitle(), QStringLiteral("新路.vrd"));
    const Expected<Road> reread = readRoadFile(FileName(path));
    QVERIFY2(reread.result.ok, qPrintable(reread.result.message));
    // Saving changes the window title and the path, but the road keeps the name it was created
    // with.
    QCOMPARE(reread.value.name, QStringLiteral("道路1"));
    QVERIFY(reread.value.stations.empty());
    QCOMPARE(m_app->recentFiles().files(), QStringList{path});
}

QTEST_MAIN(tst_AppRoad)
#include "tst_approad.moc"
