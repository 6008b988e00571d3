/*
 * Drives the point form with keys, clicks and the clipboard, and checks its list, fields, focus
 * and messages and the document behind it. Each test builds a Form, which prepares a document,
 * lets the view fill itself from it and activates the window. ScopedMessageAnswers records the
 * messages raised while it is in scope, so it has to exist before the action that raises them.
 * Draw carries rows, area and station into the document, whereas a scale choice or the grid box
 * writes to it at once. The last test compares a saved form with the output of the points command.
 */
#include "form/drawnsection.h"
#include "form/formtemplate.h"
#include "platform/listctrl.h"
#include "platform/messagebox.h"
#include "form/pointscommand.h"
#include "form/scaletable.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "common/nativeargs.h"
#include "document/vorndoc.h"
#include "form/vornview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointF>
#include <QPushButton>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A form on its own document, filled from the document as a new window is, shown and active in
// a window beside another pane that takes the focus too.
struct Form
{
    // setUp runs after OnNewDocument, so its values are not overwritten by the new document's own,
    // and before OnInitialUpdate, so the view fills itself from them.
    explicit Form(const std::function<void(CVornDoc &)> &setUp = {})
    {
        doc.OnNewDocument();
        // The default argument is an empty function, and calling that would throw
        // std::bad_function_call.
        if (setUp)
            setUp(doc);
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(outside);
        layout->addWidget(view);
        layout->addWidget(new QLineEdit);
        view->OnInitialUpdate();
        // The additional width leaves room for the line edits on both sides, so the form itself is
        // not squeezed below its size hint.
        window.resize(view->sizeHint() + QSize(300, 0));
        window.show();
        window.activateWindow();
        // Without an active window QApplication::focusWidget() can be null, and the tests that
        // follow the focus would fail for that reason. The warning tells such a failure from a
        // fault in the form.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the form did not become active");
    }

    // The casts in these three helpers are not checked at run time, so the id must belong to a
    // control of the kind returned.
    QLineEdit *field(int id) const { return static_cast<QLineEdit *>(view->GetDlgItem(id)); }
    QPushButton *button(int id) const { return static_cast<QPushButton *>(view->GetDlgItem(id)); }
    QCheckBox *gridBox() const { return static_cast<QCheckBox *>(view->GetDlgItem(IDC_CHECK_CMGRID)); }
    CListCtrl *list() const { return view->m_listPoints; }

    // Replaces the content of a control as a user would: focus it, select the old text, delete it
    // and type the new one. The text stays merely typed; the document or the list changes when a
    // button takes it.
    void type(QWidget *w, const QString &text) const
    {
        w->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->selectAll();
        // Sent even when the new text is empty, since it is this key that empties the field then.
        QTest::keyClick(w, Qt::Key_Backspace);
        // The text goes in as a single key event. QTest::keyClicks narrows each character to
        // Latin-1, which would lose Chinese station names, and it would send a tab inside the text
        // as a key of its own instead of as part of the input.
        if (!text.isEmpty())
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text, Qt::NoModifier);
    }

    // Types both fields and presses Add. The texts may be bad numbers on purpose; Add then still
    // appends a row, with the values the form held before.
    void addPoint(const QString &x, const QString &y) const
    {
        type(view->m_editX, x);
        type(field(IDC_EDIT_Y), y);
        QTest::mouseClick(button(IDC_BUTTON_ADD), Qt::LeftButton);
    }

    // QString::number writes six significant digits. 1.23456 and -12.3456 come through unchanged,
    // but a coordinate with more digits would be typed shortened.
    void addPoints(const QList<QPointF> &points) const
    {
        for (const QPointF &p : points)
            addPoint(QString::number(p.x()), QString::number(p.y()));
    }

    // visualRect answers in viewport coordinates, so the click has to go to the viewport and not
    // to the list. The row must be scrolled into view for the click to land on it.
    void clickRow(int row, Qt::MouseButton button = Qt::LeftButton) const
    {
        const QRect cell = list()->visualRect(list()->model()->index(row, 1));
        QTest::mouseClick(list()->viewport(), button, {}, cell.center());
    }

    // Joins number, X and Y of each row as the list shows them, padding included, so the first row
    // for 1 and -2 reads 1| 1.000|-2.000.
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < list()->GetItemCount(); ++r)
            out.append(list()->GetItemText(r, 0) + '|' + list()->GetItemText(r, 1) + '|' + list()->GetItemText(r, 2));
        return out;
    }

    // The template id of the control holding the focus, or 0.
    int focusId() const
    {
        // An editable combo box gives the focus to the line edit inside it, so a control also
        // counts as focused when it is an ancestor of the focus widget.
        for (const ControlTemplate &t : pointFormTemplate().controls) {
            QWidget *w = view->GetDlgItem(t.id);
            if (w && (w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget())))
                return t.id;
        }
        return 0;
    }

    // The key goes to whatever holds the focus at this moment, so a row of calls follows the focus
    // from control to control. Some widget must have the focus.
    void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // The order of the members matters. The view needs the document and the window when it is
    // created, so both stand before it. Destruction runs backwards: the window goes first and
    // deletes its child widgets, the view among them, while the document is still alive.
    CVornDoc doc;
    QWidget window;
    QLineEdit *outside = new QLineEdit(&window);
    CVornView *view = new CVornView(&doc, &window);
};

QList<QPointF> fanOf(int count)
{
    // count - 1 points along the axis and an apex above the first: a triangle of base count - 2
    // and height 10.
    QList<QPointF> points;
    // The loop gives count - 1 points and the apex is the last one: fanOf(50) fills the list to
    // its limit and fanOf(51) is one point too many.
    for (int i = 0; i < count - 1; ++i)
        points.append(QPointF(i, 0));
    points.append(QPointF(0, 10));
    return points;
}

} // namespace

// Each slot builds its own Form, so no list or document passes from one test to the next. The
// clipboard belongs to the whole application, which is why the paste and copy tests fill it
// themselves before reading it.
class tst_VornView : public QObject
{
    Q_OBJECT
private slots:
    void newDocumentForm();

    void draw_data();
    void draw();
    void drawShowsTheStationAsTheFileHoldsIt();
    void drawRefused_data();
    void drawRefused();
    void redrawKeepsLaterSlots();

    void fieldExchange_data();
    void fieldExchange();
    void editRows_data();
    void editRows();
    void clearData_data();
    void clearData();
    void pickRow_data();
    void pickRow();

    void tabOrderGoesRound();
    void sectionTypedAndDrawnByKeyboardAlone();
    void fieldSelectedWhereTheFormPutsTheFocus_data();
    void fieldSelectedWhereTheFormPutsTheFocus();
    void altLettersFollowTheFocus_data();
    void altLettersFollowTheFocus();

