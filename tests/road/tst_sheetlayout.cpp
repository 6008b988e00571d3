#include "road/sectionfigure.h"
#include "road/sheetlayout.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(std::vector<SheetBox>)
Q_DECLARE_METATYPE(std::vector<SheetPlace>)
Q_DECLARE_METATYPE(std::vector<size_t>)
Q_DECLARE_METATYPE(std::vector<RoadPoint>)
Q_DECLARE_METATYPE(std::vector<EarthPiece>)

namespace {

std::vector<QLineF> cutHatch(const std::vector<EarthPiece> &pieces)
{
    // 50 units between the lines along y at 45°.
    return hatchLines(pieces, true, 1, 50 / std::sqrt(2.0));
}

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
    void pieces_data();
    void pieces();
    void hatching();
    void centreElevation();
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

void TestSheetLayout::pieces_data()
{
    QTest::addColumn<std::vector<RoadPoint>>("ground");
    QTest::addColumn<std::vector<RoadPoint>>("design");
    QTest::addColumn<std::vector<EarthPiece>>("pieces");

    QTest::newRow("level cut between the design's ends")
        << std::vector<RoadPoint>{{-10, 10}, {10, 10}} << std::vector<RoadPoint>{{-5, 8}, {5, 8}}
        << std::vector<EarthPiece>{{true, -5, 5, 8, 8, 10, 10}};
    // The ground falls 0.2 a metre through the design at the centre.
    QTest::newRow("side hill, half cut and half fill")
        << std::vector<RoadPoint>{{-10, 12}, {10, 8}} << std::vector<RoadPoint>{{-10, 10}, {10, 10}}
        << std::vector<EarthPiece>{{true, -10, 0, 10, 10, 12, 10}, {false, 0, 10, 10, 8, 10, 10}};
    QTest::newRow("a vertical step of the ground through the design")
        << std::vector<RoadPoint>{{-4, 10}, {0, 10}, {0, 12}, {4, 12}} << std::vector<RoadPoint>{{-4, 11}, {4, 11}}
        << std::vector<EarthPiece>{{false, -4, 0, 10, 10, 11, 11}, {true, 0, 4, 11, 11, 12, 12}};
    QTest::newRow("the ground touches the design from below")
        << std::vector<RoadPoint>{{-2, 10}, {0, 12}, {2, 10}} << std::vector<RoadPoint>{{-2, 12}, {2, 12}}
        << std::vector<EarthPiece>{{false, -2, 0, 10, 12, 12, 12}, {false, 0, 2, 12, 10, 12, 12}};
    QTest::newRow("lines that meet everywhere")
        << std::vector<RoadPoint>{{-2, 10}, {2, 10}} << std::vector<RoadPoint>{{-2, 10}, {0, 10}, {2, 10}}
        << std::vector<EarthPiece>{};
    QTest::newRow("no common offsets")
        << std::vector<RoadPoint>{{-2, 10}, {0, 10}} << std::vector<RoadPoint>{{0, 8}, {2, 8}}
        << std::vector<EarthPiece>{};
}

void TestSheetLayout::pieces()
{
    QFETCH(std::vector<RoadPoint>, ground);
    QFETCH(std::vector<RoadPoint>, design);
    QFETCH(std::vector<EarthPiece>, pieces);
    const std::vector<EarthPiece> found = earthPieces(ground, design);
    QCOMPARE(found.size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        QVERIFY2(found[i] == pieces[i], qPrintable(QStringLiteral("piece %1: %2 from %3 to %4")
                                                       .arg(i).arg(found[i].cut).arg(found[i].left).arg(found[i].right)));
}

// Lines y = x + 50n over the square 0..100: n = -2 and 2 only touch its corners, so three are
// left; cut into two pieces at x = 50 the square gives the same three lines, joined.
void TestSheetLayout::hatching()
{
    const EarthPiece square{true, 0, 100, 0, 0, 100, 100};
    const std::vector<QLineF> expected{QLineF(50, 0, 100, 50), QLineF(0, 0, 100, 100), QLineF(0, 50, 50, 100)};
    QVERIFY(sameLines(cutHatch({square}), expected));
    QVERIFY(sameLines(cutHatch({{true, 0, 50, 0, 0, 100, 100}, {true, 50, 100, 0, 0, 100, 100}}), expected));
    // Fill pieces take no cut hatching; the square as fill takes the falling lines y = 100 - x + 50n.
    QVERIFY(cutHatch({{false, 0, 100, 0, 0, 100, 100}}).empty());
    const std::vector<QLineF> falling = hatchLines({{false, 0, 100, 0, 0, 100, 100}}, false, -1, 50 / std::sqrt(2.0));
    QVERIFY(sameLines(falling, {QLineF(0, 50, 50, 0), QLineF(0, 100, 100, 0), QLineF(50, 100, 100, 50)}));
    // A triangle under y = x / 2: the lines stop at its slanted edge.
    const std::vector<QLineF> triangle = cutHatch({{true, 0, 100, 0, 0, 0, 50}});
    QVERIFY(sameLines(triangle, {QLineF(50, 0, 100, 50)}));
}

void TestSheetLayout::centreElevation()
{
    const std::vector<RoadPoint> line{{-4, 10}, {0, 11}, {0, 12}, {4, 14}};
    QCOMPARE(elevationAt(line, 0), std::optional<double>(11));
    QCOMPARE(elevationAt(line, -2), std::optional<double>(10.5));
    QCOMPARE(elevationAt(line, 2), std::optional<double>(13));
    QCOMPARE(elevationAt(line, 5), std::optional<double>());
}

QTEST_APPLESS_MAIN(TestSheetLayout)
#include "tst_sheetlayout.moc"
