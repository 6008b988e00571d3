/*
 * Builds a road from numbers and names that are hard to store, writes it as road file bytes and
 * parses them back, comparing values and bytes. The refusal rows parse bytes that are damaged,
 * foreign or altered from that same valid file, and compare the message they give. The writing
 * rows put an unacceptable number into a road in memory and expect the check and the writer to
 * give the same reason, with the file on disk left as it was. Real files come last, among them a
 * damaged, an oversized and a missing one.
 */
#include "road/roadfile.h"

#include "roadfixture.h"
#include "common/batchrun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// Numbers that a writer of too few digits, or one that reads them back through another
// conversion, would change.
Road awkwardRoad()
{
    Road road;
    // The quotes inside the name have to be escaped in JSON, and the Chinese text around them has
    // to come back from UTF-8 unchanged.
    road.name = QStringLiteral("测试路 \"K\" 线");
    road.settings = {.method = VolumeMethod::Frustum, .fillFactor = 1.16, .sheetScale = 500};
    DesignTemplate design = levelTemplate();
    design.centreElevation = 123456.789;
    design.leftSlope = -2.5;
    // One third has no finite decimal form, so it comes back as the same double only when the
    // writer spends enough digits on it.
    design.rightSlope = 1.0 / 3;
    design.ditchDepth = 1e-7;
    design.ditchBottom = 0.1;
    // Hard cases side by side: a vertical step of two points at offset 0, the smallest denormal
    // 5e-324, the smallest normal double, and 999999999999999.9, just inside the ±1e15 the parser
    // allows. The second station has neither name nor design, and the third has a design line in
    // place of a template. The refusal rows search for the text of several of these values, so a
    // change here has to be carried over to them.
    road.stations = {
        {.station = 0, .name = QStringLiteral("1"), .ground = {{-20.1, 123456.7}, {0, 123457.5}, {0, 123458}, {15.35, 0.30000000000000004}}, .design = design},
        {.station = 7.229, .ground = {{-1e-7, 5e-324}, {2.2250738585072014e-308, 999999999999999.9}}},
        {.station = 12340, .name = QStringLiteral("终点"), .ground = {{-3, 1}, {3, 1}},
         .designLine = {{-3, 0.1}, {-0.0, 0.2}, {3, 0.1}}},
    };
    return road;
}

// The refusal rows start from this text, so each altered row differs from an acceptable file by
// its own replacement.
QByteArray validFile()
{
    return roadFileBytes(awkwardRoad());
}

} // namespace

// The class has no members: each function builds its own road. Qt Test calls a _data function
// first and then runs its partner once for each row.
class tst_RoadFile : public QObject
{
    Q_OBJECT
private slots:
    void roundTripByteForByte();
    void layout();
    void refusals_data();
    void refusals();
    void writesOnlyWhatReadsBack_data();
    void writesOnlyWhatReadsBack();
    void readsThroughTheFile();
};

void tst_RoadFile::roundTripByteForByte()
{
    const Road road = awkwardRoad();
    const QByteArray saved = roadFileBytes(road);
    const Expected<Road> opened = parseRoadFile(saved);
    QVERIFY2(opened.result.ok, qPrintable(opened.result.message));
    QCOMPARE(opened.value, road);
    // Writing the parsed road again must give the same bytes, so a change that the comparison of
    // Road values let pass would still show here.
    QCOMPARE(roadFileBytes(opened.value), saved);
    // An editor's byte-order mark is no part of the JSON.
    QCOMPARE(parseRoadFile("\xEF\xBB\xBF" + saved).value, road);

    // Each number reads back as the same double, bit for bit.
    const RoadPoint &tiny = opened.value.stations[1].ground[0];
    QCOMPARE(tiny.offset, -1e-7);
    QCOMPARE(opened.value.stations[1].ground[0].elevation, 5e-324);
    QCOMPARE(opened.value.stations[0].ground[3].elevation, 0.30000000000000004);
    QCOMPARE(opened.value.stations[0].design->centreElevation, 123456.789);
    QCOMPARE(opened.value.stations[0].design->rightSlope, 1.0 / 3);
    // These check the text itself: the shortest digits that give the number back, and the
    // two-digit exponent that the "negative ditch" refusal row searches for.
    QVERIFY(saved.contains("123456.789"));
    QVERIFY(saved.contains("1e-07"));
}

