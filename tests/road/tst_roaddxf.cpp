#include "platform/fileio.h"
#include "road/roaddxf.h"
#include "road/roadsheets.h"

#include "../common/dxfreadback.h"
#include "roadfixture.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(RoadDxfOptions)

namespace {

// K0+000 and K0+040 in level fill 1 m high: the level template's formation 5 m either side at
// 100, fill slopes 1:1.5 down to the ground at 99 at ±6.5; fill (13 + 10)/2·1 = 11.5 m². K0+020
// on ground rising 1 in 2 through (0, 100) under a formation 4 m either side with slopes of 1:1:
// fill from the slope's foot at (-8, 96) to the centre, cut from the centre to the slope's top
// at (8, 104), 8 m² each. The ground reaches from -20 to 23, 43 m: the sections stand 60 m apart.
Road threeStations()
{
    DesignTemplate narrow = levelTemplate();
    narrow.leftWidth = narrow.rightWidth = 4;
    narrow.fillSlope = narrow.cutSlope = 1;
    Road road;
    road.name = QStringLiteral("G3 连接线");
    road.stations = {designedStation(0, levelGround(99, -20, 23)), designedStation(20, Line{{-20, 90}, {0, 100}, {20, 110}}, narrow),
                     designedStation(40, levelGround(99, -20, 23))};
    return road;
}

QByteArray dxfOf(const Road &road, const RoadDxfOptions &options)
{
    QByteArray dxf;
    const Result rendered = renderRoadDxf(road, options, dxf);
    if (!rendered.ok)
        qWarning("%s", qPrintable(rendered.message));
    return dxf;
}

// A boundary's corners in order: a point repeated, or one where the outline carries on in line
// (the regions are split at every vertex of either line), is no corner.
QList<QPointF> corners(const QJsonArray &boundary)
{
    QList<QPointF> points;
    for (const QJsonValue &v : boundary)
        points.append(QPointF(v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble()));
    for (bool removed = true; removed && points.size() > 2;) {
        removed = false;
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QPointF &a = points.at((i + points.size() - 1) % points.size()), &b = points.at(i),
                          &c = points.at((i + 1) % points.size());
            const double cross = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
            if (std::abs(cross) < 1e-9) {
                points.removeAt(i);
                removed = true;
                break;
            }
        }
    }
    return points;
}

// The same corners, in any order and from any start.
bool sameCorners(QList<QPointF> actual, QList<QPointF> expected)
{
    const auto before = [](const QPointF &a, const QPointF &b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); };
    std::sort(actual.begin(), actual.end(), before);
    std::sort(expected.begin(), expected.end(), before);
    return actual.size() == expected.size()
           && std::equal(actual.begin(), actual.end(), expected.begin(),
                         [](const QPointF &a, const QPointF &b) { return QLineF(a, b).length() < 1e-9; });
}

QString describe(const QList<QPointF> &points)
{
    QStringList parts;
    for (const QPointF &p : points)
        parts << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}

QString layerNames(const QJsonObject &drawing)
{
    QStringList layers = drawing.value(QStringLiteral("layers")).toObject().keys();
    layers.removeAll(QStringLiteral("Defpoints"));      // the reader adds it
    return layers.join(QLatin1Char(' '));
}

} // namespace

class TestRoadDxf : public QObject
{
    Q_OBJECT

private slots:
    void sectionStep_data();
    void sectionStep();
    void metres();
    void sheets();
    void refusals_data();
    void refusals();
};

void TestRoadDxf::sectionStep_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<double>("step");
    QTest::newRow("43 m rounded up") << threeStations() << 60.0;
    Road exact;
    exact.stations = {designedStation(0, levelGround(99, -20, 20))};
    QTest::newRow("40 m stays") << exact << 50.0;
    // The reach of the whole road, not of one line: from -25 on one station to 12 on another.
    Road apart;
    apart.stations = {designedStation(0, levelGround(99, -25, 2)), designedStation(20, levelGround(99, -2, 12))};
    QTest::newRow("over stations") << apart << 50.0;
    Road bare;
    bare.stations = {RoadStation{}};
    QTest::newRow("no ground") << bare << 10.0;
}

