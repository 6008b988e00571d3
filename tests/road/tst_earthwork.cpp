/*
 * Checks the earthwork computation against volumes worked out by hand. Small roads are built from
 * a station helper whose areas are easy to read off and passed to computeEarthwork, whose rows,
 * total and kilometre sums are then compared. The rule for a single interval is tested by itself
 * through intervalVolume, so a failure there points at the formula and not at the balancing of cut
 * against fill.
 */
#include "road/earthwork.h"

#include "roadfixture.h"

#include <QTest>

#include <cmath>

namespace {

// A station whose cut is 5·above and fill 5·below: ground `above` over the level design line on
// the left half, `below` under it on the right half.
RoadStation station(double at, double above, double below)
{
    // Two ground points share offset 0, a vertical step that keeps cut and fill apart as
    // rectangles 5 wide: above 4 and below 1 give a cut of 20 and a fill of 5.
    return {.station = at,
            .ground = {{-5, above}, {0, above}, {0, -below}, {5, -below}},
            .designLine = {{-5, 0}, {5, 0}}};
}

// Cut 10, fill 0; cut 0, fill 10; cut 20, fill 5.
Road threeStationRoad(VolumeMethod method, double factor)
{
    Road road;
    road.stations = {station(0, 2, 0), station(20, 0, 2), station(50, 4, 1)};
    road.settings.method = method;
    road.settings.fillFactor = factor;
    return road;
}

} // namespace

class tst_Earthwork : public QObject
{
    Q_OBJECT
private slots:
    void intervalRules_data();
    void intervalRules();
    void threeStations_data();
    void threeStations();
    void kilometres();
    void everyRefusedStationIsTold();
};

void tst_Earthwork::intervalRules_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("a2");
    QTest::addColumn<double>("volume");

    const int average = int(VolumeMethod::AverageEndArea);
    const int frustum = int(VolumeMethod::Frustum);
    QTest::newRow("average, one end at 0") << average << 20.0 << 10.0 << 0.0 << 100.0;
    // The frustum rule is distance / 3 · (a1 + a2 + √(a1·a2)). With one end at 0 the root vanishes
    // and 20 / 3 · 10 is left; for 4 and 9 over 3 m it is 4 + 9 + 6 = 19.
    QTest::newRow("frustum, one end at 0") << frustum << 20.0 << 10.0 << 0.0 << 200.0 / 3;
    QTest::newRow("average, equal ends") << average << 20.0 << 10.0 << 10.0 << 200.0;
    QTest::newRow("frustum, equal ends") << frustum << 20.0 << 10.0 << 10.0 << 200.0;
    QTest::newRow("frustum, 4 and 9") << frustum << 3.0 << 4.0 << 9.0 << 19.0;
    QTest::newRow("no distance") << frustum << 0.0 << 4.0 << 9.0 << 0.0;
}

void tst_Earthwork::intervalRules()
{
    QFETCH(int, method);
    QFETCH(double, distance);
    QFETCH(double, a1);
    QFETCH(double, a2);
    QFETCH(double, volume);
    QCOMPARE_NEAR(intervalVolume(VolumeMethod(method), distance, a1, a2), volume);
    // Swapping the ends must not change the volume.
    QCOMPARE_NEAR(intervalVolume(VolumeMethod(method), distance, a2, a1), volume);
}

void tst_Earthwork::threeStations_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("factor");
    // Per interval: cut, fill, used, shortfall, surplus, and the running total after it.
    QTest::addColumn<QList<double>>("first");
    QTest::addColumn<QList<double>>("second");

    const int average = int(VolumeMethod::AverageEndArea);
    const int frustum = int(VolumeMethod::Frustum);
    // Second interval, 30 m long: cut (0 + 20) / 2 · 30 = 300, fill (10 + 5) / 2 · 30 = 225. The
    // 75 left over is also the running total, since the first interval came out even.
    QTest::newRow("average end area")
        << average << 1.0 << QList<double>{100, 100, 100, 0, 0, 0} << QList<double>{300, 225, 225, 0, 75, 75};
    // 120 m³ of cut fills the 100 m³ of the first interval; the second has 30 to spare.
    QTest::newRow("average end area, fill factor 1.2")
        << average << 1.2 << QList<double>{100, 100, 100, 20, 0, -20} << QList<double>{300, 225, 270, 0, 30, 10};
    // 30 / 3 · (10 + 5 + √(10·5)), about 220.7, against a cut of 30 / 3 · 20 = 200. The missing
    // 20.7 is the shortfall and makes the running total negative.
    const double fill2 = 10 * (15 + std::sqrt(50.0));
    QTest::newRow("frustum") << frustum << 1.0 << QList<double>{200.0 / 3, 200.0 / 3, 200.0 / 3, 0, 0, 0}
                             << QList<double>{200, fill2, 200, fill2 - 200, 0, 200 - fill2};
}