// Pins key names and spellings. If writer and parser were renamed together the round trip would
// still pass, while files already saved could no longer be read; this function would fail. The
// road sets no settings, so "average" and 200 are the defaults of the settings type.
void tst_RoadFile::layout()
{
    Road road;
    road.name = QStringLiteral("路");
    road.stations = {{.station = 20, .ground = {{-1, 2.5}, {1, 2.5}}}};
    const QByteArray bytes = roadFileBytes(road);
    const Expected<Road> opened = parseRoadFile(bytes);
    QVERIFY(opened.result.ok);
    QCOMPARE(opened.value, road);
    QVERIFY(bytes.contains("\"format\": \"vorn-road\""));
    QVERIFY(bytes.contains("\"version\": 1"));
    QVERIFY(bytes.contains("\"method\": \"average\""));
    QVERIFY(bytes.contains("\"sheetScale\": 200"));
    QVERIFY(bytes.contains("\"name\": \"路\""));
    // A station without a design writes none.
    QVERIFY(!bytes.contains("\"design\""));
}

void tst_RoadFile::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QByteArray valid = validFile();
    // Replaces every occurrence, so a key that several stations carry changes in all of them. The
    // assertion is gone in builds without debug checks; a text that no longer occurs would then
    // leave the file valid, and the row would fail for want of a refusal.
    const auto replaced = [&valid](const char *from, const char *to) {
        QByteArray bytes = valid;
        Q_ASSERT(bytes.contains(from));
        return bytes.replace(from, to);
    };
    // Where half the file ends depends on the layout, so the expected text keeps its %1 and
    // refusals() compares just what stands before it.
    QTest::newRow("cut short") << valid.left(valid.size() / 2)
                               << QStringLiteral("已损坏，或不是 vorn 的道路文件。第 %1 个字节处不是正确的 JSON。");
    // Positions count from 1, so even an empty file is reported at byte 1.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("已损坏，或不是 vorn 的道路文件。第 1 个字节处不是正确的 JSON。");
    QTest::newRow("JSON of another program") << QByteArray("{\"format\": \"other\", \"version\": 1}")
                                             << QStringLiteral("不是 vorn 的道路文件。");
    QTest::newRow("a list, not an object") << QByteArray("[1, 2]") << QStringLiteral("不是 vorn 的道路文件。");
    QTest::newRow("newer version") << replaced("\"version\": 1", "\"version\": 2")
                                   << QStringLiteral("道路文件的版本 2 比本程序能读的版本 1 新，请用较新的 vorn 打开。");
    QTest::newRow("version no number") << replaced("\"version\": 1", "\"version\": \"1\"")
                                       << QStringLiteral("道路文件的 version 应是版本号。");
    // The rest of the old name becomes the value of an extra key "x". The text stays well-formed
    // JSON, and the refusal comes from the type of the name and not from the syntax.
    QTest::newRow("name no text") << replaced("\"name\": \"测试路", "\"name\": 5, \"x\": \"")
                                  << QStringLiteral("name：应是道路的名称。");
    QTest::newRow("unknown method") << replaced("\"frustum\"", "\"prismoid\"")
                                    << QStringLiteral("settings 的 method：应是 average 或 frustum。");
    QTest::newRow("fill factor 0") << replaced("\"fillFactor\": 1.16", "\"fillFactor\": 0")
                                   << QStringLiteral("settings 的 fillFactor：填方系数应大于零。");
    QTest::newRow("scale not offered") << replaced("\"sheetScale\": 500", "\"sheetScale\": 250")
                                       << QStringLiteral("settings 的 sheetScale：1:250 不是可选的比例尺（1:10、1:30、1:50、1:100、1:200、1:300、1:400、1:500、1:600、1:700、1:800、1:900、1:1000、1:1300、1:1500、1:2000）。");
    // 500.5 is refused as no whole N, with another message than 250, which is whole but not in the
    // list.
    QTest::newRow("scale a fraction") << replaced("\"sheetScale\": 500", "\"sheetScale\": 500.5")
                                      << QStringLiteral("settings 的 sheetScale：应是比例尺 1:N 的 N。");
    QTest::newRow("stations missing") << replaced("\"stations\"", "\"stops\"") << QStringLiteral("stations：应是桩号的列表。");
    // 12340 becomes 7, which is below the 7.229 before it. Labels show whole metres without
    // decimals and others to the millimetre: K0+007 against K0+007.229.
    QTest::newRow("station falling") << replaced("\"station\": 12340", "\"station\": 7")
                                     << QStringLiteral("第 3 个桩号（K0+007）：桩号应大于前一桩号 K0+007.229。");
    // Equal stations are refused as well: the order has to be strictly rising.
    QTest::newRow("station repeated") << replaced("\"station\": 12340", "\"station\": 7.229")
                                      << QStringLiteral("第 3 个桩号（K0+007.229）：桩号应大于前一桩号 K0+007.229。");
    // The sign stands in front of the whole label and the distance is written as positive, so -0.5
    // gives -K0+000.500.
    QTest::newRow("negative station") << replaced("\"station\": 0", "\"station\": -0.5")
                                      << QStringLiteral("第 1 个桩号（-K0+000.500）：桩号不能为负。");
    // While the station's number cannot be read, the message can name it by its place in the list
    // alone. Later refusals add the K label.
    QTest::newRow("station as text") << replaced("\"station\": 7.229", "\"station\": \"K0+007.229\"")
                                     << QStringLiteral("第 2 个桩号的 station：应是一个数。");
    QTest::newRow("station left out") << replaced("\"station\": 7.229", "\"stationed\": 7.229")
                                      << QStringLiteral("第 2 个桩号的 station：缺少这一项。");
    // The text to find includes the writer's line breaks and indentation, so a change of
    // indentation breaks this row. It hits the second of the two points at offset 0: equal offsets
    // are a permitted vertical step, but -21 after 0 runs backwards.
    QTest::newRow("overhang")
        << replaced("[\n                    0,\n                    123458\n", "[\n                    -21,\n                    123458\n")
        << QStringLiteral("第 1 个桩号（K0+000）的 ground 第 3 点：偏距 -21 小于前一点的偏距 0，线不能倒悬，偏距应自左向右不减。");
    // The middle design point is stored as -0.0, and the message gives its offset as 0.
    QTest::newRow("overhang in a design line")
        << replaced("[\n                    3,\n                    0.1\n", "[\n                    -1,\n                    0.1\n")
        << QStringLiteral("第 3 个桩号（K12+340）的 designLine 第 3 点：偏距 -1 小于前一点的偏距 0，线不能倒悬，偏距应自左向右不减。");
    QTest::newRow("point of three numbers")
        << replaced("[\n                    -3,\n                    1\n", "[\n                    -3,\n                    1,\n 2\n")
        << QStringLiteral("第 3 个桩号（K12+340）的 ground 第 1 点：应是偏距和高程两个数。");
    // All the stations lose their "ground" key here, and the message names the first.
    QTest::newRow("ground left out") << replaced("\"ground\"", "\"grund\"")
                                     << QStringLiteral("第 1 个桩号（K0+000）的 ground：缺少这一项。");
    // -1e300 is a finite double, so the range check has to catch it and not the check for finite
    // numbers.
    QTest::newRow("number beyond any survey") << replaced("-20.1", "-1e300")
                                              << QStringLiteral("第 1 个桩号（K0+000）的 ground 第 1 点的偏距：超出 ±1e15 的范围。");
    // The values 5, 1.5 and 1 sought in this and the following design rows come from
    // levelTemplate(), as awkwardRoad() does not set them. A change to that template leaves these
    // rows without their text.
    QTest::newRow("negative width") << replaced("\"WL\": 5", "\"WL\": -5")
                                    << QStringLiteral("第 1 个桩号（K0+000）的 design 的 WL：不能为负。");
    QTest::newRow("negative fill slope") << replaced("\"mFill\": 1.5", "\"mFill\": -1.5")
                                         << QStringLiteral("第 1 个桩号（K0+000）的 design 的 mFill：不能为负。");
    QTest::newRow("negative ditch") << replaced("\"d\": 1e-07", "\"d\": -1e-07")
                                    << QStringLiteral("第 1 个桩号（K0+000）的 design 的 d：不能为负。");
    // The comma is taken out with the field, so the object stays valid JSON and what is reported
    // is the missing key.
    QTest::newRow("design field left out") << replaced("\"mCut\": 1,", "")
                                           << QStringLiteral("第 1 个桩号（K0+000）的 design 的 mCut：缺少这一项。");
    // The old object moves to a key "x", which keeps the braces in balance.
    QTest::newRow("design no object") << replaced("\"design\": {", "\"design\": 5, \"x\": {")
                                      << QStringLiteral("第 1 个桩号（K0+000）的 design：应是设计参数的对象。");
}

