#include "platform/recordingdc.h"
#include "road/masshaul.h"
#include "road/roadpage.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(RoundAxis)
Q_DECLARE_METATYPE(std::vector<double>)
using Totals = std::vector<std::pair<double, double>>;
Q_DECLARE_METATYPE(Totals)

namespace {

Earthwork runningTotals(const Totals &stations)
{
    Earthwork e;
    for (const auto &[station, running] : stations) {
        EarthworkRow row;
        row.station = station;
        row.running = running;
        e.rows.push_back(row);
    }
    return e;
}

// Up to +50 at K0+100, through zero to -150 at K0+200, back to exactly 0 at K0+300 and on to
// +20; then 0 again at K0+500 between two positive totals, which only touches the line.
Earthwork twiceThroughZero()
{
    return runningTotals({{0, 0}, {100, 50}, {200, -150}, {300, 0}, {400, 20}, {500, 0}, {600, 10}});
}

std::vector<double> stationsOf(const Totals &rows)
{
    return balancePoints(runningTotals(rows).rows);
}

bool hasText(const CRecordingDC &dc, QPoint at, const QString &text)
{
    for (const auto &t : dc.texts())
        if (t.at == at && t.text == text)
            return true;
    return false;
}

bool hasLine(const CRecordingDC &dc, QPoint from, QPoint to)
{
    for (const auto &l : dc.lines())
        if (l.from == from && l.to == to)
            return true;
    return false;
}

} // namespace

class TestMassHaul : public QObject
{
    Q_OBJECT

private slots:
    void axes_data();
    void axes();
    void balances_data();
    void balances();
    void diagram();
    void extremesClearTheCurve_data();
    void extremesClearTheCurve();
    void nearBalancePoints();
};

void TestMassHaul::axes_data()
{
    QTest::addColumn<bool>("stations");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<RoundAxis>("axis");

    QTest::newRow("1.5 km every 100 m") << true << 0.0 << 1500.0 << RoundAxis{0, 100, 15};
    QTest::newRow("2.5 km every 200 m") << true << 0.0 << 2500.0 << RoundAxis{0, 200, 13};
    QTest::newRow("9 km every 500 m") << true << 0.0 << 9000.0 << RoundAxis{0, 500, 18};
    QTest::newRow("15 km every 1 km") << true << 0.0 << 15000.0 << RoundAxis{0, 1000, 15};
    QTest::newRow("45 km every 5 km") << true << 0.0 << 45000.0 << RoundAxis{0, 5000, 9};
    QTest::newRow("a short stretch inside one step") << true << 1234.0 << 1250.0 << RoundAxis{1200, 100, 1};
    QTest::newRow("one station") << true << 300.0 << 300.0 << RoundAxis{300, 100, 1};
    QTest::newRow("volumes either side of zero") << false << -150.0 << 50.0 << RoundAxis{-150, 50, 4};
    QTest::newRow("volumes above zero") << false << 10.0 << 1234.0 << RoundAxis{0, 200, 7};
    QTest::newRow("small volumes") << false << -0.3 << 0.2 << RoundAxis{-0.3, 0.1, 5};
    QTest::newRow("nothing but zero") << false << 0.0 << 0.0 << RoundAxis{-1, 1, 2};
    // The largest a road's numbers allow: areas of 1e30 m² over 1e15 m.
    QTest::newRow("absurd volumes") << false << -1e45 << 3e45 << RoundAxis{-1e45, 5e44, 8};
    QTest::newRow("a station far out") << true << 1e15 << 1e15 + 1500 << RoundAxis{1e15, 100, 15};
}

void TestMassHaul::axes()
{
    QFETCH(bool, stations);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(RoundAxis, axis);
    const RoundAxis found = stations ? stationAxis(low, high) : volumeAxis(low, high);
    const auto near = [&](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(axis.step)); };
    QVERIFY2(near(found.first, axis.first) && near(found.step, axis.step) && found.intervals == axis.intervals,
             qPrintable(QStringLiteral("from %1 every %2, %3 steps").arg(found.first).arg(found.step).arg(found.intervals)));
}

