/*
 * Checks the section table directly, with no dialog or file around it. An edit takes its figures
 * from m_dStationInput and m_dAreaInput: a test sets those, calls Add, Insert or Modify, and looks
 * at the Result, the row texts and the public arrays. The average, distance and volume of a row
 * are filled by Compute, so tests that expect them call it once the table is built. The helpers
 * build a table from station and area pairs and turn it into strings, which also serve as a
 * snapshot around an edit.
 */
#include "volume/volumetable.h"

#include "common/volumefixture.h"

#include <QTest>

#include <bit>
#include <cmath>

namespace {

struct Section
{
    double station;
    double area;
};

VolumeTable tableOf(const QList<Section> &sections)
{
    QList<QPair<double, double>> pairs;
    for (const Section &s : sections)
        pairs.append({s.station, s.area});
    return volumeTableOf(pairs);
}

// Stations run 0, 10, 20 and on, so a full table of 21 sections ends at 200, which the rows for a
// full table count on.
QList<Section> evenSections(int count)
{
    QList<Section> sections;
    for (int i = 0; i < count; ++i)
        sections.append({i * 10.0, 1.0});
    return sections;
}

// A row has five cells, so one without an interval ends in three bars with nothing between them.
QStringList texts(const VolumeTable &table)
{
    QStringList out;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < VolumeTable::ColumnCount; ++column)
            cells.append(table.text(row, column));
        out.append(cells.join(QLatin1Char('|')));
    }
    return out;
}

