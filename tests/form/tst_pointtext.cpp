/*
 * Checks how pasted text becomes points and how list rows become text again. Each table row gives
 * pointtext::parse one text, together with the number of rows the list already holds or a choice
 * of X and Y columns, and compares the outcome: error text, points, and the error line or the
 * column names. A refused text must yield no points, so a paste is taken whole or not at all. The
 * copy tests make row texts with rowText, join them with copyText and send one result back through
 * parse.
 */
#include "form/pointtext.h"

#include <QList>
#include <QPointF>
#include <QTest>

using pointtext::Point;

namespace {

// Converts to QPointF so that QCOMPARE can hold a whole list against the points column of the data
// tables. QPointF compares approximately, which leaves room for the last digits of a parsed
// decimal.
QList<QPointF> asPoints(const QList<Point> &points)
{
    QList<QPointF> result;
    for (const Point &p : points)
        result.append({p.x, p.y});
    return result;
}

// Line i holds i, a tab and -i, so numberedLines(2) is 1, tab, -1 on the first line and 2, tab, -2
// on the second. Line number and point number agree, which lets the limit rows name both.
QString numberedLines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("%1\t%2\n").arg(i).arg(-i);
    return text;
}

} // namespace

// Qt Test calls each _data slot first and then runs the slot of the same name once for each row it
// added.
class tst_PointText : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void parseBlockOfColumns_data();
    void parseBlockOfColumns();
    void copyShowsTheListDigits();
    void copyPastesBackToTheSameRows();
};

