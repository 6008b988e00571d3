/*
 * Checks how cross-sections of a road are worked out from a ground line and a design, against
 * results worked by hand. Most tests come in pairs: a data slot lays out rows, and the slot of the
 * same name fetches one row at a time and runs the calculation on it. Templates go through
 * designSection, which yields a design line, areas and a refusal text; cutAndFill and
 * cutFillRegions take two finished lines; computeSection takes a whole station and picks between
 * its template and its given line. Lines run from left to right, with negative offsets left of the
 * centre.
 */
#include "road/roadsection.h"

#include "roadfixture.h"

#include <QTest>

#include <limits>

namespace {

// The area an outline encloses, whichever way round it goes.
double outlineArea(const Line &outline)
{
    // The shoelace sum gives twice the signed area, so one division at the end is enough. An empty
    // outline skips the loop and gives 0.
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const RoadPoint &a = outline[i];
        // The remainder wraps the last point back to the first, which closes the outline without
        // the first point being repeated in it.
        const RoadPoint &b = outline[(i + 1) % outline.size()];
        twice += a.offset * b.elevation - b.offset * a.elevation;
    }
    // The sum is positive one way round and negative the other; taking its size lets cut and fill
    // outlines be measured alike.
    return std::fabs(twice) / 2;
}

} // namespace

// Qt Test calls the private slots itself. A slot ending in _data is not a test of its own: it
// fills the table for the slot it is named after, which then runs once per row. givenDesignLine
// has no table and runs once.
class tst_RoadSection : public QObject
{
    Q_OBJECT
private slots:
    void sections_data();
    void sections();
    void designLines_data();
    void designLines();
    void refusals_data();
    void refusals();
    void areasBetweenLines_data();
    void areasBetweenLines();
    void regions_data();
    void regions();
    void givenDesignLine();
    void centreElevation_data();
    void centreElevation();
};

