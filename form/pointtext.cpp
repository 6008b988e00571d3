#include "form/pointtext.h"

#include "platform/numbers.h"
#include "document/vorndoc.h"

#include <algorithm>
#include <climits>

namespace pointtext {

namespace {

QString notTwoNumbers(int line)
{
    return QStringLiteral("第 %1 行不是两个数。").arg(line);
}

QString tooManyPoints(int line, int pointNumber)
{
    return QStringLiteral("第 %1 行是第 %2 个点，坐标点数量最多50个点!").arg(line).arg(pointNumber);
}

// Blanks round a cell and one pair of quotes, as a spreadsheet writes text cells, are not part of it.
QStringView cellText(QStringView cell)
{
    cell = cell.trimmed();
    if (cell.size() >= 2 && cell.front() == QLatin1Char('"') && cell.back() == QLatin1Char('"'))
        cell = cell.sliced(1, cell.size() - 2).trimmed();
    return cell;
}

// The cells of a line: a tab, else a semicolon, else a comma separates them, else blanks do.
QList<QStringView> cells(QStringView line)
{
    QList<QStringView> result;
    QChar separator;
    for (const QChar candidate : {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')}) {
        if (line.contains(candidate)) {
            separator = candidate;
            break;
        }
    }
    if (separator.isNull()) {
        for (const QStringView cell : line.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!cell.trimmed().isEmpty())
                result.append(cellText(cell));
        return result;
    }
    for (const QStringView cell : line.tokenize(separator))
        result.append(cellText(cell));
    // A spreadsheet writes the empty cells right of its data as trailing separators.
    while (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

// A cell that begins as a number does ("1,5", "-3m") is a bad number, never a column name.
bool beginsAsNumber(QStringView cell)
{
    qsizetype i = 0;
    if (i < cell.size() && (cell[i] == QLatin1Char('+') || cell[i] == QLatin1Char('-')))
        ++i;
    if (i < cell.size() && cell[i] == QLatin1Char('.'))
        ++i;
    return i < cell.size() && cell[i].unicode() < 128 && cell[i].isDigit();
}

bool isHeader(const QList<QStringView> &line)
{
    return line.size() == 2 && !beginsAsNumber(line[0]) && !beginsAsNumber(line[1]);
}

} // namespace

Reading parse(QStringView text, int existingRows)
{
    Reading reading;
    const auto refuse = [&reading](int line, const QString &message) {
        reading.points.clear();
        reading.error = message;
        reading.line = line;
        return reading;
    };
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);

    int lineNumber = 0;
    int firstBlankLine = 0;
    for (QStringView line : text.tokenize(QLatin1Char('\n'))) {
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty()) {
            if (firstBlankLine == 0)
                firstBlankLine = lineNumber;
            continue;
        }
        // Blank lines may only end the text.
        if (firstBlankLine != 0)
            return refuse(firstBlankLine, notTwoNumbers(firstBlankLine));
        const QList<QStringView> fields = cells(line);
        if (lineNumber == 1 && isHeader(fields))
            continue;
        if (fields.size() != 2)
            return refuse(lineNumber, notTwoNumbers(lineNumber));
        const std::optional<double> x = numbers::parseField(fields[0].toString());
        const std::optional<double> y = numbers::parseField(fields[1].toString());
        if (!x || !y)
            return refuse(lineNumber, notTwoNumbers(lineNumber));
        const qsizetype pointNumber = qsizetype(std::max(existingRows, 0)) + reading.points.size() + 1;
        if (pointNumber > CVornDoc::MaxPoints)
            return refuse(lineNumber, tooManyPoints(lineNumber, int(std::min<qsizetype>(pointNumber, INT_MAX))));
        reading.points.append({*x, *y});
    }
    if (reading.points.isEmpty())
        return refuse(0, QStringLiteral("没有坐标点。"));
    return reading;
}

QString rowText(double metres)
{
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