void tst_PointText::parse_data()
{
    QTest::addColumn<QString>("text");
    // Rows already in the list count towards the limit of 50. The error line counts from 1 within
    // the text; 0 goes with success and with errors that belong to no single line.
    QTest::addColumn<int>("existingRows");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<int>("errorLine");
    QTest::addColumn<QString>("error");

    const QList<QPointF> two{{1.5, -2}, {3, 4}};
    const QList<QPointF> none;
    QTest::newRow("tabs, as a spreadsheet copies") << "1.5\t-2\n3\t4\n" << 0 << two << 0 << "";
    QTest::newRow("commas") << "1.5,-2\n3,4" << 0 << two << 0 << "";
    QTest::newRow("semicolons") << "1.5;-2\n3;4" << 0 << two << 0 << "";
    QTest::newRow("runs of blanks") << "  1.5   -2\n3 4  " << 0 << two << 0 << "";
    QTest::newRow("blanks round commas") << "1.5 , -2\n 3,4" << 0 << two << 0 << "";
    QTest::newRow("header of two names") << "X\tY\n1.5\t-2\n3\t4" << 0 << two << 0 << "";
    QTest::newRow("quoted header, CRLF") << "\"X(m)\",\"Y(m)\"\r\n1.5,-2\r\n3,4\r\n" << 0 << two << 0 << "";
    QTest::newRow("CRLF without header") << "1.5\t-2\r\n3\t4" << 0 << two << 0 << "";
    QTest::newRow("blank lines at the end") << "1.5 -2\n3 4\n\n \r\n\t\n" << 0 << two << 0 << "";
    // Trailing separators produce empty cells. They must not count as further columns, or a plain
    // two-column export would be asked which columns to use.
    QTest::newRow("empty cells right of the data") << "1.5,-2,,\n3,4," << 0 << two << 0 << "";
    QTest::newRow("blank lines between points") << "1.5 -2\r\n\r\n \n3 4" << 0 << two << 0 << "";
    // The tab already separates the cells, so a comma inside one can be read as a decimal sign:
    // 1,5 gives 1.5.
    QTest::newRow("decimal commas between tabs") << "1,5\t-2\n3\t4,0" << 0 << two << 0 << "";
    QTest::newRow("byte order mark") << QString(QChar(0xFEFF)) + "1.5;-2\n3;4" << 0 << two << 0 << "";
    QTest::newRow("numbers as the fields take them") << "+1e1\t-.5\n" << 0 << QList<QPointF>{{10, -0.5}} << 0 << "";
    // 47 lines on top of 3 existing rows make exactly 50, the largest list accepted.
    QTest::newRow("fifty points fill the list") << numberedLines(47) << 3 << asPoints([] {
        QList<Point> p;
        for (int i = 1; i <= 47; ++i)
            p.append({double(i), double(-i)});
        return p;
    }()) << 0 << "";

    const QString line1 = QStringLiteral("第 1 行不是两个数。");
    QTest::newRow("one number") << "1\n" << 0 << none << 1 << line1;
    // A first line that looks like numbers must be refused, not skipped as a header; skipping it
    // would drop a point without a word.
    QTest::newRow("decimal comma is no header") << "1,5;2,5\n3,5;4,5" << 0 << none << 1 << line1;
    // With both signs in one cell the comma could group thousands or mark decimals, so the cell is
    // refused.
    QTest::newRow("a comma and a point between tabs") << "1,000.5\t2" << 0 << none << 1 << line1;
    QTest::newRow("number with a unit") << "1m 2m" << 0 << none << 1 << line1;
    QTest::newRow("number beyond a double") << "1e999 2" << 0 << none << 1 << line1;
    QTest::newRow("header with a number") << "X,2\n1,2" << 0 << none << 1 << line1;
    QTest::newRow("bad third line refuses all") << "1\t2\n3\t4\n5\tx\n7\t8" << 0 << none << 3
                                                << QStringLiteral("第 3 行不是两个数。");
    QTest::newRow("names after the first line") << "1 2\nX Y" << 0 << none << 2
                                                << QStringLiteral("第 2 行不是两个数。");
    QTest::newRow("51st point with a header") << "X\tY\n1\t1\n2\t2\n3\t3\n" << 48 << none << 4
                                              << QStringLiteral("第 4 行是第 51 个点，坐标点数量最多50个点!");
    QTest::newRow("51st point of one paste") << numberedLines(51) << 0 << none << 51
                                             << QStringLiteral("第 51 行是第 51 个点，坐标点数量最多50个点!");
    // The point number follows from the rows present, 60 + 1 = 61, and not from the limit.
    QTest::newRow("list already past 50") << "1 2" << 60 << none << 1
                                          << QStringLiteral("第 1 行是第 61 个点，坐标点数量最多50个点!");
    QTest::newRow("empty text") << "" << 0 << none << 0 << QStringLiteral("没有坐标点。");
    QTest::newRow("header only") << "X,Y\r\n\r\n" << 0 << none << 0 << QStringLiteral("没有坐标点。");
}

void tst_PointText::parse()
{
    QFETCH(QString, text);
    QFETCH(int, existingRows);
    QFETCH(QList<QPointF>, points);
    QFETCH(int, errorLine);
    QFETCH(QString, error);

    const pointtext::Reading reading = pointtext::parse(text, existingRows);
    // The error text is compared first, so a failing row shows the parser's own message before any
    // difference in line or points.
    QCOMPARE(reading.error, error);
    QCOMPARE(reading.line, errorLine);
    QCOMPARE(reading.ok(), error.isEmpty());
    QCOMPARE(asPoints(reading.points), points);
}

