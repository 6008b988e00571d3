#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Points as text, for pasting and copying the point list and for reading point files: one
// point a line, X and Y in metres separated by a tab, a comma, a semicolon or blanks.
namespace pointtext {

struct Point
{
    double x = 0;
    double y = 0;
    bool operator==(const Point &) const = default;
};

// The points of a whole text, or the reason it was refused with the line (from 1) it names;
// a refused text gives no points at all.
struct Reading
{
    QList<Point> points;
    QString error;
    int line = 0;
    bool ok() const { return error.isEmpty(); }
};

// The points of the text, in order, to be appended after the existingRows the list holds.
// Each number must be what the form's X and Y fields take; one header line of two fields that
// are no numbers may come first, blank lines may end the text, and the list may not pass 50 points.
Reading parse(QStringView text, int existingRows = 0);

// A coordinate as the point list shows it: "%6.3f", so 1.5 is " 1.500".
QString rowText(double metres);

// The X and Y texts of one list row, as the list shows them.
struct RowTexts
{
    QString x;
    QString y;
    bool operator==(const RowTexts &) const = default;
};

// Rows as tab-separated X and Y lines, their digits as the list shows them without the
// leading blanks, each line ended by a line feed; parse() reads it back to the same rows.
QString copyText(const QList<RowTexts> &rows);

} // namespace pointtext
