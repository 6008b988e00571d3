/*
 * Drives a CRoadView over a CRoadDoc as a user would, with typed keys, pasted tables, imported
 * files and dialogs, and compares the table cells, the recorded section drawing, the road and the
 * undo history with areas worked out by hand. The five-station road from handWorkedRoad is written
 * to a file once, and a fresh document and view open it for each test, so edits made in one test
 * do not reach the next. Input enters through the view or is put in the document directly; results
 * are read back through the table model, the fields, the messages and a CRecordingDC. Tests of
 * refused input also check that the road and the history stay as they were.
 */
#include "roadwindowfixture.h"

#include "platform/messagebox.h"
#include "platform/recordingdc.h"
#include "road/roaddoc.h"
#include "road/roadfile.h"
#include "road/roadview.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

// Lets a whole ground line be a column of test data, which addColumn and QFETCH carry by
// meta-type. It has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(std::vector<RoadPoint>)

namespace {

// Reads the display text through the model, not the number behind it, so comparisons with it also
// pin the decimals: "8.000" and "8" would differ.
QString cell(const CRoadView &view, int row, int column)
{
    return view.table()->model()->index(row, column).data().toString();
}

// The texts the section pane draws for its current station.
QStringList shownTexts(const CRoadView &view)
{
    CRecordingDC dc;
    // The box is given as left, bottom, right, top with y growing upwards, so the pane reaches
    // from 0 at its top down to -2500.
    view.sectionView()->draw(dc, LogicalBox{0, -2500, 4000, 0});
    QStringList texts;
    for (const CRecordingDC::Text &text : dc.texts())
        texts.append(text.text);
    return texts;
}

// Replaces the text of a field by key events without taking the value over: the caller has to send
// Return or a station key for that. Without selectAll the keys would be added to the old text, "9"
// after "8" giving "89" or "98".
void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

// QTest runs the private slots in the order declared here, calling a slot ending in _data first to
// supply the rows of its namesake, and init and cleanup around every row. The road file is shared
// by the tests, so a test that writes a file must use another name in m_dir, as survey.hdm and
// damaged.vrd do.
class tst_RoadWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tableShowsEveryStation_data();
    void tableShowsEveryStation();
    void editingADesignFieldRecomputesAndUndoes();
    void fieldRefusesWhatItCannotHold_data();
    void fieldRefusesWhatItCannotHold();
    void stationWithoutDesignStartsFromItsNeighbour();
    void designLineGivenPointByPointIsNotATemplate();
    void keysMoveBetweenStations_data();
    void keysMoveBetweenStations();
    void importedGroundKeepsTheDesignsOfItsStations();
    void designTableAndSettingsAreStepsOfTheHistory();
    void refusedInputChangesNothing();
    void copyGivesTheTableToASpreadsheet();
    void settingsAndPasteDialogsKeepWhatTheyRefuse();
    void anySectionDrawsWithinItsBox_data();
    void anySectionDrawsWithinItsBox();
    void damagedFileOpensNothing_data();
    void damagedFileOpensNothing();

private:
    // Removes itself with its files when the test object is destroyed, so it must be a member and
    // not a local of initTestCase.
    QTemporaryDir m_dir;
    QString m_path;
    // Declared before the view, which is built on a plain pointer to it: members are destroyed in
    // reverse order, so the view goes first even without cleanup.
    std::unique_ptr<CRoadDoc> m_doc;
    std::unique_ptr<CRoadView> m_view;
};

// Runs once before the tests. A failure here keeps the tests from running, since none of them
// could open the file.
void tst_RoadWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("试验路.vrd"));
    QVERIFY(writeRoadFile(FileName(m_path), handWorkedRoad()).ok);
}