void tst_RoadFile::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // A %1 marks a message whose position is not fixed, so the text before it is compared as a
    // prefix.
    if (message.contains(QLatin1String("%1"))) {
        // Where the JSON ends depends on the layout; it is somewhere within the file.
        const Expected<Road> road = parseRoadFile(bytes);
        QVERIFY(!road.result.ok);
        QVERIFY2(road.result.message.startsWith(message.left(message.indexOf(QLatin1String("%1")))),
                 qPrintable(road.result.message));
        return;
    }
    const Expected<Road> road = parseRoadFile(bytes);
    QCOMPARE(road.result.message, message);
    QVERIFY(!road.result.ok);
    // A refused file must hand back an empty road, not the stations read before the fault.
    QCOMPARE(road.value, Road{});
}

// The same rules seen from the writing side. Each row spoils one number of a fresh copy of the
// road, so faults do not add up from row to row. JSON has no way to write NaN or infinity.
void tst_RoadFile::writesOnlyWhatReadsBack_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("message");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Road road = awkwardRoad();
    road.stations[1].ground[1].elevation = nan;
    QTest::newRow("not a number") << road << QStringLiteral("第 2 个桩号（K0+007.229）的 ground 第 2 点的高程：不是有限的数。");
    road = awkwardRoad();
    road.stations[0].design->cutSlope = inf;
    QTest::newRow("infinite slope") << road << QStringLiteral("第 1 个桩号（K0+000）的 design 的 mCut：不是有限的数。");
    road = awkwardRoad();
    // An infinite station cannot be given a K label, so the message counts stations: the third.
    road.stations[2].station = inf;
    QTest::newRow("infinite station") << road << QStringLiteral("第 3 个桩号的 station：不是有限的数。");
    road = awkwardRoad();
    road.settings.fillFactor = nan;
    QTest::newRow("fill factor not a number") << road << QStringLiteral("settings 的 fillFactor：不是有限的数。");
    road = awkwardRoad();
    road.settings.sheetScale = 0;
    QTest::newRow("no scale") << road << QStringLiteral("settings 的 sheetScale：1:0 不是可选的比例尺（1:10、1:30、1:50、1:100、1:200、1:300、1:400、1:500、1:600、1:700、1:800、1:900、1:1000、1:1300、1:1500、1:2000）。");
}