// Every area below is worked by hand from the section's trapezoids and triangles.
void tst_RoadSection::sections_data()
{
    // The names and types here have to match the QFETCH lines in sections(), and each row streams
    // its values in this order.
    QTest::addColumn<DesignTemplate>("design");
    QTest::addColumn<Line>("ground");
    QTest::addColumn<double>("cut");
    QTest::addColumn<double>("fill");

    DesignTemplate crowned = levelTemplate();
    // A positive slope falls away from the centre on both sides: 2 % over a width of 5 drops each
    // edge by 0.1, from 100 to 99.9.
    crowned.leftSlope = crowned.rightSlope = 2;
    // Edges at 99.9, ground 2.1 above them: slopes 2.1 out; each side 5·(2 + 2.1)/2 + 2.1²/2.
    QTest::newRow("level cut") << crowned << levelGround(102) << 2 * (10.25 + 2.205) << 0.0;
    // Ground 1.9 below the edges, slopes 2.85 out: each side 5·(2 + 1.9)/2 + 1.9·2.85/2.
    QTest::newRow("level fill") << crowned << levelGround(98) << 0.0 << 2 * (9.75 + 2.7075);
    // Ground rising 1 in 5 to the right: the right cut slope meets it at 6.25, the left fill
    // slope at −50/7; the lines cross at the centre.
    QTest::newRow("side-hill, half cut and half fill")
        << levelTemplate() << Line{{-30, 94}, {30, 106}} << 2.5 + 0.625 << 2.5 + 15.0 / 14;
    DesignTemplate superelevated = levelTemplate();
    superelevated.leftWidth = superelevated.rightWidth = 10;
    // With the sign turned, the left side climbs outwards: 3 % over 10 puts its edge at 100.3
    // while the right edge drops to 99.7. Each side is then a triangle of 10·0.3/2 = 1.5 plus the
    // small one under its slope.
    superelevated.leftSlope = -3;
    superelevated.rightSlope = 3;
    // Left edge 0.3 above level ground (fill slope 0.45 out), right edge 0.3 below (cut 0.3 out).
    QTest::newRow("superelevated") << superelevated << levelGround(100) << 1.5 + 0.045 << 1.5 + 0.0675;
    DesignTemplate ditch = levelTemplate();
    ditch.ditchDepth = 0.6;
    ditch.ditchBottom = 0.4;
    // Each side: formation 5·1, ditch side (1 + 1.6)/2·0.6, bottom 1.6·0.4, slope 1.6²/2.
    QTest::newRow("ditch in cut") << ditch << levelGround(101) << 2 * (5 + 0.78 + 0.64 + 1.28) << 0.0;
    DesignTemplate vDitch = levelTemplate();
    // With no bottom width the two ditch sides meet in a point: (1 + 1.5)/2·0.5 = 0.625 over the
    // ditch side, then 1.5²/2 = 1.125 over the cut slope.
    vDitch.ditchDepth = 0.5;
    QTest::newRow("V ditch") << vDitch << levelGround(101) << 2 * (5 + 0.625 + 1.125) << 0.0;
    DesignTemplate bench = levelTemplate();
    // A bottom width without a depth gives a flat strip 1 wide at formation level, and the cut
    // slope starts at its outer end.
    bench.ditchBottom = 1;
    QTest::newRow("level bench") << bench << levelGround(101) << 2 * (5 + 1 + 0.5) << 0.0;
    // The ditch is built only in cut: in fill the slope leaves the edge.
    QTest::newRow("no ditch in fill") << ditch << levelGround(99) << 0.0 << 2 * (5 + 0.75);
    // Left of the step the ground is the formation; right of it 1 above, slope 1 out.
    QTest::newRow("vertical step in the ground")
        << levelTemplate() << Line{{-20, 100}, {-3, 100}, {-3, 101}, {20, 101}} << 3 + 5 + 0.5 << 0.0;
    // A step down at the formation edge: the ground there is read beyond the step, 2 below.
    QTest::newRow("step down at the right edge")
        << levelTemplate() << Line{{-20, 100}, {5, 100}, {5, 98}, {20, 98}} << 0.0 << 3.0;
    // The mirror of the row above. On this side the ground beyond the step is the earlier of the
    // two points at the edge, so the reading has to go outwards from the centre, not simply take
    // the later point: 2 high, 3 out, 2·3/2 = 3.
    QTest::newRow("step down at the left edge")
        << levelTemplate() << Line{{-20, 98}, {-5, 98}, {-5, 100}, {20, 100}} << 0.0 << 3.0;
    // A step up at the edge: cut, the slope rising from the edge to the ground beyond the step.
    QTest::newRow("step up at the right edge")
        << levelTemplate() << Line{{-20, 100}, {5, 100}, {5, 102}, {20, 102}} << 2.0 << 0.0;
    // Ground within a micrometre of the edges: the line ends there and adds nothing.
    QTest::newRow("ground on the formation") << levelTemplate() << levelGround(100.0000005) << 1e-5 * 0.5 << 0.0;
    // A vertical cut slope rises from the edge straight to the ground.
    DesignTemplate vertical = levelTemplate();
    // The slope is the run out for each metre of rise, so 0 gives two design points at the same
    // offset. The area is the plain rectangle, 10·2 = 20.
    vertical.cutSlope = 0;
    QTest::newRow("vertical cut slope") << vertical << levelGround(102) << 20.0 << 0.0;
    // The ground ends exactly where the slope meets it.
    QTest::newRow("ground ends at the meeting") << levelTemplate() << levelGround(102, -7, 7) << 24.0 << 0.0;
    // The cut slope climbs to the first meeting with the ground, not a later one: ground rising
    // to 102 at 6 (met at 6), then falling away and rising again.
    QTest::newRow("first meeting of the slope")
        << levelTemplate() << Line{{-20, 100}, {0, 100}, {5, 101}, {6, 101}, {8, 99}, {20, 120}} << 2.5 + 0.5 << 0.0;
}

