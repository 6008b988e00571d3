#pragma once

#include <QPoint>
#include <QString>

#include <vector>

class CDC;
class QPdfWriter;

// What the road's drawings share: an A3 landscape page in 0.1 mm with y upward from its
// bottom-left corner, and the few ways they draw on it.
namespace roadpage {

constexpr int Width = 4200;
constexpr int Height = 2970;
constexpr int Margin = 100;
constexpr int TextHeight = 30;      // every text but a title, 3 mm of Song
constexpr int TitleHeight = 60;

// A PDF of such pages: A3 landscape without margins, with its title.
void setUpPdf(QPdfWriter &pdf, const QString &title);
// The page's mapping, the viewport origin at its top-left corner.
void begin(CDC &dc);
// "道路名 - TITLE", a document's name in a print queue and a PDF's title; the title alone for a road
// without a name.
QString docName(const QString &road, const QString &title);
void segment(CDC &dc, int x0, int y0, int x1, int y1);
void polyline(CDC &dc, const std::vector<QPoint> &points);
// The outline of a box, anticlockwise from its bottom-left corner.
void rectangle(CDC &dc, int left, int bottom, int right, int top);
// A text in the selected font with its cell's top at `top`, centred on x.
void centredText(CDC &dc, int x, int top, const QString &text);
// A title in the title font, centred over x with its cell's top at `top`.
void title(CDC &dc, int x, int top, const QString &text);

} // namespace roadpage
