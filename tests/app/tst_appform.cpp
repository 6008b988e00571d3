/*
 * Tests the form pane together with its document, its drawing pane and its window. The tests lean
 * on one distinction: points and station typed in the form stay there until Draw carries them into
 * the document, while a scale goes into the document as soon as it is chosen. A test writes a
 * two-point section, opens it through start(), changes the form by a FormEdit or addPoint(), and
 * then closes, saves or resizes. Questions are answered by ScopedMessageAnswers, which must exist
 * before the action that asks.
 */
#include "common/appfixture.h"
#include "common/paintcounter.h"

#include "app/resourceids.h"
#include "drawing/drawview.h"
#include "form/formtemplate.h"
#include "form/vornview.h"
#include "platform/listctrl.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

// The form inside its window: points typed but not drawn at close and save, and the drawing
// beside it following the scales and the grid switch, and the two panes sharing a narrow window.
class tst_AppForm : public AppTestCase
{
    Q_OBJECT
private slots:
    void closingAsksForUndrawnPoints_data();
    void closingAsksForUndrawnPoints();
    void saveAsksToDrawFirst_data();
    void saveAsksToDrawFirst();
    void eachWindowCountsItsOwnForm();
    void plotSettingRepaintsTheDrawing_data();
    void plotSettingRepaintsTheDrawing();
    void narrowWindowKeepsTheForm_data();
    void narrowWindowKeepsTheForm();

private:
    // A section of two points at 1:100, station "K1+000".
    QString writeTwoPoints(const QString &name)
    {
        // A document of its own, filled and saved without the application, so the file is ready
        // when start() opens it.
        CVornDoc doc;
        doc.OnNewDocument();
        doc.m_strStation = QStringLiteral("K1+000");
        doc.m_nPoints = 2;
        doc.m_dX[0] = -1.0;
        doc.m_dY[0] = 0.5;
        doc.m_dX[1] = 2.25;
        doc.m_dY[1] = -0.75;
        const QString path = m_filesDir.filePath(name);
        // A failed save is only logged and the path is returned all the same; the test then fails
        // where it opens the file.
        if (const Result saved = doc.OnSaveDocument(path); !saved.ok)
            qWarning() << saved.message;
        return path;
    }

    static void addPoint(CVornView *form, double x, double y)
    {
        // Fills both fields and calls the handler of the Add button. The point goes into the
        // form's list only; the document keeps its old points until Draw.
        form->m_editX->setText(QString::number(x));
        static_cast<QLineEdit *>(form->GetDlgItem(IDC_EDIT_Y))->setText(QString::number(y));
        form->OnButtonAdd();
    }
};

using FormEdit = std::function<void(CVornView *)>;
// Lets the function type serve as a test data column. It has to stand at namespace scope, ahead of
// the first addColumn<FormEdit>().
Q_DECLARE_METATYPE(FormEdit)

void tst_AppForm::closingAsksForUndrawnPoints_data()
{
    QTest::addColumn<FormEdit>("edit");
    QTest::addColumn<bool>("asked");

    QTest::newRow("an opened section left alone closes without a word") << FormEdit([](CVornView *) {}) << false;
    QTest::newRow("a point added and not drawn is asked for") << FormEdit([](CVornView *f) { addPoint(f, 3, 1); })
                                                            << true;
    // The file's points are rows 0 and 1, so the added one is row 2. Deleting it leaves the list
    // equal to the document again, and the question depends on that comparison, not on whether
    // anything was edited.
    QTest::newRow("a point added and deleted again is the drawn state") << FormEdit([](CVornView *f) {
        addPoint(f, 3, 1);
        f->m_listPoints->SelectItem(2);
        f->OnButtonDelete();
    }) << false;
    // Row 1, column 1 is the X of the second point, 2.25 in the file; 2.251 differs by 0.001.
    QTest::newRow("a point moved by a millimetre is asked for") << FormEdit([](CVornView *f) {
        f->m_listPoints->SetItemText(1, 1, QStringLiteral(" 2.251"));
    }) << true;
    QTest::newRow("a station typed and not drawn is asked for") << FormEdit([](CVornView *f) {
        static_cast<QLineEdit *>(f->GetDlgItem(IDC_EDIT_STATION))->setText(QStringLiteral("K1+020"));
    }) << true;
    // The list differs from the two points of the document, yet no question comes.
    QTest::newRow("an emptied list has nothing for Draw to carry") << FormEdit([](CVornView *f) {
        f->m_listPoints->DeleteAllItems();
    }) << false;
}