// Checks each row by two routes: the areas designSection reports, and the areas of the regions cut
// from the design line it returns. Both are held against the hand-worked figures.
void tst_RoadSection::sections()
{
    QFETCH(DesignTemplate, design);
    QFETCH(Line, ground);
    QFETCH(double, cut);
    QFETCH(double, fill);

    const SectionEarthwork section = designSection(design, ground, 120);
    QVERIFY2(section.ok(), qPrintable(section.refusal));
    QCOMPARE_NEAR(section.areas.cut, cut);
    QCOMPARE_NEAR(section.areas.fill, fill);
    // Equal offsets are allowed because a vertical slope has them; a design line that steps back
    // is not.
    for (std::size_t i = 1; i < section.design.size(); ++i)
        QVERIFY(section.design[i].offset >= section.design[i - 1].offset);

    // The regions a drawing shades hold the same areas, each on its side of the lines.
    double regionCut = 0;
    double regionFill = 0;
    // The regions are built from the design line just computed, so a wrong slope end shows up here
    // as well. An outline without area fails, since a region must enclose something.
    for (const CutFillRegion &region : cutFillRegions(ground, section.design)) {
        const double area = outlineArea(region.outline);
        QVERIFY(area > 0);
        (region.cut ? regionCut : regionFill) += area;
    }
    QCOMPARE_NEAR(regionCut, cut);
    QCOMPARE_NEAR(regionFill, fill);
}

void tst_RoadSection::designLines_data()
{
    // The expected line lists its points from left to right, slope ends included, and the number
    // of points counts as well as their places.
    QTest::addColumn<DesignTemplate>("design");
    QTest::addColumn<Line>("ground");
    QTest::addColumn<Line>("expected");

    DesignTemplate crowned = levelTemplate();
    crowned.leftSlope = crowned.rightSlope = 2;
    QTest::newRow("cut slopes from the edges")
        << crowned << levelGround(102) << Line{{-7.1, 102}, {-5, 99.9}, {0, 100}, {5, 99.9}, {7.1, 102}};
    DesignTemplate ditch = levelTemplate();
    ditch.ditchDepth = 0.6;
    ditch.ditchBottom = 0.4;
    // From the edge at 5 the ditch side goes 0.6 down and 0.6 out to 5.6, the bottom runs 0.4 to
    // 6, and the cut slope climbs 1.6 from 99.4 to the ground at 7.6.
    QTest::newRow("ditch laid out whole")
        << ditch << levelGround(101)
        << Line{{-7.6, 101}, {-6, 99.4}, {-5.6, 99.4}, {-5, 100}, {0, 100}, {5, 100}, {5.6, 99.4}, {6, 99.4}, {7.6, 101}};
    // Each side chooses cut or fill for itself. The left edge is 1 above the ground, so the fill
    // slope runs 1.5 out to −6.5; the right edge is 1 below, so the cut slope runs 1 out to 6. The
    // step in the ground adds no point to the design.
    QTest::newRow("fill on the left, cut on the right")
        << levelTemplate() << Line{{-20, 99}, {0, 99}, {0, 101}, {20, 101}}
        << Line{{-6.5, 99}, {-5, 100}, {0, 100}, {5, 100}, {6, 101}};
    // Where an edge already lies on the ground, no slope point is added, so the line has three
    // points and not five.
    QTest::newRow("formation on the ground") << levelTemplate() << levelGround(100) << Line{{-5, 100}, {0, 100}, {5, 100}};
    DesignTemplate narrow = levelTemplate();
    // With no width the left edge falls on the centre, which must appear once and not twice; the
    // left slope then starts from the centre itself.
    narrow.leftWidth = 0;
    QTest::newRow("no formation on the left")
        << narrow << levelGround(101) << Line{{-1, 101}, {0, 100}, {5, 100}, {6, 101}};
}

void tst_RoadSection::designLines()
{
    QFETCH(DesignTemplate, design);
    QFETCH(Line, ground);
    QFETCH(Line, expected);

    const SectionEarthwork section = designSection(design, ground, 0);
    QVERIFY2(section.ok(), qPrintable(section.refusal));
    // A failed QCOMPARE leaves the function, so the loop below cannot index past a design line
    // that came out too short.
    QCOMPARE(section.design.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE_NEAR(section.design[i].offset, expected[i].offset);
        QCOMPARE_NEAR(section.design[i].elevation, expected[i].elevation);
    }
}

