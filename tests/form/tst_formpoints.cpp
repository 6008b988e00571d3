/*
 * Tests what the form's buttons and point list do to the rows, the fields and the document. Add,
 * Insert, Delete, Clear, paste and import change the list alone; the document takes the points
 * over when Draw is pressed, so many tests check that it still holds 0 points. Draw may refuse and
 * leave the document as it was, or store the section and warn about it. A QSignalSpy on
 * viewsUpdateRequested tells the two apart: one signal for a stored section, none for a refused
 * one. Undo is checked with real key presses, since the focused control decides what is undone
 * first.
 */
#include "common/formfixture.h"

#include "form/drawnsection.h"
#include "platform/filename.h"
#include "platform/messagebox.h"

#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// For 50 points the axis runs from x 0 to 48, so the area is 48 * 10 / 2 = 240. The outline does
// not cross itself, which keeps the crossing warning out of tests about the row count.
QList<QPointF> fanOf(int count)
{
    // count - 1 points along the axis and an apex above the first: a triangle of base count - 2
    // and height 10.
    QList<QPointF> points;
    for (int i = 0; i < count - 1; ++i)
        points.append(QPointF(i, 0));
    points.append(QPointF(0, 10));
    return points;
}

} // namespace

class tst_FormPoints : public QObject
{
    Q_OBJECT
private slots:
    void draw_data();
    void draw();
    void drawShowsTheStationAsTheFileHoldsIt();
    void drawRefused_data();
    void drawRefused();
    void redrawKeepsLaterSlots();

    void editRows_data();
    void editRows();
    void clearData_data();
    void clearData();
    void pickRow_data();
    void pickRow();
    void eachEditIsOneUndoStep_data();
    void eachEditIsOneUndoStep();
    void fieldTypingIsUndoneFirst();
    void newRowsScrollIntoView_data();
    void newRowsScrollIntoView();

    void drawWarnsOfACrossing_data();
    void drawWarnsOfACrossing();
    void drawRefusesAnAreaTooLargeToCompute();
};

// The same square is given in both directions and must yield a positive 100 each time. One or two
// points enclose nothing, yet they are stored with area 0 and not refused. In the rounding case
// the triangle has legs of 1.235 and 2, so its area is 1.235 * 2 / 2 = 1.235.
void tst_FormPoints::draw_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<double>("area");

    QTest::newRow("square clockwise") << QList<QPointF>{{0, 0}, {10, 0}, {10, -10}, {0, -10}} << 100.0;
    QTest::newRow("square counter-clockwise") << QList<QPointF>{{0, -10}, {10, -10}, {10, 0}, {0, 0}} << 100.0;
    QTest::newRow("one point") << QList<QPointF>{{2, 3}} << 0.0;
    QTest::newRow("two points") << QList<QPointF>{{2, 3}, {5, -1}} << 0.0;
    QTest::newRow("fifty rows are drawn") << fanOf(50) << 240.0;
    // The list keeps millimetres, so 1.23456 is stored as 1.235.
    QTest::newRow("coordinates rounded to millimetres") << QList<QPointF>{{1.23456, 0}, {0, 2}, {0, 0}} << 1.235;
}

void tst_FormPoints::draw()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(double, area);

    Form form;
    // The spy is set up before the points are added, so the single signal expected below also
    // shows that adding rows does not ask the views to update.
    QSignalSpy updates(&form.doc, &CDocument::viewsUpdateRequested);
    ScopedMessageAnswers answers;
    form.addPoints(points);
    // The spaces at both ends are deliberate: the document must hold the station untrimmed.
    const QString station = QStringLiteral(" K1+200 路基左 ");
    form.type(form.field(IDC_EDIT_STATION), station);
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);

    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(form.doc.m_nPoints, int(points.size()));
    for (int i = 0; i < points.size(); ++i) {
        // The expected value takes the same way through text with three decimals as the coordinate
        // does in the list, so 1.23456 is compared as 1.235.
        QCOMPARE(form.doc.m_dX[i], QString::number(points[i].x(), 'f', 3).toDouble());
        QCOMPARE(form.doc.m_dY[i], QString::number(points[i].y(), 'f', 3).toDouble());
        // Each drawn slot holds its Y twice, and the two must agree.
        QCOMPARE(form.doc.m_dYCopy[i], form.doc.m_dY[i]);
    }
    QCOMPARE(form.doc.m_dArea, area);
    QCOMPARE(form.doc.m_strStation, station);
    QCOMPARE(updates.count(), 1);
    QVERIFY(form.doc.IsModified());
}

