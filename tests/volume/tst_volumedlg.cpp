/*
 * Drives the volume dialog as a user would, by key presses and mouse clicks, and checks what its
 * list, boxes, focus and message boxes show afterwards. Each test builds its own dialog, wraps it
 * in Controls to reach the child widgets by object name, and activates the window before sending
 * keys, since focus has no meaning until then. Where the dialog would stop for a person, a
 * subclass answers its print or file prompt, and ScopedMessageAnswers stands in for the message
 * boxes and records them. Most expected figures come from one three-section example, whose volumes
 * are the mean of two neighbouring areas times the distance between them.
 */
#include "platform/listctrl.h"
#include "platform/messagebox.h"
#include "volume/volumedlg.h"
#include "common/sectionfile.h"
#include "common/sectionfolder.h"

#include "common/pdfpages.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The dialog with the print dialog answered by the test: printing goes to a PDF file.
class PrintingVolumeDlg : public CVolumeDlg
{
public:
    QString pdfPath;
    // Returned as the answer to the print dialog, so false plays a user who cancels.
    bool confirm = true;
    QString docNameOffered;
    // Starts at -1 because an empty table is asked with 0 rows: a run that never reached the print
    // prompt can't pass for one that did.
    int listRowsWhenAsked = -1;
    QString totalWhenAsked;

protected:
    // Runs in place of the print dialog, at the moment the user would see it. What it records
    // therefore shows the state before printing, which is how a test can tell that the volumes
    // were computed first. The PDF path is set even when the answer is no, so a job started in
    // spite of a cancel would leave a file behind to be noticed.
    bool runPrintDialog(QPrinter &printer) override
    {
        docNameOffered = printer.docName();
        listRowsWhenAsked = findChild<CListCtrl *>()->GetItemCount();
        totalWhenAsked = findChild<QLineEdit *>(QStringLiteral("IDC_VOL_TOTAL"))->text();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return confirm;
    }
};

// Answers the file dialog with the files given.
class FilesVolumeDlg : public CVolumeDlg
{
public:
    QStringList files;

protected:
    QStringList chooseSectionFiles() override { return files; }
};

// Looks up the widgets once, by object name, and holds bare pointers and a reference to the
// dialog, so the dialog must be declared first and outlive it.
struct Controls
{
    explicit Controls(CVolumeDlg &dialog)
        : dlg(dialog),
          list(dialog.findChild<CListCtrl *>(QStringLiteral("IDC_VOL_LIST"))),
          station(dialog.findChild<QLineEdit *>(QStringLiteral("IDC_VOL_STATION"))),
          area(dialog.findChild<QLineEdit *>(QStringLiteral("IDC_VOL_AREA"))),
          total(dialog.findChild<QLineEdit *>(QStringLiteral("IDC_VOL_TOTAL")))
    {
    }

    // Gives null when no button has that name. The opening test relies on this to show that there
    // is no IDOK button.
    QPushButton *button(const char *name) const { return dlg.findChild<QPushButton *>(QLatin1String(name)); }
    void click(const char *name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Sends Return to whatever has the focus, not to a named box, so it needs an active window and
    // tests the dialog's own focus moves.
    void enter() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    // Types a section the way a surveyor does: station, Enter, area, then a click on Add.
    void addSection(const QString &stationText, const QString &areaText) const
    {
        // The old text is selected first so that the typing replaces it; otherwise "20" would be
        // added to the "0" that the box shows after an Add.
        station->setFocus();
        station->selectAll();
        QTest::keyClicks(station, stationText);
        enter();
        // No setFocus here: the Enter above is expected to have moved the focus to the area box.
        area->selectAll();
        QTest::keyClicks(area, areaText);
        click("IDC_VOL_ADD");
    }

    // Renders each row as its cells joined by bars, blank ones included. A row with no computed
    // figures thus ends in three bars, as in "0K+20|12.300|||", and a figure left over from an
    // earlier computation shows up in a comparison.
    QStringList rows() const
    {
        QStringList out;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->columnCount(); ++column)
                cells.append(list->GetItemText(row, column));
            out.append(cells.join(QLatin1Char('|')));
        }
        return out;
    }

    // Clicks the middle of the row's second cell. visualRect gives viewport coordinates, so the
    // click has to go to the viewport and not to the list itself.
    void clickRow(int row) const
    {
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    CVolumeDlg &dlg;
    CListCtrl *list;
    QLineEdit *station;
    QLineEdit *area;
    QLineEdit *total;
};

