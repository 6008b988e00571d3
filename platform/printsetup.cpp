#include "platform/printsetup.h"

#include <QPageLayout>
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
