/*
 * Sends key events and clicks to a live form, then reads back which control has the focus, what
 * the fields show and what reached the document. Each test builds its own Form, so rows, focus and
 * typed text do not pass from one case to the next. A slot ending in _data fills a table, and Qt
 * Test runs the slot of the same name without that ending once per row. Where a
 * ScopedMessageAnswers stands in a test, its recorded texts show which messages came up.
 */
#include "common/formfixture.h"

#include "platform/messagebox.h"

#include <QComboBox>
#include <QTest>

class tst_FormKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void tabOrderGoesRound();
    void sectionTypedAndDrawnByKeyboardAlone();
    void fieldSelectedWhereTheFormPutsTheFocus_data();
    void fieldSelectedWhereTheFormPutsTheFocus();
    void altLettersFollowTheFocus_data();
    void altLettersFollowTheFocus();
};

// Tab is pressed as often as the expected list is long, twelve times, and the focus is noted after
// each press. The list ends with the station field the walk began on, so a match also proves the
// ring closes. A control added to the form needs its place in this list.
void tst_FormKeyboard::tabOrderGoesRound()
{
    Form form;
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
    // Shift+Tab arrives in Qt as Key_Backtab with Shift. From the station it must step back over
    // the seam of the ring to the grid check box.
    form.pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(form.focusId(), int(IDC_CHECK_CMGRID));

    // Enter walks like Tab wherever it does not press a button.
    QList<int> entered;
    // Each start is focused afresh, so one wrong step does not shift the results after it. X, Y
    // and the buttons are left to the next test, where Enter moves on from the fields and presses
    // Add and Draw.
    for (int from : {IDC_EDIT_STATION, IDC_COMBO_SCALEX, IDC_COMBO_SCALEY, IDC_LIST_POINTS, IDC_CHECK_CMGRID}) {
        form.view->GetDlgItem(from)->setFocus();
        form.pressOnFocus(Qt::Key_Return);
        entered.append(form.focusId());
    }
    QCOMPARE(entered, (QList<int>{IDC_EDIT_X, IDC_COMBO_SCALEY, IDC_BUTTON_DRAW, IDC_CHECK_CMGRID, IDC_EDIT_STATION}));
}

// Goes through a whole section without the mouse. In each round Enter leads from X to Y, from Y to
// Add, and on Add presses it, which brings the focus back to X for the next point.
void tst_FormKeyboard::sectionTypedAndDrawnByKeyboardAlone()
{
    Form form;
    ScopedMessageAnswers answers;
    form.field(IDC_EDIT_STATION)->setFocus();
    // The text goes in as one event with no real key, because QTest::keyClicks passes each
    // character through Latin-1 and would lose the Chinese ones.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("K2+340 路基"),
                        Qt::NoModifier);
    form.pressOnFocus(Qt::Key_Return);
    QCOMPARE(form.focusId(), int(IDC_EDIT_X));

    // A square of side 10, hence the area of 100 expected below.
    const QList<QPointF> points{{0, 0}, {10, 0}, {10, -10}, {0, -10}};
    for (const QPointF &p : points) {
        QTest::keyClicks(QApplication::focusWidget(), QString::number(p.x()));
        form.pressOnFocus(Qt::Key_Return);
        QCOMPARE(form.focusId(), int(IDC_EDIT_Y));
        // Nothing clears the field before typing. The row ends up as -10.000 only if the typed
        // text replaces the 0 that was showing, so this also depends on the field being selected
        // on arrival.
        QTest::keyClicks(QApplication::focusWidget(), QString::number(p.y()));
        form.pressOnFocus(Qt::Key_Return);
        QCOMPARE(form.focusId(), int(IDC_BUTTON_ADD));
        form.pressOnFocus(Qt::Key_Return);
        QCOMPARE(form.focusId(), int(IDC_EDIT_X));
    }
    QCOMPARE(form.rows(), (QStringList{"1| 0.000| 0.000", "2|10.000| 0.000", "3|10.000|-10.000", "4| 0.000|-10.000"}));

    // The last Add left the focus on X, which is why seven steps are enough to reach Draw.
    for (int i = 0; i < 7; ++i)   // Y, Add, Delete, Insert, both scales, Draw
        form.pressOnFocus(Qt::Key_Tab);
    QCOMPARE(form.focusId(), int(IDC_BUTTON_DRAW));
    form.pressOnFocus(Qt::Key_Return);

    QCOMPARE(form.doc.m_nPoints, 4);
    QCOMPARE(form.doc.m_dArea, 100.0);
    QCOMPARE(form.doc.m_strStation, QStringLiteral("K2+340 路基"));
    // An empty list means that no message box came up on the way, neither a refusal nor a warning.
    QCOMPARE(answers.texts(), QStringList());
}

