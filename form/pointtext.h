#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Points as text, for pasting and copying the point list and for reading point files: one
// point a line, X and Y in metres separated by a tab, a comma, a semicolon or blanks; a block of
// three or more columns (a survey export's point name, X, Y) is read from the two columns chosen.
namespace pointtext {

// The rules for one cell of a spreadsheet's line, which other tables of numbers read by too.
// Blanks round a cell and one pair of quotes, as a spreadsheet writes text cells, are not part of it.
QStringView cellText(QStringView cell);
// A cell as the form's fields take a number; between tabs one comma and no point is a decimal
// comma ("-10,5").
std::optional<double> cellNumber(QStringView cell, bool tabs);
// A cell that begins as a number does ("1,5", "-3m") is a bad number, never a column name.
bool beginsAsNumber(QStringView cell);

struct Point
{
    double x = 0;
    double y = 0;
    bool operator==(const Point &) const = default;
};

// The columns, counted from 0, that X and Y are read from.
struct Columns
{
    int x = 0;
    int y = 1;
    bool operator==(const Columns &) const = default;
};

// The points of a whole text, or the reason it was refused with the line (from 1) it names;
// a refused text gives no points at all.
struct Reading
{
    QList<Point> points;
    QString error;
    int line = 0;
    // A block of three or more columns read without columns given is refused with the names
    // of its columns (the header's, or "第 N 列"), to ask which two are X and Y.
    QStringList columnNames;
    bool ok() const { return error.isEmpty(); }
};

// The points of the text, in order, to be appended after the existingRows the list holds.
// Each number must be what the form's X and Y fields take (between tabs a decimal comma is a
// decimal point); one header line of fields that are no numbers may come first, blank lines are
// skipped, and the list may not pass 50 points. Without columns a text of two columns is read.
Reading parse(QStringView text, int existingRows = 0, std::optional<Columns> columns = std::nullopt);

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