// Characters the file cannot hold are replaced at Draw and not first when saving, so the form
// shows at once what will be read back. The Thai letter and the emoji become one question mark
// each, although the emoji takes two UTF-16 units in the string.
void tst_FormPoints::drawShowsTheStationAsTheFileHoldsIt()
{
    Form form;
    ScopedMessageAnswers answers;
    form.addPoints({{0, 0}, {1, 0}, {1, -1}});
    // Thai and an emoji are outside code page 936; a user-defined code is inside it.
    form.type(form.field(IDC_EDIT_STATION), QStringLiteral("K1 \u0E01\U0001F600 \uE000"));
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);
    QCOMPARE(form.doc.m_strStation, QStringLiteral("K1 ?? \uE000"));
    QCOMPARE(form.field(IDC_EDIT_STATION)->text(), form.doc.m_strStation);
    QCOMPARE(answers.texts(),
             QStringList{QStringLiteral("桩号“K1 \u0E01\U0001F600 \uE000”中有文件不能保存的字符，保存为“K1 ?? \uE000”。")});
}

// Too many rows bring up a message, while an empty list is refused silently. Both must leave the
// document untouched.
void tst_FormPoints::drawRefused_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("fifty-one rows") << 51 << QStringList{QStringLiteral("坐标点数量最多50个点!")};
    QTest::newRow("an empty list") << 0 << QStringList();
}

// Starts from a document that already holds a section, so that a refused Draw which stored part of
// the new one would be noticed.
void tst_FormPoints::drawRefused()
{
    QFETCH(int, rows);
    QFETCH(QStringList, messages);

    // A right triangle with corners (0, 0), (4, 0) and (0, 3), so its area is 4 * 3 / 2 = 6. Slot
    // 1 has x 4 where the fan typed later has x 1, which tells the old points from the new.
    Form form([](CVornDoc &doc) {
        doc.m_nPoints = 3;
        doc.m_dX[1] = 4;
        doc.m_dY[2] = 3;
        doc.m_dArea = 6;
        doc.m_strStation = QStringLiteral("K0+020");
    });
    {
        // The inner block ends this set of answers before the next is made, so the question asked
        // by Clear does not show up among the messages of Draw.
        ScopedMessageAnswers clearing({MsgAnswer::Yes});
        form.view->OnButtonClear();
    }
    if (rows > 0)
        form.addPoints(fanOf(rows));
    form.type(form.field(IDC_EDIT_STATION), QStringLiteral("K9+999"));
    // Created after the clearing and typing, so it counts what Draw alone sends.
    QSignalSpy updates(&form.doc, &CDocument::viewsUpdateRequested);
    ScopedMessageAnswers answers;
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);

    QCOMPARE(answers.texts(), messages);
    if (!messages.isEmpty()) {
        QCOMPARE(answers.requests().first().caption, QStringLiteral("提示"));
        QCOMPARE(answers.requests().first().icon, MsgIcon::Information);
    }
    QCOMPARE(form.doc.m_nPoints, 3);
    QCOMPARE(form.doc.m_dX[0], 0.0);
    QCOMPARE(form.doc.m_dX[1], 4.0);
    QCOMPARE(form.doc.m_dArea, 6.0);
    QCOMPARE(form.doc.m_strStation, QStringLiteral("K0+020"));
    QCOMPARE(updates.count(), 0);
    QVERIFY(!form.doc.IsModified());
    // The rows stay in the list after a refusal, so the user can delete some and draw again.
    QCOMPARE(form.list()->GetItemCount(), rows);
}

