// Qt's print support proper: a module of its own, the only part of the window program that links
// the print support library, loaded by printSupport() (printsupport.cpp) on the first print.
#include "platform/printsupport.h"

#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

struct PrintSetup
{
    QString printerName;
    QPageLayout layout;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexAuto;
};

// Proposes the document's own name, whole, as the file to print to, in the folder Qt's dialog
// proposes, unless the printer already names an output file.
void proposePrintFileName(QPrintDialog &dialog)
{
    const QPrinter *printer = dialog.printer();
    // Qt's dialog proposes the document's name only on X11, and cuts it at its last dot, so that
    // "K0+100.50" would print to "K0+100.pdf"; the name is proposed in its "filename" field.
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!field || !printer || printer->docName().isEmpty() || !printer->outputFileName().isEmpty())
        return;
    const QString proposed = field->text();
    const QString folder = proposed.left(proposed.lastIndexOf(QLatin1Char('/')) + 1);
    field->setText(folder + printer->docName() + QStringLiteral(".pdf"));
}

class QtPrintSupport final : public PrintSupport
{
public:
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }

    QPagedPaintDevice *device(QPrinter &printer) const override { return &printer; }
    QString docName(const QPrinter &printer) const override { return printer.docName(); }
    void setDocName(QPrinter &printer, const QString &name) const override { printer.setDocName(name); }
    void setFullPage(QPrinter &printer, bool fullPage) const override { printer.setFullPage(fullPage); }
    QPageLayout pageLayout(const QPrinter &printer) const override { return printer.pageLayout(); }
    void setPageLayout(QPrinter &printer, const QPageLayout &layout) const override { printer.setPageLayout(layout); }
    void setPdfOutput(QPrinter &printer) const override { printer.setOutputFormat(QPrinter::PdfFormat); }

    std::optional<PageSpan> chosenPages(const QPrinter &printer) const override
    {
        if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0)
            return std::nullopt;
        return PageSpan{printer.fromPage(), printer.toPage()};
    }

    bool runPrintDialog(QPrinter &printer, QWidget *parent, int pages) const override
    {
        QPrintDialog dialog(&printer, parent);
        if (pages > 0)
            dialog.setMinMax(1, pages);
        else
            dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                              | QAbstractPrintDialog::PrintCollateCopies);
        proposePrintFileName(dialog);
        return dialog.exec() == QDialog::Accepted;
    }

    bool runPageSetupDialog(QPrinter &printer, QWidget *parent) const override
    {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    void runPreview(QPrinter &printer, QWidget *parent, const QString &title,
                    const std::function<void(QPrinter *)> &paint) const override
    {
        QPrintPreviewDialog preview(&printer, parent);
        if (!title.isEmpty())
            preview.setWindowTitle(title);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, paint);
        preview.exec();
    }

    void applyPrintSetup(QPrinter &printer) const override
    {
        if (!m_setup)
            return;
        if (printer.outputFormat() == QPrinter::NativeFormat && !m_setup->printerName.isEmpty())
            printer.setPrinterName(m_setup->printerName);
        printer.setPageLayout(m_setup->layout);
        printer.setColorMode(m_setup->colorMode);
        printer.setDuplex(m_setup->duplex);
    }

    void storePrintSetup(const QPrinter &printer) const override
    {
        m_setup = PrintSetup{printer.printerName(), printer.pageLayout(), printer.colorMode(), printer.duplex()};
    }

protected:
    QPrinter *newPrinter() const override { return new QPrinter(QPrinter::HighResolution); }

    QPrinter *newNamedPrinter(const QString &name) const override
    {
        return printerOn(QPrinterInfo::printerInfo(name));
    }

    QPrinter *newDefaultPrinter() const override { return printerOn(QPrinterInfo::defaultPrinter()); }
    void deletePrinter(QPrinter *printer) const override { delete printer; }

private:
    static QPrinter *printerOn(const QPrinterInfo &target)
    {
        return target.isNull() ? nullptr : new QPrinter(target, QPrinter::HighResolution);
    }

    // The table is one constant instance; the set-up is the state it keeps for the process.
    mutable std::optional<PrintSetup> m_setup;
};

} // namespace

extern "C" Q_DECL_EXPORT const PrintSupport *vornPrintSupport()
{
    static const QtPrintSupport support;
    return &support;
}
