/*
 * Shows one of a road's drawings as a page count or a list of refusals, and prints, previews or
 * exports it. layOutPages builds the pages at the chosen scale into m_pages and switches the
 * buttons by whether that worked; it runs at the end of the constructor and again whenever the
 * scale changes. Printing and preview draw those pages through the same printRoadPages, while
 * export passes on the road and the scale instead.
 */
#include "drawing/roaddrawingdialog.h"

#include "drawing/exportdialogs.h"
#include "form/scaletable.h"
#include "platform/messagebox.h"
#include "platform/pagedriver.h"
#include "platform/printerdc.h"
#include "platform/printsupport.h"
#include "road/road.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The scale an entry of the form's chooser stands for, 1:N as N.
int scaleOf(int index)
{
    // An entry of value 2 would give 200. The product is rounded because one that falls just under
    // a whole number would lose 1 if it were cut off.
    return int(std::lround(ScaleTable::entry(index).value * 100));
}

} // namespace

// Called both before and after the print dialog, so it sets the whole layout each time and relies
// on nothing set earlier.
void setUpRoadPrinter(QPrinter &printer, const RoadPages &pages)
{
    const PrintSupport *support = printSupport();
    support->setPageLayout(printer, QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF()));
    support->setFullPage(printer, true);
    support->setDocName(printer, pages.title);
}

// from and to count from 0 and are both included. The first page that fails ends the run, and
// endDoc() is then not reached.
Result printRoadPages(QPrinter *printer, const RoadPages &pages, int from, int to)
{
    // The page's origin is the paper's corner: the drawing keeps its own margins.
    printSupport()->setFullPage(*printer, true);
    CPrinterDC dc(printer);
    PageDriver driver(dc);
    if (const Result started = driver.startDoc(pages.title); !started.ok)
        return started;
    for (int page = from; page <= to; ++page) {
        if (const Result drawn = driver.page([&](CDC &surface) { pages.draw(surface, page); }); !drawn.ok)
            return drawn;
    }
    return driver.endDoc();
}

namespace {

// The printer and its choices from the print set-up, on the drawing's paper.
PrintSupport::Printer startPrinter(const PrintSupport &support, const RoadPages &pages)
{
    // The paper is set after the set-up's choices are loaded, so A3 landscape replaces whatever
    // paper they name.
    PrintSupport::Printer printer = support.printerFromSetup(pages.title);
    setUpRoadPrinter(*printer, pages);
    return printer;
}

} // namespace