// Opens the file anew for every test and data row, so each starts with an unmodified road and an
// empty undo stack.
void tst_RoadWindow::init()
{
    m_doc = std::make_unique<CRoadDoc>();
    const Result opened = m_doc->OnOpenDocument(FileName(m_path));
    QVERIFY2(opened.ok, qPrintable(opened.message));
    m_view = std::make_unique<CRoadView>(m_doc.get());
    m_view->resize(1100, 700);
    m_view->show();
    // Focus and key events need a window that is really on the screen, and show() returns before
    // that.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void tst_RoadWindow::cleanup()
{
    // The view holds a pointer to the document, so it has to go before it.
    m_view.reset();
    m_doc.reset();
}

void tst_RoadWindow::tableShowsEveryStation_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    // Two texts joined by a bar must be drawn directly one after the other, since the test joins
    // the pane's texts with the same bar before it searches.
    QTest::addColumn<QString>("shown");
    // Ground 10 over a formation 10 m wide at 8: the 1:1 cut slopes meet the ground at ±7, and (14
    // + 10) / 2 × 2 = 24 m².
    QTest::newRow("level cut") << 0 << QStringList{"K0+000.000", "10.000", "8.000", "24.000", "0.000", ""}
                               << "挖 24.00 m²|填 0.00 m²";
    // Ground 5 under H 8 is a fill 3 m high: slopes of 1:1.5 run 4.5 m out to ±9.5, and (19 + 10)
    // / 2 × 3 = 43.5 m².
    QTest::newRow("level fill") << 1 << QStringList{"K0+020.000", "5.000", "8.000", "0.000", "43.500", ""}
                                << "挖 0.00 m²|填 43.50 m²";
    // The table gives three decimals and the pane two, hence 1.389 in one and 1.39 in the other.
    QTest::newRow("half cut and half fill") << 2 << QStringList{"K0+040.000", "10.000", "10.000", "1.389", "1.389", ""}
                                            << "挖 1.39 m²|填 1.39 m²";
    // Areas that cannot be found are left blank, not shown as 0.000, which would read as a real
    // result. The design elevation is still known, and the pane gives the reason after the
    // station's name.
    QTest::newRow("a slope missing the ground") << 3
                                                << QStringList{"K0+060.000", "10.000", "8.000", "", "",
                                                               "右侧边坡与地面线不相交。"}
                                                << "K0+060：右侧边坡与地面线不相交。";
    // Without a design the elevation is blank too; the ground elevation alone remains.
    QTest::newRow("no design") << 4 << QStringList{"K0+080.000", "7.000", "", "", "", "没有设计数据。"}
                               << "K0+080：没有设计数据。";
}

void tst_RoadWindow::tableShowsEveryStation()
{
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    QFETCH(QString, shown);

    QCOMPARE(m_view->table()->model()->rowCount(), 5);
    QStringList actual;
    // Walks the columns up to ColumnCount, so a column added to the model makes the lists differ
    // in length and fails here until the data rows are extended.
    for (int column = 0; column < RoadStationModel::ColumnCount; ++column)
        actual.append(cell(*m_view, row, column));
    QCOMPARE(actual, cells);
    m_view->setCurrentStation(row);
    QCOMPARE(m_view->sectionView()->station(), qsizetype(row));
    const QString texts = shownTexts(*m_view).join(QLatin1Char('|'));
    QVERIFY2(texts.contains(shown), qPrintable(texts));
    // A refused station stands out in its row.
    const QVariant colour = m_view->table()->model()->index(row, 0).data(Qt::ForegroundRole);
    // The last cell is the reason, so a colour must be set exactly when there is one; otherwise
    // the role gives an invalid QVariant and the table's normal colour holds.
    QCOMPARE(colour.isValid(), !cells.last().isEmpty());
}

void tst_RoadWindow::editingADesignFieldRecomputesAndUndoes()
{
    m_view->setCurrentStation(0);
    QLineEdit *h = m_view->field(CRoadView::H);
    QCOMPARE(h->text(), QStringLiteral("8"));
    QVERIFY(!m_doc->IsModified());

    // H 9: the cut slopes meet the ground at ±6, (12 + 10) / 2 × 1 = 11 m².
    type(h, QStringLiteral("9"));
    // Return takes the typed value over as one step of the history; until then the road keeps H 8.
    QTest::keyClick(h, Qt::Key_Return);
    QCOMPARE(cell(*m_view, 0, RoadStationModel::CutArea), QStringLiteral("11.000"));
    QCOMPARE(cell(*m_view, 0, RoadStationModel::DesignElevation), QStringLiteral("9.000"));
    QVERIFY(shownTexts(*m_view).contains(QStringLiteral("挖 11.00 m²")));
    QVERIFY(m_doc->IsModified());
    QCOMPARE(m_doc->undoStack()->undoText(), QStringLiteral("修改 H"));

    // Undo from another station goes back to the station it changes.
    m_view->setCurrentStation(2);
    // Undo depends on the focus: in a field with text not yet taken it reverts the typing, as the
    // end of this test shows. From the table it goes to the road's history.
    m_view->table()->setFocus();
    m_view->OnEditUndo();
    QCOMPARE(m_view->currentStation(), qsizetype(0));
    QCOMPARE(cell(*m_view, 0, RoadStationModel::CutArea), QStringLiteral("24.000"));
    QCOMPARE(h->text(), QStringLiteral("8"));
    QVERIFY(shownTexts(*m_view).contains(QStringLiteral("挖 24.00 m²")));
    // Undoing the one edit returns to the state that was opened, so the document counts as
    // unmodified again; the redo below makes it modified once more.
    QVERIFY(!m_doc->IsModified());

    m_view->OnEditRedo();
    QCOMPARE(cell(*m_view, 0, RoadStationModel::CutArea), QStringLiteral("11.000"));
    QCOMPARE(h->text(), QStringLiteral("9"));
    QVERIFY(m_doc->IsModified());

    // A value typed and not yet taken is undone as typing first, the road staying as it is.
    type(h, QStringLiteral("7.5"));
    m_view->OnEditUndo();
    QCOMPARE(h->text(), QStringLiteral("9"));
    QCOMPARE(cell(*m_view, 0, RoadStationModel::CutArea), QStringLiteral("11.000"));
}