// Uses open() because exec() would block until the dialog closed. Call it before any typing:
// focusWidget() is only useful in an active window. A failure ends the whole run with qFatal, as a
// QVERIFY in a helper would merely return to the test, which would then carry on without focus.
void showAndActivate(QDialog &dlg)
{
    dlg.open();
    dlg.activateWindow();
    if (!QTest::qWaitForWindowActive(&dlg))
        qFatal("the dialog did not become active");
}

// The example after computing. The first row has no section before it, so its last three cells
// stay blank. Second row: (10.5 + 12.3) / 2 = 11.40, times 20 is 228.000. Third row: (12.3 + 8) /
// 2 = 10.15, times 45.5 - 20 = 25.5 is 258.825. The two volumes make the total of 486.825 that
// several tests expect.
const QStringList kExampleRows{"0K+0|10.500|||", "0K+20|12.300|11.40|20.000|228.000",
                               "0K+45.50|8.000|10.15|25.500|258.825"};

// Only adds the three sections; the computed columns stay blank and the total stays 0 until
// something computes.
void typeExample(const Controls &c)
{
    c.addSection("0", "10.5");
    c.addSection("20", "12.3");
    c.addSection("45.5", "8");
}

} // namespace

// QtTest pairs a slot with the one of the same name ending in _data and runs it once for each row
// made there, so the two names must change together.
class tst_VolumeDlg : public QObject
{
    Q_OBJECT
private slots:
    void opensEmpty();
    void closes_data();
    void closes();
    void enterWalksTheTabOrderAndPressesNothing();
    void exampleTypedAndComputed();
    void rowClickFillsTheBoxes();
    void refusalsShowAndChangeNothing_data();
    void refusalsShowAndChangeNothing();
    void badNumberStopsTheOperation();
    void stationSelectedAfterEachEdit_data();
    void stationSelectedAfterEachEdit();
    void altLettersFollowTheFocus_data();
    void altLettersFollowTheFocus();
    void insertKeepsTheSelectionAndShowsTheTotal();
    void deleteThenAddBetween();
    void clearAsksFirst_data();
    void clearAsksFirst();
    void printComputesThenPrintsOnePage_data();
    void printComputesThenPrintsOnePage();
    void cancelledPrintDialogPrintsNothing();
    void failedPrintIsReported();
    void sectionFilesAddedInOrderOfStation_data();
    void sectionFilesAddedInOrderOfStation();
    void folderOfSectionsTellsItsHiddenFiles();
};

void tst_VolumeDlg::opensEmpty()
{
    CVolumeDlg dlg;
    Controls c(dlg);
    showAndActivate(dlg);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("计算体积"));
    QCOMPARE(c.list->GetItemCount(), 0);
    QCOMPARE(c.list->columnCount(), 5);
    for (int column = 0; column < 5; ++column)
        QCOMPARE(c.list->columnWidth(column), 90);
    QCOMPARE(c.list->horizontalHeaderItem(1)->text(), QStringLiteral("断面面积"));
    QCOMPARE(c.station->text(), QStringLiteral("0"));
    QCOMPARE(c.area->text(), QStringLiteral("0"));
    QCOMPARE(c.total->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), c.station);
    QCOMPARE(c.station->selectedText(), QStringLiteral("0"));
    QVERIFY(c.total->isReadOnly());
    // Greyed as a box that cannot be typed into, unlike the station and area boxes.
    QCOMPARE(c.total->palette().color(QPalette::Base), c.total->palette().color(QPalette::Window));
    QVERIFY(c.station->palette().color(QPalette::Base) != c.station->palette().color(QPalette::Window));
    // With no OK button and no default or auto-default button, Return has nothing to press and is
    // free to move the focus.
    QVERIFY(!c.button("IDOK"));
    for (QPushButton *button : dlg.findChildren<QPushButton *>())
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
}

