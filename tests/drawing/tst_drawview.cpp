/*
 * Drives a drawing view over a section document and checks what comes out by recorded drawing
 * calls, screen grabs and the files it writes. Most tests build a document, put a view on it, call
 * OnInitialUpdate and then run the view's command handlers directly. Commands that open a modal
 * dialog block until it closes, so the test queues its answer with whenModal or answerSaveDialog
 * before it calls the command. Message boxes are answered and their texts collected by
 * ScopedMessageAnswers, which must be in place before the command too. Lengths on the page are in
 * tenths of a millimetre, so 2900 is a page side of 290 mm.
 */
#include "drawing/drawview.h"
#include "common/filesizelimit.h"
#include "drawing/sectiondxf.h"
#include "common/paintcounter.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/printsupport.h"
#include "platform/recordingdc.h"
#include "document/vorndoc.h"

#include "common/sectionbuilder.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <memory>

namespace {

// Runs the action on the modal dialog as soon as one is open.
void whenModal(std::function<void(QWidget *)> action)
{
    // The timer fires once an event loop runs, normally the dialog's own, and queues itself again
    // until a modal widget is there. Call it before the command that opens the dialog: that
    // command does not return until the action has closed it. For the same reason an action may
    // capture the test's locals by reference.
    QTimer::singleShot(0, [action]() {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
        else
            whenModal(action);
    });
}

// The next save dialog is answered with the file type at index filter and the file path.
void answerSaveDialog(int filter, const QString &path)
{
    // Captures by value, because this function has returned, and its parameters are gone, when the
    // dialog opens. The filter is chosen before the path is set, and accept is invoked by name
    // because QFileDialog declares it protected. A failing QVERIFY leaves just the lambda, not the
    // test.
    whenModal([=](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        dialog->selectNameFilter(dialog->nameFilters().at(filter));
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// The section most tests draw: a dipped top 10 m wide and a flat bottom 6 m wide. Other tests
// count on its details: at 1:100 the bottom is 6 cm long, which the preview test searches for, and
// the title is the print job's name in moveCommands.
std::unique_ptr<CVornDoc> section()
{
    auto doc = std::make_unique<CVornDoc>();
    setSection(*doc, {{-5, 101.2}, {0, 100.5}, {5, 101.2}, {3, 98.5}, {-3, 98.5}});
    doc->m_dArea = 21.35;
    doc->m_strStation = QStringLiteral("K2+340");
    doc->SetTitle(QStringLiteral("横断面1"));
    return doc;
}

// A document window's two panes: a form field on the left, the drawing on the right.
struct Window
{
    // Adding the field and the view to the layout makes them children of top, which deletes them
    // with the window. The tests declare the document before the window, so it outlives the view
    // that points to it.
    explicit Window(CVornDoc *doc)
        : view(new CDrawView(doc))
    {
        auto *layout = new QHBoxLayout(&top);
        layout->addWidget(field);
        layout->addWidget(view);
        view->OnInitialUpdate();
        top.resize(700, 500);
    }
    // Returns whether the window was exposed in time; tests wait for this before they grab the
    // viewport, count paints or move the pointer.
    bool show()
    {
        top.show();
        return QTest::qWaitForWindowExposed(&top);
    }
    QWidget top;
    QLineEdit *field = new QLineEdit;
    CDrawView *view;
};

// The window origin the view sets while it draws, taken from a recorded drawing, so a test sees
// where the figure really goes and not just the stored offsets.
QPoint originOf(CDrawView &view)
{
    CRecordingDC dc;
    view.OnDraw(dc);
    return dc.windowOrg();
}

} // namespace

// Each test makes its own document and view. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once a row and reads the columns by name with QFETCH.
class tst_DrawView : public QObject
{
    Q_OBJECT
private slots:
    void moveCommands_data();
    void moveCommands();
    void pageScrollsUnderTheViewport();
    void secondViewStartsFresh();
    void gridColor_data();
    void gridColor();
    void pointerTakesTheFocus();
    void documentUpdateRepaintsEveryView();
    void printPreviewHasOnePage();
    void printPassingThePaperAsksFirst_data();
    void printPassingThePaperAsksFirst();
    void printGoesByTheSectionsOwnName_data();
    void printGoesByTheSectionsOwnName();
    void printPreviewLinesAreTrueSize();
    void exportUsesTheChosenTypeAndThePane();
    void exportDxfFollowsTheChosenType_data();
    void exportDxfFollowsTheChosenType();
    void exportProposesANameForEachType_data();
    void exportProposesANameForEachType();
    void exportFailureIsShown();
    void exportTellsWhatTheFileLeftOut();
};

// One letter is one move of 50 units, that is 5 mm. The offset is added to the window origin, so
// it runs against the figure: left adds 50 to x and up takes 50 from y. "LLR" gives 50 + 50 - 50 =
// 50.
void tst_DrawView::moveCommands_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("left twice, right once") << QStringLiteral("LLR") << QPoint(50, 0);
    QTest::newRow("up once raises the figure") << QStringLiteral("U") << QPoint(0, -50);
    QTest::newRow("down and right") << QStringLiteral("DDRR") << QPoint(-100, 100);
    QTest::newRow("there and back") << QStringLiteral("LURD") << QPoint(0, 0);
}

void tst_DrawView::moveCommands()
{
    QFETCH(QString, moves);
    QFETCH(QPoint, offset);
    const auto doc = section();
    CDrawView view(doc.get());
    view.OnInitialUpdate();
    // The origin need not be zero before the first move, so the checks below compare against this
    // start plus the offset.
    const QPoint start = originOf(view);
    for (QChar move : moves) {
        switch (move.unicode()) {
        case 'L': view.OnViewMoveLeft(); break;
        case 'R': view.OnViewMoveRight(); break;
        case 'U': view.OnViewMoveUp(); break;
        case 'D': view.OnViewMoveDown(); break;
        }
    }
    QCOMPARE(QPoint(view.m_nOffsetX, view.m_nOffsetY), offset);
    QCOMPARE(originOf(view), start + offset);

    // The printed page is one page, drawn from the printable area's corner, moved the same way.
    CRecordingDC printer;
    QVERIFY(view.printPage(printer));
    QCOMPARE(printer.windowOrg(), start + offset);
    QCOMPARE(printer.viewportOrg(), QPoint(0, 0));
    int pages = 0;
    for (const auto &call : printer.calls())
        pages += call.op == CRecordingDC::Op::StartPage ? 1 : 0;
    QCOMPARE(pages, 1);
    // The job has to open with the document's title and close with EndDoc, so that the page lies
    // wholly inside the print job.
    QCOMPARE(printer.calls().first().text, QStringLiteral("横断面1"));
    QCOMPARE(printer.calls().last().op, CRecordingDC::Op::EndDoc);
}

// The page is 290 mm square at the screen's resolution: at 96 dpi, 2900 * 96 / 254 rounds to 1096
// pixels. The scroll range is what the viewport leaves uncovered, and the steps are a tenth and a
// hundredth of the page in whole pixels, here 109 and 10.
void tst_DrawView::pageScrollsUnderTheViewport()
{
    const auto doc = section();
    Window window(doc.get());
    QVERIFY(window.show());
    CDrawView &view = *window.view;
    const int dpi = view.viewport()->logicalDpiX();
    const int page = qRound(2900 * dpi / 254.0);
    QCOMPARE(view.pageSizeInPixels().width(), page);
    QCOMPARE(view.horizontalScrollBar()->maximum(), page - view.viewport()->width());
    QCOMPARE(view.verticalScrollBar()->maximum(), page - view.viewport()->height());
    QCOMPARE(view.horizontalScrollBar()->pageStep(), page / 10);
    QCOMPARE(view.horizontalScrollBar()->singleStep(), page / 100);

    const QImage atCorner = view.viewport()->grab().toImage();
    const QPoint shift(37, 23);
    view.horizontalScrollBar()->setValue(shift.x());
    view.verticalScrollBar()->setValue(shift.y());
    const QImage scrolled = view.viewport()->grab().toImage();
    // After scrolling by the shift, the top left of the new picture must equal the part of the old
    // one that began at the shift. Only the area both pictures show can be compared, hence the
    // size less the shift.
    const QSize overlap = atCorner.size() - QSize(shift.x(), shift.y());
    QCOMPARE(scrolled.copy(QRect(QPoint(0, 0), overlap)), atCorner.copy(QRect(shift, overlap)));
    // Guards the comparison above: on a blank or uniform picture it would hold even if nothing had
    // scrolled.
    QVERIFY(atCorner.copy(QRect(shift, overlap)) != atCorner.copy(QRect(QPoint(0, 0), overlap)));
}

// Offsets and grid colour belong to a view, not to the document. The first view's moves leave its
// origin at (50, -50) from the start, so taking that away must give the origin of the untouched
// second view.
void tst_DrawView::secondViewStartsFresh()
{
    const auto doc = section();
    CDrawView first(doc.get());
    first.OnInitialUpdate();
    first.OnViewMoveLeft();
    first.OnViewMoveUp();
    first.m_crGrid = qRgb(0, 0, 255);

    CDrawView second(doc.get());
    second.OnInitialUpdate();
    QCOMPARE(second.m_nOffsetX, 0);
    QCOMPARE(second.m_nOffsetY, 0);
    QCOMPARE(second.m_crGrid, qRgb(255, 0, 0));
    QCOMPARE(originOf(second), originOf(first) - QPoint(50, -50));
}

// The view starts with a blue grid. The cancelled row picks green, so a colour taken over in spite
// of the cancel would show; the last row confirms the colour already in use.
void tst_DrawView::gridColor_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QRgb>("chosen");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("cancel keeps the colour") << false << qRgb(0, 128, 0) << qRgb(0, 0, 255);
    QTest::newRow("confirm a new colour") << true << qRgb(0, 128, 0) << qRgb(0, 128, 0);
    QTest::newRow("confirm the same colour") << true << qRgb(0, 0, 255) << qRgb(0, 0, 255);
}

void tst_DrawView::gridColor()
{
    QFETCH(bool, confirm);
    QFETCH(QRgb, chosen);
    QFETCH(QRgb, expected);
    const auto doc = section();
    Window window(doc.get());
    QVERIFY(window.show());
    CDrawView &view = *window.view;
    view.m_crGrid = qRgb(0, 0, 255);

    QColor offered;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        QVERIFY(dialog);
        offered = dialog->currentColor();
        // The colour is set before a reject as well, so that cancelling has a choice to discard.
        dialog->setCurrentColor(QColor::fromRgb(chosen));
        confirm ? dialog->accept() : dialog->reject();
    });
    // Installed after the window is exposed and before the command runs, so that the count covers
    // the command. The repaint comes through the event loop, which is why it is waited for below.
    PaintCounter paints(view.viewport());
    view.OnViewGridColor();

    // The dialog opens on black whatever the grid's colour is, here blue.
    QCOMPARE(offered, QColor(0, 0, 0));
    QCOMPARE(view.m_crGrid, expected);
    if (confirm)
        QTRY_VERIFY(paints.count > 0);
    CRecordingDC dc;
    view.OnDraw(dc);
    // The grid is drawn first, so the first recorded line carries its colour.
    QCOMPARE(dc.lines().first().pen.color, expected);
}