void tst_Earthwork::threeStations()
{
    QFETCH(int, method);
    QFETCH(double, factor);
    QFETCH(QList<double>, first);
    QFETCH(QList<double>, second);

    const Earthwork earthwork = computeEarthwork(threeStationRoad(VolumeMethod(method), factor));
    QVERIFY2(earthwork.ok(), qPrintable(earthwork.refusals.join(QLatin1Char('\n'))));
    QCOMPARE(earthwork.rows.size(), std::size_t(3));
    QCOMPARE_NEAR(earthwork.rows[0].areas.cut, 10.0);
    QCOMPARE_NEAR(earthwork.rows[1].areas.fill, 10.0);
    QCOMPARE_NEAR(earthwork.rows[2].areas.cut, 20.0);
    QCOMPARE_NEAR(earthwork.rows[2].areas.fill, 5.0);
    // An interval runs back to the station before, so the first row has none and its running total
    // is 0.
    QVERIFY(!earthwork.rows[0].interval);
    QCOMPARE(earthwork.rows[0].running, 0.0);

    for (std::size_t i = 1; i < 3; ++i) {
        const QList<double> &expected = i == 1 ? first : second;
        QVERIFY(earthwork.rows[i].interval);
        const EarthworkVolumes &v = *earthwork.rows[i].interval;
        QCOMPARE(v.distance, i == 1 ? 20.0 : 30.0);
        QCOMPARE_NEAR(v.cut, expected[0]);
        QCOMPARE_NEAR(v.fill, expected[1]);
        QCOMPARE_NEAR(v.used, expected[2]);
        QCOMPARE_NEAR(v.shortfall, expected[3]);
        QCOMPARE_NEAR(v.surplus, expected[4]);
        QCOMPARE_NEAR(earthwork.rows[i].running, expected[5]);
    }
    const EarthworkVolumes &total = earthwork.total;
    QCOMPARE_NEAR(total.cut, first[0] + second[0]);
    QCOMPARE_NEAR(total.fill, first[1] + second[1]);
    QCOMPARE_NEAR(total.used, first[2] + second[2]);
    QCOMPARE_NEAR(total.shortfall, first[3] + second[3]);
    QCOMPARE_NEAR(total.surplus, first[4] + second[4]);
    QCOMPARE(earthwork.total.distance, 50.0);
    QCOMPARE(earthwork.kilometres.size(), std::size_t(1));
    QCOMPARE(earthwork.kilometres[0].afterRow, qsizetype(2));
    QCOMPARE_NEAR(earthwork.kilometres[0].running, second[5]);
}

void tst_Earthwork::kilometres()
{
    // Intervals ending at 990 and 1000 belong to the first kilometre, at 1000.5 to the second,
    // at 2500 to the third; no kilometre is listed without an interval ending in it.
    Road road;
    // Cut is 5 and fill 0 throughout. Equal ends give 5 · distance by either rule and the factor
    // has no fill to act on, so the road's default settings don't affect the figures.
    for (const double at : {0.0, 990.0, 1000.0, 1000.5, 2500.0, 4000.0})
        road.stations.push_back(station(at, 1, 0));
    const Earthwork earthwork = computeEarthwork(road);
    QVERIFY(earthwork.ok());
    QCOMPARE(earthwork.kilometres.size(), std::size_t(4));
    // Rows 1 and 2 make the first 990 + 10 = 1000 m. An interval counts whole for the kilometre it
    // ends in: 1000.5 to 2500 puts all 1499.5 m in kilometre 2, and 4000 still closes kilometre 3.
    const int kilometres[] = {0, 1, 2, 3};
    const qsizetype afterRows[] = {2, 3, 4, 5};
    const double distances[] = {1000, 0.5, 1499.5, 1500};
    for (std::size_t i = 0; i < 4; ++i) {
        QCOMPARE(earthwork.kilometres[i].kilometre, kilometres[i]);
        QCOMPARE(earthwork.kilometres[i].afterRow, afterRows[i]);
        QCOMPARE(earthwork.kilometres[i].sums.distance, distances[i]);
        QCOMPARE_NEAR(earthwork.kilometres[i].sums.cut, 5 * distances[i]);
        QCOMPARE_NEAR(earthwork.kilometres[i].running, earthwork.rows[std::size_t(afterRows[i])].running);
    }
    QCOMPARE_NEAR(earthwork.total.cut, 20000.0);
    QCOMPARE_NEAR(earthwork.rows.back().running, 20000.0);
}

void tst_Earthwork::everyRefusedStationIsTold()
{
    Road road = threeStationRoad(VolumeMethod::AverageEndArea, 1);
    // Stations 0 and 2 are spoiled in different ways and station 1 stays good. Both messages must
    // come back in road order, and the good station must not produce a row.
    road.stations[0].designLine.clear();
    road.stations[2].design = levelTemplate();
    road.stations[2].ground = {{-6, 102}, {6, 102}};
    const Earthwork earthwork = computeEarthwork(road);
    QCOMPARE(earthwork.refusals,
             QStringList({QStringLiteral("K0+000：没有设计数据。"), QStringLiteral("K0+050：两侧边坡都与地面线不相交。")}));
    QVERIFY(earthwork.rows.empty());
    QVERIFY(earthwork.kilometres.empty());

    // A fill factor of 0 is refused although all three stations are sound.
    road = threeStationRoad(VolumeMethod::AverageEndArea, 0);
    QVERIFY(!computeEarthwork(road).ok());
}

QTEST_GUILESS_MAIN(tst_Earthwork)
#include "tst_earthwork.moc"