// Draw writes as many slots as there are rows and leaves the ones behind them alone. After drawing
// six points and then four, slots 4 and 5 still hold the old points, so m_nPoints and not the
// array contents says where a section ends.
void tst_FormPoints::redrawKeepsLaterSlots()
{
    Form form;
    ScopedMessageAnswers answers;
    form.addPoints({{0, 0}, {10, 0}, {10, -10}, {0, -10}, {-2, -5}, {7, 7}});
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);
    // The rows go from the bottom up, so the index of the second one is not shifted by the first
    // deletion.
    form.clickRow(5);
    QTest::mouseClick(form.button(IDC_BUTTON_DELETE), Qt::LeftButton);
    form.clickRow(4);
    QTest::mouseClick(form.button(IDC_BUTTON_DELETE), Qt::LeftButton);
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);

    QCOMPARE(form.doc.m_nPoints, 4);
    QCOMPARE(form.doc.m_dArea, 100.0);
    QCOMPARE(form.doc.m_dX[4], -2.0);
    QCOMPARE(form.doc.m_dX[5], 7.0);
    QCOMPARE(form.doc.m_dYCopy[5], 7.0);
    // The six points cross (the edge to 7, 7 passes through the first edge); the square does not.
    QCOMPARE(answers.texts(), QStringList{selfCrossingWarning()});
}

// Products of the coordinates overflow: the area is not a number to store, and the outline is
// not called self-crossing.
void tst_FormPoints::drawRefusesAnAreaTooLargeToCompute()
{
    Form form;
    ScopedMessageAnswers answers;
    // 1e308 still fits in a double, whose largest value is about 1.8e308, but a product of two
    // such coordinates does not. The rows are therefore accepted and the trouble first appears
    // when the area is computed.
    form.addPoints({{0, 0}, {1e308, 1e308}, {1e308, 0}});
    QSignalSpy updates(&form.doc, &CDocument::viewsUpdateRequested);
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);

    QCOMPARE(answers.texts(), QStringList{QStringLiteral("面积无法计算：坐标过大。")});
    QCOMPARE(updates.count(), 0);
    QCOMPARE(form.doc.m_nPoints, 0);
    QCOMPARE(form.doc.m_dArea, 0.0);
    QVERIFY(!form.doc.IsModified());
}

void tst_FormPoints::drawWarnsOfACrossing_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("warned");

    // The second and fourth edges meet at (5, -2.5). The two halves are walked in opposite
    // directions, so their signed areas cancel instead of adding up.
    QTest::newRow("bow-tie") << QList<QPointF>{{0, 0}, {10, 0}, {0, -5}, {10, -5}} << true;
    // A road on a fill with side ditches: concave twice over, yet a simple outline.
    QTest::newRow("concave road section")
        << QList<QPointF>{{-12, 0}, {-9, -1.5}, {-8, -0.5}, {8, -0.5}, {9, -1.5}, {12, 0}, {6, 2}, {-6, 2}} << false;
}

// A crossing is a warning and not a refusal: the message appears, but the points are stored and
// the views are updated as for a simple outline.
void tst_FormPoints::drawWarnsOfACrossing()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, warned);

    Form form;
    ScopedMessageAnswers answers;
    form.addPoints(points);
    QSignalSpy updates(&form.doc, &CDocument::viewsUpdateRequested);
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);

    QCOMPARE(answers.texts(), warned ? QStringList{QStringLiteral("断面线自相交，面积可能不正确。")} : QStringList());
    if (warned) {
        QCOMPARE(answers.requests().first().caption, QStringLiteral("提示"));
        QCOMPARE(answers.requests().first().icon, MsgIcon::Information);
    }
    // Stored and drawn all the same.
    QCOMPARE(form.doc.m_nPoints, int(points.size()));
    QCOMPARE(form.doc.m_dX[1], points[1].x());
    QCOMPARE(updates.count(), 1);
}

// The button column holds a control id and the rows column the complete list expected afterwards.
// For the selection -1 stands for no row, both before and after.
void tst_FormPoints::editRows_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selectedAfter");

    const QString p1 = QStringLiteral(" 1.000|-1.000"), p2 = QStringLiteral(" 2.000|-2.000"),
                  p3 = QStringLiteral(" 3.000|-3.000"), p4 = QStringLiteral(" 4.000|-4.000"),
                  in = QStringLiteral(" 5.000| 6.000");
    // Puts the running number in front of each point, as the list shows it. The expected lists
    // therefore also check that the rows are renumbered after an insertion or a deletion.
    auto numbered = [](const QStringList &points) {
        QStringList out;
        for (int i = 0; i < points.size(); ++i)
            out.append(QString::number(i + 1) + '|' + points[i]);
        return out;
    };
    // The selection is compared by index. It stays at 1, which is now where the inserted row
    // stands.
    QTest::newRow("insert goes before the selected row, which stays selected")
        << 1 << int(IDC_BUTTON_INSERT) << numbered({p1, in, p2, p3, p4}) << 1;
    QTest::newRow("insert at the last row goes before it")
        << 3 << int(IDC_BUTTON_INSERT) << numbered({p1, p2, p3, in, p4}) << 3;
    QTest::newRow("insert at the first row") << 0 << int(IDC_BUTTON_INSERT) << numbered({in, p1, p2, p3, p4}) << 0;
    QTest::newRow("insert with nothing selected inserts nothing")
        << -1 << int(IDC_BUTTON_INSERT) << numbered({p1, p2, p3, p4}) << -1;
    // Delete leaves no row selected, so a second press would not remove the row that moved up.
    QTest::newRow("delete renumbers the rows after it")
        << 1 << int(IDC_BUTTON_DELETE) << numbered({p1, p3, p4}) << -1;
    QTest::newRow("delete the last row") << 3 << int(IDC_BUTTON_DELETE) << numbered({p1, p2, p3}) << -1;
    QTest::newRow("delete with nothing selected deletes nothing")
        << -1 << int(IDC_BUTTON_DELETE) << numbered({p1, p2, p3, p4}) << -1;
}

