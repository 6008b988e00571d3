/*
 * Checks form helpers by their visible effect: fonts are painted and their pixels counted, keys,
 * clicks and wheel turns are sent to shown widgets, and message boxes are read and answered. Tests
 * that depend on focus or geometry show their window and wait for it to be exposed first, because
 * neither is settled before that. Where only the message texts matter, ScopedMessageAnswers
 * collects them; the three-way question opens a real modal box and is answered from a timer.
 */
#include "platform/dataexchange.h"
#include "platform/enterastab.h"
#include "platform/fonts.h"
#include "platform/listctrl.h"
#include "platform/messagebox.h"

#include <QImage>
#include <QMessageBox>
#include <QLineEdit>
#include <QPainter>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

class tst_FormHelpers : public QObject
{
    Q_OBJECT

private slots:
    void songDialogFontsDrawFromTheFaceBitmaps_data()
    {
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bitmap");
        // 96 dpi: 9, 10 and 12 pt are 12, 13 and 16 px, sizes the face has bitmaps for;
        // 20 pt is 27 px, drawn from outlines.
        QTest::newRow("9 pt") << 9.0 << true;
        QTest::newRow("10 pt, the form") << 10.0 << true;
        QTest::newRow("12 pt, the volume dialog") << 12.0 << true;
        QTest::newRow("20 pt") << 20.0 << false;
    }

