#pragma once

#include "drawing/sectionbook.h"

#include <QList>
#include <QString>

class CVornDoc;
class QWidget;

// Asks in a save dialog for the file and the type of an export of the section as its pane shows
// it, and writes it; what could not be written is told in a message box.
void runExportDialog(QWidget *parent, const CVornDoc &doc, const PlotState &state);
// Asks in a save dialog starting in folder for the name of the book of the sections, one page
// each, in the order given or by station, and writes it; what could not be written is told in a
// message box.
void runBookDialog(QWidget *parent, const QString &folder, const QList<BookSection> &sections);