// Moving the pointer over the view, with no button pressed, takes the focus from the form field
// and sends activatedByPointer once. A second move inside the view, which already has the focus,
// must not send it again.
void tst_DrawView::pointerTakesTheFocus()
{
    const auto doc = section();
    Window window(doc.get());
    QVERIFY(window.show());
    window.top.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.top));
    window.field->setFocus();
    QTRY_VERIFY(window.field->hasFocus());

    QSignalSpy activated(window.view, &CDrawView::activatedByPointer);
    QTest::mouseMove(window.view->viewport(), QPoint(40, 40));
    QTRY_VERIFY(window.view->hasFocus());
    QCOMPARE(activated.count(), 1);
    QTest::mouseMove(window.view->viewport(), QPoint(60, 50));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
}

// Two windows share one document, and UpdateAllViews must reach both. Each viewport has its own
// counter, so a repaint of one cannot stand in for the other.
void tst_DrawView::documentUpdateRepaintsEveryView()
{
    const auto doc = section();
    Window first(doc.get());
    Window second(doc.get());
    QVERIFY(first.show());
    QVERIFY(second.show());
    PaintCounter firstPaints(first.view->viewport());
    PaintCounter secondPaints(second.view->viewport());
    doc->UpdateAllViews();
    QTRY_VERIFY(firstPaints.count > 0);
    QTRY_VERIFY(secondPaints.count > 0);
}

