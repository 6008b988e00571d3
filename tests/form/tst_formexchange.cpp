/*
 * Drives the form through its widgets and compares the document, the fields and the list rows with
 * what each gesture has to leave behind. Each test builds a Form of its own, so nothing carries
 * over from one to the next. Rows are compared as text in the shape "number|X|Y", which makes
 * rounding and padding part of the check. Tests that may raise a message create a
 * ScopedMessageAnswers before the gesture and read the collected texts afterwards. Several tests
 * also assert what must not happen, such as a modified document or a request to update the views.
 */
#include "common/formfixture.h"

#include "form/scaletable.h"
#include "platform/messagebox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

// Qt Test calls the slot with the _data suffix first and then runs the plain slot once for each
// row, so a pair has to keep matching names.
class tst_FormExchange : public QObject
{
    Q_OBJECT
private slots:
    void newDocumentForm();

    void fieldExchange_data();
    void fieldExchange();

    void fillFromDocument_data();
    void fillFromDocument();
    void scaleChoice_data();
    void scaleChoice();
    void gridSwitch();
};

void tst_FormExchange::newDocumentForm()
{
    // The flag is cleared here because a true one would agree with the checked box and hide a
    // write from the box to the document.
    Form form([](CVornDoc &doc) { doc.m_bCmGrid = false; });

    QCOMPARE(form.list()->columnCount(), 3);
    // The two leading blanks belong to the X and Y headings; the comparison is exact, so trimming
    // them in the form fails here.
    const QStringList headings{QStringLiteral("点号"), QStringLiteral("  X坐标(m)"), QStringLiteral("  Y坐标(m)")};
    const QList<int> widths{40, 100, 100};
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(form.list()->horizontalHeaderItem(c)->text(), headings[c]);
        QCOMPARE(form.list()->columnWidth(c), widths[c]);
    }
    QCOMPARE(form.list()->GetItemCount(), 0);
    for (QComboBox *combo : {form.view->m_comboScaleX, form.view->m_comboScaleY}) {
        // The count follows ScaleTable, but entries 1 and 13 are fixed texts: an entry inserted
        // ahead of them shifts the indexes and fails the next lines.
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
    QVERIFY(!form.doc.IsModified());
}

// A row's numbers have three decimals and are padded with blanks to six characters: 1.23456 is
// expected as " 1.235", while 1000.000 is longer and stands unpadded.
void tst_FormExchange::fieldExchange_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("messages");

    // Before each Add the members hold X 1.5 and Y -2.25, from a picked row.
    QTest::newRow("blanks and tabs around numbers") << " 1.23456\t" << " -2\t " << "2| 1.235|-2.000" << 0;
    QTest::newRow("exponent and sign") << "1e3" << "+0.5" << "2|1000.000| 0.500" << 0;
    // These rows pin the order of the exchange: Y is read first and a failure ends it. With 7 and
    // abc neither field is taken, so the new row repeats 1.500 and -2.250; with x1 and 4 the Y is
    // already taken when X fails, which gives 1.500 and 4.000. Add appends a row in both cases.
    QTest::newRow("a bad Y leaves X untaken as well") << "7" << "abc" << "2| 1.500|-2.250" << 1;
    QTest::newRow("an empty Y is not a number") << "7" << "" << "2| 1.500|-2.250" << 1;
    QTest::newRow("a bad X keeps only X") << "x1" << "4" << "2| 1.500| 4.000" << 1;
    QTest::newRow("a decimal comma is not a number") << "3,5" << "4" << "2| 1.500| 4.000" << 1;
    QTest::newRow("trailing text is not a number") << "3m" << "4" << "2| 1.500| 4.000" << 1;
}

