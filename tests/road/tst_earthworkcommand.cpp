/*
 * Runs the earthwork command as a user would, with an argument list, and checks its exit code, its
 * standard output and its error text. Roads are written to a temporary directory first, so reading
 * the road file is part of what is tested. Code 0 goes with a full table, 1 with a road or output
 * file that can't be used, and 2 with wrong arguments. The expected texts are compared byte for
 * byte in most tests, so a change of wording or number format shows up here.
 */
#include "road/earthworkcommand.h"

#include "common/batchrun.h"
#include "platform/fileio.h"
#include "road/roadfile.h"
#include "roadfixture.h"

#include <QTest>

namespace {

// A station whose cut is 5·above and fill 5·below, over a level design line.
RoadStation station(double at, double above, double below)
{
    return {.station = at,
            .ground = {{-5, above}, {0, above}, {0, -below}, {5, -below}},
            .designLine = {{-5, 0}, {5, 0}}};
}

// Cut 10; fill 10; cut 20 and fill 5; cut 10 past the first kilometre.
Road fourStations()
{
    // The settings stay at their defaults, and kTable holds only while these mean average end area
    // and a fill factor of 1.
    Road road;
    road.name = QStringLiteral("试验路");
    road.stations = {station(0, 2, 0), station(20, 0, 2), station(50, 4, 1), station(1020, 2, 0)};
    return road;
}

// Ten columns. This constant must stay above kTable, which is built from it when the program
// starts.
const QByteArray kHeadings = "桩号\t挖方面积(m²)\t填方面积(m²)\t距离(m)\t挖方(天然密实方 m³)\t填方(压实方 m³)\t"
                             "本桩利用(天然密实方 m³)\t填缺(天然密实方 m³)\t挖余(天然密实方 m³)\t累计(天然密实方 m³)\n";

// The first station has areas but seven blank fields, as no interval ends there; sums leave the
// areas blank. The interval from K0+050 to K1+020 counts whole for the second kilometre: cut (20 +
// 10) / 2 · 970 = 14550, fill (5 + 0) / 2 · 970 = 2425, and the 12125 to spare brings the running
// total from 75 to 12200.
const QByteArray kTable = kHeadings
    + "K0+000.000\t10.000\t0.000\t\t\t\t\t\t\t\n"
      "K0+020.000\t0.000\t10.000\t20.000\t100.000\t100.000\t100.000\t0.000\t0.000\t0.000\n"
      "K0+050.000\t20.000\t5.000\t30.000\t300.000\t225.000\t225.000\t0.000\t75.000\t75.000\n"
      "K0+000～K1+000 小计\t\t\t50.000\t400.000\t325.000\t325.000\t0.000\t75.000\t75.000\n"
      "K1+020.000\t10.000\t0.000\t970.000\t14550.000\t2425.000\t2425.000\t0.000\t12125.000\t12200.000\n"
      "K1+000～K2+000 小计\t\t\t970.000\t14550.000\t2425.000\t2425.000\t0.000\t12125.000\t12200.000\n"
      "合计\t\t\t1020.000\t14950.000\t2750.000\t2750.000\t0.000\t12200.000\t12200.000\n";

BatchRun run(const QStringList &args)
{
    return runBatch(runEarthworkCommand, args);
}

QString writeRoad(const QTemporaryDir &dir, const Road &road, const QString &name = QStringLiteral("road.vrd"))
{
    const QString path = dir.filePath(name);
    // Ends the whole test program, since no check on a road that was never written would mean
    // anything.
    if (!writeRoadFile(path, road).ok)
        qFatal("cannot write the test road");
    return path;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // The marker tells a file that can't be opened from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

const QByteArray kUsage = "用法: vorn --earthwork 道路.vrd [--method average|frustum] [--factor K] [--csv 输出.csv]\n";

} // namespace

class tst_EarthworkCommand : public QObject
{
    Q_OBJECT
private slots:
    void tableOfTheRoad();
    void methodAndFactor_data();
    void methodAndFactor();
    void csvForSpreadsheets();
    void refusedStationsWriteNothing();
    void damagedOrMissingRoad();
    void usage_data();
    void usage();
};

void tst_EarthworkCommand::tableOfTheRoad()
{
    QTemporaryDir dir;
    const BatchRun r = run({"--earthwork", writeRoad(dir, fourStations())});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, kTable);
}

void tst_EarthworkCommand::methodAndFactor_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("roadMethod");
    QTest::addColumn<QByteArray>("interval");

    // 10 m² and 0 over 20 m.
    const int average = int(VolumeMethod::AverageEndArea);
    const int frustum = int(VolumeMethod::Frustum);
    // The rows that ask for a method store the other one in the road, so they pass only if the
    // option wins over the road's setting.
    QTest::newRow("the road's average end area") << QStringList() << average << QByteArray("20.000\t100.000\t0.000\t0.000\t0.000\t100.000\t100.000");
    QTest::newRow("the road's frustum") << QStringList() << frustum << QByteArray("20.000\t66.667\t0.000\t0.000\t0.000\t66.667\t66.667");
    QTest::newRow("frustum asked for") << QStringList{"--method", "frustum"} << average
                                       << QByteArray("20.000\t66.667\t0.000\t0.000\t0.000\t66.667\t66.667");
    QTest::newRow("average asked for") << QStringList{"--method", "average"} << frustum
                                       << QByteArray("20.000\t100.000\t0.000\t0.000\t0.000\t100.000\t100.000");
    // 100 m³ of cut against 100 m³ of fill that needs 125 at k = 1.25.
    QTest::newRow("fill factor") << QStringList{"--factor", "1.25"} << average
                                 << QByteArray("20.000\t100.000\t100.000\t100.000\t25.000\t0.000\t-25.000");
}