RoadDrawingDialog::RoadDrawingDialog(const Road &road, RoadDrawing drawing, const QString &folder, QWidget *parent)
    : QDialog(parent), m_road(road), m_kind(drawing), m_folder(folder)
{
    setWindowTitle(roadDrawingName(drawing));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    // Scale and page choosers are made for the sheets alone, so the other methods test m_scale and
    // m_page before using them.
    if (drawing == RoadDrawing::Sheets) {
        m_scale = new QComboBox(this);
        m_scale->addItems(ScaleTable::texts());
        form->addRow(QCoreApplication::translate("RoadDrawingDialog", "比例(&S)："), m_scale);
        m_page = new QSpinBox(this);
        form->addRow(QCoreApplication::translate("RoadDrawingDialog", "导出 SVG、PNG 的页(&G)："), m_page);
    }
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    m_refusals = new QPlainTextEdit(this);
    m_refusals->setReadOnly(true);
    layout->addWidget(m_refusals);
    auto *buttons = new QDialogButtonBox(this);
    m_print = buttons->addButton(QCoreApplication::translate("RoadDrawingDialog", "打印(&P)..."), QDialogButtonBox::ActionRole);
    m_preview = buttons->addButton(QCoreApplication::translate("RoadDrawingDialog", "打印预览(&V)..."), QDialogButtonBox::ActionRole);
    m_export = buttons->addButton(QCoreApplication::translate("RoadDrawingDialog", "导出(&E)..."), QDialogButtonBox::ActionRole);
    buttons->addButton(QCoreApplication::translate("RoadDrawingDialog", "关闭"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(m_print, &QPushButton::clicked, this, &RoadDrawingDialog::OnPrint);
    connect(m_preview, &QPushButton::clicked, this, &RoadDrawingDialog::OnPreview);
    connect(m_export, &QPushButton::clicked, this, &RoadDrawingDialog::OnExport);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    if (m_scale) {
        // Set before the signal is connected; otherwise the change would lay the pages out here
        // and once more below.
        setScale(road.settings.sheetScale);
        connect(m_scale, &QComboBox::currentIndexChanged, this, [this] { layOutPages(); });
    }
    layOutPages();
}

RoadDrawingDialog::~RoadDrawingDialog() = default;

int RoadDrawingDialog::scale() const
{
    return m_scale ? scaleOf(m_scale->currentIndex()) : m_road.settings.sheetScale;
}

// A scale the chooser does not offer leaves the selection as it is. Once the constructor has
// connected the signal, a change made here also lays the pages out again.
void RoadDrawingDialog::setScale(int scale)
{
    if (!m_scale)
        return;
    for (int i = 0; i < ScaleTable::Count; ++i) {
        if (scaleOf(i) == scale)
            m_scale->setCurrentIndex(i);
    }
}

QString RoadDrawingDialog::summary() const
{
    return m_summary->text();
}

QString RoadDrawingDialog::refusalText() const
{
    return m_refusals->toPlainText();
}

// The drawing at the scale chosen: its pages, or the stations that refuse it.
void RoadDrawingDialog::layOutPages()
{
    // Replaces the earlier pages, so a reference taken from m_pages must not be kept across a
    // change of scale.
    m_pages = std::make_unique<RoadDrawingPages>(m_road, m_kind, scale());
    const bool ok = m_pages->ok();
    const RoadPages &pages = m_pages->pages();
    m_summary->setText(ok ? QCoreApplication::translate("RoadDrawingDialog", "%1，共 %2 页（A3 横向）。").arg(pages.title).arg(pages.count)
                          : QCoreApplication::translate("RoadDrawingDialog", "%1画不出，不能打印或导出：").arg(roadDrawingName(m_kind)));
    m_refusals->setPlainText(ok ? QString() : m_pages->refusals().join(QLatin1Char('\n')));
    m_refusals->setVisible(!ok);
    if (m_page) {
        // A refused drawing may have no pages, and the range still needs a valid upper end. When a
        // new scale leaves fewer pages, the spin box pulls its value in: 5 becomes 3 if three
        // remain.
        m_page->setRange(1, std::max(1, pages.count));
        m_page->setEnabled(ok);
    }
    for (QPushButton *button : {m_print, m_preview, m_export})
        button->setEnabled(ok);
}

void RoadDrawingDialog::OnPrint()
{
    if (!m_pages->ok())
        return;
    const PrintSupport *support = printSupportFor(this);
    if (!support)
        return;
    const RoadPages &pages = m_pages->pages();
    const PrintSupport::Printer printer = startPrinter(*support, pages);
    if (!support->runPrintDialog(*printer, this, pages.count))
        return;
    int from = 0, to = pages.count - 1;
    // The span counts from 1 and may reach past the drawing. With 5 pages, a choice of 3 to 9
    // gives from = 2 and to = 4, the last three pages.
    if (const std::optional<PrintSupport::PageSpan> chosen = support->chosenPages(*printer)) {
        from = std::clamp(chosen->first, 1, pages.count) - 1;
        // The lower bound is the first page chosen, so a reversed span such as 4 to 2 prints page
        // 4 alone.
        to = std::clamp(chosen->last, from + 1, pages.count) - 1;
    }
    // The dialog may have chosen other paper: the drawing is A3 landscape, as set.
    setUpRoadPrinter(*printer, pages);
    if (const Result printed = printRoadPages(printer.get(), pages, from, to); !printed.ok)
        AfxMessageBox(printed.message, this);
}

void RoadDrawingDialog::OnPreview()
{
    if (!m_pages->ok())
        return;
    const PrintSupport *support = printSupportFor(this);
    if (!support)
        return;
    const RoadPages &pages = m_pages->pages();
    const PrintSupport::Printer printer = startPrinter(*support, pages);
    // The callback holds pages by reference, so it is valid only until this method returns. It
    // draws the whole document on each call.
    support->runPreview(*printer, this, QCoreApplication::translate("RoadDrawingDialog", "打印预览 - %1").arg(pages.title),
                        [&](QPrinter *target) {
                            if (const Result printed = printRoadPages(target, pages, 0, pages.count - 1); !printed.ok)
                                AfxMessageBox(printed.message, this);
                        });
}

void RoadDrawingDialog::OnExport()
{
    if (!m_pages->ok())
        return;
    // The page is passed counting from 1, as the spin box shows it, unlike the indexes OnPrint
    // works out; a drawing without the chooser asks for page 1.
    runRoadExportDialog(this, m_road, m_folder, m_kind, scale(), m_page ? m_page->value() : 1);
}
