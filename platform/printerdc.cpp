#include "platform/printerdc.h"

#include "platform/messagebox.h"
#include "platform/printsupport.h"

#include <QPagedPaintDevice>

// The print support is loaded wherever a printer exists: the program makes its printers through
// it, and a printer made with QPrinter directly finds it here beside the same Qt library.
CPrinterDC::CPrinterDC(QPrinter *printer)
    : CPainterDC(printSupport()->device(*printer)), m_printer(printer)
{
}

int CPrinterDC::startDoc(const QString &docName)
{
    printSupport()->setDocName(*m_printer, docName);
    return CPainterDC::startDoc(docName);
}

const PrintSupport *printSupportFor(QWidget *parent)
{
    const PrintSupport *support = printSupport();
    if (!support)
        AfxMessageBox(printSupportMissing(), parent);
    return support;
}