void tst_RoadFile::writesOnlyWhatReadsBack()
{
    QFETCH(Road, road);
    QFETCH(QString, message);
    // The checker's bare message is compared first; the writer must then give the same one behind
    // the path and its own words.
    QCOMPARE(checkRoad(road).message, message);

    QTemporaryDir dir;
    // The path already holds a file, which shows that a refused save neither empties nor replaces
    // it.
    const QString path = writeInputFile(dir, QStringLiteral("road.vrd"), "kept");
    QFile old(path);
    const Result written = writeRoadFile(path, road);
    QVERIFY(!written.ok);
    QCOMPARE(written.message, path + QStringLiteral(": 不能保存：") + message);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("kept"));
}

void tst_RoadFile::readsThroughTheFile()
{
    QTemporaryDir dir;
    // A name outside ASCII takes the path through the platform's file name encoding as well.
    const QString path = dir.filePath(QStringLiteral("道路.vrd"));
    const Road road = awkwardRoad();
    QVERIFY(writeRoadFile(path, road).ok);
    const Expected<Road> opened = readRoadFile(path);
    QVERIFY2(opened.result.ok, qPrintable(opened.result.message));
    QCOMPARE(opened.value, road);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), roadFileBytes(road));
    // Closed before the same path is written again below; resize() later works on the closed file
    // by its name.
    file.close();

    // The closing brace is missing, so the JSON breaks off before any other rule can apply.
    writeInputFile(dir, QStringLiteral("道路.vrd"), "{\"format\": \"vorn-road\"");
    const Expected<Road> damaged = readRoadFile(path);
    QVERIFY(!damaged.result.ok);
    QVERIFY2(damaged.result.message.startsWith(path + QStringLiteral(": 已损坏")), qPrintable(damaged.result.message));
    QCOMPARE(damaged.value, Road{});

    // A file larger than any road is refused before it is read whole.
    QVERIFY(file.resize(64 * 1024 * 1024 + 1));
    // The file is one byte over the limit: 64 × 1024 × 1024 = 67108864, and the resize made it
    // 67108865. The message speaks of size and not of damage, although the content is still the
    // broken JSON.
    const Expected<Road> large = readRoadFile(path);
    QCOMPARE(large.result.message, path + QStringLiteral(" 超过 64 MB，不是道路文件。"));

    // The message has to name the file that could not be opened; the system's own wording is not
    // pinned.
    const Expected<Road> missing = readRoadFile(dir.filePath(QStringLiteral("无.vrd")));
    QVERIFY(!missing.result.ok);
    QVERIFY(missing.result.message.contains(QStringLiteral("无.vrd")));
}

QTEST_GUILESS_MAIN(tst_RoadFile)
#include "tst_roadfile.moc"