    void songDialogFontsDrawFromTheFaceBitmaps()
    {
        QFETCH(qreal, points);
        QFETCH(bool, bitmap);
        // The pixel sizes behind the rows are points * 96 / 72, so 10 pt gives 13.33 and 20 pt
        // gives 26.67 before rounding. On a screen with another resolution the bitmap column would
        // not fit.
        QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
        const QFont font = songFont(points);
        // The font itself has to ask for no antialiasing at the bitmap sizes; the pixel count
        // below checks that the drawing follows.
        QCOMPARE(font.styleStrategy() == QFont::NoAntialias, bitmap);

        QImage image(400, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(4, 40, QStringLiteral("横断面桩号 X坐标(m) 0K+120.50"));
        painter.end();
        int ink = 0;
        int grey = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int v = qGray(image.pixel(x, y));
                // A comparison adds 0 or 1. Each pixel that is not white counts as ink, and one
                // strictly between black and white counts as grey too; glyphs drawn from bitmaps
                // leave only pure black and white.
                ink += v < 255;
                grey += v > 0 && v < 255;
            }
        }
        // A blank image has no grey either and would pass for a bitmap drawing, so enough ink is
        // demanded first.
        QVERIFY(ink > 200);
        QCOMPARE(grey == 0, bitmap);
    }

    void interfaceFontIsTheSongFaceUnlessTheDesktopAsksForLarger_data()
    {
        QTest::addColumn<QFont>("desktop");
        QTest::addColumn<bool>("song");
        QTest::newRow("9 pt desktop") << QFont(QStringLiteral("Sans Serif"), 9) << true;
        // A font set in pixels has no point size, so it must be judged by pixels: at 96 dpi 12 px
        // equals 9 pt and 16 px equals 12 pt. The Song face is expected for the first and the
        // desktop font for the second.
        QTest::newRow("12 px desktop") << [] { QFont f(QStringLiteral("Sans Serif")); f.setPixelSize(12); return f; }() << true;
        QTest::newRow("8 pt desktop") << QFont(QStringLiteral("Sans Serif"), 8) << true;
        QTest::newRow("11 pt desktop") << QFont(QStringLiteral("Cantarell"), 11) << false;
        QTest::newRow("16 px desktop") << [] { QFont f(QStringLiteral("Sans Serif")); f.setPixelSize(16); return f; }() << false;
    }

    void interfaceFontIsTheSongFaceUnlessTheDesktopAsksForLarger()
    {
        QFETCH(QFont, desktop);
        QFETCH(bool, song);
        const QFont font = interfaceFont(desktop);
        if (song) {
            QCOMPARE(font, songFont(9));
            QCOMPARE(QFontInfo(font).pixelSize(), 12);
        } else {
            // A larger desktop font comes back unchanged, family included.
            QCOMPARE(font, desktop);
        }
    }

    void badNumberStopsTheExchange()
    {
        QWidget form;
        auto *station = new QLineEdit(&form);
        auto *y = new QLineEdit(&form);
        auto *x = new QLineEdit(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QString stationValue = "old";
        double yValue = 1.0, xValue = 2.0;
        y->setText("abc");
        station->setText("K1+000");
        x->setText(" 3.5\t");

        ScopedMessageAnswers answers;
        // With true the exchange runs from the fields to the variables, with false from the
        // variables to the fields.
        CDataExchange dx(true);
        DDX_Text(dx, y, yValue);
        DDX_Text(dx, station, stationValue);
        DDX_Text(dx, x, xValue);

        // The station text and " 3.5" are both acceptable, yet their variables must keep the old
        // values, because the failure at y stops the exchanges after it. That is also why just one
        // message appears.
        QVERIFY(dx.m_bFailed);
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("请键入一个数。")});
        QCOMPARE(answers.requests().first().icon, MsgIcon::Exclamation);
        QCOMPARE(yValue, 1.0);
        QCOMPARE(stationValue, QStringLiteral("old"));
        QCOMPARE(xValue, 2.0);
        QVERIFY(y->hasFocus());
        // The rejected text is selected as well as focused, so typing replaces it.
        QCOMPARE(y->selectedText(), QStringLiteral("abc"));

        // A new exchange starts without the failed flag. It reads " 3.5\t" as 3.5, and the
        // exchange in the other direction then writes the text back without the blanks.
        CDataExchange good(true);
        DDX_Text(good, x, xValue);
        QCOMPARE(xValue, 3.5);
        CDataExchange show(false);
        DDX_Text(show, x, xValue);
        QCOMPARE(x->text(), QStringLiteral("3.5"));
    }

    void enterWalksTheFieldsAndPressesKeptButtons()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *first = new QLineEdit;
        auto *second = new QLineEdit;
        auto *kept = new QPushButton("kept");
        auto *after = new QLineEdit;
        // A braced list in a range-for needs a single element type, hence the casts to QWidget.
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(second), static_cast<QWidget *>(kept),
                           static_cast<QWidget *>(after)})
            layout->addWidget(w);
        // The button needs to accept focus from the Tab key, or Enter in the second field would
        // pass it by.
        kept->setFocusPolicy(Qt::StrongFocus);
        new EnterAsTab(&form, {kept});
        int pressed = 0;
        connect(kept, &QPushButton::clicked, [&] { ++pressed; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        first->setFocus();

        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(second->hasFocus());
        // The Enter key of the number pad is a separate key code and carries the keypad modifier;
        // it has to move on just like Return.
        QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(kept->hasFocus());
        // On a button in the kept list Return clicks and the focus stays, so the last field is not
        // reached.
        QTest::keyClick(kept, Qt::Key_Return);
        QCOMPARE(pressed, 1);
        QVERIFY(kept->hasFocus());
    }

    void listScrollsByWholeRows_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("scroll bar dragged to its end") << "bar";
        QTest::newRow("End key to the last row") << "end";
        QTest::newRow("wheel turned past the end") << "wheel";
        QTest::newRow("rows added at the end while scrolled there") << "grow";
    }

    void listScrollsByWholeRows()
    {
        QFETCH(QString, how);
        CListCtrl list;
        list.InsertColumn(0, "a");
        for (int row = 0; row < 30; ++row)
            list.InsertItem(row, QString::number(row + 1));
        // A viewport that holds a whole number of rows would hide the fault.
        list.resize(200, list.horizontalHeader()->height() + 7 * list.rowHeight(0) + list.rowHeight(0) / 2);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.verticalScrollMode(), QAbstractItemView::ScrollPerItem);

        QScrollBar *bar = list.verticalScrollBar();
        if (how == "bar") {
            bar->setValue(bar->maximum());
        } else if (how == "end") {
            list.setFocus();
            // In a Qt table End alone goes to the last column of the current row; Ctrl+End goes on
            // to the last row.
            QTest::keyClick(&list, Qt::Key_End, Qt::ControlModifier);
        } else if (how == "wheel") {
            for (int turn = 0; turn < 20; ++turn) {
                // Each event is one wheel notch downward, 120 units. At Qt's usual three lines per
                // notch, 20 of them make 60 rows, twice the length of the list.
                QWheelEvent wheel(QPointF(20, 20), list.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                                  QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(list.viewport(), &wheel);
            }
        } else {
            // The list has to stand at its old end before row 31 arrives, so that the scroll range
            // grows while it is in use.
            bar->setValue(bar->maximum());
            list.InsertItem(30, "31");
            list.scrollToBottom();
        }
        QCOMPARE(bar->value(), bar->maximum());
        const int top = list.rowAt(0);
        // When scrolling goes by item, the bar's value is a row number. The row at the top edge
        // must be that row and must begin exactly at pixel 0.
        QCOMPARE(top, bar->value());
        QCOMPARE(list.rowViewportPosition(top), 0);
        const int last = list.GetItemCount() - 1;
        // The bottom edge of the last row must lie inside the viewport, so reaching the end of the
        // bar shows that row whole.
        QVERIFY(list.rowViewportPosition(last) + list.rowHeight(last) <= list.viewport()->height());
    }

    void listClickOnEmptySpaceSelectsNothing()
    {
        CListCtrl list;
        list.resize(300, 300);
        list.InsertColumn(0, "a");
        list.InsertColumn(1, "b");
        QCOMPARE(list.InsertItem(0, "1"), 0);
        // An index past the end appends: asked for 5 with one row present, the new row gets index
        // 1, and that is what is returned.
        QCOMPARE(list.InsertItem(5, "2"), 1);
        QVERIFY(list.SetItemText(1, 1, "x"));
        QVERIFY(!list.SetItemText(2, 0, "no such row"));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        int clicks = 0;
        connect(&list, &CListCtrl::leftClicked, [&] { ++clicks; });

        // The click lands in the second column, so the selection below shows that any cell selects
        // its row, not just one in the first column.
        const QRect row1 = list.visualRect(list.model()->index(1, 1));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row1.center());
        QCOMPARE(list.GetFirstSelectedItem(), 1);
        QCOMPARE(clicks, 1);
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, row1.center());
        QCOMPARE(clicks, 1);
        // The point lies below the two rows. The click clears the selection and still counts as a
        // left click, unlike the right click before it.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(150, 250));
        QCOMPARE(list.GetFirstSelectedItem(), -1);
        QCOMPARE(clicks, 2);
        QCOMPARE(list.GetItemText(1, 1), QStringLiteral("x"));
        list.DeleteItem(0);
        // Deleting row 0 moves the later row up, text and all.
        QCOMPARE(list.GetItemText(0, 0), QStringLiteral("2"));
    }

    // A message box shows what a message quotes with its control characters escaped, its lines
    // kept: a file name cannot smuggle a terminal sequence into the printed messages of -p.
    void messageBoxShowsControlCharactersEscaped()
    {
        ScopedMessageAnswers answers;
        AfxMessageBox(QStringLiteral("c\x1b[2J.vrn: 非预期的文件格式。\n第二行"));
        // The escape byte becomes the four visible characters \x1b, while the line feed between
        // the two lines stays a line feed.
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("c\\x1b[2J.vrn: 非预期的文件格式。\n第二行")});
    }

    // Each answer of the three-way question has its Alt letter; Alt+C cancels.
    void threeWayQuestionAnswersByAltLetter()
    {
        QStringList buttons;
        // ShowMessage does not return until the box is answered, so the box has to be found and
        // answered from a timer that fires inside its event loop.
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Alt shortcuts work only in the active window, so the poll tries again until the box
            // has become active.
            if (!box || !box->isActiveWindow())
                return;
            // Stopped before the key is sent, so that a later tick cannot collect the button texts
            // twice.
            poll.stop();
            for (QAbstractButton *button : box->buttons())
                buttons.append(button->text());
            QTest::keyClick(box, Qt::Key_C, Qt::AltModifier);
            // A letter that does nothing fails the test with Yes instead of leaving the box open.
            QTimer::singleShot(500, box, [box] {
                // The box is the timer's context object, so this does not run once the box has
                // been destroyed.
                for (QAbstractButton *button : box->buttons())
                    if (box->buttonRole(button) == QMessageBox::YesRole)
                        button->click();
            });
        });
        poll.start(10);
        const MsgAnswer answer = ShowMessage(QStringLiteral("保存修改吗?"), QStringLiteral("vorn"), MsgIcon::Exclamation,
                                             MsgButtons::YesNoCancel);
        // Button order differs between desktop styles; sorted by code point, the expected list
        // holds under each of them.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("取消(&C)"), QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")}));
        QCOMPARE(answer, MsgAnswer::Cancel);
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(tst_FormHelpers)
#include "tst_formhelpers.moc"