    void fillFromDocument_data();
    void fillFromDocument();
    void scaleChoice_data();
    void scaleChoice();
    void gridSwitch();

    void drawWarnsOfACrossing_data();
    void drawWarnsOfACrossing();
    void pasteKeyInTheList_data();
    void pasteKeyInTheList();
    void copyPastesBackToTheSameList_data();
    void copyPastesBackToTheSameList();
    void importPointsFile_data();
    void importPointsFile();
    void pointsCommandWritesWhatTheFormSaves_data();
    void pointsCommandWritesWhatTheFormSaves();
};

void tst_VornView::newDocumentForm()
{
    // The flag is set against the checked box expected below, so a form that read the flag at the
    // start, or wrote it, would be noticed.
    Form form([](CVornDoc &doc) { doc.m_bCmGrid = false; });

    QCOMPARE(form.list()->columnCount(), 3);
    // The headings are compared exactly; the two leading blanks of the coordinate columns are part
    // of the text.
    const QStringList headings{QStringLiteral("点号"), QStringLiteral("  X坐标(m)"), QStringLiteral("  Y坐标(m)")};
    const QList<int> widths{40, 100, 100};
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(form.list()->horizontalHeaderItem(c)->text(), headings[c]);
        QCOMPARE(form.list()->columnWidth(c), widths[c]);
    }
    QCOMPARE(form.list()->GetItemCount(), 0);
    for (QComboBox *combo : {form.view->m_comboScaleX, form.view->m_comboScaleY}) {
        QCOMPARE(combo->count(), ScaleTable::Count);
        QCOMPARE(combo->itemText(1), QStringLiteral("1:30"));
        QCOMPARE(combo->itemText(13), QStringLiteral("1:1300"));
        QCOMPARE(combo->currentText(), QStringLiteral("1:100"));
        QVERIFY(combo->isEditable());
    }
    QVERIFY(form.gridBox()->isChecked());
    QCOMPARE(form.doc.m_bCmGrid, false);   // the box starts checked without writing the document
    QCOMPARE(form.field(IDC_EDIT_POINTNO)->text(), QString());
    QCOMPARE(form.view->m_editX->text(), QStringLiteral("0"));
    QCOMPARE(form.field(IDC_EDIT_Y)->text(), QStringLiteral("0"));
    QCOMPARE(form.field(IDC_EDIT_STATION)->text(), QString());
    QCOMPARE(form.focusId(), int(IDC_EDIT_X));
    // Filling the controls can emit change signals of its own. None of them may mark a document as
    // modified that the user has not touched.
    QVERIFY(!form.doc.IsModified());
}

void tst_VornView::draw_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<double>("area");

    QTest::newRow("square clockwise") << QList<QPointF>{{0, 0}, {10, 0}, {10, -10}, {0, -10}} << 100.0;
    QTest::newRow("square counter-clockwise") << QList<QPointF>{{0, -10}, {10, -10}, {10, 0}, {0, 0}} << 100.0;
    // Draw does not insist on a closed figure: one or two points are stored like others and have
    // the area 0.
    QTest::newRow("one point") << QList<QPointF>{{2, 3}} << 0.0;
    QTest::newRow("two points") << QList<QPointF>{{2, 3}, {5, -1}} << 0.0;
    // Fifty points give a base of 48 and a height of 10, so the area is 48 * 10 / 2 = 240.
    QTest::newRow("fifty rows are drawn") << fanOf(50) << 240.0;
    // The list keeps millimetres, so 1.23456 is stored as 1.235.
    QTest::newRow("coordinates rounded to millimetres") << QList<QPointF>{{1.23456, 0}, {0, 2}, {0, 0}} << 1.235;
}

void tst_VornView::draw()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(double, area);

    Form form;
    // The spy is in place before the points are typed. The single update counted at the end
    // therefore belongs to Draw, and Add has asked for none.
    QSignalSpy updates(&form.doc, &CDocument::viewsUpdateRequested);
    ScopedMessageAnswers answers;
    form.addPoints(points);
    // The blanks at both ends are deliberate: the station must reach the document untrimmed.
    const QString station = QStringLiteral(" K1+200 路基左 ");
    form.type(form.field(IDC_EDIT_STATION), station);
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);

    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(form.doc.m_nPoints, int(points.size()));
    for (int i = 0; i < points.size(); ++i) {
        // The expected value takes the same way as a row, written with three decimals and read
        // again: 1.23456 becomes 1.235. The area is computed from these rounded values too.
        QCOMPARE(form.doc.m_dX[i], QString::number(points[i].x(), 'f', 3).toDouble());
        QCOMPARE(form.doc.m_dY[i], QString::number(points[i].y(), 'f', 3).toDouble());
        // Draw has to fill both Y arrays, and for each point it stores they must agree.
        QCOMPARE(form.doc.m_dYCopy[i], form.doc.m_dY[i]);
    }
    QCOMPARE(form.doc.m_dArea, area);
    QCOMPARE(form.doc.m_strStation, station);
    QCOMPARE(updates.count(), 1);
    QVERIFY(form.doc.IsModified());
}

void tst_VornView::drawShowsTheStationAsTheFileHoldsIt()
{
    Form form;
    ScopedMessageAnswers answers;
    // Draw does nothing on an empty list, so some points are needed before the station can reach
    // the document at all.
    form.addPoints({{0, 0}, {1, 0}, {1, -1}});
    // Thai and an emoji are outside code page 936; a user-defined code is inside it.
    form.type(form.field(IDC_EDIT_STATION), QStringLiteral("K1 \u0E01\U0001F600 \uE000"));
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);
    // Each character without a code becomes one question mark. The emoji takes two UTF-16 units
    // but still gives a single mark, so there are two marks and not three.
    QCOMPARE(form.doc.m_strStation, QStringLiteral("K1 ?? \uE000"));
    // The field is refreshed after Draw, so the user sees what was lost at once and not after the
    // file is opened again.
    QCOMPARE(form.field(IDC_EDIT_STATION)->text(), form.doc.m_strStation);
}

void tst_VornView::drawRefused_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("fifty-one rows") << 51 << QStringList{QStringLiteral("坐标点数量最多50个点!")};
    QTest::newRow("an empty list") << 0 << QStringList();
}