void tst_VolumeDlg::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("return button") << "button";
    QTest::newRow("escape key") << "escape";
    QTest::newRow("close box") << "close";
}

void tst_VolumeDlg::closes()
{
    QFETCH(QString, how);
    CVolumeDlg dlg;
    Controls c(dlg);
    showAndActivate(dlg);
    c.addSection("5", "1");
    if (how == "button")
        c.click("IDCANCEL");
    else if (how == "escape")
        QTest::keyClick(c.station, Qt::Key_Escape);
    else
        dlg.close();
    QVERIFY(!dlg.isVisible());
    // All three ways out must give Rejected, even with a section already in the table.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

void tst_VolumeDlg::enterWalksTheTabOrderAndPressesNothing()
{
    ScopedMessageAnswers answers;
    CVolumeDlg dlg;
    Controls c(dlg);
    showAndActivate(dlg);
    // With a station in the box, a button pressed by mistake during the walk would have something
    // to work on. The row count and the message list checked at the end would then give it away.
    c.station->setText("5");
    QStringList walked;
    // Twelve presses visit twelve stops: the name is noted before each Enter, so the list is the
    // last one recorded and where the final Enter leads isn't checked.
    for (int i = 0; i < 12; ++i) {
        walked.append(QApplication::focusWidget()->objectName());
        c.enter();
    }
    QCOMPARE(walked, QStringList({"IDC_VOL_STATION", "IDC_VOL_AREA", "IDC_VOL_ADD", "IDC_VOL_INSERT",
                                  "IDC_VOL_MODIFY", "IDC_VOL_DELETE", "IDC_VOL_CLEAR", "IDC_VOL_COMPUTE",
                                  "IDC_VOL_PRINT", "IDCANCEL", "IDC_VOL_FROM_FILES", "IDC_VOL_LIST"}));
    QVERIFY(dlg.isVisible());
    QCOMPARE(c.list->GetItemCount(), 0);
    QVERIFY(answers.requests().isEmpty());
}

void tst_VolumeDlg::exampleTypedAndComputed()
{
    ScopedMessageAnswers answers;
    CVolumeDlg dlg;
    Controls c(dlg);
    showAndActivate(dlg);
    typeExample(c);
    QCOMPARE(c.rows(), QStringList({"0K+0|10.500|||", "0K+20|12.300|||", "0K+45.50|8.000|||"}));
    QCOMPARE(c.station->text(), QStringLiteral("0"));
    QCOMPARE(c.area->text(), QStringLiteral("0"));
    QCOMPARE(c.total->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), c.station);

    // A row is selected beforehand so that the -1 below proves that computing clears the
    // selection.
    c.list->SelectItem(1);
    c.click("IDC_VOL_COMPUTE");
    QCOMPARE(c.rows(), kExampleRows);
    QCOMPARE(c.total->text(), QStringLiteral("486.825"));
    QCOMPARE(c.list->GetFirstSelectedItem(), -1);
    QVERIFY(answers.requests().isEmpty());
}

void tst_VolumeDlg::rowClickFillsTheBoxes()
{
    ScopedMessageAnswers answers;
    CVolumeDlg dlg;
    Controls c(dlg);
    showAndActivate(dlg);
    c.addSection("0", "1");
    c.addSection("1234.5", "7.25");
    c.clickRow(1);
    // The boxes get the plain number back, not the text of the list: the row reads 1K+234.50,
    // which is 1 x 1000 + 234.5, and the box reads 1234.5.
    QCOMPARE(c.station->text(), QStringLiteral("1234.5"));
    QCOMPARE(c.area->text(), QStringLiteral("7.25"));

    // Modifying with the values just filled in must leave the rows as they were, so filling the
    // boxes and storing them again loses nothing.
    c.click("IDC_VOL_MODIFY");
    QCOMPARE(c.rows(), QStringList({"0K+0|1.000|||", "1K+234.50|7.250|||"}));
    QVERIFY(answers.requests().isEmpty());

    // Five pixels above the bottom of the viewport lies below the two rows. A click on that empty
    // space drops the selection and puts both boxes back to 0.
    QTest::mouseClick(c.list->viewport(), Qt::LeftButton, {}, QPoint(10, c.list->viewport()->height() - 5));
    QCOMPARE(c.list->GetFirstSelectedItem(), -1);
    QCOMPARE(c.station->text(), QStringLiteral("0"));
    QCOMPARE(c.area->text(), QStringLiteral("0"));
}