void TestRoadDxf::sectionStep()
{
    QFETCH(Road, road);
    QFETCH(double, step);
    QCOMPARE(roaddxf::sectionStep(road), step);
}

// Every section in metres at its offsets and elevations, the n-th 60 m further along x; the
// hatches outline the cut and fill worked out by hand, cut rising at 45° and fill falling, 2 mm
// of paper apart at 1:200; the texts under each section's lowest point from its left end.
void TestRoadDxf::metres()
{
    const Road road = threeStations();
    DXF_READ_OR_SKIP(drawing, dxfOf(road, {.metres = true, .scale = 200}));
    QCOMPARE(drawing.value("errors").toArray(), QJsonArray());
    QCOMPARE(drawing.value("fixes").toArray(), QJsonArray());
    QCOMPARE(drawing.value("header").toObject().value("$INSUNITS").toInt(), 6);
    QCOMPARE(layerNames(drawing), QStringLiteral("0 CUT_HATCH DESIGN FILL_HATCH GROUND LABELS"));

    const QList<QJsonObject> grounds = dxfreadback::entitiesOn(drawing, "GROUND");
    QCOMPARE(grounds.size(), 3);
    QCOMPARE(dxfreadback::points(grounds[1]), (QList<QPointF>{{40, 90}, {60, 100}, {80, 110}}));
    QCOMPARE(dxfreadback::points(grounds[2]), (QList<QPointF>{{100, 99}, {143, 99}}));
    const QList<QJsonObject> designs = dxfreadback::entitiesOn(drawing, "DESIGN");
    QCOMPARE(designs.size(), 3);
    // The template gives the formation its centre point too.
    QCOMPARE(dxfreadback::points(designs[1]), (QList<QPointF>{{52, 96}, {56, 100}, {60, 100}, {64, 100}, {68, 104}}));
    QCOMPARE(designs[1].value("lineweight").toInt(), 60);
    QCOMPARE(grounds[1].value("lineweight").toInt(), 20);

    const struct
    {
        const char *layer;
        QList<QList<QPointF>> regions;
        double angle;
    } hatches[] = {
        {"FILL_HATCH",
         {{{-6.5, 99}, {6.5, 99}, {5, 100}, {-5, 100}},
          {{52, 96}, {60, 100}, {56, 100}},
          {{113.5, 99}, {126.5, 99}, {125, 100}, {115, 100}}},
         135},
        {"CUT_HATCH", {{{60, 100}, {68, 104}, {64, 100}}}, 45},
    };
    for (const auto &h : hatches) {
        const QList<QJsonObject> found = dxfreadback::entitiesOn(drawing, h.layer);
        QCOMPARE(found.size(), h.regions.size());
        for (qsizetype i = 0; i < found.size(); ++i) {
            QCOMPARE(found[i].value("type").toString(), QStringLiteral("HATCH"));
            const QJsonArray boundaries = found[i].value("boundaries").toArray();
            QCOMPARE(boundaries.size(), 1);
            const QList<QPointF> actual = corners(boundaries.at(0).toArray());
            QVERIFY2(sameCorners(actual, h.regions[i]), qPrintable(h.layer + QStringLiteral(": ") + describe(actual)));
            QCOMPARE(found[i].value("solid").toInt(), 0);
            const QJsonArray lines = found[i].value("lines").toArray();
            QCOMPARE(lines.size(), 1);
            QCOMPARE(lines.at(0).toArray().at(0).toDouble(), h.angle);
            const QJsonArray offset = lines.at(0).toArray().at(2).toArray();
            QCOMPARE_NEAR(std::hypot(offset.at(0).toDouble(), offset.at(1).toDouble()), 0.4);
        }
    }

    // At 1:200 a 3 mm cell is 0.6 m, its first top 0.4 m under the lowest point, 0.8 m a line;
    // the baseline 0.783 of the cell under its top.
    const QList<QJsonObject> labels = dxfreadback::entitiesOn(drawing, "LABELS");
    QCOMPARE(labels.size(), 9);
    const struct
    {
        int index;
        const char *text;
        QPointF top;
    } texts[] = {
        {0, "K0+000", {-20, 98.6}},
        {1, "挖 0.00 m²  填 11.50 m²", {-20, 97.8}},
        {2, "设计 H=100.000  地面 99.000", {-20, 97}},
        {3, "K0+020", {40, 89.6}},
        {4, "挖 8.00 m²  填 8.00 m²", {40, 88.8}},
        {5, "设计 H=100.000  地面 100.000", {40, 88}},
        {6, "K0+040", {100, 98.6}},
    };
    for (const auto &t : texts) {
        const QJsonObject &label = labels[t.index];
        QCOMPARE(label.value("plain").toString(), QString::fromUtf8(t.text));
        QVERIFY(dxfreadback::anchoredAtBaselineLeft(label));
        const QPointF at = dxfreadback::points(label).at(0);
        QCOMPARE_NEAR(at.x(), t.top.x());
        QCOMPARE_NEAR(at.y(), t.top.y() - 0.783 * 0.6);
        QCOMPARE_NEAR(label.value("height").toDouble(), 0.573 * 0.6);
    }
}