void TestMassHaul::balances_data()
{
    QTest::addColumn<Totals>("rows");
    QTest::addColumn<std::vector<double>>("points");

    // Between K0+100 (+50) and K0+200 (-150) a quarter of the way; K0+300 at exactly 0
    // between -150 and +20; K0+500 touches zero between two positive totals.
    QTest::newRow("through zero twice") << Totals{{0, 0}, {100, 50}, {200, -150},
                                                                                {300, 0}, {400, 20}, {500, 0},
                                                                                {600, 10}}
                                        << std::vector<double>{125, 300};
    QTest::newRow("the first station is none") << Totals{{0, 0}, {50, -10}}
                                               << std::vector<double>{};
    QTest::newRow("a run of zeros between opposite signs")
        << Totals{{0, 0}, {20, 5}, {40, 0}, {60, 0}, {80, -5}} << std::vector<double>{40};
    QTest::newRow("ends at zero") << Totals{{0, 0}, {20, 5}, {40, 0}}
                                  << std::vector<double>{};
    QTest::newRow("one station") << Totals{{0, 0}} << std::vector<double>{};
}

void TestMassHaul::balances()
{
    QFETCH(Totals, rows);
    QFETCH(std::vector<double>, points);
    QCOMPARE(stationsOf(rows), points);
}

// Stations 0 to 600 every 100 m over x 500 to 4000, volumes -150 to 50 every 50 over y 400 to
// 2600: the zero line at y 400 + 150/200·2200 = 2050; K0+125 at x 500 + 125/600·3500 = 1229,
// K0+300 at 2250. A balance point's station stands beside it where the curve leaves room: over
// the line where the curve goes on below it, under the line where it goes on above.
void TestMassHaul::diagram()
{
    const MassHaulDiagram d(QStringLiteral("G3"), twiceThroughZero());
    CRecordingDC dc;
    d.drawPage(dc);
    QVERIFY(hasLine(dc, {500, 2050}, {4000, 2050}));
    QVERIFY(hasLine(dc, {1229, 2025}, {1229, 2075}));
    QVERIFY(hasLine(dc, {2250, 2025}, {2250, 2075}));
    QVERIFY(hasText(dc, {1229 + 15, 2050 + 45}, QStringLiteral("K0+125.000")));
    QVERIFY(hasText(dc, {2250 + 15, 2050 - 15}, QStringLiteral("K0+300.000")));
    // The curve through every station: K0+100 at +50, the top of the plot.
    QVERIFY(hasLine(dc, {500, 2050}, {1083, 2600}));
    QVERIFY(hasLine(dc, {1083, 2600}, {1667, 400}));
    // The highest and lowest points with their values, kept inside the plot: the highest is at its
    // top, so its value stands under it, the lowest at its bottom, so over it. Stations along the
    // bottom, volumes up the side.
    QVERIFY(hasText(dc, {1083 + 25, 2600 - 20}, QStringLiteral("最高 50.00 m³")));
    QVERIFY(hasText(dc, {1667 + 25, 400 + 50}, QStringLiteral("最低 -150.00 m³")));
    QVERIFY(hasText(dc, {2250 - 45, 380}, QStringLiteral("K0+300")));
    QVERIFY(hasText(dc, {500 - 30 - 60, 400 + 15}, QStringLiteral("-150")));
    QVERIFY(hasText(dc, {500 - 30 - 15, 2050 + 15}, QStringLiteral("0")));
}