void tst_VolumeDlg::refusalsShowAndChangeNothing_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("message");

    // The example ends at 45.5, so this pins the comparison as strict: a station equal to the last
    // one is refused, not only a smaller one.
    QTest::newRow("add equal to the last") << -1 << "IDC_VOL_ADD" << "45.5" << "1" << "当前桩号应大于前一桩号!";
    QTest::newRow("add negative area") << -1 << "IDC_VOL_ADD" << "50" << "-0.01" << "面积应大于零!";
    QTest::newRow("insert with no row selected") << -1 << "IDC_VOL_INSERT" << "10" << "1" << "请先选择插入位置!";
    // With the second row selected, a new station must lie between the first row's 0 and the
    // second row's 20, so 30 is refused although it would fit further down.
    QTest::newRow("insert not between") << 1 << "IDC_VOL_INSERT" << "30" << "1"
                                        << "输入的桩号应大于插入处前桩号，并小于插入处后桩号!";
    QTest::newRow("modify below zero") << 1 << "IDC_VOL_MODIFY" << "-1" << "1" << "当前桩号应大于零!";
    // Again the limit itself is tried: the next row stands at 20, and moving the first row to
    // exactly 20 is refused.
    QTest::newRow("modify first not below next") << 0 << "IDC_VOL_MODIFY" << "20" << "1" << "当前桩号应小于后一桩号!";
}

void tst_VolumeDlg::refusalsShowAndChangeNothing()
{
    QFETCH(int, selected);
    QFETCH(QString, button);
    QFETCH(QString, station);
    QFETCH(QString, area);
    QFETCH(QString, message);

    ScopedMessageAnswers answers;
    CVolumeDlg dlg;
    Controls c(dlg);
    showAndActivate(dlg);
    typeExample(c);
    // Computing first gives the refusal something to spoil: the figures and the total must still
    // be there afterwards.
    c.click("IDC_VOL_COMPUTE");
    c.list->SelectItem(selected);
    // The boxes are filled after the row is selected, because picking a row can overwrite them.
    c.station->setText(station);
    c.area->setText(area);

    c.click(button.toLatin1().constData());
    QCOMPARE(answers.texts(), QStringList{message});
    const MessageRequest &request = answers.requests().first();
    QCOMPARE(request.caption, QStringLiteral("提示"));
    QCOMPARE(request.icon, MsgIcon::Information);
    QCOMPARE(request.buttons, MsgButtons::Ok);
    QCOMPARE(c.rows(), kExampleRows);
    QCOMPARE(c.station->text(), station);
    QCOMPARE(c.area->text(), area);
    QCOMPARE(c.total->text(), QStringLiteral("486.825"));
    QCOMPARE(c.list->GetFirstSelectedItem(), selected);
}

void tst_VolumeDlg::badNumberStopsTheOperation()
{
    ScopedMessageAnswers answers;
    CVolumeDlg dlg;
    Controls c(dlg);
    showAndActivate(dlg);
    c.addSection("10", "1");
    c.station->setText("20");
    // A comma is no decimal point here, so the text isn't taken as a number. The operation stops
    // before a row is added, and the focus goes to the offending box with its text selected, ready
    // to be retyped.
    c.area->setText("1,5");
    c.click("IDC_VOL_ADD");
    QCOMPARE(answers.texts(), QStringList{"请键入一个数。"});
    QCOMPARE(answers.requests().first().icon, MsgIcon::Exclamation);
    QCOMPARE(c.rows(), QStringList({"0K+10|1.000|||"}));
    QCOMPARE(QApplication::focusWidget(), c.area);
    QCOMPARE(c.area->selectedText(), QStringLiteral("1,5"));
    QCOMPARE(c.station->text(), QStringLiteral("20"));
}