void tst_FormPoints::editRows()
{
    QFETCH(int, selected);
    QFETCH(int, button);
    QFETCH(QStringList, rows);
    QFETCH(int, selectedAfter);

    Form form;
    ScopedMessageAnswers answers;
    form.addPoints({{1, -1}, {2, -2}, {3, -3}, {4, -4}});
    if (selected >= 0)
        form.clickRow(selected);
    // Read after the row is picked and before the button is pressed, because neither Insert nor
    // Delete may change the shown point number.
    const QString pointNo = form.field(IDC_EDIT_POINTNO)->text();
    // Typed after the click on the row, since that click copies the row's own coordinates into the
    // fields.
    form.type(form.view->m_editX, QStringLiteral("5"));
    form.type(form.field(IDC_EDIT_Y), QStringLiteral("6"));
    QTest::mouseClick(form.button(button), Qt::LeftButton);

    QCOMPARE(form.rows(), rows);
    QCOMPARE(form.list()->GetFirstSelectedItem(), selectedAfter);
    QCOMPARE(form.focusId(), int(IDC_EDIT_X));
    QCOMPARE(form.field(IDC_EDIT_POINTNO)->text(), pointNo);
    // Insert puts the fields back to 0 even when no row was selected and nothing was inserted.
    if (button == IDC_BUTTON_INSERT) {
        QCOMPARE(form.view->m_editX->text(), QStringLiteral("0"));
        QCOMPARE(form.field(IDC_EDIT_Y)->text(), QStringLiteral("0"));
    } else {
        // Delete does not touch the fields.
        QCOMPARE(form.view->m_editX->text(), QStringLiteral("5"));
    }
    QCOMPARE(answers.texts(), QStringList());
}

void tst_FormPoints::clearData_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<int>("rowsLeft");

    QTest::newRow("answered yes empties the list") << MsgAnswer::Yes << 0;
    QTest::newRow("answered no keeps the list") << MsgAnswer::No << 2;
}

// Runs with both answers. The rows depend on the answer, but the fields do not: typed text that
// was not taken yet is dropped even when the user says no.
void tst_FormPoints::clearData()
{
    QFETCH(MsgAnswer, answer);
    QFETCH(int, rowsLeft);

    Form form;
    ScopedMessageAnswers answers({answer});
    form.addPoints({{1, 1}, {2, 2}});
    // Typed but not yet taken: Clear shows the values last taken instead.
    form.type(form.field(IDC_EDIT_STATION), QStringLiteral("K3+000"));
    form.type(form.view->m_editX, QStringLiteral("9"));
    QTest::mouseClick(form.button(IDC_BUTTON_CLEAR), Qt::LeftButton);

    // Exactly one question may be asked, and its text, caption, icon and buttons are checked one
    // by one.
    QCOMPARE(answers.requests().size(), 1);
    const MessageRequest &question = answers.requests().first();
    QCOMPARE(question.text, QStringLiteral("确实要删除表格中全部数据吗?"));
    QCOMPARE(question.caption, QStringLiteral("提示"));
    QCOMPARE(question.icon, MsgIcon::Question);
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(form.list()->GetItemCount(), rowsLeft);
    QCOMPARE(form.field(IDC_EDIT_POINTNO)->text(), QString());
    QCOMPARE(form.field(IDC_EDIT_STATION)->text(), QString());
    QCOMPARE(form.view->m_editX->text(), QStringLiteral("0"));
    QCOMPARE(form.doc.m_nPoints, 0);
}