void tst_RoadSection::refusals_data()
{
    QTest::addColumn<double>("station");
    QTest::addColumn<Line>("ground");
    QTest::addColumn<QString>("message");

    // The cut slope from the edge at 5 has to climb 2 and would meet the ground at 7, but the
    // ground ends at 6.
    QTest::newRow("right slope runs off the ground")
        << 120.0 << levelGround(102, -20, 6) << QStringLiteral("K0+120：右侧边坡与地面线不相交。");
    QTest::newRow("left slope runs off the ground")
        << 120.0 << levelGround(98, -6, 20) << QStringLiteral("K0+120：左侧边坡与地面线不相交。");
    // A station with a fraction is written with three decimals, a whole one with none, as the
    // other rows show.
    QTest::newRow("both slopes run off the ground")
        << 1127.35 << levelGround(102, -6, 6) << QStringLiteral("K1+127.350：两侧边坡都与地面线不相交。");
    // Here the ground stops at 4, short of the edge itself at 5; the refusal is the same as for a
    // slope that runs off.
    QTest::newRow("formation edge beyond the ground")
        << 120.0 << levelGround(100, -20, 4) << QStringLiteral("K0+120：右侧边坡与地面线不相交。");
    // The cut slope rises parallel to the ground, 1 m below it, and never meets it.
    QTest::newRow("slope parallel to the ground")
        << 120.0 << Line{{-20, 100}, {0, 100}, {5, 101}, {20, 116}} << QStringLiteral("K0+120：右侧边坡与地面线不相交。");
    QTest::newRow("ground all right of the centre")
        << 120.0 << levelGround(100, 0.5, 20) << QStringLiteral("K0+120：地面线没有中桩。");
    QTest::newRow("ground all left of the centre")
        << 120.0 << levelGround(100, -20, -0.5) << QStringLiteral("K0+120：地面线没有中桩。");
    QTest::newRow("no ground") << 120.0 << Line{} << QStringLiteral("K0+120：地面线没有中桩。");
    QTest::newRow("overhang") << 120.0 << Line{{-20, 100}, {2.125, 101}, {1.5, 102}, {20, 102}}
                              << QStringLiteral("K0+120：地面线第 3 点倒悬：偏距 1.5 小于前一点的偏距 2.125。");
    // The offsets differ only in the seventh decimal. Rounded to fewer digits, the message would
    // give the same number twice and explain nothing.
    QTest::newRow("overhang told to the digits")
        << 120.0 << Line{{-20, 100}, {12.3456789, 101}, {12.3456788, 102}, {20, 102}}
        << QStringLiteral("K0+120：地面线第 3 点倒悬：偏距 12.3456788 小于前一点的偏距 12.3456789。");
    // Points are counted from 1 in the messages, so the bad one at index 1 is reported as point 2.
    QTest::newRow("not a number")
        << 120.0 << Line{{-20, 100}, {0, std::numeric_limits<double>::quiet_NaN()}, {20, 102}}
        << QStringLiteral("K0+120：地面线第 2 点不是有限的数。");
}

void tst_RoadSection::refusals()
{
    QFETCH(double, station);
    QFETCH(Line, ground);
    QFETCH(QString, message);

    const SectionEarthwork section = designSection(levelTemplate(), ground, station);
    QCOMPARE(section.refusal, message);
    QVERIFY(!section.ok());

    // The same input as a whole station has to give the same text, so that computeSection passes
    // the refusal on unchanged.
    RoadStation given{.station = station, .ground = ground, .design = levelTemplate()};
    QCOMPARE(computeSection(given).refusal, message);
}