void tst_VolumeDlg::stationSelectedAfterEachEdit_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("rowsAfter");

    // A key of 0 means the button is clicked. Add resets the station box to 0, while the other
    // three leave the typed station in it. The row counts start from the example's 3.
    QTest::newRow("Add") << "IDC_VOL_ADD" << 0 << "50" << "0" << 4;
    QTest::newRow("Delete") << "IDC_VOL_DELETE" << 0 << "10" << "10" << 2;
    // Insert and Modify leave the focus where it was: pressed by their letters, in the station box.
    QTest::newRow("Insert by its letter") << "IDC_VOL_INSERT" << int(Qt::Key_I) << "10" << "10" << 4;
    QTest::newRow("Modify by its letter") << "IDC_VOL_MODIFY" << int(Qt::Key_M) << "10" << "10" << 3;
}

void tst_VolumeDlg::stationSelectedAfterEachEdit()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, rowsAfter);

    ScopedMessageAnswers answers;
    CVolumeDlg dlg;
    Controls c(dlg);
    showAndActivate(dlg);
    typeExample(c);
    c.clickRow(1);
    c.station->setFocus();
    c.station->setText(typed);
    c.area->setText("11");
    if (key)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
    else
        c.click(button.toLatin1().constData());
    QCOMPARE(c.rows().size(), rowsAfter);
    QCOMPARE(QApplication::focusWidget(), c.station);
    QCOMPARE(c.station->text(), shown);
    QCOMPARE(c.station->selectedText(), shown);
    // Typing one digit shows that the selection really is live: the 7 replaces the old station
    // instead of being added to it.
    QTest::keyClicks(c.station, "7");
    QCOMPARE(c.station->text(), QStringLiteral("7"));
    QVERIFY(answers.requests().isEmpty());
}

void tst_VolumeDlg::altLettersFollowTheFocus_data()
{
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("rowsAfter");

    // 添加(&A) and 清空(&A) share their letter: it moves the focus and presses neither.
    QTest::newRow("A from the station box is Add, every time")
        << QStringList{"IDC_VOL_STATION", "IDC_VOL_STATION"} << int(Qt::Key_A) << "IDC_VOL_ADD" << 3;
    QTest::newRow("A from Add goes on to Clear") << QStringList{"IDC_VOL_ADD"} << int(Qt::Key_A) << "IDC_VOL_CLEAR" << 3;
    QTest::newRow("A from Clear comes round to Add")
        << QStringList{"IDC_VOL_CLEAR"} << int(Qt::Key_A) << "IDC_VOL_ADD" << 3;
    QTest::newRow("D, one button's letter, presses Delete")
        << QStringList{"IDC_VOL_AREA"} << int(Qt::Key_D) << "IDC_VOL_STATION" << 2;
}

