/*
 * Reads pasted or imported text into points and writes list rows back as text. parse() splits the
 * text into lines and each line into cells, sets a header aside, settles which columns hold X and
 * Y, and only then converts numbers. It is all or nothing: one bad line or one point too many
 * empties the result and leaves a message. While it works, cells are views into the caller's text,
 * which has to outlive the call.
 */
#include "form/pointtext.h"

#include "platform/numbers.h"
#include "platform/showntext.h"
#include "document/vorndoc.h"

#include <algorithm>
#include <climits>

#include <QCoreApplication>

namespace pointtext {

// Blanks round a cell and one pair of quotes, as a spreadsheet writes text cells, are not part of it.
QStringView cellText(QStringView cell)
{
    cell = cell.trimmed();
    // The size test keeps a lone quote from counting as a pair, which would ask for a slice of
    // length -1. Blanks inside the quotes go too: "\" 1.5 \"" gives 1.5.
    if (cell.size() >= 2 && cell.front() == QLatin1Char('"') && cell.back() == QLatin1Char('"'))
        cell = cell.sliced(1, cell.size() - 2).trimmed();
    return cell;
}

// A cell as a number; between tabs one comma and no point is a decimal comma ("-10,5").
std::optional<double> cellNumber(QStringView cell, bool tabs)
{
    QString text = cell.toString();
    // Without tabs a comma may be the separator, so it is left alone; with a point present it is
    // not taken for a decimal comma either.
    if (tabs && text.count(QLatin1Char(',')) == 1 && !text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return numbers::parseField(text);
}

// A cell that begins as a number does ("1,5", "-3m") is a bad number, never a column name.
bool beginsAsNumber(QStringView cell)
{
    qsizetype i = 0;
    if (i < cell.size() && (cell[i] == QLatin1Char('+') || cell[i] == QLatin1Char('-')))
        ++i;
    if (i < cell.size() && cell[i] == QLatin1Char('.'))
        ++i;
    // Only ASCII digits count. "-.5" passes its sign and point and is a number; "-" alone and "X"
    // are not.
    return i < cell.size() && cell[i].unicode() < 128 && cell[i].isDigit();
}

namespace {

QString notTwoNumbers(int line)
{
    return QCoreApplication::translate("PointText", "第 %1 行不是两个数。").arg(line);
}

QString columnsNotChosen(const QStringList &names)
{
    QStringList shown;
    for (const QString &name : names)
        shown.append(shownText(name));
    return QCoreApplication::translate("PointText", "有 %1 列（%2），须指明 X 和 Y 所在的列。").arg(names.size()).arg(shown.join(QCoreApplication::translate("PointText", "、")));
}

QString tooManyPoints(int line, int pointNumber)
{
    return QCoreApplication::translate("PointText", "第 %1 行是第 %2 个点，坐标点数量最多50个点!").arg(line).arg(pointNumber);
}

struct Cells
{
    // Views into the line that was split, not copies.
    QList<QStringView> cells;
    bool tabs = false;
};

// The cells of a line: a tab, else a semicolon, else a comma separates them, else blanks do.
Cells cells(QStringView line)
{
    Cells result;
    QChar separator;
    // The first candidate present wins, whatever else the line holds: "10<tab>-5,5" splits at the
    // tab into "10" and "-5,5", which leaves the comma to be read as a decimal comma.
    for (const QChar candidate : {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')}) {
        if (line.contains(candidate)) {
            separator = candidate;
            break;
        }
    }
    if (separator.isNull()) {
        for (const QStringView cell : line.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!cell.trimmed().isEmpty())
                result.cells.append(cellText(cell));
        return result;
    }
    result.tabs = separator == QLatin1Char('\t');
    for (const QStringView cell : line.tokenize(separator))
        result.cells.append(cellText(cell));
    // A spreadsheet writes the empty cells right of its data as trailing separators.
    while (!result.cells.isEmpty() && result.cells.last().isEmpty())
        result.cells.removeLast();
    return result;
}

bool isHeader(const QList<QStringView> &line)
{
    // One cell alone is never a header. Empty cells are allowed in one, since they do not begin as
    // a number.
    return line.size() >= 2 && std::none_of(line.begin(), line.end(), beginsAsNumber);
}

} // namespace

Reading parse(QStringView text, int existingRows, std::optional<Columns> columns)
{
    Reading reading;
    // Every refusal goes through here, so no points read earlier in the text survive it.
    const auto refuse = [&reading](int line, const QString &message) {
        reading.points.clear();
        reading.error = message;
        reading.line = line;
        return reading;
    };
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);

    struct Line
    {
        int number;
        Cells cells;
    };
    QList<Line> lines;
    QList<QStringView> header;
    qsizetype columnCount = 0;
    int lineNumber = 0;
    for (QStringView line : text.tokenize(QLatin1Char('\n'))) {
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        Cells fields = cells(line);
        // Only the very first line may be a header; after a leading blank line the same words are
        // read as data and refused.
        if (lineNumber == 1 && isHeader(fields.cells)) {
            header = fields.cells;
            columnCount = header.size();
            continue;
        }
        // The widest line decides, so a single line of three cells makes the whole text a block of
        // three columns.
        columnCount = std::max(columnCount, fields.cells.size());
        lines.append({lineNumber, std::move(fields)});
    }
    if (!columns && columnCount >= 3) {
        QStringList names;
        // Columns the header does not name get a number: a header "X,Y" above lines of three cells
        // gives "X", "Y" and "第 3 列".
        for (qsizetype column = 0; column < columnCount; ++column)
            names.append(column < header.size() && !header[column].isEmpty()
                             ? header[column].toString()
                             : QCoreApplication::translate("PointText", "第 %1 列").arg(column + 1));
        // refuse() changes reading itself, so its returned copy can be dropped and the names added
        // afterwards.
        refuse(0, columnsNotChosen(names));
        reading.columnNames = names;
        return reading;
    }

    const Columns chosen = columns.value_or(Columns{});
    if (chosen.x < 0 || chosen.y < 0)
        return refuse(0, QCoreApplication::translate("PointText", "没有坐标点。"));
    // Given columns need a line to reach the further one and ignore cells beyond it: {1, 2} needs
    // three cells. Without columns a line must have exactly two.
    const qsizetype needed = columns ? std::max(chosen.x, chosen.y) + 1 : 2;
    for (const Line &line : lines) {
        const QList<QStringView> &fields = line.cells.cells;
        if (fields.size() < needed || (!columns && fields.size() != 2))
            return refuse(line.number, notTwoNumbers(line.number));
        const std::optional<double> x = cellNumber(fields[chosen.x], line.cells.tabs);
        const std::optional<double> y = cellNumber(fields[chosen.y], line.cells.tabs);
        if (!x || !y)
            return refuse(line.number, notTwoNumbers(line.number));
        // Counted in qsizetype so that a large existingRows cannot overflow. With 48 rows in the
        // list the third new point is number 51, and the whole text is refused.
        const qsizetype pointNumber = qsizetype(std::max(existingRows, 0)) + reading.points.size() + 1;
        if (pointNumber > CVornDoc::MaxPoints)
            return refuse(line.number, tooManyPoints(line.number, int(std::min<qsizetype>(pointNumber, INT_MAX))));
        reading.points.append({*x, *y});
    }
    if (reading.points.isEmpty())
        return refuse(0, QCoreApplication::translate("PointText", "没有坐标点。"));
    return reading;
}

QString rowText(double metres)
{
    // Six is a least width, not a limit: 123.4567 becomes "123.457".
    return numbers::fixed(metres, 6, 3);
}

QString copyText(const QList<RowTexts> &rows)
{
    QString text;
    for (const RowTexts &row : rows)
        text += row.x.trimmed() + QLatin1Char('\t') + row.y.trimmed() + QLatin1Char('\n');
    return text;
}

} // namespace pointtext