void tst_FormExchange::fieldExchange()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, row);
    QFETCH(int, messages);

    Form form;
    ScopedMessageAnswers answers;
    form.addPoint(QStringLiteral("1.5"), QStringLiteral("-2.25"));
    // Add leaves both fields at 0, so the click is what brings 1.5 and -2.25 back. A refused entry
    // then falls back on values that cannot be mistaken for the cleared ones.
    form.clickRow(0);
    QCOMPARE(form.view->m_editX->text(), QStringLiteral("1.5"));
    QCOMPARE(form.field(IDC_EDIT_Y)->text(), QStringLiteral("-2.25"));

    form.addPoint(x, y);

    // value(1) gives an empty string when there is no second row, so a missing row fails the
    // comparison instead of reading past the list.
    QCOMPARE(form.rows().value(1), row);
    // The list holds as many copies of the text as messages says: 0 expects silence, 1 a single
    // message even when a later field was left unread.
    QCOMPARE(answers.texts(), QStringList(messages, QStringLiteral("请键入一个数。")));
    // A refused entry ends like an accepted one: the number moves on to 2, the fields return to 0
    // and the focus goes back to X.
    QCOMPARE(form.field(IDC_EDIT_POINTNO)->text(), QStringLiteral("2"));
    QCOMPARE(form.view->m_editX->text(), QStringLiteral("0"));
    QCOMPARE(form.field(IDC_EDIT_Y)->text(), QStringLiteral("0"));
    QCOMPARE(form.focusId(), int(IDC_EDIT_X));
}

// A scale of 1.0 stands for 1:100, so 2.0 is 1:200 and 0.5 is 1:50. The combo columns hold what
// the choosers must show after the fill, not what the document stores.
void tst_FormExchange::fillFromDocument_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("scaleX");
    QTest::addColumn<double>("scaleY");
    QTest::addColumn<QString>("comboX");
    QTest::addColumn<QString>("comboY");
    QTest::addColumn<QString>("pointNo");
    QTest::addColumn<QString>("station");

    QTest::newRow("three points at 1:200 and 1:50") << 3 << 2.0 << 0.5 << "1:200" << "1:50" << "3" << "K0+120 路基";
    QTest::newRow("1:30 and 1:1300 are found although 0.3 is inexact")
        << 3 << 0.3 << 13.0 << "1:30" << "1:1300" << "3" << "K0+120 路基";
    // Both 20.0 and 0.1 are listed scales, 1:2000 and 1:10, so 1:100 comes from the lack of points
    // and not from a failed lookup. The station stays blank too, although the document has one.
    QTest::newRow("no points leave both scales at 1:100") << 0 << 20.0 << 0.1 << "1:100" << "1:100" << "" << "";
    // 2.5 would be 1:250, which has no entry. The horizontal scale is looked up first and a miss
    // ends the step, so the vertical chooser stays at 1:100 although 0.5 is listed; the number and
    // station are filled all the same.
    QTest::newRow("an unlisted horizontal scale stops before both choosers")
        << 3 << 2.5 << 0.5 << "1:100" << "1:100" << "3" << "K0+120 路基";
    QTest::newRow("an unlisted vertical scale stops after the horizontal")
        << 3 << 2.0 << 0.25 << "1:200" << "1:100" << "3" << "K0+120 路基";
}

void tst_FormExchange::fillFromDocument()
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
        // The last pair lies beyond m_nPoints in every data row, so a fill that ran past the count
        // would show a row of 99.
        const double x[] = {0, 12.5, -3.25, 99};
        const double y[] = {-1, 0.125, 2, 99};
        for (int i = 0; i < 4; ++i) {
            doc.m_dX[i] = x[i];
            doc.m_dY[i] = y[i];
        }
        doc.m_dScaleX = scaleX;
        doc.m_dScaleY = scaleY;
        // No chooser has such an entry. The horizontal chooser must therefore follow m_dScaleX,
        // and the text surviving to the end shows that the fill did not overwrite it.
        doc.m_strScaleX = QStringLiteral("as stored");
        doc.m_strStation = QStringLiteral("K0+120 路基");
    });

    const QStringList rows{"1| 0.000|-1.000", "2|12.500| 0.125", "3|-3.250| 2.000"};
    // With 0 points mid() gives an empty list, so the same line checks that no row is shown.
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