void tst_VolumeDlg::altLettersFollowTheFocus()
{
    QFETCH(QStringList, from);
    QFETCH(int, key);
    QFETCH(QString, focusAfter);
    QFETCH(int, rowsAfter);

    ScopedMessageAnswers answers;
    CVolumeDlg dlg;
    Controls c(dlg);
    showAndActivate(dlg);
    typeExample(c);
    c.clickRow(1);
    // The focus is set anew before each key press, so naming the station box twice checks that a
    // second Alt+A from there also lands on Add and doesn't move on to Clear.
    for (const QString &name : from) {
        dlg.findChild<QWidget *>(name)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    QCOMPARE(c.rows().size(), rowsAfter);
    // A letter that only moves the focus must not leave a button held down.
    for (const QPushButton *button : dlg.findChildren<QPushButton *>())
        QVERIFY2(!button->isDown(), qPrintable(button->objectName()));
    QVERIFY(answers.requests().isEmpty());
}

void tst_VolumeDlg::insertKeepsTheSelectionAndShowsTheTotal()
{
    ScopedMessageAnswers answers;
    CVolumeDlg dlg;
    Controls c(dlg);
    showAndActivate(dlg);
    typeExample(c);
    c.clickRow(1);
    c.station->setText("10");
    c.area->setText("11");
    c.button("IDC_VOL_INSERT")->setFocus();
    c.click("IDC_VOL_INSERT");
    // The new row goes in before the selected one. The selection stays at index 1, which is now
    // the inserted row, and the computed cells are blank.
    QCOMPARE(c.rows(), QStringList({"0K+0|10.500|||", "0K+10|11.000|||", "0K+20|12.300|||",
                                    "0K+45.50|8.000|||"}));
    QCOMPARE(c.list->GetFirstSelectedItem(), 1);
    // The total is already up to date although the rows show no volumes: (10.5 + 11) / 2 x 10 =
    // 107.5, (11 + 12.3) / 2 x 10 = 116.5 and the unchanged 258.825 add up to 482.825.
    QCOMPARE(c.total->text(), QStringLiteral("482.825"));
    QCOMPARE(c.station->text(), QStringLiteral("10"));
    QCOMPARE(c.area->text(), QStringLiteral("11"));
    QCOMPARE(QApplication::focusWidget(), c.button("IDC_VOL_INSERT"));
    QVERIFY(answers.requests().isEmpty());
}

void tst_VolumeDlg::deleteThenAddBetween()
{
    ScopedMessageAnswers answers;
    CVolumeDlg dlg;
    Controls c(dlg);
    showAndActivate(dlg);
    typeExample(c);
    c.clickRow(2);
    c.click("IDC_VOL_DELETE");
    QCOMPARE(c.rows(), QStringList({"0K+0|10.500|||", "0K+20|12.300|||"}));
    QCOMPARE(QApplication::focusWidget(), c.station);
    QCOMPARE(c.station->text(), QStringLiteral("45.5"));

    // Station 30 would have been refused while 45.5 was the last row. It's accepted now because
    // the comparison is with the row that is last after the deletion.
    c.addSection("30", "9");
    QCOMPARE(c.rows().last(), QStringLiteral("0K+30|9.000|||"));
    QVERIFY(answers.requests().isEmpty());

    // Adding has left no row selected for Delete to work on, so the count must stay at 3.
    c.click("IDC_VOL_DELETE");
    QCOMPARE(c.list->GetItemCount(), 3);
}

void tst_VolumeDlg::clearAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("answered yes") << true;
    QTest::newRow("answered no") << false;
}

void tst_VolumeDlg::clearAsksFirst()
{
    QFETCH(bool, yes);
    ScopedMessageAnswers answers({yes ? MsgAnswer::Yes : MsgAnswer::No});
    CVolumeDlg dlg;
    Controls c(dlg);
    showAndActivate(dlg);
    typeExample(c);
    c.click("IDC_VOL_COMPUTE");
    c.click("IDC_VOL_CLEAR");
    QCOMPARE(answers.texts(), QStringList{"确实要删除表格中全部数据吗?"});
    QCOMPARE(answers.requests().first().caption, QStringLiteral("提示"));
    QCOMPARE(answers.requests().first().icon, MsgIcon::Question);
    QCOMPARE(answers.requests().first().buttons, MsgButtons::YesNo);
    QCOMPARE(c.rows(), yes ? QStringList() : kExampleRows);
    QCOMPARE(c.total->text(), yes ? QStringLiteral("0") : QStringLiteral("486.825"));

    c.click("IDC_VOL_COMPUTE");
    c.click("IDC_VOL_CLEAR");
    // After yes the table is empty, and neither computing nor clearing it brings up a message, so
    // the count stays at 1. After no the rows are still there and Clear asks a second time.
    QCOMPARE(answers.requests().size(), yes ? 1 : 2);
}

void tst_VolumeDlg::printComputesThenPrintsOnePage_data()
{
    QTest::addColumn<int>("sections");
    QTest::addColumn<QString>("docName");
    QTest::newRow("example table") << 3 << "体积计算 - 3 个断面";
    // An empty table still prints: one page, with a count of 0 in its title.
    QTest::newRow("empty table") << 0 << "体积计算 - 0 个断面";
}