void TestMassHaul::extremesClearTheCurve_data()
{
    QTest::addColumn<Totals>("rows");
    // The highest at the top of the plot and the curve falling after it just so far that the
    // value, which cannot stand over the point, would cross it just under the point; the lowest
    // likewise at the bottom.
    QTest::newRow("falling slowly after the highest")
        << Totals{{0, 0}, {100, 60}, {200, 54}, {300, 48}, {400, 42}, {500, -60}, {600, 0}};
    QTest::newRow("rising slowly after the lowest")
        << Totals{{0, 0}, {100, -60}, {200, -54}, {300, -48}, {400, -42}, {500, 60}, {600, 0}};
    QTest::newRow("falling slowly on both sides of the highest")
        << Totals{{0, -60}, {100, 48}, {200, 54}, {300, 60}, {400, 54}, {500, 48}, {600, -60}};
    QTest::newRow("the highest at the right edge") << Totals{{0, -60}, {300, 0}, {400, 48}, {500, 54}, {600, 60}};
}

// The value of the highest and of the lowest point stands inside the plot and crosses no
// segment of the curve, whatever room the curve leaves around its cross.
void TestMassHaul::extremesClearTheCurve()
{
    QFETCH(Totals, rows);
    const MassHaulDiagram d(QString(), runningTotals(rows));
    CRecordingDC dc;
    d.drawPage(dc);
    const SelectedObject font(dc, FontDesc{.height = roadpage::TextHeight});
    int found = 0;
    for (const auto &t : dc.texts()) {
        if (!t.text.startsWith(QStringLiteral("最高")) && !t.text.startsWith(QStringLiteral("最低")))
            continue;
        ++found;
        const int left = t.at.x(), right = left + dc.GetTextExtent(t.text).width();
        const int top = t.at.y(), bottom = top - roadpage::TextHeight;
        QVERIFY2(left >= MassHaulDiagram::PlotLeft && right <= MassHaulDiagram::PlotRight
                     && bottom >= MassHaulDiagram::PlotBottom && top <= MassHaulDiagram::PlotTop,
                 qPrintable(t.text));
        for (const auto &l : dc.lines()) {
            if (l.pen.color != qRgb(160, 0, 0) || l.to.x() < left || l.from.x() > right || l.from.x() == l.to.x())
                continue;
            const auto yAt = [&](int x) {
                return l.from.y() + double(l.to.y() - l.from.y()) * (x - l.from.x()) / (l.to.x() - l.from.x());
            };
            const double y1 = yAt(std::max(l.from.x(), left)), y2 = yAt(std::min(l.to.x(), right));
            QVERIFY2(std::max(y1, y2) < bottom || std::min(y1, y2) > top,
                     qPrintable(QStringLiteral("%1 at (%2, %3) crosses the curve from (%4, %5) to (%6, %7)")
                                    .arg(t.text).arg(left).arg(top).arg(l.from.x()).arg(l.from.y())
                                    .arg(l.to.x()).arg(l.to.y())));
        }
    }
    QCOMPARE(found, 2);
}

// Balance points 10 m apart on a 1 km axis stand 35 units apart on the page: their
// labels, 150 wide, take rows of their own on their side of the line, 35 apart.
void TestMassHaul::nearBalancePoints()
{
    const MassHaulDiagram d(QString(), runningTotals({{0, 0}, {500, 10}, {510, -10}, {520, 10}, {530, -10}, {540, 10},
                                                      {1000, 10}}));
    QCOMPARE(d.balances(), (std::vector<double>{505, 515, 525, 535}));
    CRecordingDC dc;
    d.drawPage(dc);
    const int zero = d.at(0, 0).y();
    QCOMPARE(d.at(505, 0).x(), 500 + 1768);
    // Falling through zero at K0+505 and K0+525 (over the line), rising at K0+515 and K0+535.
    QVERIFY(hasText(dc, {d.at(505, 0).x() + 15, zero + 45}, QStringLiteral("K0+505.000")));
    QVERIFY(hasText(dc, {d.at(525, 0).x() + 15, zero + 45 + 35}, QStringLiteral("K0+525.000")));
    QVERIFY(hasText(dc, {d.at(515, 0).x() + 15, zero - 15}, QStringLiteral("K0+515.000")));
    QVERIFY(hasText(dc, {d.at(535, 0).x() + 15, zero - 15 - 35}, QStringLiteral("K0+535.000")));
}

QTEST_APPLESS_MAIN(TestMassHaul)
#include "tst_masshaul.moc"
