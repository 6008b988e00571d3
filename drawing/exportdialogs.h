#pragma once

#include "drawing/roadoutput.h"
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
// Asks in a save dialog starting in folder for the file and the type of an export of one of the
// road's drawings (the sheets at the scale; into SVG or PNG their page, from 1), and writes it;
// what could not be written is told in a message box.
void runRoadExportDialog(QWidget *parent, const Road &road, const QString &folder, RoadDrawing drawing, int scale,
                         int page);
