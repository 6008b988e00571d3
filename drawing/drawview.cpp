#include "drawing/drawview.h"

#include "platform/messagebox.h"
#include "platform/painterdc.h"
#include "platform/printerdc.h"
#include "platform/printsupport.h"
#include "platform/recordingdc.h"
#include "resources/strings.h"
#include "drawing/sectionpdf.h"
#include "drawing/exportdialogs.h"
#include "drawing/sectionplot.h"
#include "document/vorndoc.h"

#include <QCoreApplication>
#include <QColorDialog>
#include <QPageLayout>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString passesPaper()
{
    return QCoreApplication::translate("CDrawView", "图形超出纸张范围，是否继续打印？");
}


int addSaturated(int value, int step)
{
    return static_cast<int>(std::clamp<qint64>(qint64(value) + step, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

} // namespace

CDrawView::CDrawView(CVornDoc *doc, QWidget *parent)
    : QAbstractScrollArea(parent), m_crGrid(qRgb(255, 0, 0)), m_pDocument(doc)
{
    viewport()->setMouseTracking(true);
    // The paint event whitens the whole pane itself: Qt filling it first would paint it twice.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(doc, &CDocument::viewsUpdateRequested, viewport(), qOverload<>(&QWidget::update));
    connect(doc, &CVornDoc::plotSettingsChanged, viewport(), qOverload<>(&QWidget::update));
    SetScrollSizes();
}

void CDrawView::OnInitialUpdate()
{
    viewport()->update();
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w)) {
            frame->showMaximized();
            break;
        }
    }
    m_crGrid = qRgb(255, 0, 0);
    SetScrollSizes();
    viewport()->update();
}

QSize CDrawView::pageSizeInPixels() const
{
    const auto pixels = [](int dpi) {
        return std::max(1, static_cast<int>(std::lround(SectionPlot::PageUnits * dpi / 254.0)));
    };
    return {pixels(viewport()->logicalDpiX()), pixels(viewport()->logicalDpiY())};
}

// Page steps are a tenth of the page and line steps a tenth of that; a pane larger than the
// page keeps the page at its top-left corner.
void CDrawView::SetScrollSizes()
{
    const QSize page = pageSizeInPixels();
    const QSize shown = viewport()->size();
    const auto setUp = [](QScrollBar *bar, int pageExtent, int shownExtent) {
        bar->setRange(0, std::max(0, pageExtent - shownExtent));
        bar->setPageStep(std::max(1, pageExtent / 10));
        bar->setSingleStep(std::max(1, pageExtent / 100));
    };
    setUp(horizontalScrollBar(), page.width(), shown.width());
    setUp(verticalScrollBar(), page.height(), shown.height());
}

PlotState CDrawView::plotState() const
{
    return {m_nOffsetX, m_nOffsetY, m_crGrid};
}

void CDrawView::OnDraw(CDC &dc)
{
    SectionPlot(*m_pDocument).draw(dc, plotState());
}

Result CDrawView::printPage(CDC &dc)
{
    return SectionPlot(*m_pDocument).drawPage(dc, plotState(), sectionDocName(m_pDocument->GetTitle()));
}

bool CDrawView::fitsPrintableArea(const QPrinter &printer) const
{
    const SectionPlot plot(*m_pDocument);
    const PlotState state = plotState();
    const QPoint org = plot.windowOrg(state);
    // Measured within ten pages of the corner, so that the ruling of a far-reaching section
    // costs no more than that; whatever reaches past them passes any paper anyway.
    constexpr qint64 reach = 10 * qint64(SectionPlot::PageUnits);
    CRecordingDC surface(LogicalBox{org.x() - reach, org.y() - reach, org.x() + reach, org.y() + reach});
    const std::optional<LogicalBox> drawn = plot.drawnBox(surface, state);
    if (!drawn)
        return false;
    QPageLayout layout = printSupport()->pageLayout(printer);
    layout.setMode(QPageLayout::StandardMode);
    const QRectF area = layout.paintRect(QPageLayout::Millimeter);
    const double width = area.width() * 10, height = area.height() * 10;
    return drawn->left >= org.x() && double(drawn->right - org.x()) <= width && drawn->top <= org.y()
        && double(org.y() - drawn->bottom) <= height;
}

Result CDrawView::printDocument(QPrinter *printer)
{
    // The page's origin is the printable area's top-left corner; nothing is scaled to fit.
    printSupport()->setFullPage(*printer, false);
    CPrinterDC dc(printer);
    return printPage(dc);
}

void CDrawView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    CPainterDC dc(&painter);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    OnDraw(dc);
}

void CDrawView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    SetScrollSizes();
}

void CDrawView::scrollContentsBy(int, int)
{
    viewport()->update();
}

// The pointer passing over the drawing makes it the focused pane, so that its commands apply
// without a click; no input is sent to the system for it.
void CDrawView::mouseMoveEvent(QMouseEvent *event)
{
    if (window()->focusWidget() != this) {
        setFocus(Qt::MouseFocusReason);
        if (window()->focusWidget() == this)
            emit activatedByPointer();
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CDrawView::moveFigure(int dx, int dy)
{
    m_nOffsetX = addSaturated(m_nOffsetX, dx);
    m_nOffsetY = addSaturated(m_nOffsetY, dy);
    viewport()->update();
}

void CDrawView::OnViewMoveLeft()
{
    moveFigure(MoveStep, 0);
}

void CDrawView::OnViewMoveRight()
{
    moveFigure(-MoveStep, 0);
}

void CDrawView::OnViewMoveUp()
{
    moveFigure(0, -MoveStep);
}

void CDrawView::OnViewMoveDown()
{
    moveFigure(0, MoveStep);
}

// The dialog opens on black, not on the current rule colour; any confirmed choice repaints.
void CDrawView::OnViewGridColor()
{
    QColorDialog dialog(QColor(0, 0, 0), window());
    dialog.setWindowTitle(QCoreApplication::translate("CDrawView", "颜色"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_crGrid = dialog.selectedColor().rgb();
    viewport()->update();
}

void CDrawView::OnFilePrint()
{
    const PrintSupport *support = printSupportFor(this);
    if (!support)
        return;
    const PrintSupport::Printer printer = support->printerFromSetup(sectionDocName(m_pDocument->GetTitle()));
    if (!support->runPrintDialog(*printer, window(), 1))
        return;
    // The page is printed at true size from the printable area's corner: what passes it is cut off.
    if (!fitsPrintableArea(*printer)
        && ShowMessage(passesPaper(), strings::promptCaption(), MsgIcon::Question, MsgButtons::YesNo, this)
               != MsgAnswer::Yes)
        return;
    if (const Result printed = printDocument(printer.get()); !printed)
        AfxMessageBox(printed.message, this);
}

void CDrawView::OnFilePrintPreview()
{
    const PrintSupport *support = printSupportFor(this);
    if (!support)
        return;
    const PrintSupport::Printer printer = support->printerFromSetup(sectionDocName(m_pDocument->GetTitle()));
    support->runPreview(*printer, window(), QString(), [this](QPrinter *target) {
        if (const Result printed = printDocument(target); !printed)
            AfxMessageBox(printed.message, this);
    });
}

void CDrawView::OnFileExport()
{
    runExportDialog(window(), *m_pDocument, plotState());
}