// The first two rows fail as numbers because the whole text must be one; the others are numbers
// outside the range of their field. 1e300 parses, so its message is about the range and not about
// the number.
void tst_RoadWindow::fieldRefusesWhatItCannotHold_data()
{
    // The field travels as an int, which needs no meta-type declaration of the enum, and is cast
    // back in the test.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a number") << int(CRoadView::WL) << "5 m" << "请键入一个数。";
    QTest::newRow("a second number") << int(CRoadView::H) << "8 9" << "请键入一个数。";
    QTest::newRow("a negative width") << int(CRoadView::WR) << "-1" << "WR 须在 0 到 1000 之间。";
    QTest::newRow("an absurd elevation") << int(CRoadView::H) << "1e300" << "H 须在 -10000 到 10000 之间。";
    QTest::newRow("a cross slope past 100 %") << int(CRoadView::IL) << "150" << "iL 须在 -100 到 100 之间。";
    QTest::newRow("a negative ditch") << int(CRoadView::D) << "-0.5" << "d 须在 0 到 100 之间。";
}

void tst_RoadWindow::fieldRefusesWhatItCannotHold()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    m_view->setCurrentStation(0);
    // A copy, not a reference, so that it still holds the old road if the edit should get through.
    const Road before = m_doc->road();
    QLineEdit *edit = m_view->field(CRoadView::Field(field));
    // Has to be in scope before the key is sent, as it gathers the messages that the refusal
    // shows.
    ScopedMessageAnswers answers;
    type(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(answers.texts(), QStringList{message});
    QVERIFY(m_doc->road() == before);
    QVERIFY(!m_doc->IsModified());
    // Refused input must not even leave an empty step in the history, which the user would have to
    // undo for nothing.
    QCOMPARE(m_doc->undoStack()->count(), 0);
    // The field keeps the focus and what was typed, for mending; a move is refused as well.
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->text(), typed);
    // Moving on first tries to take the typed text, is refused for the same reason and so shows
    // the message a second time, which makes two.
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(m_view->currentStation(), qsizetype(0));
    QCOMPARE(answers.texts().size(), 2);
}

void tst_RoadWindow::stationWithoutDesignStartsFromItsNeighbour()
{
    m_view->setCurrentStation(4);
    QLineEdit *h = m_view->field(CRoadView::H);
    QVERIFY(h->text().isEmpty());
    // The widths and slopes come from K0+060, the station before.
    type(h, QStringLiteral("6"));
    QTest::keyClick(h, Qt::Key_Return);
    const RoadStation &station = m_doc->station(4);
    QVERIFY(station.design);
    QCOMPARE(station.design->centreElevation, 6.0);
    QCOMPARE(station.design->fillSlope, 1.5);
    QCOMPARE(m_view->field(CRoadView::WL)->text(), QStringLiteral("5"));
    // Ground 7, formation 6 for 10 m, cut 1:1 to ±6: (12 + 10) / 2 × 1 = 11 m².
    QCOMPARE(cell(*m_view, 4, RoadStationModel::CutArea), QStringLiteral("11.000"));
    QCOMPARE(cell(*m_view, 4, RoadStationModel::Reason), QString());
    // One undo removes the whole design, the values copied from the neighbour included, so typing
    // and copying form a single step.
    m_view->OnEditUndo();
    QVERIFY(!m_doc->station(4).design);
    QCOMPARE(cell(*m_view, 4, RoadStationModel::Reason), QStringLiteral("没有设计数据。"));
}