// The pages side by side, page n 440 mm to the right of the first: its frame, its title strip's
// page number and the sections the layout puts on it, each where the page draws it.
void TestRoadDxf::sheets()
{
    // In fill and in cut by turns, 1 m either way: boxes 22 mm high, 215 mm wide, one column of
    // seven a page, 7 × 22 + 6 × 10 of the 241 mm.
    Road road;
    for (int i = 0; i < 15; ++i)
        road.stations.push_back(designedStation(20.0 * i, levelGround(i % 2 == 0 ? 99 : 101, -20, 23)));
    const RoadSheets sheets(road, 200);
    QVERIFY(sheets.ok());
    const int pages = sheets.pageCount();
    QCOMPARE(pages, 3);
    // The file streamed in pieces holds the same bytes.
    const QByteArray dxf = dxfOf(road, {.scale = 200});
    QVERIFY(dxf.size() > 65536);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheets.dxf"));
    QVERIFY(writeRoadDxf(path, road, {.scale = 200}).ok);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), dxf);
    DXF_READ_OR_SKIP(drawing, dxf);
    QCOMPARE(drawing.value("errors").toArray(), QJsonArray());
    QCOMPARE(drawing.value("fixes").toArray(), QJsonArray());
    QCOMPARE(drawing.value("header").toObject().value("$INSUNITS").toInt(), 4);
    QCOMPARE(layerNames(drawing), QStringLiteral("0 CUT_HATCH DESIGN FILL_HATCH FRAME GROUND LABELS"));
    QCOMPARE(drawing.value("limits").toArray(), (QJsonArray{0, 0, 2 * 440 + 420, 297}));
    QCOMPARE(drawing.value("paper").toArray(), (QJsonArray{420, 297}));

    QList<QList<QPointF>> frames;
    QStringList pageTexts;
    for (const QJsonObject &e : dxfreadback::entitiesOn(drawing, "FRAME")) {
        if (e.value("type").toString() == QLatin1String("LWPOLYLINE") && e.value("closed").toBool())
            frames.append(dxfreadback::points(e));
        const QString text = e.value("plain").toString();
        if (text.startsWith(QStringLiteral("第 "))) {
            const double x = dxfreadback::points(e).at(0).x();
            pageTexts.append(QStringLiteral("%1 %2").arg(int(x / 440)).arg(text));
        }
    }
    QCOMPARE(frames.size(), pages);
    for (int n = 0; n < pages; ++n)
        QCOMPARE(frames[n], (QList<QPointF>{{10.0 + 440 * n, 10}, {410.0 + 440 * n, 10}, {410.0 + 440 * n, 287}, {10.0 + 440 * n, 287}}));
    QCOMPARE(pageTexts, (QStringList{"0 第 1 页 共 3 页", "1 第 2 页 共 3 页", "2 第 3 页 共 3 页"}));

    // At 1:200 a metre is 5 mm: the ground from 100 mm left of the centre to 115 mm right of it,
    // 17 mm over the bottom of its box in fill, 22 mm in cut, over the formation.
    const QList<QJsonObject> grounds = dxfreadback::entitiesOn(drawing, "GROUND");
    QCOMPARE(grounds.size(), 15);
    for (int i = 0; i < 15; ++i) {
        const SheetPlace &place = sheets.layout().places[size_t(i)];
        const double x = 440.0 * place.page + place.centre / 10.0, y = (place.bottom + sheetbox::SectionBase + (i % 2) * 50) / 10.0;
        QCOMPARE(dxfreadback::points(grounds[i]), (QList<QPointF>{{x - 100, y}, {x + 115, y}}));
    }
    QVERIFY(!dxfreadback::entitiesOn(drawing, "FILL_HATCH").isEmpty());
    QVERIFY(!dxfreadback::entitiesOn(drawing, "CUT_HATCH").isEmpty());
    QCOMPARE(dxfreadback::entitiesOn(drawing, "DESIGN").size(), 15);
}