void tst_RoadSection::areasBetweenLines_data()
{
    QTest::addColumn<Line>("ground");
    QTest::addColumn<Line>("design");
    QTest::addColumn<double>("cut");
    QTest::addColumn<double>("fill");

    // Ground below the design is fill, ground above it is cut. The lines meet at (1, 1), leaving a
    // triangle of 2·1/2 = 1 on each side.
    QTest::newRow("lines crossing once") << Line{{0, 0}, {2, 2}} << Line{{0, 2}, {2, 0}} << 1.0 << 1.0;
    QTest::newRow("touching at a vertex adds nothing") << Line{{0, 0}, {1, 1}, {2, 0}} << Line{{0, 1}, {2, 1}} << 0.0 << 1.0;
    // The lines share only the offsets from −5 to 10, so the cut is 15 wide and 1 high.
    QTest::newRow("only over the offsets of both")
        << Line{{-10, 1}, {10, 1}} << Line{{-5, 0}, {20, 0}} << 15.0 << 0.0;
    QTest::newRow("lines apart") << Line{{-10, 1}, {-5, 1}} << Line{{5, 0}, {10, 0}} << 0.0 << 0.0;
    QTest::newRow("one point") << Line{{0, 1}} << Line{{-1, 0}, {1, 0}} << 0.0 << 0.0;
    // Fill 1 up to offset 1, cut 1 up to offset 2 where only the ground has stepped up, and fill 1
    // again once the design has stepped too.
    QTest::newRow("step in each line")
        << Line{{0, 0}, {1, 0}, {1, 2}, {3, 2}} << Line{{0, 1}, {2, 1}, {2, 3}, {3, 3}} << 1.0 << 2.0;
    // The lines cross at offset 1.5, which is a point of neither, so the crossing has to be worked
    // out: fill 1.5 wide tapering from 3, then cut 2.5 wide opening to 5.
    QTest::newRow("crossing within a piece of both")
        << Line{{0, 0}, {4, 4}} << Line{{0, 3}, {4, -1}} << 0.5 * 2.5 * 5 << 0.5 * 1.5 * 3;
}

void tst_RoadSection::areasBetweenLines()
{
    QFETCH(Line, ground);
    QFETCH(Line, design);
    QFETCH(double, cut);
    QFETCH(double, fill);

    const CutFill areas = cutAndFill(ground, design);
    QCOMPARE_NEAR(areas.cut, cut);
    QCOMPARE_NEAR(areas.fill, fill);
}

void tst_RoadSection::regions_data()
{
    QTest::addColumn<Line>("ground");
    QTest::addColumn<Line>("design");
    QTest::addColumn<QList<bool>>("cut");
    QTest::addColumn<QList<Line>>("outlines");

    // An outline follows the ground from left to right and comes back along the design. A point
    // where the lines meet is listed once.
    QTest::newRow("lines crossing once") << Line{{0, 0}, {2, 2}} << Line{{0, 2}, {2, 0}} << QList<bool>{false, true}
                                         << QList<Line>{{{0, 0}, {1, 1}, {0, 2}}, {{1, 1}, {2, 2}, {2, 0}}};
    // Split where the lines touch, the step an edge of its own.
    QTest::newRow("touching, then a step")
        << Line{{0, 1}, {1, 0}, {2, 1}, {2, 3}, {3, 3}} << Line{{0, 0}, {3, 0}} << QList<bool>{true, true}
        << QList<Line>{{{0, 1}, {1, 0}, {0, 0}}, {{1, 0}, {2, 1}, {2, 3}, {3, 3}, {3, 0}, {2, 0}}};
    // The step drops from 1 above the design to 1 below it at offset 1, so it is split at (1, 0):
    // the upper half closes the cut region, the lower half opens the fill region.
    QTest::newRow("a step across the design")
        << Line{{0, 1}, {1, 1}, {1, -1}, {2, -1}} << Line{{0, 0}, {2, 0}} << QList<bool>{true, false}
        << QList<Line>{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {{1, -1}, {2, -1}, {2, 0}, {1, 0}}};
    QTest::newRow("lines on each other") << Line{{0, 0}, {2, 0}} << Line{{0, 0}, {2, 0}} << QList<bool>{} << QList<Line>{};
}

