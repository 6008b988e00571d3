#include "platform/printsetup.h"

#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include <optional>

namespace {

struct PrintSetup
{
    QString printerName;
    QPageLayout layout;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexAuto;
};

std::optional<PrintSetup> &chosen()
{
    static std::optional<PrintSetup> setup;
    return setup;
}

} // namespace

void applyPrintSetup(QPrinter &printer)
{
    const std::optional<PrintSetup> &setup = chosen();
    if (!setup)
        return;
    if (printer.outputFormat() == QPrinter::NativeFormat && !setup->printerName.isEmpty())
        printer.setPrinterName(setup->printerName);
    printer.setPageLayout(setup->layout);
    printer.setColorMode(setup->colorMode);
    printer.setDuplex(setup->duplex);
}

void storePrintSetup(const QPrinter &printer)
{
    chosen() = PrintSetup{printer.printerName(), printer.pageLayout(), printer.colorMode(), printer.duplex()};
}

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