void tst_DrawView::printPreviewHasOnePage()
{
    const auto doc = section();
    CDrawView view(doc.get());
    view.OnInitialUpdate();
    // Stays -1 if the action stops before it reads the count, so the comparison at the end fails
    // then too.
    int pages = -1;
    whenModal([&](QWidget *modal) {
        auto *preview = modal->findChild<QPrintPreviewWidget *>();
        QVERIFY(preview);
        QTRY_VERIFY(preview->pageCount() > 0);
        pages = preview->pageCount();
        modal->close();
    });
    view.OnFilePrintPreview();
    QCOMPARE(pages, 1);
}

// At 1:100 a metre is 10 mm on paper. With 6 mm margins A4 portrait leaves 210 - 12 = 198 mm,
// enough for 100 mm but not for 250 mm; A3 landscape leaves 408 mm. Four moves of 5 mm make the 20
// mm of the last row.
void tst_DrawView::printPassingThePaperAsksFirst_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("movesLeft");
    QTest::addColumn<bool>("fits");
    const int portrait = QPageLayout::Portrait, landscape = QPageLayout::Landscape;
    QTest::newRow("a 10 m section at 1:100 fits A4 portrait") << 10.0 << int(QPageSize::A4) << portrait << 0 << true;
    QTest::newRow("a 25 m section at 1:100 passes A4 portrait") << 25.0 << int(QPageSize::A4) << portrait << 0 << false;
    QTest::newRow("a 25 m section at 1:100 fits A3 landscape") << 25.0 << int(QPageSize::A3) << landscape << 0 << true;
    QTest::newRow("moved 20 mm left it passes the left edge") << 10.0 << int(QPageSize::A4) << portrait << 4 << false;
}