// The action is a word that the test body turns into clicks and keys. The last column serves
// twice: it is the text the field must show and also the part of it that must be selected, so the
// whole value has to be selected.
void tst_FormKeyboard::fieldSelectedWhereTheFormPutsTheFocus_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("selected");

    QTest::newRow("a new form") << "new" << int(IDC_EDIT_X) << "0";
    QTest::newRow("a form filled from its document") << "opened" << int(IDC_EDIT_X) << "0";
    QTest::newRow("after Add") << "add" << int(IDC_EDIT_X) << "0";
    QTest::newRow("after Insert") << "insert" << int(IDC_EDIT_X) << "0";
    // Add and Insert put the field back to 0, while Delete leaves the typed 5 standing.
    QTest::newRow("after Delete, which keeps the fields") << "delete" << int(IDC_EDIT_X) << "5";
    // The picked row left X 1 and Y 1 in the members, which the closing refresh shows.
    QTest::newRow("a bad Y at Draw, shown again by its refresh") << "draw" << int(IDC_EDIT_Y) << "1";
    // The typed x1 is no number, so the field falls back to the 1 taken from the picked row.
    QTest::newRow("a bad X at a scale choice") << "scale" << int(IDC_EDIT_X) << "1";
    QTest::newRow("Clear pressed by its letter from X") << "clear" << int(IDC_EDIT_X) << "1";
}

void tst_FormKeyboard::fieldSelectedWhereTheFormPutsTheFocus()
{
    QFETCH(QString, action);
    QFETCH(int, field);
    QFETCH(QString, selected);

    // The callback fills the document before the form is used. For actions other than "opened" it
    // leaves the document as it was.
    Form form([&](CVornDoc &doc) {
        if (action == QLatin1String("opened")) {
            doc.m_nPoints = 2;
            doc.m_dX[1] = 4.0;
        }
    });
    ScopedMessageAnswers answers;
    // Picking row 0 copies 1 and 1 into the fields, then 5 and 6 are typed over them. A later 1 in
    // a field therefore means the earlier value was shown again, and a 5 means the typing was
    // kept.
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
        form.type(form.view->m_editX, QStringLiteral("x1"));
        form.view->m_comboScaleX->setFocus();
        form.view->m_comboScaleX->setCurrentIndex(7);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit form.view->m_comboScaleX->activated(7);
    } else if (action == QLatin1String("clear")) {
        form.view->m_editX->setFocus();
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

// Each entry of the first column sets a focus and is followed by one press of the letter. The test
// starts with two rows, so a count of 2 afterwards means nothing was added or deleted.
void tst_FormKeyboard::altLettersFollowTheFocus_data()
{
    QTest::addColumn<QList<int>>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("focusAfter");
    QTest::addColumn<int>("rowsAfter");

    // 删除(&D) and Tervan(&D) share their letter: it moves the focus and presses neither.
    QTest::newRow("D from X is Delete, every time") << QList<int>{IDC_EDIT_X, IDC_EDIT_X} << int(Qt::Key_D)
                                                   << int(IDC_BUTTON_DELETE) << 2;
    QTest::newRow("D from the station, before X, is Delete") << QList<int>{IDC_EDIT_STATION} << int(Qt::Key_D)
                                                            << int(IDC_BUTTON_DELETE) << 2;
    QTest::newRow("D from Delete goes on to Draw") << QList<int>{IDC_BUTTON_DELETE} << int(Qt::Key_D)
                                                  << int(IDC_BUTTON_DRAW) << 2;
    // The 0 keeps the focus where the first D put it, on Delete, so the second D goes on to Draw.
    // With X given twice, as in the first case, each press starts over and ends on Delete.
    QTest::newRow("D twice from X ends on Draw") << QList<int>{IDC_EDIT_X, 0} << int(Qt::Key_D)
                                                << int(IDC_BUTTON_DRAW) << 2;
    QTest::newRow("D from Draw comes round to Delete") << QList<int>{IDC_BUTTON_DRAW} << int(Qt::Key_D)
                                                      << int(IDC_BUTTON_DELETE) << 2;
    QTest::newRow("A, one button's letter, presses Add") << QList<int>{IDC_EDIT_Y} << int(Qt::Key_A)
                                                        << int(IDC_EDIT_X) << 3;
    QTest::newRow("a letter outside the form does nothing") << QList<int>{-1} << int(Qt::Key_A) << -1 << 2;
}

void tst_FormKeyboard::altLettersFollowTheFocus()
{
    QFETCH(QList<int>, from);
    QFETCH(int, key);
    QFETCH(int, focusAfter);
    QFETCH(int, rowsAfter);

    Form form;
    ScopedMessageAnswers answers;
    form.addPoints({{1, 1}, {2, 2}});
    // With a row selected, a letter that wrongly pressed Delete would have something to remove and
    // would show in the row count. A wrongly pressed Draw would show as two points in the
    // document.
    form.clickRow(0);
    // 0 presses the letter again where the last one left the focus; -1 is a field beside the form.
    for (int id : from) {
        if (id > 0)
            form.view->GetDlgItem(id)->setFocus();
        else if (id < 0)
            form.outside->setFocus();
        form.pressOnFocus(Qt::Key(key), Qt::AltModifier);
    }
    // A negative value means the focus must still be on the field beside the form, which is
    // compared as a widget because it is not one of the form's controls.
    if (focusAfter < 0)
        QCOMPARE(QApplication::focusWidget(), form.outside);
    else
        QCOMPARE(form.focusId(), focusAfter);
    QCOMPARE(form.list()->GetItemCount(), rowsAfter);
    QCOMPARE(form.list()->GetFirstSelectedItem(), 0);
    QCOMPARE(form.doc.m_nPoints, 0);
    // A button the stock letters pressed would still be down, waiting to be released.
    for (const QPushButton *button : form.view->findChildren<QPushButton *>())
        QVERIFY2(!button->isDown(), qPrintable(button->text()));
    QCOMPARE(answers.texts(), QStringList());
}

QTEST_MAIN(tst_FormKeyboard)
#include "tst_formkeyboard.moc"