void tst_VolumeDlg::printComputesThenPrintsOnePage()
{
    QFETCH(int, sections);
    QFETCH(QString, docName);
    QTemporaryDir dir;
    PrintingVolumeDlg dlg;
    dlg.pdfPath = dir.filePath("table.pdf");
    Controls c(dlg);
    showAndActivate(dlg);
    if (sections)
        typeExample(c);
    c.click("IDC_VOL_PRINT");
    QCOMPARE(dlg.docNameOffered, docName);
    QCOMPARE(dlg.listRowsWhenAsked, sections);
    // The Compute button is never clicked here, so a total of 486.825 at the time of the prompt
    // shows that Print computes by itself, before asking.
    QCOMPARE(dlg.totalWhenAsked, sections ? QStringLiteral("486.825") : QStringLiteral("0"));
    if (sections)
        QCOMPARE(c.rows(), kExampleRows);
    QCOMPARE(pdfFilePages(dlg.pdfPath), 1);
    QCOMPARE(pdfFileTitle(dlg.pdfPath), docName);
}

// A printer that will not start the job is told to the user, as the drawing pane does.
void tst_VolumeDlg::failedPrintIsReported()
{
    QTemporaryDir dir;
    PrintingVolumeDlg dlg;
    // The folder doesn't exist, so the output file can't be created and the job fails to start.
    dlg.pdfPath = dir.filePath("no such folder/table.pdf");
    Controls c(dlg);
    showAndActivate(dlg);
    typeExample(c);
    // Set up after the rows are typed, so that the only message expected is the one from printing.
    ScopedMessageAnswers answers;
    c.click("IDC_VOL_PRINT");
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("无法启动打印作业。")});
    QVERIFY(!QFile::exists(dlg.pdfPath));
    QCOMPARE(c.rows(), kExampleRows);
    QVERIFY(dlg.isVisible());
}

void tst_VolumeDlg::cancelledPrintDialogPrintsNothing()
{
    QTemporaryDir dir;
    PrintingVolumeDlg dlg;
    dlg.pdfPath = dir.filePath("table.pdf");
    dlg.confirm = false;
    Controls c(dlg);
    showAndActivate(dlg);
    typeExample(c);
    c.click("IDC_VOL_PRINT");
    QVERIFY(!QFile::exists(dlg.pdfPath));
    // Cancelling stops the printing but not the computing that came before it: the volumes and the
    // total stay on show.
    QCOMPARE(c.rows(), kExampleRows);
    QCOMPARE(c.total->text(), QStringLiteral("486.825"));

    // The real print dialog, dismissed by the user.
    CVolumeDlg plain;
    Controls p(plain);
    showAndActivate(plain);
    p.addSection("0", "1");
    bool sawPrintDialog = false;
    // Has to be queued before the click, because the click doesn't return while the modal print
    // dialog is open. The timer fires in that dialog's own event loop and dismisses it. The cast
    // makes sure that nothing but a print dialog is rejected, and the flag proves that one
    // appeared.
    QTimer::singleShot(0, &plain, [&] {
        if (auto *printDialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            sawPrintDialog = true;
            printDialog->reject();
        }
    });
    p.click("IDC_VOL_PRINT");
    QVERIFY(sawPrintDialog);
    QVERIFY(plain.isVisible());
}

void tst_VolumeDlg::sectionFilesAddedInOrderOfStation_data()
{
    QTest::addColumn<QStringList>("stations");
    QTest::addColumn<int>("typedFirst");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");

    // The stations read 1200, 1234.5, 1020 and 1234.5, and are added in ascending order. The last
    // two are equal, so the second of them in the order given, file 3, is refused after three have
    // gone in. In the message, "%3:" stands for the path of file 3.
    QTest::newRow("the station forms, given out of order")
        << QStringList{"右幅K1+200", "K1+234.50", "1+020", "1234.5"} << 0
        << QStringList{"1K+20|2.000", "1K+200|0.000", "1K+234.50|1.000"}
        << "%3: 当前桩号应大于前一桩号!\n在此之前已添加 3 个断面文件。";
    QTest::newRow("an unreadable station refuses them all before any is added")
        << QStringList{"K0+040", "路基", "K0+020"} << 1 << QStringList{"0K+100|5.000"}
        << "%1: 桩号“路基”无法识别。\n未添加任何断面文件。";
    // Station 10 comes before the typed 100 and is refused. That ends the whole run: 500 would
    // have fitted after 100 but isn't added either.
    QTest::newRow("a station before the typed rows") << QStringList{"K0+010", "K0+500"} << 1 << QStringList{"0K+100|5.000"}
                                                     << "%0: 当前桩号应大于前一桩号!\n未添加任何断面文件。";
    // Stations run from 0 to 420 in steps of 20. The table takes 21 rows, so the file with index
    // 21, at 420, is the one refused. The empty row list tells the test to check only the count.
    QTest::newRow("the 22nd row") << [] {
        QStringList s;
        for (int i = 0; i < 22; ++i)
            s.append(QStringLiteral("K0+%1").arg(i * 20));
        return s;
    }() << 0 << QStringList() << "%21: 超过21个断面，请分段后再分别计算。\n在此之前已添加 21 个断面文件。";
}

