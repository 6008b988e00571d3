#pragma once

#include "platform/painterdc.h"

class QPrinter;

// The painter surface on a printer, the print preview's included: the document's name goes to
// the printer's queue before its painter begins.
class CPrinterDC : public CPainterDC
{
public:
    explicit CPrinterDC(QPrinter *printer);

protected:
    int startDoc(const QString &docName) override;

private:
    QPrinter *m_printer;
};