// The selected column counts from 0 and the point number from 1, so a copied row 1 shows number 2.
// Where nothing is copied the fields keep what the third Add left: number 3 and coordinates 0. A
// copied value comes without padding zeros, -1.5 and not -1.500.
void tst_FormPoints::pickRow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("pointNo");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");

    QTest::newRow("a left click copies the row") << "left" << 1 << "2" << "12.345" << "-1.5";
    QTest::newRow("a right click selects without copying") << "right" << 1 << "3" << "0" << "0";
    QTest::newRow("an arrow key selects without copying") << "down" << 1 << "3" << "0" << "0";
    QTest::newRow("a left click below the rows empties the fields") << "below" << -1 << "" << "0" << "0";
}

void tst_FormPoints::pickRow()
{
    QFETCH(QString, how);
    QFETCH(int, selected);
    QFETCH(QString, pointNo);
    QFETCH(QString, x);
    QFETCH(QString, y);

    Form form;
    ScopedMessageAnswers answers;
    form.addPoints({{4, 5}, {12.345, -1.5}, {7, 8}});
    if (how == QLatin1String("left")) {
        form.clickRow(1);
    } else if (how == QLatin1String("right")) {
        form.clickRow(1, Qt::RightButton);
    } else if (how == QLatin1String("down")) {
        // The right button selects row 0 without copying it, so anything copied afterwards could
        // only come from the arrow key.
        form.clickRow(0, Qt::RightButton);
        QTest::keyClick(form.list(), Qt::Key_Down);
    } else {
        // Row 2 is picked first to fill the fields with 7 and 8. Otherwise the 0 expected
        // afterwards would prove nothing about the click below the rows.
        form.clickRow(2);
        // A point 20 pixels under the last row, where the list has no item.
        const QPoint below(10, form.list()->visualRect(form.list()->model()->index(2, 0)).bottom() + 20);
        QTest::mouseClick(form.list()->viewport(), Qt::LeftButton, {}, below);
    }

    QCOMPARE(form.list()->GetFirstSelectedItem(), selected);
    QCOMPARE(form.field(IDC_EDIT_POINTNO)->text(), pointNo);
    QCOMPARE(form.view->m_editX->text(), x);
    QCOMPARE(form.field(IDC_EDIT_Y)->text(), y);
    QCOMPARE(form.list()->GetItemCount(), 3);
    QCOMPARE(answers.texts(), QStringList());
}

// The second column names the control that receives Ctrl+Z and Ctrl+Y. It differs from case to
// case, because undo has to work from the fields, the list and the buttons alike.
void tst_FormPoints::eachEditIsOneUndoStep_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("keyFrom");

    QTest::newRow("Add, undone from the X field") << "add" << int(IDC_EDIT_X);
    QTest::newRow("Insert, undone from the list") << "insert" << int(IDC_LIST_POINTS);
    QTest::newRow("Delete pressed by Alt+D then Enter, undone from Delete") << "delete" << int(IDC_BUTTON_DELETE);
    QTest::newRow("Clear, undone from the station") << "clear" << int(IDC_EDIT_STATION);
    QTest::newRow("a paste of two rows, undone from the list") << "paste" << int(IDC_LIST_POINTS);
    QTest::newRow("an import of two rows, undone from the Y field") << "import" << int(IDC_EDIT_Y);
}

