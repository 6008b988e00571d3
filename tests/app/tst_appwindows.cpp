/*
 * Drives the windows of a running application through menu commands, key presses and direct calls
 * on the form, then checks titles, shared documents, focus and the question about saving. Each
 * test starts the application itself and reaches the document, drawing and form through the active
 * child frame. Results that arrive through the event loop are awaited with the QTRY macros, while
 * immediate ones are compared directly. Answers to message boxes are supplied before the action
 * that may ask.
 */
#include "common/appfixture.h"
#include "common/paintcounter.h"

#include "app/resourceids.h"
#include "drawing/drawview.h"
#include "form/vornview.h"
#include "platform/listctrl.h"
#include "platform/messagebox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class tst_AppWindows : public AppTestCase
{
    Q_OBJECT
private slots:
    void newDocumentNumbersAreNotReused();
    void closeQuestion_data();
    void closeQuestion();
    void windowNewHasItsOwnViews();
    void mainTitleNamesTheActiveDocument();
    void nextPaneSwitchesBetweenPanes();
    void formLettersActOnlyInsideTheForm();
};

void tst_AppWindows::newDocumentNumbersAreNotReused()
{
    QVERIFY(start());
    m_app->mainFrame()->commandAction(ID_FILE_NEW)->trigger();
    m_app->mainFrame()->commandAction(ID_FILE_NEW)->trigger();
    QCOMPARE(activeFrame()->windowTitle(), QStringLiteral("横断面3"));
    // Start-up made number 1 and the two commands made 2 and 3. Closing 3 must not free its
    // number, so the next new document is 4 and the titles end as 1, 2, 4.
    activeFrame()->close();
    QTRY_COMPARE(windows().size(), 2);
    m_app->mainFrame()->commandAction(ID_FILE_NEW)->trigger();
    QCOMPARE(activeFrame()->windowTitle(), QStringLiteral("横断面4"));
    QStringList titles;
    for (QMdiSubWindow *w : windows())
        titles.append(w->windowTitle());
    QCOMPARE(titles, (QStringList{"横断面1", "横断面2", "横断面4"}));
}

void tst_AppWindows::closeQuestion_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("viaExit");
    // These are the replies handed to the message boxes. The list is empty in rows where no
    // question may appear.
    QTest::addColumn<QList<MsgAnswer>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");

    QTest::newRow("unchanged closes without a word") << false << false << QList<MsgAnswer>{} << false << true << false;
    QTest::newRow("changed, No discards") << true << false << QList<MsgAnswer>{MsgAnswer::No} << true << true << false;
    QTest::newRow("changed, Cancel keeps the window")
        << true << false << QList<MsgAnswer>{MsgAnswer::Cancel} << true << false << false;
    QTest::newRow("changed, Yes saves to its file and closes")
        << true << false << QList<MsgAnswer>{MsgAnswer::Yes} << true << true << true;
    QTest::newRow("exit with a change, Cancel keeps the program")
        << true << true << QList<MsgAnswer>{MsgAnswer::Cancel} << true << false << false;
    QTest::newRow("exit with a change, Yes saves and closes")
        << true << true << QList<MsgAnswer>{MsgAnswer::Yes} << true << true << true;
    QTest::newRow("exit unchanged asks nothing") << false << true << QList<MsgAnswer>{} << false << true << false;
}

void tst_AppWindows::closeQuestion()
{
    QFETCH(bool, modified);
    QFETCH(bool, viaExit);
    QFETCH(QList<MsgAnswer>, answers);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(bool, saved);

    const QString path = writeSection(QStringLiteral("close.vrn"), QStringLiteral("K0"));
    QVERIFY(start({path}));
    CVornDoc *doc = activeFrame()->GetDocument();
    // The station is changed in every row, and only the flag decides whether that counts as a
    // change. In the unchanged rows the window must close silently and the file must keep K0
    // although memory holds K9+999.
    doc->m_strStation = QStringLiteral("K9+999");
    doc->SetModifiedFlag(modified);

    ScopedMessageAnswers replies(answers);
    if (viaExit)
        m_app->mainFrame()->commandAction(ID_APP_EXIT)->trigger();
    else
        activeFrame()->close();
    QCoreApplication::processEvents();

    QCOMPARE(!replies.requests().isEmpty(), asked);
    if (asked) {
        QCOMPARE(replies.requests().size(), 1);
        QCOMPARE(replies.texts().constFirst(), QStringLiteral("是否保存对 close.vrn 的更改？"));
        QCOMPARE(replies.requests().constFirst().buttons, MsgButtons::YesNoCancel);
    }
    // Windows may disappear only after further events, so this waits. After Cancel the list must
    // still hold the window.
    QTRY_COMPARE(windows().isEmpty(), closed);
    if (viaExit)
        QCOMPARE(m_app->mainFrame()->isVisible(), !closed);

    // A fresh document reads the file back, so the check covers what is on disk and doesn't touch
    // doc, which may be gone once its window has closed.
    CVornDoc reread;
    QVERIFY(reread.OnOpenDocument(path).ok);
    QCOMPARE(reread.m_strStation, saved ? QStringLiteral("K9+999") : QStringLiteral("K0"));
}