void tst_VornView::drawRefused()
{
    QFETCH(int, rows);
    QFETCH(QStringList, messages);

    // The document starts with a triangle of legs 4 and 3, hence the area 6. A refused Draw must
    // leave precisely these values standing.
    Form form([](CVornDoc &doc) {
        doc.m_nPoints = 3;
        doc.m_dX[1] = 4;
        doc.m_dY[2] = 3;
        doc.m_dArea = 6;
        doc.m_strStation = QStringLiteral("K0+020");
    });
    {
        // Clear asks before it empties the list, and the answer is prepared here. The inner scope
        // ends before the next recorder is made, so this question is not among the messages
        // compared below.
        ScopedMessageAnswers clearing({MsgAnswer::Yes});
        form.view->OnButtonClear();
    }
    if (rows > 0)
        form.addPoints(fanOf(rows));
    // A new station is typed as well, to show that a refused Draw takes none of the input, not
    // just none of the points.
    form.type(form.field(IDC_EDIT_STATION), QStringLiteral("K9+999"));
    QSignalSpy updates(&form.doc, &CDocument::viewsUpdateRequested);
    ScopedMessageAnswers answers;
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);

    QCOMPARE(answers.texts(), messages);
    if (!messages.isEmpty()) {
        // QCOMPARE leaves the function when it fails, so first() is reached after the message list
        // has matched and is known not to be empty.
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
    // The rows stay in the list after the refusal, so the user can delete the surplus instead of
    // typing everything again.
    QCOMPARE(form.list()->GetItemCount(), rows);
}

void tst_VornView::redrawKeepsLaterSlots()
{
    Form form;
    ScopedMessageAnswers answers;
    // The first four points are the square; the other two are there to be stored by the first Draw
    // and deleted before the second.
    form.addPoints({{0, 0}, {10, 0}, {10, -10}, {0, -10}, {-2, -5}, {7, 7}});
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);
    // Row 5 goes first. Deleting it moves no other row, so index 4 still means the fifth point in
    // the next step.
    form.clickRow(5);
    QTest::mouseClick(form.button(IDC_BUTTON_DELETE), Qt::LeftButton);
    form.clickRow(4);
    QTest::mouseClick(form.button(IDC_BUTTON_DELETE), Qt::LeftButton);
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);

    QCOMPARE(form.doc.m_nPoints, 4);
    QCOMPARE(form.doc.m_dArea, 100.0);
    // Draw writes as many slots as there are rows and leaves the rest alone. Slots 4 and 5 still
    // hold the deleted points, so m_nPoints has to be consulted to know which slots count.
    QCOMPARE(form.doc.m_dX[4], -2.0);
    QCOMPARE(form.doc.m_dX[5], 7.0);
    QCOMPARE(form.doc.m_dYCopy[5], 7.0);
    // The six points cross (the edge to 7, 7 passes through the first edge); the square does not.
    QCOMPARE(answers.texts(), QStringList{selfCrossingWarning()});
}

void tst_VornView::fieldExchange_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("messages");

    // Before each Add the members hold X 1.5 and Y -2.25, from a picked row.
    QTest::newRow("blanks and tabs around numbers") << " 1.23456\t" << " -2\t " << "2| 1.235|-2.000" << 0;
    QTest::newRow("exponent and sign") << "1e3" << "+0.5" << "2|1000.000| 0.500" << 0;
    // The outcomes fit an exchange that takes Y before X and stops at the first bad number: a bad
    // Y leaves both old values, while a bad X comes after Y has been taken. Add appends its row in
    // either case.
    QTest::newRow("a bad Y leaves X untaken as well") << "7" << "abc" << "2| 1.500|-2.250" << 1;
    QTest::newRow("an empty Y is not a number") << "7" << "" << "2| 1.500|-2.250" << 1;
    QTest::newRow("a bad X keeps only X") << "x1" << "4" << "2| 1.500| 4.000" << 1;
    QTest::newRow("a decimal comma is not a number") << "3,5" << "4" << "2| 1.500| 4.000" << 1;
    QTest::newRow("trailing text is not a number") << "3m" << "4" << "2| 1.500| 4.000" << 1;
}

void tst_VornView::fieldExchange()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, row);
    QFETCH(int, messages);

    Form form;
    ScopedMessageAnswers answers;
    form.addPoint(QStringLiteral("1.5"), QStringLiteral("-2.25"));
    // Picking the row copies its values into the fields and the members behind them. Without this
    // step a rejected number would fall back to other values than the 1.5 and -2.25 the table
    // expects.
    form.clickRow(0);
    QCOMPARE(form.view->m_editX->text(), QStringLiteral("1.5"));
    QCOMPARE(form.field(IDC_EDIT_Y)->text(), QStringLiteral("-2.25"));

    form.addPoint(x, y);

    // value(1) gives an empty string when the second row is missing, so the comparison fails in
    // the ordinary way and no index runs out of range.
    QCOMPARE(form.rows().value(1), row);
    // Builds a list with the same text repeated as often as messages says; with 0 it is empty,
    // which means no box was shown.
    QCOMPARE(answers.texts(), QStringList(messages, QStringLiteral("请键入一个数。")));
    QCOMPARE(form.field(IDC_EDIT_POINTNO)->text(), QStringLiteral("2"));
    QCOMPARE(form.view->m_editX->text(), QStringLiteral("0"));
    QCOMPARE(form.field(IDC_EDIT_Y)->text(), QStringLiteral("0"));
    QCOMPARE(form.focusId(), int(IDC_EDIT_X));
}

void tst_VornView::editRows_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("rows");
    // The selection is checked by index. After an insert at row 1, index 1 holds the new point and
    // the row selected before has moved to index 2.
    QTest::addColumn<int>("selectedAfter");

    const QString p1 = QStringLiteral(" 1.000|-1.000"), p2 = QStringLiteral(" 2.000|-2.000"),
                  p3 = QStringLiteral(" 3.000|-3.000"), p4 = QStringLiteral(" 4.000|-4.000"),
                  in = QStringLiteral(" 5.000| 6.000");
    // Puts the numbers from 1 before the points, so the expected rows also prove that the rows
    // after the change were renumbered.
    auto numbered = [](const QStringList &points) {
        QStringList out;
        for (int i = 0; i < points.size(); ++i)
            out.append(QString::number(i + 1) + '|' + points[i]);
        return out;
    };
    QTest::newRow("insert goes before the selected row, which stays selected")
        << 1 << int(IDC_BUTTON_INSERT) << numbered({p1, in, p2, p3, p4}) << 1;
    QTest::newRow("insert at the last row goes before it")
        << 3 << int(IDC_BUTTON_INSERT) << numbered({p1, p2, p3, in, p4}) << 3;
    QTest::newRow("insert at the first row") << 0 << int(IDC_BUTTON_INSERT) << numbered({in, p1, p2, p3, p4}) << 0;
    // With no row selected both buttons do nothing to the list, and the test expects no message
    // about it either.
    QTest::newRow("insert with nothing selected inserts nothing")
        << -1 << int(IDC_BUTTON_INSERT) << numbered({p1, p2, p3, p4}) << -1;
    QTest::newRow("delete renumbers the rows after it")
        << 1 << int(IDC_BUTTON_DELETE) << numbered({p1, p3, p4}) << -1;
    QTest::newRow("delete the last row") << 3 << int(IDC_BUTTON_DELETE) << numbered({p1, p2, p3}) << -1;
    QTest::newRow("delete with nothing selected deletes nothing")
        << -1 << int(IDC_BUTTON_DELETE) << numbered({p1, p2, p3, p4}) << -1;
}