// A refusal names the file and how many were added before it, and leaves the boxes showing
// what the user typed there, not the refused file's station and stored area.
void tst_VolumeDlg::sectionFilesAddedInOrderOfStation()
{
    QFETCH(QStringList, stations);
    QFETCH(int, typedFirst);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);

    QTemporaryDir dir;
    FilesVolumeDlg dlg;
    for (int i = 0; i < stations.size(); ++i) {
        dlg.files.append(dir.filePath(QStringLiteral("s%1.vrn").arg(i)));
        // The index is stored as the file's area, so the area column shows which file a row came
        // from: "1K+20|2.000" is file 2.
        writeSectionFile(dlg.files.last(), stations[i], i);
    }
    Controls c(dlg);
    showAndActivate(dlg);
    if (typedFirst)
        c.addSection("100", "5");
    // Values that belong to none of the files, so any trace of a file's station or area in the
    // boxes would show.
    c.station->setText(QStringLiteral("7"));
    c.area->setText(QStringLiteral("3"));
    QCOMPARE(c.button("IDC_VOL_FROM_FILES")->text(), QStringLiteral("断面文件(&F)..."));
    ScopedMessageAnswers answers;
    c.click("IDC_VOL_FROM_FILES");

    QString expected = message;
    for (int i = 0; i < stations.size(); ++i)
        expected.replace(QStringLiteral("%%1:").arg(i), dlg.files[i] + ':');
    QCOMPARE(answers.texts(), QStringList{expected});
    QCOMPARE(answers.requests().first().caption, QStringLiteral("提示"));
    QCOMPARE(answers.requests().first().icon, MsgIcon::Information);
    if (rows.isEmpty())
        QCOMPARE(c.list->GetItemCount(), 21);
    else
        QCOMPARE(c.rows().replaceInStrings(QRegularExpression("\\|+$"), QString()), rows);
    QCOMPARE(c.station->text(), QStringLiteral("7"));
    QCOMPARE(c.area->text(), QStringLiteral("3"));
}

// A folder handed to the button is listed as --volume lists it: its file whose name is not
// UTF-8 is added, its hidden file is told.
void tst_VolumeDlg::folderOfSectionsTellsItsHiddenFiles()
{
    QTemporaryDir dir;
    const SectionFolder folder(QFile::encodeName(dir.filePath(QStringLiteral("road"))));
    FilesVolumeDlg dlg;
    // The dialog is handed the folder's path alone, so it has to find the files in it by itself.
    dlg.files = {dir.filePath(QStringLiteral("road"))};
    Controls c(dlg);
    showAndActivate(dlg);
    ScopedMessageAnswers answers;
    c.click("IDC_VOL_FROM_FILES");

    // One message in all: the skipped file is counted, and the three that were added bring up
    // nothing.
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("已跳过 1 个隐藏文件。")});
    QCOMPARE(answers.requests().first().icon, MsgIcon::Information);
    QCOMPARE(c.rows().replaceInStrings(QRegularExpression("\\|+$"), QString()),
             (QStringList{"0K+20|1.000", "0K+40|1.000", "0K+60|1.000"}));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because a Q_OBJECT class defined in a .cpp file has its generated code compiled along with it.
QTEST_MAIN(tst_VolumeDlg)
#include "tst_volumedlg.moc"
