/*
 * Checks the area enclosed by an outline and the test for an outline that crosses or touches
 * itself. Both functions take separate x and y arrays with a count, so each test first splits its
 * points with coordinates. The outline closes from the last point to the first, and the direction
 * in which it is entered must not change either result.
 */
#include "form/sectionarea.h"

#include <QList>
#include <QPointF>
#include <QTest>

#include <algorithm>
#include <utility>

namespace {

// Keeps the order, so x[i] and y[i] belong to the same point. The caller must hold on to both
// lists while it uses their constData pointers.
std::pair<QList<double>, QList<double>> coordinates(const QList<QPointF> &points)
{
    QList<double> x;
    QList<double> y;
    for (const QPointF &p : points) {
        x.append(p.x());
        y.append(p.y());
    }
    return {x, y};
}

} // namespace

class tst_SectionArea : public QObject
{
    Q_OBJECT
private slots:
    void area_data();
    void area();
    void crossesItself_data();
    void crossesItself();
};

void tst_SectionArea::area_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<double>("expected");

    QTest::newRow("square clockwise") << QList<QPointF>{{0, 0}, {10, 0}, {10, -10}, {0, -10}} << 100.0;
    // The same square the other way round: the signed sum changes its sign, the area stays 100.
    QTest::newRow("square counter-clockwise") << QList<QPointF>{{0, -10}, {10, -10}, {10, 0}, {0, 0}} << 100.0;
    QTest::newRow("no point") << QList<QPointF>{} << 0.0;
    QTest::newRow("one point") << QList<QPointF>{{3.5, -2}} << 0.0;
    QTest::newRow("two points") << QList<QPointF>{{1, 2}, {4, 8}} << 0.0;
    // Below the level of the road edges lies a trapezoid of (12 + 9) / 2 * 1.5 = 15.75, above it
    // one of (12 + 8) / 2 * 0.5 = 5, together 20.75.
    QTest::newRow("road section with a ditch")
        << QList<QPointF>{{-6, 0}, {-4.5, -1.5}, {4.5, -1.5}, {6, 0}, {4, 0.5}, {-4, 0.5}} << 20.75;
    // Summed as (s + a) - b in entry order, the tiny product survives: 0.5e-17.
    // Pairing each point's two products first would cancel it to 0.
    QTest::newRow("summation order decides the last digit") << QList<QPointF>{{1e-17, 1}, {1, 1}} << 5e-18;
}

void tst_SectionArea::area()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(double, expected);

    auto [x, y] = coordinates(points);
    // QCOMPARE takes doubles relative to their size, so 0 does not pass for 5e-18. In that row the
    // sum runs 1e-17, -1, 0, -1e-17, and half its absolute value is 5e-18.
    QCOMPARE(sectionArea(x.constData(), y.constData(), int(points.size())), expected);
}

void tst_SectionArea::crossesItself_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("crosses");

    // The edge from (10, 0) to (0, -5) meets the closing edge from (10, -5) to (0, 0) at (5,
    // -2.5). A check that left out the closing edge would miss it.
    QTest::newRow("bow-tie crossing its closing edge") << QList<QPointF>{{0, 0}, {10, 0}, {0, -5}, {10, -5}} << true;
    QTest::newRow("bow-tie crossing between entered edges") << QList<QPointF>{{0, 0}, {10, -5}, {10, 0}, {0, -5}} << true;
    QTest::newRow("cut with a ditch")
        << QList<QPointF>{{-8, 0}, {-6, -2}, {-5.5, -2.6}, {-5, -2}, {5, -2}, {6, -2}, {8, 0}} << false;
    QTest::newRow("road section, concave top")
        << QList<QPointF>{{-6, 0}, {-4.5, -1.5}, {4.5, -1.5}, {6, 0}, {4, 0.5}, {0, 0.2}, {-4, 0.5}} << false;
    QTest::newRow("triangle") << QList<QPointF>{{0, 0}, {3, 0}, {0, 4}} << false;
    // The closing edge has no length here. Such an edge touches its neighbours at their shared
    // point and must not be taken for a crossing.
    QTest::newRow("first point entered again at the end") << QList<QPointF>{{0, 0}, {3, 0}, {0, 4}, {0, 0}} << false;
    QTest::newRow("point entered twice in a row")
        << QList<QPointF>{{0, 0}, {4, 0}, {4, 0}, {4, -3}, {0, -3}} << false;
    QTest::newRow("all points the same") << QList<QPointF>{{1, 1}, {1, 1}, {1, 1}} << false;
    QTest::newRow("fewer than three points") << QList<QPointF>{{0, 0}, {5, 5}} << false;
    // The point (1, 1) comes back after other points, unlike a point entered twice in a row, so
    // the outline really meets itself there.
    QTest::newRow("loop meeting itself at a point entered twice")
        << QList<QPointF>{{0, 0}, {1, 1}, {2, 2}, {2, 0}, {1, 1}, {0, 2}} << true;
    QTest::newRow("edges running along each other")
        << QList<QPointF>{{0, 0}, {10, 0}, {10, -2}, {6, -2}, {6, 0}, {3, 0}, {3, -2}, {0, -2}} << true;
    // Neighbouring edges may share their common end point but no more: the second edge covers the
    // first from x = 10 back to x = 4.
    QTest::newRow("edge doubling back over the one before")
        << QList<QPointF>{{0, 0}, {10, 0}, {4, 0}, {4, -3}, {0, -3}} << true;
    QTest::newRow("corner touching a far edge")
        << QList<QPointF>{{0, 0}, {10, 0}, {10, -4}, {5, 0}, {0, -4}} << true;
    // One millimetre apart is apart: the points are held to the millimetre.
    QTest::newRow("corner a millimetre short of a far edge")
        << QList<QPointF>{{0, 0}, {10, 0}, {10, -4}, {5, -0.001}, {0, -4}} << false;
    QTest::newRow("crossing far from the origin")
        << QList<QPointF>{{500000.001, 3000000.1}, {500010.003, 3000000.1}, {500000.001, 2999995.2},
                          {500010.003, 2999995.2}}
        << true;
    // Beyond whole millimetres in 64 bits rounding would decide: such outlines are not judged.
    QTest::newRow("triangle with 20-digit coordinates")
        << QList<QPointF>{{12345678901234567890.0, 1}, {12345678901234567891.0, 2}, {3, 12345678901234567890.0}}
        << false;
    // The product of two such coordinates overflows a double, so no sign computed from it could
    // decide anything.
    QTest::newRow("triangle with a point at 1e308") << QList<QPointF>{{1e308, 1e308}, {0, 0}, {1, 0}} << false;
}

void tst_SectionArea::crossesItself()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, crosses);

    auto [x, y] = coordinates(points);
    QCOMPARE(outlineCrossesItself(x.constData(), y.constData(), int(points.size())), crosses);
    // Both lists have the same length, so reversing each one keeps the pairs together and walks
    // the same outline backwards.
    std::reverse(x.begin(), x.end());
    std::reverse(y.begin(), y.end());
    QCOMPARE(outlineCrossesItself(x.constData(), y.constData(), int(points.size())), crosses);
}

QTEST_APPLESS_MAIN(tst_SectionArea)
#include "tst_sectionarea.moc"