void tst_VornView::editRows()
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
    const QString pointNo = form.field(IDC_EDIT_POINTNO)->text();
    // The fields are typed after the row is picked, because a left click copies the row into them
    // and would overwrite 5 and 6.
    form.type(form.view->m_editX, QStringLiteral("5"));
    form.type(form.field(IDC_EDIT_Y), QStringLiteral("6"));
    QTest::mouseClick(form.button(button), Qt::LeftButton);

    QCOMPARE(form.rows(), rows);
    QCOMPARE(form.list()->GetFirstSelectedItem(), selectedAfter);
    QCOMPARE(form.focusId(), int(IDC_EDIT_X));
    // Insert and Delete leave the number field as the click or the last Add had set it, unlike
    // Add, which shows the number of its new row.
    QCOMPARE(form.field(IDC_EDIT_POINTNO)->text(), pointNo);
    if (button == IDC_BUTTON_INSERT) {
        QCOMPARE(form.view->m_editX->text(), QStringLiteral("0"));
        QCOMPARE(form.field(IDC_EDIT_Y)->text(), QStringLiteral("0"));
    } else {
        // Delete does not touch the fields.
        QCOMPARE(form.view->m_editX->text(), QStringLiteral("5"));
    }
    QCOMPARE(answers.texts(), QStringList());
}

void tst_VornView::clearData_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<int>("rowsLeft");

    QTest::newRow("answered yes empties the list") << MsgAnswer::Yes << 0;
    QTest::newRow("answered no keeps the list") << MsgAnswer::No << 2;
}

void tst_VornView::clearData()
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

    // Exactly one question is asked. The check comes before first(), which needs an entry to
    // return.
    QCOMPARE(answers.requests().size(), 1);
    const MessageRequest &question = answers.requests().first();
    QCOMPARE(question.text, QStringLiteral("确实要删除表格中全部数据吗?"));
    QCOMPARE(question.caption, QStringLiteral("提示"));
    QCOMPARE(question.icon, MsgIcon::Question);
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(form.list()->GetItemCount(), rowsLeft);
    // The answer decides about the rows alone. The fields are refreshed after yes and after no, so
    // the same empty number and station and the X of 0 are expected for both.
    QCOMPARE(form.field(IDC_EDIT_POINTNO)->text(), QString());
    QCOMPARE(form.field(IDC_EDIT_STATION)->text(), QString());
    QCOMPARE(form.view->m_editX->text(), QStringLiteral("0"));
    QCOMPARE(form.doc.m_nPoints, 0);
}

void tst_VornView::pickRow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("pointNo");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");

    QTest::newRow("a left click copies the row") << "left" << 1 << "2" << "12.345" << "-1.5";
    // Three points have been added, so the number field still shows 3 from the last Add and the
    // coordinates are back at 0. These values prove that nothing was copied.
    QTest::newRow("a right click selects without copying") << "right" << 1 << "3" << "0" << "0";
    QTest::newRow("an arrow key selects without copying") << "down" << 1 << "3" << "0" << "0";
    QTest::newRow("a left click below the rows empties the fields") << "below" << -1 << "" << "0" << "0";
}

void tst_VornView::pickRow()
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
        // The start row is selected with the right button, which copies nothing. A left click
        // would fill the fields and hide whether the arrow key had copied.
        form.clickRow(0, Qt::RightButton);
        QTest::keyClick(form.list(), Qt::Key_Down);
    } else {
        // A left click on the last row fills the fields first, so the click below the rows has
        // something to empty.
        form.clickRow(2);
        // Twenty pixels under the last row lies empty space of the viewport, where no row can be
        // hit.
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

void tst_VornView::tabOrderGoesRound()
{
    Form form;
    // The walk starts at the station and takes twelve Tabs, one for each stop, so it must end
    // where it began. It passes neither to the field before the form nor to the one after it.
    form.field(IDC_EDIT_STATION)->setFocus();
    const QList<int> expected{IDC_EDIT_X,       IDC_EDIT_Y,       IDC_BUTTON_ADD,   IDC_BUTTON_DELETE,
                              IDC_BUTTON_INSERT, IDC_COMBO_SCALEX, IDC_COMBO_SCALEY, IDC_BUTTON_DRAW,
                              IDC_BUTTON_CLEAR, IDC_LIST_POINTS,  IDC_CHECK_CMGRID, IDC_EDIT_STATION};
    QList<int> walked;
    for (int i = 0; i < expected.size(); ++i) {
        form.pressOnFocus(Qt::Key_Tab);
        walked.append(form.focusId());
    }
    QCOMPARE(walked, expected);
    form.pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(form.focusId(), int(IDC_CHECK_CMGRID));

    // Enter walks like Tab wherever it does not press a button.
    QList<int> entered;
    // From each of these controls Enter must reach the stop that follows in the tab order above,
    // for example the vertical scale from the horizontal one and the station from the grid box.
    for (int from : {IDC_EDIT_STATION, IDC_COMBO_SCALEX, IDC_COMBO_SCALEY, IDC_LIST_POINTS, IDC_CHECK_CMGRID}) {
        form.view->GetDlgItem(from)->setFocus();
        form.pressOnFocus(Qt::Key_Return);
        entered.append(form.focusId());
    }
    QCOMPARE(entered, (QList<int>{IDC_EDIT_X, IDC_COMBO_SCALEY, IDC_BUTTON_DRAW, IDC_CHECK_CMGRID, IDC_EDIT_STATION}));
}

void tst_VornView::sectionTypedAndDrawnByKeyboardAlone()
{
    Form form;
    ScopedMessageAnswers answers;
    form.field(IDC_EDIT_STATION)->setFocus();
    // Sent as one event, as in Form::type, because the station contains Chinese characters.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("K2+340 路基"),
                        Qt::NoModifier);
    form.pressOnFocus(Qt::Key_Return);
    QCOMPARE(form.focusId(), int(IDC_EDIT_X));

    const QList<QPointF> points{{0, 0}, {10, 0}, {10, -10}, {0, -10}};
    // Nothing is cleared before typing. Each field has to arrive with its content selected, so
    // that -10 replaces the 0 shown; typed behind it, the text would read 0-10 and be no number.
    for (const QPointF &p : points) {
        QTest::keyClicks(QApplication::focusWidget(), QString::number(p.x()));
        form.pressOnFocus(Qt::Key_Return);
        QCOMPARE(form.focusId(), int(IDC_EDIT_Y));
        QTest::keyClicks(QApplication::focusWidget(), QString::number(p.y()));
        form.pressOnFocus(Qt::Key_Return);
        QCOMPARE(form.focusId(), int(IDC_BUTTON_ADD));
        // On a button Enter presses it instead of walking on. Add then returns the focus to X,
        // which closes the round for the next point.
        form.pressOnFocus(Qt::Key_Return);
        QCOMPARE(form.focusId(), int(IDC_EDIT_X));
    }
    QCOMPARE(form.rows(), (QStringList{"1| 0.000| 0.000", "2|10.000| 0.000", "3|10.000|-10.000", "4| 0.000|-10.000"}));

    for (int i = 0; i < 7; ++i)   // Y, Add, Delete, Insert, both scales, Draw
        form.pressOnFocus(Qt::Key_Tab);
    QCOMPARE(form.focusId(), int(IDC_BUTTON_DRAW));
    form.pressOnFocus(Qt::Key_Return);

    QCOMPARE(form.doc.m_nPoints, 4);
    QCOMPARE(form.doc.m_dArea, 100.0);
    QCOMPARE(form.doc.m_strStation, QStringLiteral("K2+340 路基"));
    QCOMPARE(answers.texts(), QStringList());
}