// The value column is the scale expected on the chosen axis afterwards. The modified column also
// tells whether the entry was taken, and the test picks the expected texts by it.
void tst_FormExchange::scaleChoice_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("modified");

    QTest::newRow("1:500 picked from the horizontal list") << false << "pick" << "1:500" << 5.0 << true;
    QTest::newRow("1:2000 picked from the vertical list") << true << "pick" << "1:2000" << 20.0 << true;
    QTest::newRow("1:10 picked from the vertical list") << true << "pick" << "1:10" << 0.1 << true;
    QTest::newRow("1:100 picked again changes nothing") << false << "pick" << "1:100" << 1.0 << false;
    QTest::newRow("an entry's text typed and left is not read") << false << "type" << "1:500" << 1.0 << false;
    QTest::newRow("text of no entry typed and left is not read") << true << "type" << "1:250" << 1.0 << false;
    QTest::newRow("the wheel over a box without the focus is not a choice") << false << "wheel" << "1:200" << 1.0 << false;
}

void tst_FormExchange::scaleChoice()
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
        // The focus is put on the X field so that the chooser lacks it when the wheel event is
        // sent. A turn of -120 is one notch down, which would step from 1:100 to 1:200 if the
        // chooser accepted it.
        form.view->m_editX->setFocus();
        QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    } else {
        combo->setFocus();
    }
    if (how == QLatin1String("pick")) {
        combo->showPopup();
        QAbstractItemView *popup = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
        // This only highlights the entry in the popup; Return then commits it as a user's choice.
        // Setting the index on the combo itself would not emit activated.
        popup->setCurrentIndex(popup->model()->index(combo->findText(entry), 0));
        QTest::keyClick(popup, Qt::Key_Return);
    } else if (how == QLatin1String("type")) {
        // Without the selection the typed text would be added to the 1:100 already there instead
        // of replacing it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), entry);
        form.pressOnFocus(Qt::Key_Return);   // walks on to the next control
        form.pressOnFocus(Qt::Key_Tab);
    }

    QCOMPARE(vertical ? form.doc.m_dScaleY : form.doc.m_dScaleX, value);
    QCOMPARE(vertical ? form.doc.m_strScaleY : form.doc.m_strScaleX, modified ? entry : QStringLiteral("1:100"));
    // The other axis must keep its 1.0, which catches a handler wired to the wrong chooser.
    QCOMPARE(vertical ? form.doc.m_dScaleX : form.doc.m_dScaleY, 1.0);
    QCOMPARE(form.doc.IsModified(), modified);
    QCOMPARE(updates.count(), 0);
    // An editable QComboBox by default inserts typed text as a new entry on Return, so the count
    // has to be checked as well as the text.
    QCOMPARE(combo->count(), ScaleTable::Count);
    QCOMPARE(combo->currentText(), modified ? entry : QStringLiteral("1:100"));
    QCOMPARE(answers.texts(), QStringList());
}

// The box starts checked, so the click has to write false and the space bar true. Both ways of
// switching must reach the document without asking the views to update.
void tst_FormExchange::gridSwitch()
{
    Form form;
    QSignalSpy updates(&form.doc, &CDocument::viewsUpdateRequested);
    QTest::mouseClick(form.gridBox(), Qt::LeftButton);
    QCOMPARE(form.doc.m_bCmGrid, false);
    form.gridBox()->setFocus();
    QTest::keyClick(form.gridBox(), Qt::Key_Space);
    QCOMPARE(form.doc.m_bCmGrid, true);
    QVERIFY(!form.doc.IsModified());   // the flag is not kept in the file
    QCOMPARE(updates.count(), 0);
}

QTEST_MAIN(tst_FormExchange)
#include "tst_formexchange.moc"