// Printed at true size from the printable area's corner, a drawing that passes the paper would
// be cut off: the user is asked first, and No prints nothing.
void tst_DrawView::printPassingThePaperAsksFirst()
{
    QFETCH(double, width);
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(int, movesLeft);
    QFETCH(bool, fits);

    auto doc = std::make_unique<CVornDoc>();
    setSection(*doc, {{0, 100}, {width, 100}, {width, 98}, {0, 98}});
    CDrawView view(doc.get());
    view.OnInitialUpdate();
    for (int i = 0; i < movesLeft; ++i)
        view.OnViewMoveLeft();
    QPrinter chosen(QPrinter::HighResolution);
    chosen.setOutputFormat(QPrinter::PdfFormat);
    chosen.setPageLayout(QPageLayout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Orientation(orientation),
                                     QMarginsF(6, 6, 6, 6), QPageLayout::Millimeter));
    QCOMPARE(view.fitsPrintableArea(chosen), fits);

    // Through the command, to a PDF file, the question answered No.
    printSupport()->storePrintSetup(chosen);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    whenModal([&](QWidget *modal) {
        auto *printers = modal->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = modal->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (printers && file) {
            // The test relies on the last entry of the printer list being the one that prints to
            // the named file. If the dialog lacks these fields it is closed instead, so that
            // OnFilePrint returns and the checks below fail rather than hang.
            printers->setCurrentIndex(printers->count() - 1);
            file->setText(pdf);
            QMetaObject::invokeMethod(modal, "accept");
        } else {
            modal->close();
        }
    });
    ScopedMessageAnswers answers({MsgAnswer::No});
    view.OnFilePrint();
    // Both outcomes are checked together: a drawing that fits is printed without a question, and
    // one that does not asks once and, answered No, leaves no file.
    QCOMPARE(answers.texts(), fits ? QStringList() : QStringList{QStringLiteral("图形超出纸张范围，是否继续打印？")});
    QCOMPARE(QFile::exists(pdf), fits);
}

