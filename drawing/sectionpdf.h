#pragma once

#include <QString>

class QPdfWriter;

// The name a section goes by as a document (a PDF's title, a print job, a file proposed to
// print to): its window title or file name without the .vrn extension.
QString sectionDocName(const QString &title);

// A PDF of section pages, as the single export and the book write it: pages 290 mm square
// without margins, the document titled.
void setUpSectionPdf(QPdfWriter &pdf, const QString &title);
