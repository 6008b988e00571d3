#pragma once

#include "platform/painterdc.h"

class PrintSupport;
class QPrinter;
class QWidget;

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

// The print support for a print action, or nullptr once the user has been told, over parent,
// that the program's module for it is missing.
const PrintSupport *printSupportFor(QWidget *parent);
