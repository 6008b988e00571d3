#pragma once

class QPdfWriter;
class QString;

// A PDF of section pages, as the single export and the book write it: pages 290 mm square
// without margins, the document titled.
void setUpSectionPdf(QPdfWriter &pdf, const QString &title);