void tst_PointText::parseBlockOfColumns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("names");

    const QString survey = QStringLiteral("点号\tX\tY\nP1\t1,5\t-2\n\nP2\t3\t4\n");
    const QList<QPointF> two{{1.5, -2}, {3, 4}};
    QTest::newRow("a survey export asks, naming its header") << survey << -1 << -1 << QList<QPointF>{}
        << "有 3 列（点号、X、Y），须指明 X 和 Y 所在的列。" << QStringList{"点号", "X", "Y"};
    QTest::newRow("without a header the columns are numbered") << "1 2 3\n4 5 6" << -1 << -1 << QList<QPointF>{}
        << "有 3 列（第 1 列、第 2 列、第 3 列），须指明 X 和 Y 所在的列。"
        << QStringList{"第 1 列", "第 2 列", "第 3 列"};
    QTest::newRow("a header wider than its rows asks too") << "点号 X Y\n1 2" << -1 << -1 << QList<QPointF>{}
        << "有 3 列（点号、X、Y），须指明 X 和 Y 所在的列。" << QStringList{"点号", "X", "Y"};
    // The message keeps 80 of the 90 letters and adds an ellipsis, while columnNames still holds
    // the full heading.
    const QString wide(90, QLatin1Char('A'));
    QTest::newRow("a long header cell is cut in the message, kept in the names")
        << QStringLiteral("点号\t%1\tY\nP1\t1\t2\n").arg(wide) << -1 << -1 << QList<QPointF>{}
        << QStringLiteral("有 3 列（点号、%1…、Y），须指明 X 和 Y 所在的列。").arg(wide.left(80))
        << QStringList{"点号", wide, "Y"};
    QTest::newRow("the chosen columns, a blank row skipped") << survey << 1 << 2 << two << "" << QStringList{};
    QTest::newRow("X and Y swapped") << survey << 2 << 1 << QList<QPointF>{{-2, 1.5}, {4, 3}} << ""
                                     << QStringList{};
    QTest::newRow("a row too short for the chosen columns") << "1 2 3\n4 5" << 1 << 2 << QList<QPointF>{}
                                                            << "第 2 行不是两个数。" << QStringList{};
    QTest::newRow("the chosen column holds no number") << survey << 0 << 2 << QList<QPointF>{}
                                                       << "第 2 行不是两个数。" << QStringList{};
}

void tst_PointText::parseBlockOfColumns()
{
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QList<QPointF>, points);
    QFETCH(QString, error);
    QFETCH(QStringList, names);

    // A negative x stands for no choice made; y is not looked at then.
    const std::optional<pointtext::Columns> columns =
        x < 0 ? std::nullopt : std::optional<pointtext::Columns>(pointtext::Columns{x, y});
    const pointtext::Reading reading = pointtext::parse(text, 0, columns);
    QCOMPARE(reading.error, error);
    QCOMPARE(reading.columnNames, names);
    QCOMPARE(asPoints(reading.points), points);
}

void tst_PointText::copyShowsTheListDigits()
{
    const QList<pointtext::RowTexts> rows{{pointtext::rowText(1.5), pointtext::rowText(-2)},
                                          {pointtext::rowText(12.3456), pointtext::rowText(0)}};
    // rowText pads 1.500 with a leading blank to six characters; copyText leaves that blank out.
    QCOMPARE(rows[0].x, QStringLiteral(" 1.500"));
    QCOMPARE(pointtext::copyText(rows), QStringLiteral("1.500\t-2.000\n12.346\t0.000\n"));
    QCOMPARE(pointtext::copyText({}), QString());
}

void tst_PointText::copyPastesBackToTheSameRows()
{
    // Some values change when written with three decimals: 0.0004 becomes 0.000, -0.0006 becomes
    // -0.001 and 99.9999 becomes 100.000. The check therefore compares row texts, not the numbers
    // typed.
    const QList<Point> typed{{-6, 0}, {-4.5, -1.5}, {4.5, -1.5}, {6, 0.0004}, {1234567.891, -0.0006}, {-0.4, 99.9999}};
    QList<pointtext::RowTexts> rows;
    for (const Point &p : typed)
        rows.append({pointtext::rowText(p.x), pointtext::rowText(p.y)});

    const pointtext::Reading pasted = pointtext::parse(pointtext::copyText(rows), 0);
    QVERIFY2(pasted.ok(), qPrintable(pasted.error));
    // Equal sizes must be established before the loop, which indexes both lists with the same i.
    QCOMPARE(pasted.points.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(pointtext::rowText(pasted.points[i].x), rows[i].x);
        QCOMPARE(pointtext::rowText(pasted.points[i].y), rows[i].y);
    }
}

QTEST_APPLESS_MAIN(tst_PointText)
#include "tst_pointtext.moc"