void tst_VornView::fieldSelectedWhereTheFormPutsTheFocus_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("field");
    // The selection must cover the whole text of the field, so this column serves as the expected
    // text as well.
    QTest::addColumn<QString>("selected");

    QTest::newRow("a new form") << "new" << int(IDC_EDIT_X) << "0";
    QTest::newRow("a form filled from its document") << "opened" << int(IDC_EDIT_X) << "0";
    QTest::newRow("after Add") << "add" << int(IDC_EDIT_X) << "0";
    QTest::newRow("after Insert") << "insert" << int(IDC_EDIT_X) << "0";
    // Delete leaves the fields alone, so X still shows the 5 typed before and not the value of the
    // picked row.
    QTest::newRow("after Delete, which keeps the fields") << "delete" << int(IDC_EDIT_X) << "5";
    // The picked row left X 1 and Y 1 in the members, which the closing refresh shows.
    QTest::newRow("a bad Y at Draw, shown again by its refresh") << "draw" << int(IDC_EDIT_Y) << "1";
    QTest::newRow("a bad X at a scale choice") << "scale" << int(IDC_EDIT_X) << "1";
    // Clear does not take what is typed. Its refresh shows the last value taken, the 1 of the
    // picked row, in place of the 5.
    QTest::newRow("Clear pressed by its letter from X") << "clear" << int(IDC_EDIT_X) << "1";
}

void tst_VornView::fieldSelectedWhereTheFormPutsTheFocus()
{
    QFETCH(QString, action);
    QFETCH(int, field);
    QFETCH(QString, selected);

    Form form([&](CVornDoc &doc) {
        if (action == QLatin1String("opened")) {
            doc.m_nPoints = 2;
            doc.m_dX[1] = 4.0;
        }
    });
    ScopedMessageAnswers answers;
    // Here the members hold 1 and 1 from the picked row, while the fields show 5 and 6 not yet
    // taken. The two pairs differ, so the expected text tells which of them the action shows.
    if (action != QLatin1String("new") && action != QLatin1String("opened")) {
        form.addPoints({{1, 1}, {2, 2}});
        form.clickRow(0);
        form.type(form.view->m_editX, QStringLiteral("5"));
        form.type(form.field(IDC_EDIT_Y), QStringLiteral("6"));
    }
    if (action == QLatin1String("add")) {
        QTest::mouseClick(form.button(IDC_BUTTON_ADD), Qt::LeftButton);
    } else if (action == QLatin1String("insert")) {
        QTest::mouseClick(form.button(IDC_BUTTON_INSERT), Qt::LeftButton);
    } else if (action == QLatin1String("delete")) {
        QTest::mouseClick(form.button(IDC_BUTTON_DELETE), Qt::LeftButton);
    } else if (action == QLatin1String("draw")) {
        form.type(form.field(IDC_EDIT_Y), QStringLiteral("abc"));
        QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);
    } else if (action == QLatin1String("scale")) {
        // A scale choice reads the fields too, so a bad X must bring the focus back from the combo
        // box to X.
        form.type(form.view->m_editX, QStringLiteral("x1"));
        form.view->m_comboScaleX->setFocus();
        form.view->m_comboScaleX->setCurrentIndex(7);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user.
        // The signal is emitted by hand to stand for one.
        emit form.view->m_comboScaleX->activated(7);
    } else if (action == QLatin1String("clear")) {
        form.view->m_editX->setFocus();
        // The letter presses Clear without a mouse click, while the focus is in X. The field must
        // end up with the focus and its text selected, as after the other actions.
        form.pressOnFocus(Qt::Key_C, Qt::AltModifier);
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("确实要删除表格中全部数据吗?")});
    }
    QCOMPARE(form.focusId(), field);
    auto *edit = form.field(field);
    QCOMPARE(edit->selectedText(), selected);
    QCOMPARE(edit->text(), selected);
    // What is typed next replaces the value.
    QTest::keyClicks(edit, QStringLiteral("-3.2"));
    QCOMPARE(edit->text(), QStringLiteral("-3.2"));
}

void tst_VornView::altLettersFollowTheFocus_data()
{
    QTest::addColumn<QList<int>>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("focusAfter");
    QTest::addColumn<int>("rowsAfter");

    // 删除(&D) and Tervan(&D) share their letter: it moves the focus and presses neither.
    QTest::newRow("D from X is Delete, every time") << QList<int>{IDC_EDIT_X, IDC_EDIT_X} << int(Qt::Key_D)
                                                   << int(IDC_BUTTON_DELETE) << 2;
    // The station is the last stop of the round, so the search goes on to X and meets Delete
    // before Draw.
    QTest::newRow("D from the station, before X, is Delete") << QList<int>{IDC_EDIT_STATION} << int(Qt::Key_D)
                                                            << int(IDC_BUTTON_DELETE) << 2;
    QTest::newRow("D from Delete goes on to Draw") << QList<int>{IDC_BUTTON_DELETE} << int(Qt::Key_D)
                                                  << int(IDC_BUTTON_DRAW) << 2;
    // The first press moves from X to Delete. The 0 sends the second from there, and it goes on to
    // Draw.
    QTest::newRow("D twice from X ends on Draw") << QList<int>{IDC_EDIT_X, 0} << int(Qt::Key_D)
                                                << int(IDC_BUTTON_DRAW) << 2;
    QTest::newRow("D from Draw comes round to Delete") << QList<int>{IDC_BUTTON_DRAW} << int(Qt::Key_D)
                                                      << int(IDC_BUTTON_DELETE) << 2;
    // A letter with a single owner does press its button: the third row appears and the focus
    // returns to X as after a click on Add.
    QTest::newRow("A, one button's letter, presses Add") << QList<int>{IDC_EDIT_Y} << int(Qt::Key_A)
                                                        << int(IDC_EDIT_X) << 3;
    QTest::newRow("a letter outside the form does nothing") << QList<int>{-1} << int(Qt::Key_A) << -1 << 2;
}

