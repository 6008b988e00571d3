/*
 * Checks reading a design table from text or from a file, looking up the design at a station, and
 * writing designs onto the stations of a road. Accepted text must parse to the shared rows in
 * kRows, and the lookup and road tests then use those same rows, so a change to them shifts the
 * expected numbers in several tests. Refused text must give an exact message and no rows.
 */
#include "road/designtable.h"

#include "roadfixture.h"
#include "common/batchrun.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const DesignTemplate kFirst{.centreElevation = 100, .leftWidth = 5, .rightWidth = 5, .leftSlope = 2, .rightSlope = 2,
                            .fillSlope = 1.5, .cutSlope = 1, .ditchDepth = 0.5, .ditchBottom = 0.4};
const DesignTemplate kSecond{.centreElevation = 110, .leftWidth = 7, .rightWidth = 5, .leftSlope = -2, .rightSlope = 4,
                             .fillSlope = 2, .cutSlope = 0.75, .ditchDepth = 0, .ditchBottom = 0};
// Stations must rise from row to row, as the parser demands. The 100 m gap makes a station's
// number its percentage of the way between the two templates.
const std::vector<DesignRow> kRows{{0, kFirst}, {100, kSecond}};

} // namespace

// Qt Test runs each private slot as a test, except that one ending in _data fills the table for
// the slot it is named after, which then runs once per row.
class tst_DesignTable : public QObject
{
    Q_OBJECT
private slots:
    void forms_data();
    void forms();
    void refusals_data();
    void refusals();
    void interpolation_data();
    void interpolation();
    void appliedToRoad();
    void fileNamesItselfInRefusals();
};

void tst_DesignTable::forms_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("comma-separated with a header")
        << QStringLiteral("桩号,H,WL,WR,iL,iR,m填,m挖,d,b\n0,100,5,5,2,2,1.5,1,0.5,0.4\n100,110,7,5,-2,4,2,0.75,0,0\n");
    QTest::newRow("tab-separated, no header, CR LF")
        << QStringLiteral("0\t100\t5\t5\t2\t2\t1.5\t1\t0.5\t0.4\r\n100\t110\t7\t5\t-2\t4\t2\t0.75\t0\t0\r\n");
    // A comma can be a decimal mark here only because tabs separate the fields; between commas the
    // same number would split in two.
    QTest::newRow("decimal commas between tabs")
        << QStringLiteral("0\t100\t5\t5\t2\t2\t1,5\t1\t0,5\t0,4\n100\t110\t7\t5\t-2\t4\t2\t0,75\t0\t0\n");
    // The first data line has twelve cells, but the two empty ones at its end must not count
    // towards the ten.
    QTest::newRow("mark, quotes, blank lines and a spreadsheet's empty cells")
        << QStringLiteral("\uFEFF\"station\",\"H\",,\n\n \"0\" ,100,5,5,2,2,1.5,1,0.5,0.4,,\n\n100,110,7,5,-2,4,2,0.75,0,0\n");
    // 0.0004 becomes 0 and 99.9995 becomes 100, so the rows equal kRows exactly.
    QTest::newRow("station rounded to the millimetre")
        << QStringLiteral("0.0004,100,5,5,2,2,1.5,1,0.5,0.4\n99.9995,110,7,5,-2,4,2,0.75,0,0\n");
}

void tst_DesignTable::forms()
{
    QFETCH(QString, text);
    const Expected<std::vector<DesignRow>> rows = parseDesignTable(text);
    QVERIFY2(rows.result.ok, qPrintable(rows.result.message));
    QCOMPARE(rows.value, kRows);
}

void tst_DesignTable::refusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString good = QStringLiteral("0,100,5,5,2,2,1.5,1,0.5,0.4\n");
    QTest::newRow("too few fields") << good + QStringLiteral("20,100,5,5,2,2,1.5,1,0.5\n")
                                    << QStringLiteral("第 2 行：每行应为桩号、H、WL、WR、iL、iR、m填、m挖、d、b 十个数，以逗号或制表符分隔；这一行有 9 个。");
    QTest::newRow("not a number") << QStringLiteral("桩号,H\n") + good + QStringLiteral("20,100,5,5,2,2,1.5,1x,0.5,0.4\n")
                                  << QStringLiteral("第 3 行：m挖：请键入一个数。");
    // The H field holds letters O, not zeros. Since the line starts with a number it must be
    // refused, not skipped as a header.
    QTest::newRow("a typo in the first line is no header") << QStringLiteral("0,1OO,5,5,2,2,1.5,1,0.5,0.4\n")
                                                           << QStringLiteral("第 1 行：H：请键入一个数。");
    // The ditch depth 0,5 reads as two fields, which makes eleven.
    QTest::newRow("decimal comma between commas") << QStringLiteral("0,100,5,5,2,2,1.5,1,0,5,0.4\n")
                                                  << QStringLiteral("第 1 行：每行应为桩号、H、WL、WR、iL、iR、m填、m挖、d、b 十个数，以逗号或制表符分隔；这一行有 11 个。");
    QTest::newRow("station repeated") << good + good << QStringLiteral("第 2 行：桩号 K0+000 应大于前一行的桩号 K0+000。");
    QTest::newRow("station falling") << QStringLiteral("20,100,5,5,2,2,1.5,1,0.5,0.4\n") + good
                                     << QStringLiteral("第 2 行：桩号 K0+000 应大于前一行的桩号 K0+020。");
    // 0.0004 is above 0 as typed, so this row shows that order is checked after rounding to the
    // millimetre.
    QTest::newRow("equal once rounded") << good + QStringLiteral("0.0004,100,5,5,2,2,1.5,1,0.5,0.4\n")
                                        << QStringLiteral("第 2 行：桩号 K0+000 应大于前一行的桩号 K0+000。");
    QTest::newRow("negative station") << QStringLiteral("-1,100,5,5,2,2,1.5,1,0.5,0.4\n") << QStringLiteral("第 1 行：桩号不能为负。");
    QTest::newRow("negative width") << QStringLiteral("0,100,5,-5,2,2,1.5,1,0.5,0.4\n")
                                    << QStringLiteral("第 1 行：WR（路基宽度）不能为负。");
    QTest::newRow("negative slope") << QStringLiteral("0,100,5,5,2,2,-1.5,1,0.5,0.4\n")
                                    << QStringLiteral("第 1 行：m填（边坡坡率）不能为负。");
    QTest::newRow("negative ditch") << QStringLiteral("0,100,5,5,2,2,1.5,1,0.5,-0.4\n")
                                    << QStringLiteral("第 1 行：b（边沟尺寸）不能为负。");
    // 1e400 is beyond the range of a double and is refused like text that is no number.
    QTest::newRow("number too large") << QStringLiteral("0,1e400,5,5,2,2,1.5,1,0.5,0.4\n") << QStringLiteral("第 1 行：H：请键入一个数。");
    QTest::newRow("header alone") << QStringLiteral("桩号,H,WL\n") << QStringLiteral("设计表中没有数据行。");
    QTest::newRow("empty") << QString() << QStringLiteral("设计表中没有数据行。");
}