// The station text of a whole number of centimetres, by integer arithmetic only.
QString textOfCentimetres(qint64 cents)
{
    // 100000 cm make a kilometre. 123405 gives 1, then 1234 % 1000 = 234, then 5 padded to two
    // digits: 1K+234.05. Whole metres get no decimals.
    QString text = QStringLiteral("%1K+%2").arg(cents / 100000).arg(cents / 100 % 1000);
    if (cents % 100)
        text += QStringLiteral(".%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace

class tst_VolumeTable : public QObject
{
    Q_OBJECT
private slots:
    void stationText_data();
    void stationText();
    void everyCentimetreSurvivesTheRoundTrip();
    void exampleTable();
    void computeAgainChangesNoText();
    void singleRowHasNoInterval();
    void volumeAbove32BitCentimetresStaysTrue();
    void refusalChangesNothing_data();
    void refusalChangesNothing();
    void zeroStationAndAreaAreTaken();
    void fullTableStillEdits();
    void modifyOfTheOnlyRowChecksOnlySigns();
    void deleteThenAddBetweenNewLastAndDeleted();
    void insertMovesOnlyStationAndArea();
    void pickReadsTheRowBack();
    void clearEmptiesEverything();
};

void tst_VolumeTable::stationText_data()
{
    QTest::addColumn<double>("station");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("heldAs");

    QTest::newRow("zero") << 0.0 << "0K+0" << 0.0;
    QTest::newRow("metres only") << 50.0 << "0K+50" << 50.0;
    QTest::newRow("whole kilometre") << 1000.0 << "1K+0" << 1000.0;
    QTest::newRow("metres not widened to three digits") << 1005.0 << "1K+5" << 1005.0;
    // 2.3 * 100 comes to 229.99999999999997 in a double, so cutting it as it is would show 2.29.
    // The cut has to allow for that error, yet still bring 0.0799 down to 0.07 further below.
    QTest::newRow("2.3 not lowered to 2.29") << 2.3 << "0K+2.30" << 2.3;
    QTest::newRow("half metre keeps two digits") << 1234.5 << "1K+234.50" << 1234.5;
    QTest::newRow("centimetres below ten") << 12.07 << "0K+12.07" << 12.07;
    QTest::newRow("millimetres cut, not rounded") << 23456.789 << "23K+456.78" << 23456.78;
    QTest::newRow("1234.05 keeps its 5 cm") << 1234.05 << "1K+234.05" << 1234.05;
    QTest::newRow("1234.567 cut to 1234.56") << 1234.567 << "1K+234.56" << 1234.56;
    QTest::newRow("just below a centimetre is cut") << 0.0799 << "0K+0.07" << 0.07;
    // 21474836.47 m are 2147483647 cm, the largest signed 32-bit integer. A station beyond it is
    // shown as this one and does not wrap round.
    QTest::newRow("largest station") << VolumeTable::MaxStation << "21474K+836.47" << 21474836.47;
    QTest::newRow("beyond the largest shows the largest") << 1.0e12 << "21474K+836.47" << 21474836.47;
}

void tst_VolumeTable::stationText()
{
    // Goes from number to text, back to a number and to text again, as a second cut must not lose
    // another centimetre. QCOMPARE lets doubles differ slightly, hence the comparison of bits at
    // the end.
    QFETCH(double, station);
    QFETCH(QString, text);
    QFETCH(double, heldAs);

    QCOMPARE(VolumeTable::FormatStation(station), text);
    const double back = VolumeTable::ParseStation(text);
    QVERIFY2(std::abs(back - heldAs) < 1e-9, qPrintable(QString::number(back, 'g', 17)));
    QCOMPARE(VolumeTable::FormatStation(back), text);
    // A row holds the station its text reads back as, to the last bit.
    QCOMPARE(std::bit_cast<quint64>(VolumeTable::heldStation(station)), std::bit_cast<quint64>(back));
}

void tst_VolumeTable::everyCentimetreSurvivesTheRoundTrip()
{
    // MaxStation * 100 may land just beside the whole number, so it is rounded, not cut.
    const qint64 largest = std::llround(VolumeTable::MaxStation * 100);
    QList<qint64> cents;
    for (qint64 c = 0; c <= 300000; ++c)
        cents.append(c);
    // Above 3000 m only about 215,000 samples are taken. 9973 has no factor in common with 100, so
    // they pass through every two-digit centimetre ending.
    for (qint64 c = largest; c > 300000; c -= 9973)
        cents.append(c);
    for (const qint64 c : cents) {
        const QString expected = textOfCentimetres(c);
        const QString text = VolumeTable::FormatStation(double(c) / 100);
        const double back = VolumeTable::ParseStation(text);
        // The comparison of doubles is exact here: double(c) / 100 is the double nearest to the
        // decimal figure, the same one that reading the text should give.
        if (text != expected || VolumeTable::FormatStation(back) != expected
            || VolumeTable::heldStation(double(c) / 100) != back)
            QFAIL(qPrintable(QStringLiteral("%1 cm shows %2").arg(c).arg(text)));
    }
}

void tst_VolumeTable::exampleTable()
{
    VolumeTable table = tableOf({{0, 10.5}, {20, 12.3}, {45.5, 8}});
    QVERIFY(table.Compute());
    QCOMPARE(texts(table), QStringList({"0K+0|10.500|||", "0K+20|12.300|11.40|20.000|228.000",
                                        "0K+45.50|8.000|10.15|25.500|258.825"}));
    QCOMPARE(table.m_nSections, 3);
    // Interval figures stand at the index of the section that ends the interval: [1] is (10.5 +
    // 12.3) / 2, and index 0 has none.
    QCOMPARE(table.m_dAvgArea[1], 11.4);
    QCOMPARE(table.m_dAvgArea[2], 10.15);
    QCOMPARE(table.m_dLastStation, 45.5);
    QCOMPARE(QString::asprintf("%.15g", table.m_dTotalVolume), QStringLiteral("486.825"));
}

void tst_VolumeTable::computeAgainChangesNoText()
{
    VolumeTable table = tableOf({{2.3, 1}, {1234.05, 2}, {1234.567, 3}, {23456.789, 4.4444}});
    QVERIFY(table.Compute());
    const QStringList first = texts(table);
    QCOMPARE(first.first().section('|', 0, 0), QStringLiteral("0K+2.30"));
    QCOMPARE(first.last().section('|', 0, 1), QStringLiteral("23K+456.78|4.444"));
    // The distance comes from the held stations: 1234.56 - 1234.05 = 0.51, not 0.517 as from the
    // figures given. Computing again must not cut or round those any further.
    QCOMPARE(table.m_dDistance[2], table.m_dStation[2] - table.m_dStation[1]);
    QVERIFY(std::abs(table.m_dDistance[2] - 0.51) < 1e-9);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(table.Compute());
        QCOMPARE(texts(table), first);
    }
}

// One section is enough for Compute() to succeed, with a total of 0; an empty table makes it
// return false.
void tst_VolumeTable::singleRowHasNoInterval()
{
    VolumeTable table = tableOf({{100, 7}});
    QVERIFY(table.Compute());
    QCOMPARE(texts(table), QStringList({"0K+100|7.000|||"}));
    QCOMPARE(table.m_dTotalVolume, 0.0);

    VolumeTable empty;
    QVERIFY(!empty.Compute());
    QCOMPARE(empty.rowCount(), 0);
}

void tst_VolumeTable::volumeAbove32BitCentimetresStaysTrue()
{
    // 3,000,000 m³ is beyond a 32-bit count of litres; the figure must not be capped.
    VolumeTable table = tableOf({{0, 3000}, {1000, 3000}});
    QVERIFY(table.Compute());
    QCOMPARE(table.text(1, VolumeTable::VolumeColumn), QStringLiteral("3000000.000"));
    QCOMPARE(table.m_dTotalVolume, 3000000.0);
}

// The edit that a refusal row tries; the rows carry it as an int, which the test casts back.
enum class Op { Add, Insert, Modify };

void tst_VolumeTable::refusalChangesNothing_data()
{
    QTest::addColumn<QList<Section>>("sections");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("selected");
    QTest::addColumn<double>("station");
    QTest::addColumn<double>("area");
    QTest::addColumn<QString>("message");

    const QList<Section> three{{0, 10.5}, {20, 12.3}, {45.5, 8}};
    const QList<Section> full = evenSections(MAX_SECTIONS);
    const int add = int(Op::Add), insert = int(Op::Insert), modify = int(Op::Modify);

    // Both full-table rows give a station that would fit, 1000 after the last one and 5 between 0
    // and 10, so only the row count can refuse them.
    QTest::newRow("add to a full table") << full << add << -1 << 1000.0 << 1.0 << "超过21个断面，请分段后再分别计算。";
    QTest::newRow("insert into a full table") << full << insert << 1 << 5.0 << 1.0 << "超过21个断面，请分段后再分别计算。";
    QTest::newRow("add below zero") << QList<Section>() << add << -1 << -0.01 << 1.0 << "当前桩号应大于零!";
    QTest::newRow("add negative area") << QList<Section>() << add << -1 << 0.0 << -0.01 << "面积应大于零!";
    QTest::newRow("add equal to last") << three << add << -1 << 45.5 << 1.0 << "当前桩号应大于前一桩号!";
    QTest::newRow("add below last") << three << add << -1 << 30.0 << 1.0 << "当前桩号应大于前一桩号!";
    // 45.509 is cut to 45.50 before it is compared, so it equals the last station.
    QTest::newRow("add less than a centimetre above last") << three << add << -1 << 45.509 << 1.0 << "当前桩号应大于前一桩号!";
    QTest::newRow("add beyond the largest station") << QList<Section>() << add << -1 << 21474836.48 << 1.0 << "当前桩号应不大于21474836.47!";
    QTest::newRow("add absurd area") << QList<Section>() << add << -1 << 0.0 << 1.0e10 << "面积应不大于1000000000!";
    QTest::newRow("insert with no row selected") << three << insert << -1 << 10.0 << 1.0 << "请先选择插入位置!";
    QTest::newRow("insert into an empty table") << QList<Section>() << insert << -1 << 10.0 << 1.0 << "请先选择插入位置!";
    QTest::newRow("insert below zero") << three << insert << 1 << -1.0 << 1.0 << "当前桩号应大于零!";
    // Row 0 has no section before it, so its message names only the upper limit; for later rows it
    // names both neighbours.
    QTest::newRow("insert before first, equal") << three << insert << 0 << 0.0 << 1.0 << "输入的桩号应小于插入处的桩号!";
    QTest::newRow("insert equal to the row before") << three << insert << 1 << 0.0 << 1.0 << "输入的桩号应大于插入处前桩号，并小于插入处后桩号!";
    QTest::newRow("insert equal to the row at") << three << insert << 2 << 45.5 << 1.0 << "输入的桩号应大于插入处前桩号，并小于插入处后桩号!";
    QTest::newRow("insert beyond the row at") << three << insert << 1 << 30.0 << 1.0 << "输入的桩号应大于插入处前桩号，并小于插入处后桩号!";
    QTest::newRow("insert negative area") << three << insert << 1 << 10.0 << -1.0 << "面积应大于零!";
    QTest::newRow("modify first, not below next") << three << modify << 0 << 20.0 << 1.0 << "当前桩号应小于后一桩号!";
    QTest::newRow("modify last, not above previous") << three << modify << 2 << 20.0 << 1.0 << "当前桩号应大于前一桩号!";
    QTest::newRow("modify middle, above next") << three << modify << 1 << 50.0 << 1.0 << "当前桩号应大于前一桩号，并小于后一桩号!";
    QTest::newRow("modify middle, equal to previous") << three << modify << 1 << 0.0 << 1.0 << "当前桩号应大于前一桩号，并小于后一桩号!";
    QTest::newRow("modify below zero") << three << modify << 1 << -5.0 << 1.0 << "当前桩号应大于零!";
    QTest::newRow("modify negative area") << three << modify << 1 << 10.0 << -1.0 << "面积应大于零!";
    // With no row selected the negative area is still what is reported, so the signs are checked
    // before the selection.
    QTest::newRow("modify with no row, negative area") << three << modify << -1 << 10.0 << -1.0 << "面积应大于零!";
}

void tst_VolumeTable::refusalChangesNothing()
{
    QFETCH(QList<Section>, sections);
    QFETCH(int, op);
    QFETCH(int, selected);
    QFETCH(double, station);
    QFETCH(double, area);
    QFETCH(QString, message);

    VolumeTable table = tableOf(sections);
    // Fills the interval cells, so that a change in them would show. The result is ignored because
    // it is false for the rows that start with an empty table.
    table.Compute();
    const QStringList before = texts(table);
    const auto stations = table.m_dStation;
    const double last = table.m_dLastStation;
    const double total = table.m_dTotalVolume;

    table.m_dStationInput = station;
    table.m_dAreaInput = area;
    Result refusal;
    switch (Op(op)) {
    case Op::Add: refusal = table.Add(); break;
    case Op::Insert: refusal = table.Insert(selected); break;
    case Op::Modify: refusal = table.Modify(selected); break;
    }
    QCOMPARE(refusal.message, message);
    QCOMPARE(refusal.ok, message.isEmpty());
    QCOMPARE(texts(table), before);
    QCOMPARE(table.m_dStation, stations);
    QCOMPARE(table.m_dLastStation, last);
    QCOMPARE(table.m_dTotalVolume, total);
    // A refusal leaves the inputs as they were set, unlike a successful Add(), which puts them
    // back to 0.
    QCOMPARE(table.m_dStationInput, station);
    QCOMPARE(table.m_dAreaInput, area);
}

void tst_VolumeTable::zeroStationAndAreaAreTaken()
{
    // A new table starts with both inputs at 0. Zero is taken for station and area although the
    // messages ask for more than zero; it is negative figures that are refused.
    VolumeTable table;
    QVERIFY(table.Add().ok);
    QCOMPARE(texts(table), QStringList({"0K+0|0.000|||"}));
    table.m_dStationInput = 0.01;
    QVERIFY(table.Add().ok);
    QCOMPARE(table.text(1, 0), QStringLiteral("0K+0.01"));
}

void tst_VolumeTable::fullTableStillEdits()
{
    VolumeTable table = tableOf(evenSections(MAX_SECTIONS));
    QCOMPARE(table.rowCount(), MAX_SECTIONS);

    table.m_dStationInput = 205;
    table.m_dAreaInput = 3;
    // The row before is at 190, so the last interval becomes 15 long with average (1 + 3) / 2 = 2,
    // hence 30.000. m_dLastStation has to follow the change, as Add() checks against the last
    // station.
    QVERIFY(table.Modify(MAX_SECTIONS - 1).ok);
    QCOMPARE(table.m_dLastStation, 205.0);
    QVERIFY(table.Compute());
    QCOMPARE(table.text(MAX_SECTIONS - 1, VolumeTable::VolumeColumn), QStringLiteral("30.000"));

    table.Delete(0);
    QCOMPARE(table.rowCount(), MAX_SECTIONS - 1);
    table.m_dStationInput = 300;
    QVERIFY(table.Add().ok);
    QCOMPARE(table.rowCount(), MAX_SECTIONS);
}

// A lone row has no neighbours to stay between, so it can move from 100 up to 5000 and back down
// to 0.
void tst_VolumeTable::modifyOfTheOnlyRowChecksOnlySigns()
{
    VolumeTable table = tableOf({{100, 5}});
    table.m_dStationInput = 5000;
    table.m_dAreaInput = 0;
    QVERIFY(table.Modify(0).ok);
    QCOMPARE(texts(table), QStringList({"5K+0|0.000|||"}));
    QCOMPARE(table.m_dLastStation, 5000.0);
    table.m_dStationInput = 0;
    QVERIFY(table.Modify(0).ok);
    QCOMPARE(table.m_dLastStation, 0.0);
    table.m_dStationInput = -1;
    QCOMPARE(table.Modify(0).message, QStringLiteral("当前桩号应大于零!"));
}

void tst_VolumeTable::deleteThenAddBetweenNewLastAndDeleted()
{
    VolumeTable table = tableOf({{0, 10.5}, {20, 12.3}, {45.5, 8}});
    // Deleting the last row must bring the limit for Add() back to 20; were it still 45.5, station
    // 30 would be refused.
    table.Delete(2);
    QCOMPARE(table.m_nSections, 2);
    QCOMPARE(table.m_dLastStation, 20.0);
    table.m_dStationInput = 30;
    table.m_dAreaInput = 9;
    QVERIFY(table.Add().ok);
    QCOMPARE(table.text(2, 0), QStringLiteral("0K+30"));
    QCOMPARE(table.m_dStationInput, 0.0);
    QCOMPARE(table.m_dAreaInput, 0.0);

    table.Delete(-1);
    QCOMPARE(table.rowCount(), 3);
}

void tst_VolumeTable::insertMovesOnlyStationAndArea()
{
    VolumeTable table = tableOf({{0, 10.5}, {20, 12.3}, {45.5, 8}});
    QVERIFY(table.Compute());
    table.m_dStationInput = 10;
    table.m_dAreaInput = 11;
    QVERIFY(table.Insert(1).ok);
    // Only station and area move down from the insert position. The computed cells stay at their
    // index, so station 10 shows the 11.40, 20.000 and 228.000 of the former interval from 0 to
    // 20.
    QCOMPARE(texts(table), QStringList({"0K+0|10.500|||", "0K+10|11.000|11.40|20.000|228.000",
                                        "0K+20|12.300|10.15|25.500|258.825", "0K+45.50|8.000|||"}));
    QCOMPARE(table.m_dLastStation, 45.5);
    QCOMPARE(table.m_dStationInput, 10.0);
    // The total is renewed at once, unlike the cells: (10.5 + 11) / 2 * 10 = 107.5 and (11 + 12.3)
    // / 2 * 10 = 116.5 take the place of 228.
    QCOMPARE(table.m_dTotalVolume, 107.5 + 116.5 + 258.825);

    table.m_dStationInput = 0;
    QCOMPARE(table.Insert(0).message, QStringLiteral("输入的桩号应小于插入处的桩号!"));
}

void tst_VolumeTable::pickReadsTheRowBack()
{
    VolumeTable table = tableOf({{1234.5, 7.25}});
    // Pick() puts the figures of a row into the inputs, so Modify() right after it leaves the row
    // as it was. With -1, for no row, it sets both inputs to 0.
    table.Pick(0);
    QCOMPARE(table.m_dStationInput, 1234.5);
    QCOMPARE(table.m_dAreaInput, 7.25);
    QVERIFY(table.Modify(0).ok);
    QCOMPARE(texts(table), QStringList({"1K+234.50|7.250|||"}));
    table.Pick(-1);
    QCOMPARE(table.m_dStationInput, 0.0);
    QCOMPARE(table.m_dAreaInput, 0.0);
}

void tst_VolumeTable::clearEmptiesEverything()
{
    VolumeTable table = tableOf({{0, 10.5}, {20, 12.3}});
    QVERIFY(table.Compute());
    // The arrays are wiped along with the row count, and the old last station, 20, must no longer
    // count, or the closing Add() of station 0 would be refused.
    table.Clear();
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.m_nSections, 0);
    QCOMPARE(table.m_dTotalVolume, 0.0);
    QCOMPARE(table.m_dVolume[1], 0.0);
    QVERIFY(!table.Compute());
    table.m_dStationInput = 0;
    QVERIFY(table.Add().ok);
}

QTEST_GUILESS_MAIN(tst_VolumeTable)
#include "tst_volumetable.moc"