void tst_VornView::altLettersFollowTheFocus()
{
    QFETCH(QList<int>, from);
    QFETCH(int, key);
    QFETCH(int, focusAfter);
    QFETCH(int, rowsAfter);

    Form form;
    ScopedMessageAnswers answers;
    form.addPoints({{1, 1}, {2, 2}});
    // A row has to be selected, because a pressed Delete does nothing without one. With row 0
    // picked, an unwanted press would show in the row count.
    form.clickRow(0);
    // 0 presses the letter again where the last one left the focus; -1 is a field beside the form.
    for (int id : from) {
        if (id > 0)
            form.view->GetDlgItem(id)->setFocus();
        else if (id < 0)
            form.outside->setFocus();
        form.pressOnFocus(Qt::Key(key), Qt::AltModifier);
    }
    if (focusAfter < 0)
        QCOMPARE(QApplication::focusWidget(), form.outside);
    else
        QCOMPARE(form.focusId(), focusAfter);
    QCOMPARE(form.list()->GetItemCount(), rowsAfter);
    QCOMPARE(form.list()->GetFirstSelectedItem(), 0);
    // Draw would store at least the two rows, so a count of 0 proves that moving the focus to its
    // button did not press it.
    QCOMPARE(form.doc.m_nPoints, 0);
    // A button the stock letters pressed would still be down, waiting to be released.
    for (const QPushButton *button : form.view->findChildren<QPushButton *>())
        QVERIFY2(!button->isDown(), qPrintable(button->text()));
    QCOMPARE(answers.texts(), QStringList());
}

void tst_VornView::fillFromDocument_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("scaleX");
    QTest::addColumn<double>("scaleY");
    QTest::addColumn<QString>("comboX");
    QTest::addColumn<QString>("comboY");
    QTest::addColumn<QString>("pointNo");
    QTest::addColumn<QString>("station");

    QTest::newRow("three points at 1:200 and 1:50") << 3 << 2.0 << 0.5 << "1:200" << "1:50" << "3" << "K0+120 路基";
    // The double nearest to 0.3 is not exactly 0.3. The entry is still found, because the lookup
    // goes by the whole-number code.
    QTest::newRow("1:30 and 1:1300 are found although 0.3 is inexact")
        << 3 << 0.3 << 13.0 << "1:30" << "1:1300" << "3" << "K0+120 路基";
    // With no points the form takes neither the scales nor the station from the document, though
    // the set-up below stores values for all of them.
    QTest::newRow("no points leave both scales at 1:100") << 0 << 20.0 << 0.1 << "1:100" << "1:100" << "" << "";
    // The vertical value 0.5 is a listed scale, yet its chooser stays at 1:100: the horizontal
    // value comes first, and finding no entry for it ends the filling of both.
    QTest::newRow("an unlisted horizontal scale stops before both choosers")
        << 3 << 2.5 << 0.5 << "1:100" << "1:100" << "3" << "K0+120 路基";
    QTest::newRow("an unlisted vertical scale stops after the horizontal")
        << 3 << 2.0 << 0.25 << "1:200" << "1:100" << "3" << "K0+120 路基";
}

void tst_VornView::fillFromDocument()
{
    QFETCH(int, points);
    QFETCH(double, scaleX);
    QFETCH(double, scaleY);
    QFETCH(QString, comboX);
    QFETCH(QString, comboY);
    QFETCH(QString, pointNo);
    QFETCH(QString, station);

    Form form([&](CVornDoc &doc) {
        doc.m_nPoints = points;
        // The fourth value lies beyond the number of points in use. A 99 in the list would show
        // that the form reads past m_nPoints.
        const double x[] = {0, 12.5, -3.25, 99};
        const double y[] = {-1, 0.125, 2, 99};
        for (int i = 0; i < 4; ++i) {
            doc.m_dX[i] = x[i];
            doc.m_dY[i] = y[i];
        }
        doc.m_dScaleX = scaleX;
        doc.m_dScaleY = scaleY;
        // This text names no scale. The choosers must follow the stored number, and the text must
        // still be there afterwards.
        doc.m_strScaleX = QStringLiteral("as stored");
        doc.m_strStation = QStringLiteral("K0+120 路基");
    });

    const QStringList rows{"1| 0.000|-1.000", "2|12.500| 0.125", "3|-3.250| 2.000"};
    // mid(0, points) takes the expected rows that the document really has, and none for 0 points.
    QCOMPARE(form.rows(), rows.mid(0, points));
    QCOMPARE(form.view->m_comboScaleX->currentText(), comboX);
    QCOMPARE(form.view->m_comboScaleY->currentText(), comboY);
    QCOMPARE(form.field(IDC_EDIT_POINTNO)->text(), pointNo);
    QCOMPARE(form.field(IDC_EDIT_STATION)->text(), station);
    QCOMPARE(form.view->m_editX->text(), QStringLiteral("0"));
    QCOMPARE(form.field(IDC_EDIT_Y)->text(), QStringLiteral("0"));
    // Filling writes nothing back.
    QCOMPARE(form.doc.m_dScaleX, scaleX);
    QCOMPARE(form.doc.m_strScaleX, QStringLiteral("as stored"));
    QVERIFY(!form.doc.IsModified());
}

void tst_VornView::scaleChoice_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("modified");

    QTest::newRow("1:500 picked from the horizontal list") << false << "pick" << "1:500" << 5.0 << true;
    QTest::newRow("1:2000 picked from the vertical list") << true << "pick" << "1:2000" << 20.0 << true;
    QTest::newRow("1:10 picked from the vertical list") << true << "pick" << "1:10" << 0.1 << true;
    // A new document already stands at 1:100. Choosing the same entry again must not mark it as
    // modified.
    QTest::newRow("1:100 picked again changes nothing") << false << "pick" << "1:100" << 1.0 << false;
    QTest::newRow("an entry's text typed and left is not read") << false << "type" << "1:500" << 1.0 << false;
    QTest::newRow("text of no entry typed and left is not read") << true << "type" << "1:250" << 1.0 << false;
    QTest::newRow("the wheel over a box without the focus is not a choice") << false << "wheel" << "1:200" << 1.0 << false;
}

