/*
 * Feeds the same sections to VolumeSeries and to VolumeTable, the dialog's table, and expects the
 * same refusals, cell texts, totals and last station from both. A second test goes past
 * MAX_SECTIONS, where the table stops and the series must carry on, and a third uses a series
 * again after Clear. Each test builds its own objects, so no state passes between them.
 */
#include "volume/volumeseries.h"

#include <QList>
#include <QPair>
#include <QTest>

using Sections = QList<QPair<double, double>>;

class tst_VolumeSeries : public QObject
{
    Q_OBJECT
private slots:
    void agreesWithTheDialog_data();
    void agreesWithTheDialog();
    void holdsMoreThanTheDialog();
    void clearStartsAgain();
};

void tst_VolumeSeries::agreesWithTheDialog_data()
{
    QTest::addColumn<Sections>("sections");

    QTest::newRow("the worked example") << Sections{{0, 10.5}, {20, 12.3}, {45.5, 8}};
    // Stations are cut to the centimetre before they are compared: 1234.567 and 1234.569 both
    // become 1234.56, so the third section is refused and 1234.58 is taken.
    QTest::newRow("stations cut to centimetres, areas rounded")
        << Sections{{0, 1.00049}, {1234.567, 2.3456}, {1234.569, 3}, {1234.58, 0}};
    QTest::newRow("equal station refused") << Sections{{10, 1}, {10, 2}, {11, 2}};
    QTest::newRow("negative first station refused") << Sections{{-0.01, 1}, {0, 0}};
    QTest::newRow("negative area refused") << Sections{{0, 1}, {5, -0.01}, {5, 0}};
    // The refused station must not become the last one, or the largest station after it would be
    // refused too.
    QTest::newRow("station beyond the largest refused") << Sections{{0, 1}, {21474836.48, 1}, {21474836.47, 1}};
    QTest::newRow("area beyond the largest refused") << Sections{{0, 1e9}, {1, 1.0000001e9}};
    QTest::newRow("volume past 32-bit thousandths") << Sections{{0, 9e8}, {21474836.47, 1e9}};
}

void tst_VolumeSeries::agreesWithTheDialog()
{
    QFETCH(Sections, sections);

    VolumeTable table;
    VolumeSeries series;
    for (const auto &[station, area] : sections) {
        table.m_dStationInput = station;
        table.m_dAreaInput = area;
        // Comparing the whole results row by row shows a differing refusal at once, before the row
        // counts drift apart.
        QCOMPARE(series.Add(station, area), table.Add());
    }
    table.Compute();
    QCOMPARE(series.count(), qsizetype(table.rowCount()));
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < VolumeTable::ColumnCount; ++column)
            QCOMPARE(series.row(row)[column], table.text(row, column));
    // QCOMPARE on doubles allows a small difference; == demands the very same value.
    QVERIFY(series.totalVolume() == table.m_dTotalVolume);
    QVERIFY(series.lastStation() == table.m_dLastStation);
}

void tst_VolumeSeries::holdsMoreThanTheDialog()
{
    VolumeTable table;
    VolumeSeries series;
    Result tableRefusal;
    for (int i = 0; i < 1000; ++i) {
        QVERIFY(series.Add(i * 20.0, 10.0 + i % 7).ok);
        table.m_dStationInput = i * 20.0;
        table.m_dAreaInput = 10.0 + i % 7;
        // The table is left alone after its first refusal, so that message is the one checked
        // below.
        if (tableRefusal.ok)
            tableRefusal = table.Add();
        if (i == MAX_SECTIONS - 1)
            QVERIFY(series.totalVolume() == table.m_dTotalVolume);
    }
    QCOMPARE(tableRefusal.message, QStringLiteral("超过21个断面，请分段后再分别计算。"));
    QCOMPARE(series.count(), 1000);
    QCOMPARE(series.columns().count(), 1000);
    QCOMPARE(series.row(999)[VolumeTable::StationColumn], QStringLiteral("19K+980"));
    double sum = 0;
    for (const double v : series.columns().volume)
        sum += v;
    // The sum runs in row order, because adding doubles in another order may give a different last
    // bit.
    QVERIFY(series.totalVolume() == sum);
}

void tst_VolumeSeries::clearStartsAgain()
{
    VolumeSeries series;
    QVERIFY(series.Add(100, 1).ok);
    QVERIFY(series.Add(200, 1).ok);
    series.Clear();
    QCOMPARE(series.count(), 0);
    QCOMPARE(series.totalVolume(), 0.0);
    // Station 50 lies below the 200 added before Clear, so it is taken only if the last station
    // was forgotten.
    QVERIFY(series.Add(50, 1).ok);
    QCOMPARE(series.row(0)[VolumeTable::AverageColumn], QString());
}

QTEST_APPLESS_MAIN(tst_VolumeSeries)
#include "tst_volumeseries.moc"
