#include "form/sectionarea.h"

#include <QList>
#include <QPointF>
#include <QTest>

class tst_SectionArea : public QObject
{
    Q_OBJECT
private slots:
    void area_data();
    void area();
};

void tst_SectionArea::area_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<double>("expected");

    QTest::newRow("square clockwise") << QList<QPointF>{{0, 0}, {10, 0}, {10, -10}, {0, -10}} << 100.0;
    QTest::newRow("square counter-clockwise") << QList<QPointF>{{0, -10}, {10, -10}, {10, 0}, {0, 0}} << 100.0;
    QTest::newRow("no point") << QList<QPointF>{} << 0.0;
    QTest::newRow("one point") << QList<QPointF>{{3.5, -2}} << 0.0;
    QTest::newRow("two points") << QList<QPointF>{{1, 2}, {4, 8}} << 0.0;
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

    QList<double> x;
    QList<double> y;
    for (const QPointF &p : points) {
        x.append(p.x());
        y.append(p.y());
    }
    QCOMPARE(sectionArea(x.constData(), y.constData(), int(points.size())), expected);
}

QTEST_APPLESS_MAIN(tst_SectionArea)
#include "tst_sectionarea.moc"