void tst_VornView::scaleChoice()
{
    QFETCH(bool, vertical);
    QFETCH(QString, how);
    QFETCH(QString, entry);
    QFETCH(double, value);
    QFETCH(bool, modified);

    Form form;
    ScopedMessageAnswers answers;
    QSignalSpy updates(&form.doc, &CDocument::viewsUpdateRequested);
    QComboBox *combo = vertical ? form.view->m_comboScaleY : form.view->m_comboScaleX;
    if (how == QLatin1String("wheel")) {
        // The focus is put elsewhere first, because the row is about a wheel turned over a box
        // that does not have it.
        form.view->m_editX->setFocus();
        // A delta of -120 is one notch towards the user. A stock combo box would answer it by
        // stepping from 1:100 to the next entry, 1:200.
        QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    } else {
        combo->setFocus();
    }
    if (how == QLatin1String("pick")) {
        combo->showPopup();
        QAbstractItemView *popup = combo->view();
        // The key needs a popup that is really on screen, so the test waits for its window to be
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
        // This only marks the entry in the popup; the Return after it makes the choice and sends
        // the signals of a real one.
        popup->setCurrentIndex(popup->model()->index(combo->findText(entry), 0));
        QTest::keyClick(popup, Qt::Key_Return);
    } else if (how == QLatin1String("type")) {
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), entry);
        form.pressOnFocus(Qt::Key_Return);   // walks on to the next control
        form.pressOnFocus(Qt::Key_Tab);
    }

    QCOMPARE(vertical ? form.doc.m_dScaleY : form.doc.m_dScaleX, value);
    QCOMPARE(vertical ? form.doc.m_strScaleY : form.doc.m_strScaleX, modified ? entry : QStringLiteral("1:100"));
    // The scale of the other direction must stay at its starting value, so a mix-up of the two
    // boxes would be seen.
    QCOMPARE(vertical ? form.doc.m_dScaleX : form.doc.m_dScaleY, 1.0);
    QCOMPARE(form.doc.IsModified(), modified);
    // A choice is stored at once but requests no update of the views.
    QCOMPARE(updates.count(), 0);
    // By default an editable QComboBox adds a typed text as a new entry when Enter is pressed. The
    // count shows that the list of scales has not grown.
    QCOMPARE(combo->count(), ScaleTable::Count);
    QCOMPARE(combo->currentText(), modified ? entry : QStringLiteral("1:100"));
    QCOMPARE(answers.texts(), QStringList());
}

void tst_VornView::gridSwitch()
{
    Form form;
    QSignalSpy updates(&form.doc, &CDocument::viewsUpdateRequested);
    // The box starts checked, so this click clears it and the space bar below sets it again. Both
    // ways of switching must reach the document.
    QTest::mouseClick(form.gridBox(), Qt::LeftButton);
    QCOMPARE(form.doc.m_bCmGrid, false);
    form.gridBox()->setFocus();
    QTest::keyClick(form.gridBox(), Qt::Key_Space);
    QCOMPARE(form.doc.m_bCmGrid, true);
    QVERIFY(!form.doc.IsModified());   // the flag is not kept in the file
    QCOMPARE(updates.count(), 0);
}


void tst_VornView::drawWarnsOfACrossing_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("warned");

    QTest::newRow("bow-tie") << QList<QPointF>{{0, 0}, {10, 0}, {0, -5}, {10, -5}} << true;
    // A road on a fill with side ditches: concave twice over, yet a simple outline.
    QTest::newRow("concave road section")
        << QList<QPointF>{{-12, 0}, {-9, -1.5}, {-8, -0.5}, {8, -0.5}, {9, -1.5}, {12, 0}, {6, 2}, {-6, 2}} << false;
}

void tst_VornView::drawWarnsOfACrossing()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, warned);

    Form form;
    ScopedMessageAnswers answers;
    form.addPoints(points);
    // Created after the points are typed, so it counts the updates of Draw alone.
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
    // The warning does not stop the drawing: the views are asked to update once with or without
    // it.
    QCOMPARE(updates.count(), 1);
}

void tst_VornView::pasteKeyInTheList_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<QString>("clipboard");
    // Just the end of the list is compared, as many rows as stand here. For a refused paste that
    // is the last row present before it.
    QTest::addColumn<QStringList>("lastRows");
    QTest::addColumn<QString>("message");

    QTest::newRow("tabs from a spreadsheet, after two rows")
        << 2 << "1.5\t-2\n3.25\t4\n" << QStringList{"3| 1.500|-2.000", "4| 3.250| 4.000"} << "";
    // -0.0004 rounds to zero but keeps its sign, so the row shows -0.000. The quoted header adds
    // no row.
    QTest::newRow("header, commas and CRLF") << 0 << "\"X\",\"Y\"\r\n-0.0004,12.3456\r\n"
                                             << QStringList{"1|-0.000|12.346"} << "";
    QTest::newRow("semicolons and blanks") << 1 << "7;8\n 9   10 " << QStringList{"2| 7.000| 8.000", "3| 9.000|10.000"}
                                           << "";
    QTest::newRow("a bad line refuses the whole paste") << 2 << "1 2\n3 x\n" << QStringList{"2| 1.000| 0.000"}
                                                        << "第 2 行不是两个数。";
    QTest::newRow("the 51st point") << 48 << "1 1\n2 2\n3 3\n" << QStringList{"48|47.000| 0.000"}
                                    << "第 3 行是第 51 个点，坐标点数量最多50个点!";
}

void tst_VornView::pasteKeyInTheList()
{
    QFETCH(int, existing);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, lastRows);
    QFETCH(QString, message);

    Form form;
    for (int i = 0; i < existing; ++i)
        form.addPoint(QString::number(i), "0");
    // A number is left half entered in X, to show that a paste does not disturb the point the user
    // is typing.
    form.type(form.view->m_editX, "5");
    QApplication::clipboard()->setText(clipboard);
    form.list()->setFocus();
    // The key is handled by the list while it has the focus, so the test waits until the focus has
    // arrived.
    QTRY_VERIFY(form.list()->hasFocus());
    ScopedMessageAnswers answers;
    QTest::keyClick(form.list(), Qt::Key_V, Qt::ControlModifier);

    // The messages are compared before Draw is pressed further down, since Draw can add a crossing
    // warning to the same record.
    QCOMPARE(answers.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(answers.requests().first().caption, QStringLiteral("提示"));
        QCOMPARE(answers.requests().first().icon, MsgIcon::Information);
    }
    const QStringList rows = form.rows();
    QCOMPARE(rows.mid(rows.size() - lastRows.size()), lastRows);
    // The number field shows the last row's number as after Add; the point being typed stays.
    QCOMPARE(form.field(IDC_EDIT_POINTNO)->text(), message.isEmpty() ? QString::number(rows.size())
                                                                     : (existing ? QString::number(existing) : QString()));
    QCOMPARE(form.view->m_editX->text(), QStringLiteral("5"));
    // Rows pasted are drawn as typed rows are.
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);
    // The count covers typed and pasted rows together, and after a refused paste just the typed
    // ones.
    QCOMPARE(form.doc.m_nPoints, int(rows.size()));
}