// A road with stations that cannot be drawn names every one and writes nothing: the file there
// keeps what it held, and none is made where there was none.
void TestRoadDxf::refusals_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<RoadDxfOptions>("options");
    QTest::addColumn<QStringList>("messages");
    Road road = threeStations();
    road.stations.push_back(designedStation(60, levelGround(102), std::nullopt));
    road.stations.push_back(designedStation(80, Line{{-6, 102}, {6, 102}}));
    const QStringList both{QStringLiteral("K0+060：没有设计数据。"), QStringLiteral("K0+080：")};
    QTest::newRow("metres") << road << RoadDxfOptions{.metres = true} << both;
    QTest::newRow("sheets") << road << RoadDxfOptions{} << both;
    Road wide = threeStations();
    wide.stations.push_back(designedStation(60, levelGround(102, -100, 100)));
    QTest::newRow("too wide for a sheet") << wide << RoadDxfOptions{.scale = 500}
                                          << QStringList{QStringLiteral("K0+060：横断面在 1:500 下一页图纸放不下。")};
    QTest::newRow("scale") << threeStations() << RoadDxfOptions{.metres = true, .scale = 250}
                           << QStringList{QStringLiteral("横断面图的比例 1:250 不是可选的比例。")};
    QTest::newRow("no stations") << Road{} << RoadDxfOptions{.metres = true}
                                 << QStringList{QStringLiteral("道路没有桩号，没有可画的横断面。")};
}

void TestRoadDxf::refusals()
{
    QFETCH(Road, road);
    QFETCH(RoadDxfOptions, options);
    QFETCH(QStringList, messages);
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.dxf")), absent = dir.filePath(QStringLiteral("absent.dxf"));
    QVERIFY(writeFileAtomically(kept, "old").ok);
    for (const QString &path : {kept, absent}) {
        const Result written = writeRoadDxf(path, road, options);
        QVERIFY(!written.ok);
        const QStringList lines = written.message.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), messages.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].startsWith(messages[i]), qPrintable(written.message));
    }
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
    QVERIFY(!QFile::exists(absent));

    // The road less its refused stations is written.
    if (road.stations.size() > 3) {
        road.stations.resize(3);
        QVERIFY(writeRoadDxf(absent, road, options).ok);
        QVERIFY(QFile::exists(absent));
    }
}

QTEST_GUILESS_MAIN(TestRoadDxf)
#include "tst_roaddxf.moc"