void tst_AppForm::closingAsksForUndrawnPoints()
{
    QFETCH(FormEdit, edit);
    QFETCH(bool, asked);

    QVERIFY(start({writeTwoPoints(QStringLiteral("close.vrn"))}));
    edit(activeFrame()->formView());
    // Cancel keeps the window open, so whether it was asked also shows in the window count.
    ScopedMessageAnswers replies({MsgAnswer::Cancel});
    activeFrame()->close();
    QCoreApplication::processEvents();

    QCOMPARE(replies.texts(), asked ? QStringList{QStringLiteral("是否保存对 close.vrn 的更改？")} : QStringList{});
    // A closed window leaves the list only when later events have run, so the comparison is
    // retried.
    QTRY_COMPARE(windows().isEmpty(), !asked);
}

void tst_AppForm::saveAsksToDrawFirst_data()
{
    // The list holds the file's 2 points and the extra ones: 1 extra makes 3, which Draw accepts,
    // and 49 make 51, one more than CVornDoc::MaxPoints.
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<int>("extraPoints");
    QTest::addColumn<int>("savedPoints");
    QTest::addColumn<QString>("savedScale");

    QTest::newRow("Yes draws the new point, then saves") << MsgAnswer::Yes << 1 << 3 << QStringLiteral("1:200");
    // Points and scale part here: the new point stays out of the file, but the chosen 1:200 is
    // already in the document and is saved.
    QTest::newRow("No saves what was last drawn") << MsgAnswer::No << 1 << 2 << QStringLiteral("1:200");
    QTest::newRow("Cancel saves nothing") << MsgAnswer::Cancel << 1 << 2 << QStringLiteral("1:100");
    QTest::newRow("a Draw refused at the 51st point saves nothing")
        << MsgAnswer::Yes << 49 << 2 << QStringLiteral("1:100");
}

void tst_AppForm::saveAsksToDrawFirst()
{
    QFETCH(MsgAnswer, answer);
    QFETCH(int, extraPoints);
    QFETCH(int, savedPoints);
    QFETCH(QString, savedScale);

    const QString path = writeTwoPoints(QStringLiteral("save.vrn"));
    QVERIFY(start({path}));
    CVornView *form = activeFrame()->formView();
    // The scale goes into the document as it is chosen, so only a save that happens keeps it.
    form->m_comboScaleX->setCurrentIndex(form->m_comboScaleX->findText(QStringLiteral("1:200")));
    // setCurrentIndex() does not emit activated() as a user's choice does, so the handler is
    // called directly.
    form->OnSelendokComboScaleX();
    for (int i = 0; i < extraPoints; ++i)
        addPoint(form, 3 + i, 1);

    ScopedMessageAnswers replies({answer});
    m_app->mainFrame()->commandAction(ID_FILE_SAVE)->trigger();
    // value(0) gives an empty text when no box came, so the comparison fails cleanly where at(0)
    // would stop the program.
    QCOMPARE(replies.texts().value(0), QStringLiteral("坐标点尚未绘制，是否先绘制？"));
    QCOMPARE(replies.requests().constFirst().buttons, MsgButtons::YesNoCancel);
    if (extraPoints + 2 > CVornDoc::MaxPoints)
        QCOMPARE(replies.texts().value(1), QStringLiteral("坐标点数量最多50个点!"));

    // Reads the file into a fresh document, so the result is what is on disk and not what the
    // running application holds.
    CVornDoc reread;
    QVERIFY(reread.OnOpenDocument(path).ok);
    QCOMPARE(reread.m_nPoints, savedPoints);
    QCOMPARE(reread.m_strScaleX, savedScale);
}

void tst_AppForm::eachWindowCountsItsOwnForm()
{
    QVERIFY(start({writeTwoPoints(QStringLiteral("two.vrn"))}));
    CChildFrame *first = activeFrame();
    m_app->mainFrame()->commandAction(ID_WINDOW_NEW)->trigger();
    CChildFrame *second = activeFrame();
    QVERIFY(second != first);
    // Goes into the second form only; the first form and the shared document still agree on two
    // points.
    addPoint(second->formView(), 3, 1);

    ScopedMessageAnswers replies({MsgAnswer::Cancel});
    first->close();
    QTRY_COMPARE(windows().size(), 1);
    QVERIFY(replies.requests().isEmpty());

    // The second window's form holds the new point: closing it asks.
    second->close();
    QCoreApplication::processEvents();
    QCOMPARE(replies.texts(), QStringList{QStringLiteral("是否保存对 two.vrn 的更改？")});
    QCOMPARE(windows().size(), 1);
}

