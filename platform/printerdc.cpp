/*
 * Names the print job on the same borrowed printer that the base class then begins painting on.
 */
#include "platform/printerdc.h"

#include <QPrinter>

CPrinterDC::CPrinterDC(QPrinter *printer) : CPainterDC(printer), m_printer(printer)
{
}

int CPrinterDC::startDoc(const QString &docName)
{
    m_printer->setDocName(docName);
    return CPainterDC::startDoc(docName);
}