void tst_EarthworkCommand::methodAndFactor()
{
    QFETCH(QStringList, options);
    QFETCH(int, roadMethod);
    QFETCH(QByteArray, interval);

    Road road;
    // The second station has no areas unless a factor is given; then it gets a fill of 10, because
    // a factor changes nothing without fill.
    road.stations = {station(0, 2, 0), station(20, 0, options.contains("--factor") ? 2 : 0)};
    road.settings.method = VolumeMethod(roadMethod);
    QTemporaryDir dir;
    const BatchRun r = run(QStringList{"--earthwork", writeRoad(dir, road)} + options);
    QCOMPARE(r.code, 0);
    const QList<QByteArray> lines = r.out.split('\n');
    QCOMPARE(lines.size(), 6);
    QVERIFY2(lines[2].endsWith(interval), lines[2].constData());
    QVERIFY2(lines[4].endsWith(interval), lines[4].constData());
}

void tst_EarthworkCommand::csvForSpreadsheets()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("土方.csv"));
    const BatchRun r = run({"--earthwork", writeRoad(dir, fourStations()), "--csv", csv});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, kTable);
    // The file holds the same table with commas, CRLF line ends and a UTF-8 byte order mark in
    // front, while standard output keeps the tabs.
    QByteArray expected = kTable;
    expected.replace('\t', ',').replace("\n", "\r\n");
    QCOMPARE(contentOf(csv), "\xEF\xBB\xBF" + expected);

    // Naming the road itself as the CSV file must fail and leave the road's bytes as they were.
    const QString input = writeRoad(dir, fourStations());
    const BatchRun onto = run({"--earthwork", input, "--csv", input});
    QCOMPARE(onto.code, 1);
    QCOMPARE(contentOf(input), roadFileBytes(fourStations()));
}

void tst_EarthworkCommand::refusedStationsWriteNothing()
{
    Road road = fourStations();
    // One station has no design line, and the ground of the other starts at offset 1, so it has no
    // point at the centre. Both are reported, each line led by the road's path, and the CSV file
    // from before keeps its content.
    road.stations[1].designLine.clear();
    road.stations[3].ground = {{1, 0}, {5, 0}};
    QTemporaryDir dir;
    const QString path = writeRoad(dir, road);
    const QString csv = writeInputFile(dir, QStringLiteral("old.csv"), "kept");
    const BatchRun r = run({"--earthwork", path, "--csv", csv});
    QCOMPARE(r.code, 1);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(QString::fromUtf8(r.err), path + QStringLiteral(": K0+020：没有设计数据。\n") + path
                                           + QStringLiteral(": K1+020：地面线没有中桩。\n"));
    QCOMPARE(contentOf(csv), QByteArray("kept"));
}

void tst_EarthworkCommand::damagedOrMissingRoad()
{
    QTemporaryDir dir;
    // Cutting the file to its first 200 bytes stands for a damaged road.
    const QString damaged = writeInputFile(dir, QStringLiteral("damaged.vrd"), roadFileBytes(fourStations()).left(200));
    BatchRun r = run({"--earthwork", damaged});
    QCOMPARE(r.code, 1);
    QVERIFY2(QString::fromUtf8(r.err).startsWith(damaged + QStringLiteral(": 已损坏")), r.err.constData());
    QCOMPARE(r.out, QByteArray());

    // A readable road without stations is an error too, not an empty table.
    r = run({"--earthwork", writeRoad(dir, Road{})});
    QCOMPARE(r.code, 1);
    QVERIFY(QString::fromUtf8(r.err).endsWith(QStringLiteral("中没有桩号。\n")));

    r = run({"--earthwork", dir.filePath(QStringLiteral("none.vrd"))});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains("none.vrd"));
}

void tst_EarthworkCommand::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("err");

    // None of these road files exists. A missing road gives code 1, so the code 2 expected here
    // shows that the arguments are checked before a file is opened.
    QTest::newRow("no road") << QStringList{"--earthwork"} << "需要一个道路文件。\n" + kUsage;
    QTest::newRow("two roads") << QStringList{"--earthwork", "a.vrd", "b.vrd"} << "需要一个道路文件。\n" + kUsage;
    QTest::newRow("unknown method") << QStringList{"--earthwork", "a.vrd", "--method", "prismoid"}
                                    << "--method 须是 average（平均断面法）或 frustum（棱台法）。\n" + kUsage;
    QTest::newRow("factor 0") << QStringList{"--earthwork", "a.vrd", "--factor", "0"} << "--factor 须是大于零的数。\n" + kUsage;
    QTest::newRow("factor no number") << QStringList{"--earthwork", "a.vrd", "--factor", "1.2x"}
                                      << "--factor 须是大于零的数。\n" + kUsage;
    QTest::newRow("factor missing") << QStringList{"--earthwork", "a.vrd", "--factor"} << "--factor 须是大于零的数。\n" + kUsage;
    QTest::newRow("csv twice") << QStringList{"--earthwork", "a.vrd", "--csv", "a.csv", "--csv", "b.csv"}
                               << "--csv 只能给一次。\n" + kUsage;
    QTest::newRow("unknown option") << QStringList{"--earthwork", "a.vrd", "--pdf", "a.pdf"} << "未知的选项 --pdf。\n" + kUsage;
}

void tst_EarthworkCommand::usage()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, err);
    const BatchRun r = run(args);
    QCOMPARE(r.code, 2);
    QCOMPARE(r.err, err);
    QCOMPARE(r.out, QByteArray());
}

QTEST_GUILESS_MAIN(tst_EarthworkCommand)
#include "tst_earthworkcommand.moc"