void tst_AppForm::plotSettingRepaintsTheDrawing_data()
{
    QTest::addColumn<FormEdit>("choose");

    QTest::newRow("a horizontal scale chosen") << FormEdit([](CVornView *f) {
        f->m_comboScaleX->setCurrentIndex(f->m_comboScaleX->findText(QStringLiteral("1:200")));
        f->OnSelendokComboScaleX();
    });
    QTest::newRow("a vertical scale chosen") << FormEdit([](CVornView *f) {
        f->m_comboScaleY->setCurrentIndex(f->m_comboScaleY->findText(QStringLiteral("1:50")));
        f->OnSelendokComboScaleY();
    });
    // click() switches the box and emits its signals as a user would, so no handler has to be
    // called here.
    QTest::newRow("the grid switched off")
        << FormEdit([](CVornView *f) { static_cast<QCheckBox *>(f->GetDlgItem(IDC_CHECK_CMGRID))->click(); });
}

void tst_AppForm::plotSettingRepaintsTheDrawing()
{
    QFETCH(FormEdit, choose);

    QVERIFY(start({writeTwoPoints(QStringLiteral("scale.vrn"))}));
    CChildFrame *child = activeFrame();
    // Gives the window time to finish its first paints, which would otherwise be counted as the
    // answer to the change.
    QTest::qWait(50);
    // A scroll area paints its content on the viewport, so the counter watches that widget and not
    // the view itself.
    PaintCounter paints(child->drawView()->viewport());
    QSignalSpy updates(child->GetDocument(), &CDocument::viewsUpdateRequested);
    choose(child->formView());
    QTRY_VERIFY(paints.count > 0);
    // Only Draw updates every view: the form keeps what is being typed in it.
    QCOMPARE(updates.count(), 0);
}

// The data rows carry these values as int and the test casts them back, so the enum needs no
// metatype declaration.
enum class DrawingPane { FullWidth, Narrowed, Hidden };

void tst_AppForm::narrowWindowKeepsTheForm_data()
{
    QTest::addColumn<int>("mainWidth");
    QTest::addColumn<bool>("tiled");
    QTest::addColumn<int>("drawing");

    QTest::newRow("a wide window keeps the drawing at 723 px") << 1020 << false << int(DrawingPane::FullWidth);
    QTest::newRow("four tiled windows narrow the drawing, not the form") << 1020 << true << int(DrawingPane::Narrowed);
    QTest::newRow("a window narrower than both narrows the drawing") << 700 << false << int(DrawingPane::Narrowed);
    QTest::newRow("a window narrower than the form shows the form alone, scrolling")
        << 200 << false << int(DrawingPane::Hidden);
}

void tst_AppForm::narrowWindowKeepsTheForm()
{
    QFETCH(int, mainWidth);
    QFETCH(bool, tiled);
    QFETCH(int, drawing);

    QVERIFY(start());
    CMainFrame *shell = m_app->mainFrame();
    shell->resize(mainWidth, 700);
    if (tiled) {
        // Up to three windows are stacked full width; four are tiled two by two.
        for (int i = 0; i < 3; ++i)
            shell->commandAction(ID_FILE_NEW)->trigger();
        QTest::qWait(50);
        shell->commandAction(ID_WINDOW_TILE_HORZ)->trigger();
    }
    CChildFrame *child = activeFrame();
    CSplitterWnd &splitter = child->splitter();
    CVornView *form = child->formView();
    // The width that the form asks for, and the measure for all three cases: the drawing gives way
    // until the form alone no longer fits.
    const int templateWidth = form->sizeHint().width();
    QScrollBar *formScroll = form->findChild<QScrollArea *>()->horizontalScrollBar();
    switch (DrawingPane(drawing)) {
    case DrawingPane::FullWidth:
        QTRY_COMPARE(child->drawView()->width(), 723);
        QVERIFY(form->width() >= templateWidth);
        break;
    case DrawingPane::Narrowed:
        QTRY_COMPARE(form->width(), templateWidth);
        QVERIFY(child->drawView()->isVisible());
        // The drawing gets exactly what is left. A splitter of 700 with a handle of 5 and a form
        // of 300 would leave it 395.
        QCOMPARE(child->drawView()->width(), splitter.width() - splitter.handleWidth() - templateWidth);
        QVERIFY(child->drawView()->width() < 723);
        break;
    case DrawingPane::Hidden:
        QTRY_VERIFY(child->drawView()->isHidden());
        // With the drawing hidden the form has the whole splitter and is still too narrow for its
        // fields, so the horizontal scroll bar must appear.
        QTRY_COMPARE(form->width(), splitter.width());
        QTRY_VERIFY(formScroll->isVisible());
        break;
    }
    QVERIFY(form->isVisible());

    // Wide again, the drawing takes back its 723 px.
    shell->resize(1020, 700);
    // A tiled window does not grow with the main window, so it is maximized to make room again.
    child->showMaximized();
    QTRY_COMPARE(child->drawView()->width(), 723);
    QVERIFY(form->width() >= templateWidth);
}

QTEST_MAIN(tst_AppForm)
#include "tst_appform.moc"
