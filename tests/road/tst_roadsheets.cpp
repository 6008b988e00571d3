#include "platform/recordingdc.h"
#include "road/roadsheets.h"

#include "roadfixture.h"

#include <QTest>

#include <algorithm>

namespace {

// K0+000 in level cut 2 m deep, K0+020 in level fill 2 m high: the level template's formation
// 5 m either side of the centre at 100, cut slopes 1:1 out to ±7, fill slopes 1:1.5 out to ±8;
// cut (14 + 10)/2·2 = 24 m², fill (16 + 10)/2·2 = 26 m².
Road twoStations()
{
    Road road;
    road.name = QStringLiteral("G3 连接线");
    road.stations = {designedStation(0, levelGround(102)), designedStation(20, levelGround(98))};
    return road;
}

QList<CRecordingDC::Line> linesOf(const CRecordingDC &dc, const PenDesc &pen)
{
    QList<CRecordingDC::Line> lines;
    for (const CRecordingDC::Line &l : dc.lines())
        if (l.pen == pen)
            lines.append(l);
    return lines;
}

QList<QPoint> pathOf(const QList<CRecordingDC::Line> &lines)
{
    QList<QPoint> points;
    for (const CRecordingDC::Line &l : lines) {
        if (points.isEmpty() || points.back() != l.from)
            points.append(l.from);
        points.append(l.to);
    }
    return points;
}

bool hasText(const CRecordingDC &dc, QPoint at, const QString &text)
{
    return std::any_of(dc.texts().begin(), dc.texts().end(),
                       [&](const CRecordingDC::Text &t) { return t.at == at && t.text == text; });
}

} // namespace

class TestRoadSheets : public QObject
{
    Q_OBJECT

private slots:
    void page();
    void refusals();
    void longRoad();
};

// At 1:200 a metre is 50 units. Each box reaches 20 m = 1000 either side (its texts less) and
// stands 170 + 2 m = 270 high: the first at the bottom of the room (360), centre 200 + 1000; the
// second above it at 360 + 270 + 100 = 730. The first section's lowest elevation, 100, lies at
// 360 + 170 = 530, so its ground at 102 is at 630.
void TestRoadSheets::page()
{
    const Road road = twoStations();
    const RoadSheets sheets(road);
    QVERIFY2(sheets.ok(), qPrintable(sheets.refusals().join('\n')));
    QCOMPARE(sheets.pageCount(), 1);
    QCOMPARE(sheets.layout().places, (std::vector<SheetPlace>{{0, 1200, 360}, {0, 1200, 730}}));
    CRecordingDC dc;
    sheets.drawPage(dc, 0);

    const QList<CRecordingDC::Line> ground = linesOf(dc, PenDesc{sheet::GroundPen, qRgb(0, 0, 0)});
    QCOMPARE(pathOf(ground), (QList<QPoint>{{200, 630}, {2200, 630}, {200, 730 + 170}, {2200, 730 + 170}}));
    // The fill station's lowest is its ground at 98, so its formation at 100 is 100 over its base.
    const QList<QPoint> design = pathOf(linesOf(dc, PenDesc{sheet::DesignPen, qRgb(0, 0, 0)}));
    QCOMPARE(design.front(), QPoint(850, 630));
    QVERIFY(design.contains(QPoint(950, 530)) && design.contains(QPoint(1450, 530)));
    QVERIFY(design.contains(QPoint(800, 900)) && design.contains(QPoint(950, 1000)));
    QCOMPARE(design.back(), QPoint(1600, 900));

    // Cut hatching only over the cut, between x 850 and 1550 and y 530 and 630; fill only over
    // the fill of the second section.
    const QList<CRecordingDC::Line> cut = linesOf(dc, PenDesc{1, sheet::CutColour});
    const QList<CRecordingDC::Line> fill = linesOf(dc, PenDesc{1, sheet::FillColour});
    QVERIFY(cut.size() > 20 && fill.size() > 20);
    for (const CRecordingDC::Line &l : cut)
        for (const QPoint p : {l.from, l.to})
            QVERIFY2(p.x() >= 849 && p.x() <= 1551 && p.y() >= 529 && p.y() <= 631,
                     qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));
    for (const CRecordingDC::Line &l : fill)
        QVERIFY(l.from.y() >= 899 && l.to.y() >= 899 && l.from.y() <= 1001 && l.to.y() <= 1001);
    // Rising to the right in cut, falling in fill.
    QVERIFY((cut.front().to.y() - cut.front().from.y()) * (cut.front().to.x() - cut.front().from.x()) > 0);
    QVERIFY((fill.front().to.y() - fill.front().from.y()) * (fill.front().to.x() - fill.front().from.x()) < 0);

    // The centre tick and the three texts centred under it, measured 15 units a character and
    // 30 a Chinese one.
    const QList<CRecordingDC::Line> ticks = linesOf(dc, PenDesc{4, qRgb(0, 0, 0)});
    QVERIFY(std::any_of(ticks.begin(), ticks.end(), [](const CRecordingDC::Line &l) {
        return l.from == QPoint(1200, 480) && l.to == QPoint(1200, 530);
    }));
    QVERIFY(hasText(dc, {1200 - 45, 470}, QStringLiteral("K0+000")));
    QVERIFY(hasText(dc, {1200 - 172, 430}, QStringLiteral("挖 24.00 m²  填 0.00 m²")));
    QVERIFY(hasText(dc, {1200 - 210, 390}, QStringLiteral("设计 H=100.000  地面 102.000")));
    QVERIFY(hasText(dc, {1200 - 45, 840}, QStringLiteral("K0+020")));
    QVERIFY(hasText(dc, {1200 - 172, 800}, QStringLiteral("挖 0.00 m²  填 26.00 m²")));

    // The frame 10 mm in, the title strip in its bottom-right corner.
    const QList<QPoint> frame = pathOf(linesOf(dc, PenDesc{5, qRgb(0, 0, 0)}));
    QCOMPARE(frame, (QList<QPoint>{{100, 100}, {4100, 100}, {4100, 2870}, {100, 2870}, {100, 100}}));
    QVERIFY(hasText(dc, {2520, 235}, QStringLiteral("G3 连接线")));
    QVERIFY(hasText(dc, {3420, 235}, QStringLiteral("路基横断面设计图")));
    QVERIFY(hasText(dc, {2520, 155}, QStringLiteral("比例 1:200")));
    QVERIFY(hasText(dc, {3420, 155}, QStringLiteral("第 1 页 共 1 页")));
}

