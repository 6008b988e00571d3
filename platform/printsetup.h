#pragma once

class QPrinter;

// The printer and page chosen in the printer set-up dialog, which every print and preview
// starts from; until a choice is made a printer keeps Qt's defaults (the system's printer).
void applyPrintSetup(QPrinter &printer);
void storePrintSetup(const QPrinter &printer);