// Only the .vrn ending goes: cutting the name at its last remaining dot would turn K0+100.50 into
// K0+100 and lose part of the station.
void tst_DrawView::printGoesByTheSectionsOwnName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("docName");
    QTest::newRow("a saved section without .vrn, its dotted station whole") << "K0+100.50.vrn" << "K0+100.50";
    QTest::newRow("a new section as its window") << "横断面1" << "横断面1";
}

// The print job, the PDF printed to and the file the print dialog proposes all go by the
// section's name.
void tst_DrawView::printGoesByTheSectionsOwnName()
{
    QFETCH(QString, title);
    QFETCH(QString, docName);
    const auto doc = section();
    doc->SetTitle(title);
    CDrawView view(doc.get());
    view.OnInitialUpdate();
    CRecordingDC printed;
    QVERIFY(view.printPage(printed));
    QCOMPARE(printed.calls().first().text, docName);

    QString proposed;
    whenModal([&](QWidget *modal) {
        if (auto *field = modal->findChild<QLineEdit *>(QStringLiteral("filename")))
            proposed = field->text();
        modal->close();
    });
    view.OnFilePrint();
    // The leading slash makes the whole file name count, so a name with something extra in front
    // of it would fail.
    QVERIFY2(proposed.endsWith(QLatin1Char('/') + docName + QStringLiteral(".pdf")), qPrintable(proposed));
}

// The preview replays the printed page scaled to its zoom: at 100 % the 0.4 mm outline is one or
// two screen pixels, as it is on paper, not the width of the printer's pixels.
void tst_DrawView::printPreviewLinesAreTrueSize()
{
    const auto doc = section();
    // Without the grid, no grid line can be taken for the outline in the search for dark runs
    // below.
    doc->m_bCmGrid = false;
    CDrawView view(doc.get());
    view.OnInitialUpdate();
    QImage shown;
    whenModal([&](QWidget *modal) {
        auto *preview = modal->findChild<QPrintPreviewWidget *>();
        QVERIFY(preview);
        QTRY_VERIFY(preview->pageCount() > 0);
        modal->resize(1000, 1200);
        preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview->setZoomFactor(1.0);
        auto *pages = preview->findChild<QGraphicsView *>();
        QVERIFY(pages);
        pages->verticalScrollBar()->setValue(0);
        pages->horizontalScrollBar()->setValue(0);
        // Grabbed while the preview is still open, at zoom 1 and scrolled to the top left corner,
        // so that the picture has the screen's resolution and shows the start of the page.
        shown = pages->viewport()->grab().toImage();
        modal->close();
    });
    view.OnFilePrintPreview();
    QVERIFY(!shown.isNull());

    // The outline's bottom edge is the one dark run 6 cm long (the page's edge is longer).
    const auto dark = [&shown](int x, int y) { return qGray(shown.pixel(x, y)) < 160; };
    // The bottom edge is 6 m at 1:100, or 600 tenths of a millimetre; runs between 550 and 650 are
    // accepted. At 96 dpi the edge is about 227 pixels and the bounds are 207 and 245.
    const int dpi = view.logicalDpiX();
    int row = -1, longest = 0, start = 0;
    for (int y = 0; y < shown.height() && row < 0; ++y) {
        // x goes one past the last column so that a run reaching the right edge of the picture is
        // ended and measured too.
        for (int x = 0, run = 0; x <= shown.width(); ++x) {
            if (x < shown.width() && dark(x, y)) {
                ++run;
                continue;
            }
            if (run > 550 * dpi / 254 && run < 650 * dpi / 254) {
                longest = run;
                row = y;
                start = x - run;
            }
            run = 0;
        }
    }
    QVERIFY(row >= 0);
    // The thickness is counted in the column through the middle of the edge, 30 rows either way.
    // The top of the outline is 2 m, or 20 mm, above it there, about 75 pixels at 96 dpi, and so
    // stays out of the count. A 0.4 mm line is about 1.5 pixels.
    const int middle = start + longest / 2;
    int thickness = 0;
    for (int y = std::max(0, row - 30); y < std::min(shown.height(), row + 30); ++y)
        thickness += dark(middle, y);
    QVERIFY2(thickness >= 1 && thickness <= 3, qPrintable(QString::number(thickness)));
}