// A station may carry its design as a line of points in place of widths and slopes. The nine
// template fields cannot express that, so they are emptied and disabled while such a station is
// current.
void tst_RoadWindow::designLineGivenPointByPointIsNotATemplate()
{
    // A formation 1 m under the level ground 7 across its whole 40 m: 40 m² of cut.
    Road road = handWorkedRoad();
    road.stations[4].designLine = {{-20, 6}, {20, 6}};
    m_doc->replaceRoad(road, QStringLiteral("test"));
    m_view->setCurrentStation(4);
    // The line has no point at the centre: 6.000 is read off between its ends at -20 and 20.
    QCOMPARE(cell(*m_view, 4, RoadStationModel::DesignElevation), QStringLiteral("6.000"));
    QCOMPARE(cell(*m_view, 4, RoadStationModel::CutArea), QStringLiteral("40.000"));
    for (int f = 0; f < CRoadView::FieldCount; ++f) {
        QVERIFY(!m_view->field(CRoadView::Field(f))->isEnabled());
        QVERIFY(m_view->field(CRoadView::Field(f))->text().isEmpty());
    }
    // Back on a station with a template the same fields must be enabled and filled again.
    m_view->setCurrentStation(3);
    QVERIFY(m_view->field(CRoadView::H)->isEnabled());
    QCOMPARE(m_view->field(CRoadView::H)->text(), QStringLiteral("8"));
}

void tst_RoadWindow::keysMoveBetweenStations_data()
{
    QTest::addColumn<QString>("from");
    QTest::newRow("in the station table") << "table";
    QTest::newRow("in the section") << "section";
    QTest::newRow("in a design field") << "field";
}

void tst_RoadWindow::keysMoveBetweenStations()
{
    QFETCH(QString, from);

    // The casts give the branches a common type; pointers to two unrelated widget classes would
    // not convert to each other in a conditional expression.
    QWidget *target = from == QLatin1String("table")     ? static_cast<QWidget *>(m_view->table())
                      : from == QLatin1String("section") ? static_cast<QWidget *>(m_view->sectionView())
                                                         : m_view->field(CRoadView::WL);
    m_view->setCurrentStation(0);
    m_view->activateWindow();
    target->setFocus();
    // Activating a window takes effect through the event loop, so the focus is polled for rather
    // than read once.
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key_Down);
    QCOMPARE(m_view->currentStation(), qsizetype(1));
    QCOMPARE(m_view->sectionView()->station(), qsizetype(1));
    QCOMPARE(m_view->field(CRoadView::H)->text(), QStringLiteral("8"));
    // From station 1 a page reaches the last station, 4, and the moves stop at the ends instead of
    // wrapping: Down leaves it at 4. Up then gives 3, and a page up from there gives 0.
    QTest::keyClick(target, Qt::Key_PageDown);
    QCOMPARE(m_view->currentStation(), qsizetype(4));
    QTest::keyClick(target, Qt::Key_Down);
    QCOMPARE(m_view->currentStation(), qsizetype(4));
    QTest::keyClick(target, Qt::Key_Up);
    QCOMPARE(m_view->currentStation(), qsizetype(3));
    QTest::keyClick(target, Qt::Key_PageUp);
    QCOMPARE(m_view->currentStation(), qsizetype(0));
    // Moving between stations must leave the focus where it was, so that the next key goes to the
    // same place.
    QCOMPARE(QApplication::focusWidget(), target);

    if (from == QLatin1String("field")) {
        // A value typed into a field goes with the station it was typed for.
        type(m_view->field(CRoadView::WL), QStringLiteral("6"));
        // Down takes the 6 over for station 0 before it moves. In the opposite order the 6 would
        // land on station 1, whose width has to stay 5.
        QTest::keyClick(m_view->field(CRoadView::WL), Qt::Key_Down);
        QCOMPARE(m_view->currentStation(), qsizetype(1));
        QCOMPARE(m_doc->station(0).design->leftWidth, 6.0);
        QCOMPARE(m_doc->station(1).design->leftWidth, 5.0);
        QCOMPARE(m_view->field(CRoadView::WL)->text(), QStringLiteral("5"));
    }
}