// Each edit must be undone as a whole by one Ctrl+Z. Had the paste of two rows been recorded as
// two steps, a single undo would leave one of them in the list and the comparison with the earlier
// rows would fail.
void tst_FormPoints::eachEditIsOneUndoStep()
{
    QFETCH(QString, edit);
    QFETCH(int, keyFrom);

    Form form;
    // The Yes is for the question that Clear asks.
    ScopedMessageAnswers answers({MsgAnswer::Yes});
    form.addPoints({{1, -1}, {2, -2}, {3, -3}});
    // Insert and Delete need a selected row to work on.
    form.clickRow(1);
    const QStringList before = form.rows();
    QTemporaryDir dir;
    if (edit == QLatin1String("add")) {
        form.addPoint("5", "6");
    } else if (edit == QLatin1String("insert")) {
        form.type(form.view->m_editX, "5");
        QTest::mouseClick(form.button(IDC_BUTTON_INSERT), Qt::LeftButton);
    } else if (edit == QLatin1String("delete")) {
        form.view->m_editX->setFocus();
        // Alt+D merely moves the focus to Delete, because Draw shares the letter. The Enter after
        // it does the pressing.
        form.pressOnFocus(Qt::Key_D, Qt::AltModifier);
        QCOMPARE(form.focusId(), int(IDC_BUTTON_DELETE));
        form.pressOnFocus(Qt::Key_Return);
    } else if (edit == QLatin1String("clear")) {
        QTest::mouseClick(form.button(IDC_BUTTON_CLEAR), Qt::LeftButton);
    } else if (edit == QLatin1String("paste")) {
        QApplication::clipboard()->setText(QStringLiteral("7\t8\n9\t10\n"));
        form.list()->setFocus();
        QTest::keyClick(form.list(), Qt::Key_V, Qt::ControlModifier);
    } else {
        QFile file(dir.filePath("points.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("7,8\n9,10\n");
        // Closing flushes the buffered bytes to disk, so the import reads the complete file.
        file.close();
        QVERIFY(form.view->importPointsFile(FileName(file.fileName())).ok);
    }
    const QStringList after = form.rows();
    // Guards against an edit that did nothing, in which case the undo below would be tested on the
    // last Add instead.
    QVERIFY(after != before);

    QWidget *keys = form.view->GetDlgItem(keyFrom);
    keys->setFocus();
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.rows(), before);
    QTest::keyClick(keys, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(form.rows(), after);
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.rows(), before);
    // The step before is the third Add.
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.rows(), before.mid(0, 2));
    QCOMPARE(form.doc.m_nPoints, 0);
}

// Ctrl+Z in a field belongs to the field while it still has typing to take back, and passes to the
// rows after that. Without this order, correcting a typed number could remove a point.
void tst_FormPoints::fieldTypingIsUndoneFirst()
{
    Form form;
    form.addPoints({{1, -1}, {2, -2}});
    const QStringList added = form.rows();
    QLineEdit *x = form.view->m_editX;
    form.type(x, "7");
    // Replacing the 0 by typing may take more than one undo step, so the loop goes on until the
    // field has none left. The limit of 5 ends it if the field never runs out. The rows must not
    // change meanwhile.
    for (int i = 0; i < 5 && x->isUndoAvailable(); ++i) {
        QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form.rows(), added);
    }
    QCOMPARE(x->text(), QStringLiteral("0"));
    // The same key now reaches the rows and takes back the second Add, leaving one row.
    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.rows(), added.mid(0, 1));
    // Redo too goes to the field first while it has typing to redo.
    QTest::keyClick(x, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(x->text() != QStringLiteral("0"));
    QCOMPARE(form.rows(), added.mid(0, 1));
}

// Row indexes count from 0: the first 20 rows are 0 to 19, so one added row is 20 and five pasted
// ones are 20 to 24.
void tst_FormPoints::newRowsScrollIntoView_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("firstNew");
    QTest::addColumn<int>("lastNew");

    QTest::newRow("Add after 20 rows") << "add" << 20 << 20;
    QTest::newRow("a paste of five rows after 20") << "paste" << 20 << 24;
}

void tst_FormPoints::newRowsScrollIntoView()
{
    QFETCH(QString, edit);
    QFETCH(int, firstNew);
    QFETCH(int, lastNew);

    Form form;
    QVERIFY(form.view->appendPoints(QString("1 1\n").repeated(20)).ok);
    // Starts from the top so that the new rows lie out of sight. They can only pass the check if
    // the edit itself scrolls to them.
    form.list()->scrollToTop();
    if (edit == QLatin1String("add")) {
        form.addPoint("5", "6");
    } else {
        QVERIFY(form.view->appendPoints(QString("2 2\n").repeated(5)).ok);
    }
    QCOMPARE(form.list()->GetItemCount(), lastNew + 1);
    // The whole rectangle of a row's first column must lie inside the viewport, so a row cut off
    // at the bottom edge counts as not shown.
    for (int row = firstNew; row <= lastNew; ++row)
        QVERIFY2(form.list()->viewport()->rect().contains(form.list()->visualRect(form.list()->model()->index(row, 0))),
                 qPrintable(QString::number(row)));
}

QTEST_MAIN(tst_FormPoints)
#include "tst_formpoints.moc"