// The chosen type is PNG, and the typed name has no ending, so the export has to add .png. The
// picture has one pixel to a tenth of a millimetre. Two moves right shift the grid by 2 * 50 = 100
// pixels, from 50 to 150, and the blue grid shows that the view's own colour is used.
void tst_DrawView::exportUsesTheChosenTypeAndThePane()
{
    QTemporaryDir dir;
    CVornDoc doc;
    doc.OnNewDocument();
    CDrawView view(&doc);
    view.OnInitialUpdate();
    view.OnViewMoveRight();
    view.OnViewMoveRight();
    view.m_crGrid = qRgb(0, 0, 255);

    answerSaveDialog(2, dir.filePath(QStringLiteral("plan")));
    view.OnFileExport();

    // Moved 10 mm right, the first centimetre column of a new document stands at 150 px, not 50.
    const QImage image(dir.filePath(QStringLiteral("plan.png")));
    QCOMPARE(image.size(), QSize(2900, 2900));
    // Row 95 is read from the left up to the first blue pixel; -1 means none was found and fails
    // the range check.
    int firstBlue = -1;
    for (int x = 0; x < 300 && firstBlue < 0; ++x) {
        if (image.pixel(x, 95) == qRgb(0, 0, 255))
            firstBlue = x;
    }
    QVERIFY2(firstBlue >= 147 && firstBlue <= 150, qPrintable(QString::number(firstBlue)));
}

// Types 3 and 4 are the two DXF forms, and type 0 is PDF. A typed .dxf ending overrides the PDF
// type and gives the page, but under the metres type it keeps the metres.
void tst_DrawView::exportDxfFollowsTheChosenType_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("metres");
    QTest::newRow("the page in millimetres") << 3 << QStringLiteral("plan") << false;
    QTest::newRow("the section in metres") << 4 << QStringLiteral("plan") << true;
    QTest::newRow("a .dxf name under the PDF type is the page") << 0 << QStringLiteral("plan.dxf") << false;
    QTest::newRow("a .dxf name under the metres type") << 4 << QStringLiteral("plan.dxf") << true;
}