void tst_DesignTable::refusals()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    const Expected<std::vector<DesignRow>> rows = parseDesignTable(text);
    // Compared before the ok flag so that a failure prints the message actually given.
    QCOMPARE(rows.result.message, message);
    QVERIFY(!rows.result.ok);
    // Good rows ahead of the bad one must not be handed back either.
    QVERIFY(rows.value.empty());
}

void tst_DesignTable::interpolation_data()
{
    QTest::addColumn<double>("station");
    QTest::addColumn<bool>("has");
    // A custom type can be a column only because roadfixture.h declares it as a metatype.
    QTest::addColumn<DesignTemplate>("expected");

    QTest::newRow("first row") << 0.0 << true << kFirst;
    QTest::newRow("last row") << 100.0 << true << kSecond;
    // A quarter of the way: H, widths and cross slopes a quarter of the change, the slopes and
    // the ditch of the row before.
    DesignTemplate quarter = kFirst;
    // At station 25 the fraction is 0.25: H is 100 + 0.25 × 10 = 102.5, and the left cross slope
    // is 2 + 0.25 × (-4) = 1. The right width is 5 in both rows and stays.
    quarter.centreElevation = 102.5;
    quarter.leftWidth = 5.5;
    quarter.leftSlope = 1;
    quarter.rightSlope = 2.5;
    QTest::newRow("between the rows") << 25.0 << true << quarter;
    // One millimetre outside the table already gives no design; the end rows are not extended.
    QTest::newRow("before the table") << -0.001 << false << DesignTemplate{};
    QTest::newRow("after the table") << 100.001 << false << DesignTemplate{};
}

void tst_DesignTable::interpolation()
{
    QFETCH(double, station);
    QFETCH(bool, has);
    QFETCH(DesignTemplate, expected);

    const std::optional<DesignTemplate> design = designAt(kRows, station);
    QCOMPARE(design.has_value(), has);
    if (has)
        QCOMPARE(*design, expected);
    QVERIFY(!designAt({}, station));
}

void tst_DesignTable::appliedToRoad()
{
    Road road;
    // One station lies on a row, one between rows with a design line of its own, and one past the
    // table with a design already set.
    road.stations = {{.station = 0}, {.station = 50, .designLine = {{-1, 0}, {1, 0}}}, {.station = 2340, .design = kSecond}};
    const QStringList missing = applyDesignTable(road, kRows);
    QCOMPARE(missing, QStringList{QStringLiteral("K2+340：没有设计数据。")});
    QCOMPARE(road.stations[0].design, std::optional(kFirst));
    QVERIFY(road.stations[1].design);
    // Halfway between the rows: 100 + 0.5 × 10 = 105.
    QCOMPARE(road.stations[1].design->centreElevation, 105.0);
    // Applying a template clears the design line the station had.
    QVERIFY(road.stations[1].designLine.empty());
    // A station the table does not cover loses its earlier design as well as being listed as
    // missing.
    QVERIFY(!road.stations[2].design);
}

void tst_DesignTable::fileNamesItselfInRefusals()
{
    QTemporaryDir dir;
    // A spreadsheet saving in code page 936 writes its header so.
    const QByteArray table = "\xd7\xae\xba\xc5,H\r\n0,100,5,5,2,2,1.5,1,0.5,0.4\r\n100,110,7,5,-2,4,2,0.75,0,0\r\n";
    const QString path = writeInputFile(dir, QStringLiteral("design.csv"), table);
    const Expected<std::vector<DesignRow>> rows = readDesignTableFile(path);
    QVERIFY2(rows.result.ok, qPrintable(rows.result.message));
    QCOMPARE(rows.value, kRows);

    writeInputFile(dir, QStringLiteral("design.csv"), table + "50,1,1,1,1,1,1,1,1,1\r\n");
    const Expected<std::vector<DesignRow>> refused = readDesignTableFile(path);
    QCOMPARE(refused.result.message, path + QStringLiteral(": 第 4 行：桩号 K0+050 应大于前一行的桩号 K0+100。"));

    const QString missing = dir.filePath(QStringLiteral("none.csv"));
    QVERIFY(!readDesignTableFile(missing).result.ok);
    QVERIFY(readDesignTableFile(missing).result.message.contains(missing));
}

QTEST_GUILESS_MAIN(tst_DesignTable)
#include "tst_designtable.moc"