void tst_RoadWindow::importedGroundKeepsTheDesignsOfItsStations()
{
    const QString path = m_dir.filePath(QStringLiteral("survey.hdm"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A BEGIN line opens a station, with or without a colon and number after the chainage, and is
    // followed by lines of offset and elevation.
    file.write("BEGIN,0:1\n-20,11\n20,11\nBEGIN,30\n-20,9\n20,9\nBEGIN,40:3\n-20,10\n20,10\n");
    file.close();

    ScopedMessageAnswers answers;
    // Succeeds although K0+030 has no design: a station that cannot be worked out is reported in a
    // message, not treated as a failure of the import.
    QVERIFY(m_view->importGround(FileName(path)).ok);
    // K0+000 keeps H 8 under ground 11: cut 1:1 to ±8, (16 + 10) / 2 × 3 = 39 m². K0+030 is new and
    // has no design; K0+040 keeps its own H 10, now on level ground 10: neither cut nor fill.
    QCOMPARE(m_view->table()->model()->rowCount(), 3);
    QCOMPARE(cell(*m_view, 0, RoadStationModel::CutArea), QStringLiteral("39.000"));
    QCOMPARE(cell(*m_view, 1, RoadStationModel::Station), QStringLiteral("K0+030.000"));
    QCOMPARE(cell(*m_view, 1, RoadStationModel::Reason), QStringLiteral("没有设计数据。"));
    QCOMPARE(cell(*m_view, 2, RoadStationModel::DesignElevation), QStringLiteral("10.000"));
    QCOMPARE(cell(*m_view, 2, RoadStationModel::CutArea), QStringLiteral("0.000"));
    QCOMPARE(answers.texts().size(), 1);
    QVERIFY2(answers.texts().constFirst().contains(QStringLiteral("K0+030：没有设计数据。")),
             qPrintable(answers.texts().constFirst()));

    m_view->OnEditUndo();
    QVERIFY(m_doc->road() == handWorkedRoad());

    // A refused file changes nothing and says where.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The third line has a semicolon where a comma belongs, so the message must carry the line
    // number 3.
    file.write("BEGIN,0\n-1,10\n1;10\n");
    file.close();
    const Result refused = m_view->importGround(FileName(path));
    QVERIFY(!refused.ok);
    QVERIFY2(refused.message.contains(QStringLiteral(":3:")), qPrintable(refused.message));
    QVERIFY(m_doc->road() == handWorkedRoad());
    // The index and not the count: the undone import still lies on the stack for a redo, so the
    // count is not 0 here.
    QCOMPARE(m_doc->undoStack()->index(), 0);
}

void tst_RoadWindow::designTableAndSettingsAreStepsOfTheHistory()
{
    // Rows at K0+000 and K0+100: K0+080 gets H 10.8, between 10 and 11.
    ScopedMessageAnswers answers;
    const QString table = QStringLiteral("桩号,H,WL,WR,iL,iR,m填,m挖,d,b\n"
                                         "0,10,5,5,0,0,1.5,1,0,0\n"
                                         "100,11,5,5,0,0,1.5,1,0,0\n");
    // Stations between two rows are interpolated by chainage: 10 + (11 - 10) × 80 / 100 = 10.8 at
    // K0+080. At K0+000 H 10 lies on the ground at 10, so the cut area drops to 0.
    QVERIFY(m_view->applyDesignTableText(table).ok);
    QCOMPARE(cell(*m_view, 4, RoadStationModel::DesignElevation), QStringLiteral("10.800"));
    QCOMPARE(cell(*m_view, 0, RoadStationModel::CutArea), QStringLiteral("0.000"));
    QVERIFY(m_doc->IsModified());

    // Polled, so that the summary may be refreshed after the call that changed the road has
    // returned.
    QTRY_VERIFY(m_view->summary()->text().contains(QStringLiteral("平均断面法")));
    QVERIFY(m_view->applyVolumeSettings(VolumeMethod::Frustum, 1.2).ok);
    QCOMPARE(m_doc->road().settings.method, VolumeMethod::Frustum);
    QCOMPARE(m_doc->road().settings.fillFactor, 1.2);
    QTRY_VERIFY(m_view->summary()->text().contains(QStringLiteral("棱台法，k = 1.20")));

    // Undone in reverse order: first the settings, back to average end areas, then the table, back
    // to the road as opened.
    m_doc->undoStack()->undo();
    QCOMPARE(m_doc->road().settings.method, VolumeMethod::AverageEndArea);
    m_doc->undoStack()->undo();
    QVERIFY(m_doc->road() == handWorkedRoad());
    QCOMPARE(cell(*m_view, 0, RoadStationModel::CutArea), QStringLiteral("24.000"));
    QVERIFY(!m_doc->IsModified());
}

void tst_RoadWindow::refusedInputChangesNothing()
{
    m_view->setCurrentStation(2);
    ScopedMessageAnswers answers;
    QVERIFY(!m_view->applyDesignTableText(QStringLiteral("桩号,H\n0,abc\n")).ok);
    QVERIFY(!m_view->applyVolumeSettings(VolumeMethod::Frustum, 0).ok);
    QVERIFY(!m_view->applyVolumeSettings(VolumeMethod::Frustum, -1).ok);
    // NaN compares false with everything, so a check written as "refuse if k <= 0" would let it
    // through; the range has to be tested so that NaN fails it.
    QVERIFY(!m_view->applyVolumeSettings(VolumeMethod::Frustum, std::nan("")).ok);
    QVERIFY(m_doc->road() == handWorkedRoad());
    QCOMPARE(m_doc->undoStack()->count(), 0);
    QCOMPARE(m_view->currentStation(), qsizetype(2));
    QVERIFY(!m_doc->IsModified());
}

void tst_RoadWindow::copyGivesTheTableToASpreadsheet()
{
    // The focus decides what is copied: the table here, the selected text of the field further
    // down.
    m_view->table()->setFocus();
    m_view->OnEditCopy();
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    // A heading, five stations and the empty piece after the final line break make seven.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.at(0), QStringLiteral("桩号\t中桩地面高程\t设计高程\t挖方面积 (m²)\t填方面积 (m²)\t说明"));
    QCOMPARE(lines.at(1), QStringLiteral("K0+000.000\t10.000\t8.000\t24.000\t0.000\t"));
    // Blank areas keep their tabs, so the reason still falls into the sixth column of the
    // spreadsheet.
    QCOMPARE(lines.at(4), QStringLiteral("K0+060.000\t10.000\t8.000\t\t\t右侧边坡与地面线不相交。"));
    QCOMPARE(lines.at(6), QString());
    // In a field with text selected, the field's own.
    QLineEdit *h = m_view->field(CRoadView::H);
    h->setFocus();
    h->selectAll();
    m_view->OnEditCopy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("8"));
}

// Through the dialogs themselves: a refused value is told and the dialog stays with it for mending.
void tst_RoadWindow::settingsAndPasteDialogsKeepWhatTheyRefuse()
{
    ScopedMessageAnswers answers;
    int rounds = 0;
    // Queued before the dialog opens, because OnVolumeSettings does not return while its dialog is
    // up; the dialog's own event loop then runs this. The captured locals outlive it, since the
    // function is still waiting in that call.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const QList<QRadioButton *> methods = dialog->findChildren<QRadioButton *>();
        QCOMPARE(methods.size(), 2);
        QVERIFY(methods.at(0)->isChecked());
        methods.at(1)->setChecked(true);
        auto *factor = dialog->findChild<QLineEdit *>();
        QCOMPARE(factor->text(), QStringLiteral("1"));
        auto *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        // The first two values are refused and leave the dialog open for the next; 1.25 is
        // accepted and closes it.
        for (const char *typed : {"abc", "0", "1.25"}) {
            factor->setText(QString::fromLatin1(typed));
            ok->click();
            ++rounds;
        }
    });
    m_view->OnVolumeSettings();
    // A failed check inside the lambda returns from the lambda alone, so the count confirms that
    // it ran through to the third value.
    QCOMPARE(rounds, 3);
    QCOMPARE(answers.texts(), (QStringList{QStringLiteral("请键入一个数。"), QStringLiteral("换算系数 k 须大于 0 且不超过 10。")}));
    QCOMPARE(m_doc->road().settings.method, VolumeMethod::Frustum);
    QCOMPARE(m_doc->road().settings.fillFactor, 1.25);

    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *text = dialog->findChild<QPlainTextEdit *>();
        auto *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        // A character where H needs a number: the text must remain in the box as pasted, so that
        // it can be mended there.
        text->setPlainText(QStringLiteral("桩号\tH\n0\t甲\n"));
        ok->click();
        QVERIFY(dialog->isVisible());
        QCOMPARE(text->toPlainText(), QStringLiteral("桩号\tH\n0\t甲\n"));
        text->setPlainText(QStringLiteral("桩号\tH\tWL\tWR\tiL\tiR\tm填\tm挖\td\tb\n"
                                          "0\t9\t5\t5\t0\t0\t1.5\t1\t0\t0\n100\t9\t5\t5\t0\t0\t1.5\t1\t0\t0\n"));
        ok->click();
    });
    m_view->OnPasteDesignTable();
    // The two messages from the settings dialog and one for the refused table; the accepted table
    // adds none.
    QCOMPARE(answers.texts().size(), 3);
    // H 9 under ground 10 at K0+000: 11 m², as a field typed would give.
    QCOMPARE(cell(*m_view, 0, RoadStationModel::CutArea), QStringLiteral("11.000"));
    QCOMPARE(m_doc->undoStack()->undoText(), QStringLiteral("粘贴设计表"));
}

