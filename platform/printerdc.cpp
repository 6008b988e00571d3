#include "platform/printerdc.h"

#include <QPrinter>

CPrinterDC::CPrinterDC(QPrinter *printer) : CPainterDC(printer), m_printer(printer)
{
}

void CPrinterDC::nameDocument(const QString &docName)
{
    m_printer->setDocName(docName);
}