void tst_RoadSection::regions()
{
    QFETCH(Line, ground);
    QFETCH(Line, design);
    QFETCH(QList<bool>, cut);
    QFETCH(QList<Line>, outlines);

    const std::vector<CutFillRegion> regions = cutFillRegions(ground, design);
    QCOMPARE(qsizetype(regions.size()), cut.size());
    for (qsizetype i = 0; i < cut.size(); ++i) {
        QCOMPARE(regions[std::size_t(i)].cut, cut[i]);
        // Whole outlines are compared point by point, so the starting point and the direction
        // count here, unlike in outlineArea.
        QCOMPARE(regions[std::size_t(i)].outline, outlines[i]);
    }
}

void tst_RoadSection::givenDesignLine()
{
    // With neither a template nor a design line there is nothing to compare the ground with, and
    // the station is refused.
    RoadStation station{.station = 2340, .ground = levelGround(101, -10, 10)};
    QCOMPARE(computeSection(station).refusal, QStringLiteral("K2+340：没有设计数据。"));

    // A given line is used as it stands. It lies 1 below the ground over the 10 of the formation,
    // with a triangle of 0.5 at each end: 11 in all.
    station.designLine = {{-6, 101}, {-5, 100}, {5, 100}, {6, 101}};
    const SectionEarthwork section = computeSection(station);
    QVERIFY(section.ok());
    QCOMPARE(section.design, station.designLine);
    QCOMPARE_NEAR(section.areas.cut, 11.0);

    // A template goes before a design line.
    station.design = levelTemplate();
    // The narrower template makes the two sources tell apart: 6·1 + 2·0.5 = 7, where the design
    // line still set on the station would give 11.
    station.design->leftWidth = station.design->rightWidth = 3;
    QCOMPARE_NEAR(computeSection(station).areas.cut, 7.0);

    // While the template is set it would win, so it has to go before the design line can be tested
    // again.
    station.design.reset();
    station.designLine = {{-6, 101}, {-5, 100}, {-5.5, 100}, {6, 101}};
    QCOMPARE(computeSection(station).refusal, QStringLiteral("K2+340：设计线第 3 点倒悬：偏距 -5.5 小于前一点的偏距 -5。"));
    station.designLine = {{-6, 101}, {6, 101}};
    // The two lines overlap from 1 to 6, yet the section is refused, because the ground has to
    // reach the centre for a given design line too.
    station.ground = levelGround(101, 1, 10);
    QCOMPARE(computeSection(station).refusal, QStringLiteral("K2+340：地面线没有中桩。"));
}

void tst_RoadSection::centreElevation_data()
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<bool>("reaches");
    QTest::addColumn<double>("elevation");

    // Read along the piece between the points: 4 of its 10 metres in, 100 + 5·4/10 = 102.
    QTest::newRow("between points") << Line{{-4, 100}, {6, 105}} << true << 102.0;
    QTest::newRow("at a point") << Line{{-4, 100}, {0, 101.5}, {6, 105}} << true << 101.5;
    QTest::newRow("at a step, the first point") << Line{{-4, 100}, {0, 101}, {0, 103}, {6, 105}} << true << 101.0;
    QTest::newRow("starting at the centre") << Line{{0, 99}, {6, 105}} << true << 99.0;
    QTest::newRow("ending at the centre") << Line{{-3, 99}, {0, 98}} << true << 98.0;
    // Where the line does not reach the centre the result is empty; the 0.0 only fills the column
    // and is not compared.
    QTest::newRow("all right of it") << Line{{1, 99}, {6, 105}} << false << 0.0;
    QTest::newRow("no point") << Line{} << false << 0.0;
}

void tst_RoadSection::centreElevation()
{
    QFETCH(Line, line);
    QFETCH(bool, reaches);
    QFETCH(double, elevation);

    const std::optional<double> centre = centreElevationOf(line);
    QCOMPARE(centre.has_value(), reaches);
    // The comparison above has already ended the test if the two disagree, so the value is present
    // whenever it is read here.
    if (reaches)
        QCOMPARE(*centre, elevation);
}

// The calculations need no window or painter, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_RoadSection)
#include "tst_roadsection.moc"
