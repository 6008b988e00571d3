#pragma once

class QPrintDialog;
class QPrinter;

// The printer and page chosen in the printer set-up dialog, which every print and preview
// starts from; until a choice is made a printer keeps Qt's defaults (the system's printer).
void applyPrintSetup(QPrinter &printer);
void storePrintSetup(const QPrinter &printer);
// Proposes the document's own name, whole, as the file to print to, in the folder Qt's dialog
// proposes, unless the printer already names an output file.
void proposePrintFileName(QPrintDialog &dialog);
