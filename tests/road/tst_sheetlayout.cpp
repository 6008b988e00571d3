#include "road/hatching.h"
#include "road/sheetlayout.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(std::vector<SheetBox>)
Q_DECLARE_METATYPE(std::vector<SheetPlace>)
Q_DECLARE_METATYPE(std::vector<size_t>)
Q_DECLARE_METATYPE(std::vector<QPointF>)
Q_DECLARE_METATYPE(std::vector<QLineF>)

namespace {

bool sameLines(const std::vector<QLineF> &a, const std::vector<QLineF> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i].p1() - b[i].p1()).manhattanLength() > 1e-9 || (a[i].p2() - b[i].p2()).manhattanLength() > 1e-9)
            return false;
    return true;
}

} // namespace

class TestSheetLayout : public QObject
{
    Q_OBJECT

private slots:
    void columns_data();
    void columns();
    void hatching_data();
    void hatching();
};

// The room for boxes is x 200 to 4000 and y 360 to 2770: 3800 by 2410.
void TestSheetLayout::columns_data()
{
    QTest::addColumn<std::vector<SheetBox>>("boxes");
    QTest::addColumn<std::vector<SheetPlace>>("places");
    QTest::addColumn<std::vector<size_t>>("refused");
    QTest::addColumn<int>("pages");

    QTest::newRow("none") << std::vector<SheetBox>{} << std::vector<SheetPlace>{} << std::vector<size_t>{} << 0;
    // A and B stack from the bottom (360, then 360 + 800 + 100); C would pass the top (2060 +
    // 1000 > 2770) and starts the next column 100 right of A and B's 400 + 500; D widens that
    // column to 1200 + 1200, moving C's centre with it; E passes the top again, and a column at
    // 1200 + 2400 + 100 = 3700 has no room for its 600, so it starts the next page.
    QTest::newRow("bottom up, next column, next page")
        << std::vector<SheetBox>{{300, 500, 800}, {400, 300, 700}, {200, 200, 1000}, {1200, 1200, 500},
                                 {300, 300, 2000}}
        << std::vector<SheetPlace>{{0, 600, 360}, {0, 600, 1260}, {0, 2400, 360}, {0, 2400, 1460}, {1, 500, 360}}
        << std::vector<size_t>{} << 2;
    // C would widen the second column (at 2300) to 500 + 1400, past 4000; a third column at
    // 3400 has no room for it either.
    QTest::newRow("a section that would widen its column past the right margin")
        << std::vector<SheetBox>{{1000, 1000, 2000}, {500, 500, 1000}, {500, 1400, 500}}
        << std::vector<SheetPlace>{{0, 1200, 360}, {0, 2800, 360}, {1, 700, 360}} << std::vector<size_t>{} << 2;
    // One unit too wide, one too high; a box of exactly the room fits, on a page of its own.
    QTest::newRow("too wide and too high are refused")
        << std::vector<SheetBox>{{100, 100, 500}, {1900, 1901, 100}, {10, 10, 2411}, {1900, 1900, 2410}}
        << std::vector<SheetPlace>{{0, 300, 360}, {}, {}, {1, 2100, 360}} << std::vector<size_t>{1, 2} << 2;
    QTest::newRow("fits no page at all")
        << std::vector<SheetBox>{{3000, 3000, 100}} << std::vector<SheetPlace>{{}} << std::vector<size_t>{0} << 0;
}

void TestSheetLayout::columns()
{
    QFETCH(std::vector<SheetBox>, boxes);
    QFETCH(std::vector<SheetPlace>, places);
    QFETCH(std::vector<size_t>, refused);
    QFETCH(int, pages);
    const SheetLayout layout = layOutSheets(boxes);
    QCOMPARE(layout.pageCount, pages);
    QCOMPARE(layout.refused, refused);
    QCOMPARE(layout.places.size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        const SheetPlace &p = layout.places[i];
        if (p != places[i])
            QFAIL(qPrintable(QStringLiteral("box %1 on page %2 at centre %3, bottom %4")
                                 .arg(i).arg(p.page).arg(p.centre).arg(p.bottom)));
    }
}

// Lines y = x + 50n (or y = -x + 50n) 50 apart along y, over outlines in the plane.
void TestSheetLayout::hatching_data()
{
    QTest::addColumn<std::vector<QPointF>>("outline");
    QTest::addColumn<double>("slope");
    QTest::addColumn<std::vector<QLineF>>("lines");

    const std::vector<QPointF> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // n = -2 and 2 only touch the square's corners.
    QTest::newRow("square, rising") << square << 1.0
                                    << std::vector<QLineF>{{50, 0, 100, 50}, {0, 0, 100, 100}, {0, 50, 50, 100}};
    QTest::newRow("square, falling") << square << -1.0
                                     << std::vector<QLineF>{{0, 50, 50, 0}, {0, 100, 100, 0}, {50, 100, 100, 50}};
    // Under y = x / 2 only y = x - 50 runs inside, from the bottom edge to the slanted one.
    QTest::newRow("triangle") << std::vector<QPointF>{{0, 0}, {100, 0}, {100, 50}} << 1.0
                              << std::vector<QLineF>{{50, 0, 100, 50}};
    // A U open at the top, its arms 0..40 and 60..100 above y 50: y = x + 50 crosses the left
    // arm, leaves it and never reaches the right one; y = x - 50 runs across the bottom into the
    // right arm and out of its top.
    QTest::newRow("a hollow outline cuts a line in two")
        << std::vector<QPointF>{{0, 0}, {100, 0}, {100, 100}, {60, 100}, {60, 50}, {40, 50}, {40, 100}, {0, 100}}
        << 1.0
        << std::vector<QLineF>{{50, 0, 100, 50}, {0, 0, 50, 50}, {60, 60, 100, 100}, {0, 50, 40, 90}};
    QTest::newRow("no area") << std::vector<QPointF>{{0, 0}, {100, 100}} << 1.0 << std::vector<QLineF>{};
}

void TestSheetLayout::hatching()
{
    QFETCH(std::vector<QPointF>, outline);
    QFETCH(double, slope);
    QFETCH(std::vector<QLineF>, lines);
    const std::vector<QLineF> found = hatchLines(outline, slope, 50 / std::sqrt(2.0));
    QString text;
    for (const QLineF &l : found)
        text += QStringLiteral(" (%1, %2)-(%3, %4)").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
    QVERIFY2(sameLines(found, lines), qPrintable(text));
}

QTEST_APPLESS_MAIN(TestSheetLayout)
#include "tst_sheetlayout.moc"