// Extremes for the scale and the hatching: an extent of 2e15 m, widths and heights of zero that
// must not be divided by, a width of 1 mm, and offsets that repeat, so that the ground has two
// elevations at -5 and at 5.
void tst_RoadWindow::anySectionDrawsWithinItsBox_data()
{
    QTest::addColumn<std::vector<RoadPoint>>("ground");
    QTest::addColumn<double>("h");
    QTest::newRow("a road across a continent") << std::vector<RoadPoint>{{-1e15, -1e15}, {1e15, 1e15}} << 0.0;
    QTest::newRow("a ground line of one point") << std::vector<RoadPoint>{{0, 100}} << 100.0;
    QTest::newRow("every point at one place") << std::vector<RoadPoint>{{0, 5}, {0, 5}, {0, 5}} << 5.0;
    QTest::newRow("a millimetre wide") << std::vector<RoadPoint>{{-0.0005, 3}, {0.0005, 3}} << 2.0;
    QTest::newRow("a cliff of vertical steps") << std::vector<RoadPoint>{{-20, 0}, {-5, 0}, {-5, 50}, {5, 50}, {5, 0}, {20, 0}}
                                              << 10.0;
}

// Whatever a file holds, the section stays inside the pane, with a bounded number of strokes.
void tst_RoadWindow::anySectionDrawsWithinItsBox()
{
    QFETCH(std::vector<RoadPoint>, ground);
    QFETCH(double, h);
    Road road = handWorkedRoad();
    road.stations[0].ground = ground;
    // Station 0 has a template design in this road, which makes it valid to reach through the
    // optional here.
    road.stations[0].design->centreElevation = h;
    m_doc->replaceRoad(road, QStringLiteral("test"));
    m_view->setCurrentStation(0);
    const LogicalBox box{0, -2500, 4000, 0};
    CRecordingDC dc;
    m_view->sectionView()->draw(dc, box);
    QVERIFY(!dc.texts().isEmpty());
    // A bound on the strokes: hatching spaced in metres over 1e15 m would never finish, so the
    // number must not grow with the section.
    QVERIFY(dc.lines().size() < 5000);
    for (const CRecordingDC::Line &line : dc.lines()) {
        for (const QPoint &p : {line.from, line.to}) {
            QVERIFY2(p.x() >= box.left && p.x() <= box.right && p.y() >= box.bottom && p.y() <= box.top,
                     qPrintable(QStringLiteral("%1 %2").arg(p.x()).arg(p.y())));
        }
    }
}

// Three ways to fail: JSON cut off in the middle, JSON that is well formed but lacks the format
// entry, and a file of no bytes.
void tst_RoadWindow::damagedFileOpensNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not JSON") << QByteArray("{\"format\": ");
    QTest::newRow("another program's JSON") << QByteArray("{\"name\": \"x\"}");
    QTest::newRow("empty") << QByteArray();
}

void tst_RoadWindow::damagedFileOpensNothing()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir.filePath(QStringLiteral("damaged.vrd"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // The open window's road stays whole when another file is refused.
    const Result opened = m_doc->OnOpenDocument(FileName(path));
    QVERIFY(!opened.ok);
    QVERIFY(!opened.message.isEmpty());
    QVERIFY(m_doc->road() == handWorkedRoad());
    QCOMPARE(m_view->table()->model()->rowCount(), 5);
}

// Creates the QApplication that widgets, focus and clipboard need. The moc output is included
// after it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_RoadWindow)
#include "tst_roadwindow.moc"