void tst_DrawView::exportDxfFollowsTheChosenType()
{
    QFETCH(int, filter);
    QFETCH(QString, name);
    QFETCH(bool, metres);
    QTemporaryDir dir;
    CVornDoc doc;
    doc.OnNewDocument();
    doc.m_nPoints = 3;
    doc.m_dX[1] = 4.0;
    doc.m_dY[1] = -2.0;
    doc.m_dX[2] = 8.0;
    CDrawView view(&doc);
    view.OnInitialUpdate();
    // Moves the figure so that the view's plot state differs from a fresh one, and an export that
    // ignored it could be told apart.
    view.OnViewMoveDown();

    answerSaveDialog(filter, dir.filePath(name));
    view.OnFileExport();

    QByteArray expected;
    // The expected bytes come from the same renderer, so this test checks which options the export
    // passes on, not whether the DXF itself is right.
    QVERIFY(renderSectionDxf(doc, DxfExportOptions{.metres = metres, .state = view.plotState()}, expected).ok);
    QFile file(dir.filePath(QStringLiteral("plan.dxf")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
    // The folder must hold this one file, so a doubled ending or a second file would be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plan.dxf")});
}

// The proposal is the document's file name with the ending of the chosen type. The two DXF forms
// share an ending, so the one in metres gets a mark in its name and the two do not propose the
// same file.
void tst_DrawView::exportProposesANameForEachType_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::newRow("PDF, the first type") << 0 << QStringLiteral("K12.pdf");
    QTest::newRow("DXF page in millimetres") << 3 << QStringLiteral("K12.dxf");
    QTest::newRow("DXF section in metres named apart") << 4 << QStringLiteral("K12-米.dxf");
}

// Stepping through the types as a user does, the file name follows the type chosen last.
void tst_DrawView::exportProposesANameForEachType()
{
    QFETCH(int, filter);
    QFETCH(QString, name);
    QTemporaryDir dir;
    CVornDoc doc;
    doc.OnNewDocument();
    doc.SetPathName(dir.filePath(QStringLiteral("K12.vrn")));
    CDrawView view(&doc);
    view.OnInitialUpdate();
    QString proposed;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        // The type list and the name field are found by the object names of Qt's own dialog, which
        // a native dialog does not have.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (types && fileName) {
            // One key press a type: for type 4 the selection passes through 1, 2 and 3 first, so a
            // name built on the previous proposal instead of the section's name would show.
            for (int i = 0; i < filter; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            proposed = fileName->text();
        }
        // Rejecting ends the command without an export; if the widgets were not found, the
        // proposal is still empty and the comparison fails.
        QMetaObject::invokeMethod(dialog, "reject");
    });
    view.OnFileExport();
    QCOMPARE(proposed, name);
}

// A file that cannot be written is told in the message box and leaves nothing behind.
void tst_DrawView::exportFailureIsShown()
{
    QTemporaryDir dir;
    CVornDoc doc;
    doc.OnNewDocument();
    CDrawView view(&doc);
    view.OnInitialUpdate();
    answerSaveDialog(1, dir.filePath(QStringLiteral("plan")));
    ScopedMessageAnswers answers;
    {
        // The SVG is longer than 100 bytes, so writing it fails partway. The block lifts the limit
        // as soon as the export returns, before anything else in the process writes a file.
        const FileSizeLimit diskFull(100);
        view.OnFileExport();
    }

    QCOMPARE(answers.texts(), QStringList{fileErrorMessage(FileError::DiskFull, dir.filePath(QStringLiteral("plan.svg")))});
    // Hidden files are listed too, so a temporary file left under a dotted name would also be
    // found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A station SVG cannot hold whole is written without the characters it cannot hold, and the
// user is told so, as the batch export tells it.
void tst_DrawView::exportTellsWhatTheFileLeftOut()
{
    QTemporaryDir dir;
    CVornDoc doc;
    doc.OnNewDocument();
    // U+0001 is a control character that XML 1.0, and so SVG, does not allow even in escaped form.
    // The rest of the station must still reach the file.
    doc.m_strStation = QStringLiteral("K1+200") + QChar(0x0001);
    CDrawView view(&doc);
    view.OnInitialUpdate();
    answerSaveDialog(1, dir.filePath(QStringLiteral("plan")));
    ScopedMessageAnswers answers;
    view.OnFileExport();

    QCOMPARE(answers.texts(), QStringList{QStringLiteral("桩号中有 SVG 不能容纳的字符，已略去。")});
    QFile file(dir.filePath(QStringLiteral("plan.svg")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    QVERIFY(svg.contains("K1+200"));
    QVERIFY(!svg.contains('\x01'));
}

// Supplies a main function with a QApplication, which the widgets need. The moc output is included
// below because the test class is declared in this source file and not in a header.
QTEST_MAIN(tst_DrawView)
#include "tst_drawview.moc"