// Every station that cannot be drawn is named, and nothing is printed.
void TestRoadSheets::refusals()
{
    Road road = twoStations();
    road.stations.push_back(designedStation(40, levelGround(102, -100, 100)));
    road.stations.push_back(designedStation(60, levelGround(102), std::nullopt));
    road.stations.push_back(designedStation(80, Line{{-6, 102}, {6, 102}}));
    const RoadSheets sheets(road);
    QVERIFY(!sheets.ok());
    const QStringList refusals = sheets.refusals();
    QCOMPARE(refusals.size(), 3);
    QVERIFY(refusals.contains(QStringLiteral("K0+040：横断面在 1:200 下一页图纸放不下。")));
    QVERIFY(refusals.contains(QStringLiteral("K0+060：没有设计数据。")));
    QVERIFY(std::any_of(refusals.begin(), refusals.end(), [](const QString &r) { return r.startsWith("K0+080："); }));
    CRecordingDC dc;
    QVERIFY(!sheets.print(dc).ok);
    QVERIFY(dc.calls().isEmpty());

    // 200 m wide, at 1:500 it takes 4000 of the room's 3800; at 1:1000 it fits. A scale the form
    // does not offer is refused.
    road.stations.resize(3);
    QCOMPARE(RoadSheets(road, 500).refusals(), QStringList{QStringLiteral("K0+040：横断面在 1:500 下一页图纸放不下。")});
    QVERIFY(RoadSheets(road, 1000).ok());
    QCOMPARE(RoadSheets(road, 250).refusals(), QStringList{QStringLiteral("横断面图的比例 1:250 不是可选的比例。")});
    QCOMPARE(RoadSheets(Road{}).refusals(), QStringList{QStringLiteral("道路没有桩号，没有可画的横断面。")});
}

// A long road goes on over pages in station order, every page numbered, each drawing only its own.
void TestRoadSheets::longRoad()
{
    Road road;
    for (int i = 0; i < 60; ++i)
        road.stations.push_back(designedStation(20.0 * i, levelGround(i % 2 ? 98 : 102)));
    const RoadSheets sheets(road);
    QVERIFY(sheets.ok());
    // Seven boxes of 270 and their gaps a column (7·370 − 100 = 2490 > 2410: six), columns
    // 2000 + 100 wide: one a page, since a second at 2300 would end at 4300.
    QCOMPARE(sheets.pageCount(), 10);
    CRecordingDC dc;
    QVERIFY(sheets.print(dc).ok);
    int pages = 0;
    for (const CRecordingDC::Call &c : dc.calls())
        pages += c.op == CDC::Op::StartPage;
    QCOMPARE(pages, 10);
    QVERIFY(hasText(dc, {3420, 155}, QStringLiteral("第 10 页 共 10 页")));
    QVERIFY(hasText(dc, {1200 - 45, 360 + 5 * 370 + 110}, QStringLiteral("K1+180")));
}

QTEST_APPLESS_MAIN(TestRoadSheets)
#include "tst_roadsheets.moc"