void tst_AppWindows::windowNewHasItsOwnViews()
{
    QVERIFY(start());
    CChildFrame *first = activeFrame();
    CVornDoc *doc = first->GetDocument();
    // The flag is set now so that closing the second window later proves that no question comes
    // while another window still shows the document.
    doc->SetModifiedFlag(true);
    m_app->mainFrame()->commandAction(ID_WINDOW_NEW)->trigger();
    QCOMPARE(windows().size(), 2);
    CChildFrame *second = activeFrame();
    QVERIFY(second != first);
    QCOMPARE(second->GetDocument(), doc);
    QVERIFY(second->drawView() != first->drawView());
    QVERIFY(second->formView() != first->formView());
    QVERIFY(second->isMaximized());
    // The :1 and :2 suffixes are expected only while the document has two windows. The plain title
    // must return when one is closed.
    QCOMPARE(first->windowTitle(), QStringLiteral("横断面1:1"));
    QCOMPARE(second->windowTitle(), QStringLiteral("横断面1:2"));

    // Side by side, a Draw in one window repaints the drawings of both.
    m_app->mainFrame()->commandAction(ID_WINDOW_TILE_HORZ)->trigger();
    // Tiling causes repaints of its own. They are given time to finish before the counters are
    // attached, so that what is counted afterwards can be put down to the Draw.
    QTest::qWait(50);
    PaintCounter firstPaints(first->drawView()->viewport());
    PaintCounter secondPaints(second->drawView()->viewport());
    CListCtrl *points = second->formView()->m_listPoints;
    // The row is written straight into the list, with the point number in column 0 and the
    // coordinates in columns 1 and 2. OnButtonDraw then carries it into the shared document, whose
    // point count becomes 1.
    points->InsertItem(0, QStringLiteral("1"));
    points->SetItemText(0, 1, QStringLiteral("3.000"));
    points->SetItemText(0, 2, QStringLiteral("-1.500"));
    second->formView()->OnButtonDraw();
    QCOMPARE(doc->m_nPoints, 1);
    QTRY_VERIFY(firstPaints.count > 0);
    QTRY_VERIFY(secondPaints.count > 0);

    // Closing one of two windows on a changed document asks nothing; the document stays.
    ScopedMessageAnswers answers;
    second->close();
    QTRY_COMPARE(windows().size(), 1);
    QVERIFY(answers.requests().isEmpty());
    QTRY_COMPARE(first->windowTitle(), QStringLiteral("横断面1"));
    QCOMPARE(m_app->documents(), QList<CVornDoc *>{doc});
}

void tst_AppWindows::mainTitleNamesTheActiveDocument()
{
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    // The brackets stand for a maximized child window. Cascading restores the windows and so drops
    // them, and maximizing brings them back.
    QCOMPARE(frame->windowTitle(), QStringLiteral("Tervan - [横断面1]"));
    frame->commandAction(ID_FILE_NEW)->trigger();
    QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Tervan - [横断面2]"));
    frame->commandAction(ID_WINDOW_CASCADE)->trigger();
    QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Tervan - 横断面2"));
    QVERIFY(!activeFrame()->isMaximized());
    // Activating another window without maximizing it must change the name alone, leaving the
    // title without brackets.
    frame->mdiArea()->setActiveSubWindow(windows().constFirst());
    QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Tervan - 横断面1"));
    activeFrame()->showMaximized();
    QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Tervan - [横断面1]"));
}

void tst_AppWindows::nextPaneSwitchesBetweenPanes()
{
    QVERIFY(start());
    activate();
    CChildFrame *child = activeFrame();
    QTRY_COMPARE(child->activePane(), CChildFrame::Pane::Form);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(child->activePane(), CChildFrame::Pane::Drawing);
    QCOMPARE(QApplication::focusWidget(), child->drawView());
    // With two panes, forward and backward both lead to the other one, so Shift+F6 returns to the
    // form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(child->activePane(), CChildFrame::Pane::Form);
    // The drawing view takes the focus itself, but in the form it goes to a control inside, so the
    // ancestor relation is checked.
    QVERIFY(child->formView()->isAncestorOf(QApplication::focusWidget()));
}

void tst_AppWindows::formLettersActOnlyInsideTheForm()
{
    QVERIFY(start());
    activate();
    CChildFrame *child = activeFrame();
    CVornView *form = child->formView();
    QTRY_COMPARE(QApplication::focusWidget(), form->m_editX);
    const auto alt = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); };

    // From X the shared D is Delete first, the next control after X that carries it.
    alt(Qt::Key_D);
    QCOMPARE(QApplication::focusWidget(), form->GetDlgItem(1005));

    // With the focus in the drawing, Alt+A must not reach the form's Add button.
    child->OnNextPane();
    QCOMPARE(QApplication::focusWidget(), child->drawView());
    alt(Qt::Key_A);
    QCOMPARE(form->m_listPoints->GetItemCount(), 0);
    // A button triggered by a shortcut can be held down briefly before it clicks. The empty list
    // alone would miss such a pending click, so the pressed state is checked too.
    for (const QPushButton *button : form->findChildren<QPushButton *>())
        QVERIFY2(!button->isDown(), qPrintable(button->text()));

    // Back in the form the same key adds one row, which shows that the shortcut works and was only
    // out of reach before.
    child->OnNextPane();
    alt(Qt::Key_A);
    QCOMPARE(form->m_listPoints->GetItemCount(), 1);
}

QTEST_MAIN(tst_AppWindows)
#include "tst_appwindows.moc"