void tst_VornView::copyPastesBackToTheSameList_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("copied");

    QTest::newRow("no row selected: every row") << -1 << QStringList{"1| 1.235|-2.000", "2|-0.500|100.000", "3| 0.000| 0.000"};
    // The copied row is the second of its list but becomes number 1 in the empty one: the numbers
    // are not copied, they are given anew by the paste.
    QTest::newRow("the selected row") << 1 << QStringList{"1|-0.500|100.000"};
}

void tst_VornView::copyPastesBackToTheSameList()
{
    QFETCH(int, selected);
    QFETCH(QStringList, copied);

    Form form;
    form.addPoints({{1.23456, -2}, {-0.5, 100}, {0, 0}});
    if (selected >= 0)
        form.clickRow(selected);
    form.list()->setFocus();
    QTest::keyClick(form.list(), Qt::Key_C, Qt::ControlModifier);

    // A second form with its own document. The clipboard is the one link between the two, so equal
    // rows prove that the copied text carries everything a row shows.
    Form other;
    ScopedMessageAnswers answers;
    other.list()->setFocus();
    QTest::keyClick(other.list(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(other.rows(), copied);
}

void tst_VornView::importPointsFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");

    const QStringList two{"1| 1.000| 2.000", "2| 3.000|-4.000"};
    // The same names and numbers come in three encodings. The header has to be passed over in each
    // of them, leaving the two points as rows 1 and 2.
    QTest::newRow("GBK header of an instrument") << gbk::fromUnicode("横距,高程\r\n1,2\r\n3,-4\r\n") << two << "";
    QTest::newRow("UTF-8 with a byte order mark") << QByteArray("\xEF\xBB\xBF" "横距\t高程\n1\t2\n3\t-4\n") << two << "";
    QTest::newRow("UTF-8 without one") << QByteArray("横距 高程\n1 2\n3 -4") << two << "";
    QTest::newRow("a bad line names the file and the line") << QByteArray("1,2\n3;4;5\n") << QStringList()
                                                            << "%1: 第 2 行不是两个数。";
}

void tst_VornView::importPointsFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);

    QTemporaryDir dir;
    // The Chinese file name also checks that the path survives on its way to the file system and
    // into the message.
    const QString path = dir.filePath(QStringLiteral("断面.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes the buffered bytes to the disk, so the import that opens the file by its path
    // finds them complete.
    file.close();

    Form form;
    const Result imported = form.view->importPointsFile(FileName(path));
    QCOMPARE(imported.message, message.isEmpty() ? QString() : message.arg(path));
    QCOMPARE(form.rows(), rows);

    // A file that cannot be opened must be reported with its path, and the rows of the import
    // before it must stay as they are.
    const Result missing = form.view->importPointsFile(FileName(dir.filePath("none.csv")));
    QVERIFY(!missing.ok);
    QVERIFY(missing.message.contains(dir.filePath("none.csv")));
    QCOMPARE(form.rows(), rows);
}

void tst_VornView::pointsCommandWritesWhatTheFormSaves_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("station");
    // Scales are given as indexes into the chooser, matching the option texts: 4 is 1:200, 2 is
    // 1:50 and 3 is 1:100. With -1 the box is not touched.
    QTest::addColumn<int>("scaleX");
    QTest::addColumn<int>("scaleY");

    QTest::newRow("no station, scales untouched") << QStringList() << QString() << -1 << -1;
    QTest::newRow("station and both scales")
        << QStringList{"--station", "右幅K1+200", "--scale-x", "1:200", "--scale-y", "1:50"} << "右幅K1+200" << 4 << 2;
    QTest::newRow("1:100 chosen is the new section's 1:100") << QStringList{"--scale-x", "1:100"} << QString() << 3 << -1;
}

void tst_VornView::pointsCommandWritesWhatTheFormSaves()
{
    QFETCH(QStringList, options);
    QFETCH(QString, station);
    QFETCH(int, scaleX);
    QFETCH(int, scaleY);

    // Two values have more than three decimals: -12.3456 must be stored as -12.346 and 0.0004 as
    // 0. The command has to round like the list, or the files would differ.
    const QByteArray csv = "X,Y\n-12.3456,0\n-9,-1.5\n0,-0.5\n9,-1.5\n12.5,0.0004\n0,2\n";
    QTemporaryDir dir;
    QFile in(dir.filePath("in.csv"));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(csv);
    in.close();

    // The same points typed one by one, the station and scales set, Draw, then Save.
    Form form;
    ScopedMessageAnswers answers;
    form.addPoints({{-12.3456, 0}, {-9, -1.5}, {0, -0.5}, {9, -1.5}, {12.5, 0.0004}, {0, 2}});
    form.type(form.field(IDC_EDIT_STATION), station);
    // Stands for a choice by the user: it sets the entry and then emits activated, which
    // setCurrentIndex does not do. A negative index leaves the scale as the new document has it.
    const auto choose = [](QComboBox *combo, int index) {
        if (index < 0)
            return;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    };
    choose(form.view->m_comboScaleX, scaleX);
    choose(form.view->m_comboScaleY, scaleY);
    // Draw has to come before the save, because it is Draw that moves the typed rows and the
    // station from the form into the document.
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);
    QCOMPARE(answers.texts(), QStringList());
    const QString typed = dir.filePath("typed.vrn");
    QVERIFY(form.doc.OnSaveDocument(FileName(typed)).ok);

    const QString written = dir.filePath("written.vrn");
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int code = runPointsCommand(nativeArgs(QStringList{"--points", in.fileName(), written} + options), out, err);
    // The error output is compared before the exit code, so a failing command shows its message
    // and not merely a number.
    QCOMPARE(err.data(), QByteArray());
    QCOMPARE(code, 0);

    QFile a(typed), b(written);
    QVERIFY(a.open(QIODevice::ReadOnly));
    QVERIFY(b.open(QIODevice::ReadOnly));
    const QByteArray bytes = b.readAll();
    // Unequal lengths are reported first, as a plain difference of two numbers; the contents are
    // compared after that and must agree byte for byte.
    QCOMPARE(bytes.size(), a.size());
    QCOMPARE(bytes, a.readAll());
}

// Widgets, focus and clipboard need a running QApplication, which this macro creates before the
// tests start.
QTEST_MAIN(tst_VornView)
#include "tst_vornview.moc"
