#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPageLayout;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

// Qt's print support: the printers, their dialogs and the print set-up. Its library costs every
// start of the window program time to load, and most starts never print, so it lives in a module
// of its own, vorn_printing.so, loaded on the first print (printSupport()). The program passes
// printers around as QPrinter pointers and reaches them only through this table; a printer made
// with QPrinter directly is as good, as the module uses the same Qt library.
class PrintSupport
{
public:
    struct PrinterDeleter
    {
        const PrintSupport *support = nullptr;
        void operator()(QPrinter *printer) const { support->deletePrinter(printer); }
    };
    using Printer = std::unique_ptr<QPrinter, PrinterDeleter>;

    // The pages chosen in the print dialog, counted from 1, as the user typed them.
    struct PageSpan
    {
        int first = 1;
        int last = 1;
    };

    // A printer at the printer's own resolution, on the system's printer.
    Printer printer() const { return Printer(newPrinter(), PrinterDeleter{this}); }
    // On the printer of that name, or the system's default printer; null when there is none.
    Printer namedPrinter(const QString &name) const { return Printer(newNamedPrinter(name), PrinterDeleter{this}); }
    Printer defaultPrinter() const { return Printer(newDefaultPrinter(), PrinterDeleter{this}); }
    // A printer from the print set-up (applyPrintSetup), for the document of that name.
    Printer printerFromSetup(const QString &docName) const
    {
        Printer made = printer();
        applyPrintSetup(*made);
        setDocName(*made, docName);
        return made;
    }
    virtual QStringList printerNames() const = 0;

    // The printer's surface, for the painter surface to draw on.
    virtual QPagedPaintDevice *device(QPrinter &printer) const = 0;
    virtual QString docName(const QPrinter &printer) const = 0;
    virtual void setDocName(QPrinter &printer, const QString &name) const = 0;
    // Whether the page's origin is the paper's corner (true) or the printable area's.
    virtual void setFullPage(QPrinter &printer, bool fullPage) const = 0;
    virtual QPageLayout pageLayout(const QPrinter &printer) const = 0;
    virtual void setPageLayout(QPrinter &printer, const QPageLayout &layout) const = 0;
    // Prints to a PDF file instead of a printer.
    virtual void setPdfOutput(QPrinter &printer) const = 0;
    // The page range the user chose in the print dialog; nullopt when all pages are to be printed.
    virtual std::optional<PageSpan> chosenPages(const QPrinter &printer) const = 0;

    // The print dialog; false when the user cancels. With pages > 0 it offers to print some of
    // that many pages; with 0 it offers no page range, and shows the page size. It proposes the
    // printer's document name, whole, as the file to print to, unless the printer names one.
    virtual bool runPrintDialog(QPrinter &printer, QWidget *parent, int pages) const = 0;
    // The page set-up dialog; false when the user cancels.
    virtual bool runPageSetupDialog(QPrinter &printer, QWidget *parent) const = 0;
    // The print preview, titled title unless it is empty; paint draws the pages on the printer
    // it is given whenever the preview needs them.
    virtual void runPreview(QPrinter &printer, QWidget *parent, const QString &title,
                            const std::function<void(QPrinter *)> &paint) const = 0;

    // The printer and page chosen in the printer set-up, which every print and preview starts
    // from; until a choice is made a printer keeps Qt's defaults (the system's printer).
    virtual void applyPrintSetup(QPrinter &printer) const = 0;
    virtual void storePrintSetup(const QPrinter &printer) const = 0;

protected:
    ~PrintSupport() = default;

    virtual QPrinter *newPrinter() const = 0;
    virtual QPrinter *newNamedPrinter(const QString &name) const = 0;
    virtual QPrinter *newDefaultPrinter() const = 0;
    virtual void deletePrinter(QPrinter *printer) const = 0;
};

// The module's table, loaded once a process: the installed module beside the program first, else
// the one the build made. nullptr when neither is there; every print action then says so
// (printSupportMissing()) and prints nothing.
const PrintSupport *printSupport();
QString printSupportMissing();
