// The road's batch commands: --road-import writes the road of a ground file and a design table or
// refuses with nothing written; --export writes a road as LandXML, which imports back to the same
// stations, ground and design lines, and refuses what it cannot write.
#include "common/batchrun.h"
#include "drawing/exportcommand.h"
#include "drawing/outputformats.h"
#include "road/roadfile.h"
#include "road/roadimport.h"
#include "road/roadimportcommand.h"
#include "road/roadsection.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Level ground at 100 from -20 to 20 with a step at the centre, cut to a formation at 99.
RoadStation station(double at, double ground = 100)
{
    RoadStation s;
    s.station = at;
    // Offsets run from left to right, and the two points at offset 0 make a vertical drop of 0.3,
    // so a reader that merged points of equal offset would lose the step. With ground 100.7 the
    // elevations are 100.7, 100.8, 100.7, 100.4 and 100.4.
    s.ground = {{-20, ground}, {-3.25, ground + 0.1}, {0, ground}, {0, ground - 0.3}, {20, ground - 0.3}};
    DesignTemplate design;
    // The formation stays at 99 whatever ground is passed, so higher ground means a deeper cut: 1
    // m left of the step for 100, 1.7 m for 100.7.
    design.centreElevation = 99;
    // Widths and slopes differ from side to side, so a design line written or read mirrored would
    // not compare equal.
    design.leftWidth = 5;
    design.rightWidth = 5.5;
    design.leftSlope = 2;
    design.rightSlope = -1.5;
    design.cutSlope = 1;
    design.fillSlope = 1.5;
    s.design = design;
    return s;
}

// The stations mix both ways of giving a design, template and points, with named and unnamed
// stations, so one road takes the export through each case. Several tests rely on the positions:
// station 1 is the named one, station 2 the one with a design line.
Road sampleRoad(VolumeMethod method = VolumeMethod::AverageEndArea)
{
    Road road;
    road.name = QStringLiteral("北环路");
    road.settings.method = method;
    // The fractional stations show whether decimals survive the text form. The first and last also
    // fix the alignment length that the schema test expects, 1007.229 - 0 = 1007.229.
    road.stations = {station(0), station(20.5, 100.7), station(1007.229, 101.3)};
    road.stations[1].name = QStringLiteral("P2");
    // A design line given point by point, as LandXML gives it.
    road.stations[2].design.reset();
    // The template was reset first, so this station's design comes from these points alone.
    road.stations[2].designLine = {{-12, 100}, {-6, 99.8}, {0, 99.9}, {6, 99.8}, {12, 100}};
    return road;
}

// The text after the colon in a BEGIN line becomes the station's name: "BEGIN,20:2" is read as
// station 20 named "2".
const QByteArray kGround = "BEGIN,0:1\n-20,100\n0,100.2\n20,100\nBEGIN,20:2\n-20,101\n0,101.2\n20,101\n"
                           "BEGIN,40:3\n-20,102\n0,102.2\n20,102\n";
// The rows cover stations 0 to 20, which leaves station 40 of kGround without a design. The import
// test needs that gap.
const QByteArray kDesign = "桩号,H,WL,WR,iL,iR,m填,m挖,d,b\n0,99,5,5,2,2,1.5,1,0,0\n20,100,5,5,2,2,1.5,1,0,0\n";

// Must match the command's own usage line character for character, newline included, because the
// refusal test compares it whole.
QString importUsage()
{
    return QStringLiteral("用法: vorn --road-import 输出.vrd 地面线.hdm|.csv|.xml [--design 设计表.csv] [--name 路名]\n");
}

} // namespace

// Each test function, and each data row of one, works in its own temporary folder, so files
// written by one case cannot satisfy or disturb another.
class tst_RoadCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void landXmlReadsBackTheRoad_data();
    void landXmlReadsBackTheRoad();
    void landXmlHoldsTheSchemasElements();
    void importWritesTheRoad();
    void designTableReplacesDesignLines();
    void importRefusesWithNothingWritten_data();
    void importRefusesWithNothingWritten();
    void exportWritesLandXml();
    void exportRefusesWhatItCannotWrite_data();
    void exportRefusesWhatItCannotWrite();
    void openRoadIsWrittenAsItStands();
    void exampleRoadIsWhatItsFilesMake();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Hidden files are listed too, so a temporary file left behind by an abandoned write would
    // show up. Sorting by name makes two listings comparable with a plain equality.
    QStringList entries() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Replaced by init() before every case; destroying the old object removes its folder and what
    // was in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_RoadCommands::initTestCase()
{
    // Messages and names are written and read as UTF-8 whatever the machine's locale.
    qputenv("LC_ALL", "C.UTF-8");
}

void tst_RoadCommands::init()
{
    // Qt Test calls init() before each data row as well as before each plain test, so any path
    // kept from an earlier case points into a folder that is gone.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeInputFile(*m_dir, QStringLiteral("g.hdm"), kGround);
    writeInputFile(*m_dir, QStringLiteral("d.csv"), kDesign);
}

void tst_RoadCommands::landXmlReadsBackTheRoad_data()
{
    // The enum travels as an int, a type Qt's test tables hold without any registration, and is
    // cast back in the test.
    QTest::addColumn<int>("method");
    QTest::newRow("average end area") << int(VolumeMethod::AverageEndArea);
    QTest::newRow("frustum") << int(VolumeMethod::Frustum);
}

// Every station, ground point and design point comes back as the same double, whichever way the
// design was given; the areas and volumes written are the road's own.
void tst_RoadCommands::landXmlReadsBackTheRoad()
{
    QFETCH(int, method);
    const Road road = sampleRoad(VolumeMethod(method));
    const QByteArray xml = landXmlBytes(road);
    // The importer takes a path, so the bytes go through a real file; its .xml extension marks it
    // as LandXML among the accepted ground formats.
    const Expected<std::vector<RoadStation>> read =
        importGroundFile(writeInputFile(*m_dir, QStringLiteral("r.xml"), xml));
    QVERIFY2(read.result.ok, qPrintable(read.result.message));
    // A failed QCOMPARE returns from the function, so this check also guards the indexing of
    // read.value in the loop.
    QCOMPARE(read.value.size(), road.stations.size());
    for (size_t i = 0; i < road.stations.size(); ++i) {
        const RoadStation &given = road.stations[i];
        const RoadStation &back = read.value[i];
        const SectionEarthwork section = computeSection(given);
        QVERIFY2(section.ok(), qPrintable(section.refusal));
        QCOMPARE(back.station, given.station);
        QVERIFY(back.ground == given.ground);
        // The expected line is the computed one, not the input: the export writes a template as
        // the points it produces. Reading back therefore gives a design line and no template, even
        // for the first two stations.
        QVERIFY(back.designLine == section.design);
        QVERIFY(!back.design);
        // An unnamed station is exported under its station text and comes back with that as its
        // name, while "P2" comes back unchanged.
        QCOMPARE(back.name, given.name.isEmpty() ? roadStationText(given.station) : given.name);
        // Read back, the design line gives the same areas.
        const SectionEarthwork again = computeSection(back);
        QCOMPARE(again.areas.cut, section.areas.cut);
        QCOMPARE(again.areas.fill, section.areas.fill);
    }
    // Both sides are booleans, so the frustum row checks that the average end area attribute is
    // absent.
    QCOMPARE(xml.contains("calcMethod=\"AverageEndArea\""), VolumeMethod(method) == VolumeMethod::AverageEndArea);
}

// The names LandXML 1.2 gives its elements and attributes, in the places it puts them.
void tst_RoadCommands::landXmlHoldsTheSchemasElements()
{
    const Road road = sampleRoad();
    QXmlStreamReader xml(landXmlBytes(road));
    QStringList paths;
    // A stack of the elements now open: a start tag pushes its name and an end tag pops it, so the
    // joined stack is the full path of the current element.
    QStringList path;
    QList<QMap<QString, QString>> sections;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            path << xml.name().toString();
            const QString joined = path.join(QLatin1Char('/'));
            // Paths are kept once, in order of first appearance. Three CrossSect elements add one
            // entry, so the list checks nesting and order but not how often an element occurs.
            if (!paths.contains(joined))
                paths << joined;
            // QMap keeps its keys sorted, so the order of attributes in the file does not matter.
            // The unit names expected below must be listed alphabetically for the same reason.
            QMap<QString, QString> attributes;
            for (const QXmlStreamAttribute &a : xml.attributes())
                attributes.insert(a.name().toString(), a.value().toString());
            // A path of one name is the root element, which carries the namespace, version and
            // time of writing. Date and time change with each run, so they are checked for being
            // valid ISO values.
            if (path.size() == 1) {
                QCOMPARE(xml.namespaceUri().toString(), QStringLiteral("http://www.landxml.org/schema/LandXML-1.2"));
                QCOMPARE(attributes.value(QStringLiteral("version")), QStringLiteral("1.2"));
                QVERIFY(QDate::fromString(attributes.value(QStringLiteral("date")), Qt::ISODate).isValid());
                QVERIFY(QTime::fromString(attributes.value(QStringLiteral("time")), Qt::ISODate).isValid());
            }
            if (xml.name() == QLatin1String("Metric"))
                QCOMPARE(attributes.keys(), (QStringList{"areaUnit", "linearUnit", "pressureUnit", "temperatureUnit", "volumeUnit"}));
            if (xml.name() == QLatin1String("Alignment")) {
                QCOMPARE(attributes.value(QStringLiteral("name")), road.name);
                // Compared as text, not as a number, so a length written as 1007.2290000000001
                // would fail.
                QCOMPARE(attributes.value(QStringLiteral("length")), QStringLiteral("1007.229"));
                QCOMPARE(attributes.value(QStringLiteral("staStart")), QStringLiteral("0"));
            }
            if (xml.name() == QLatin1String("CrossSect"))
                sections << attributes;
        } else if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
        }
    }
    // atEnd() also turns true on a parse error, so a malformed document leaves the loop quietly;
    // the error has to be asked for here.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(paths, (QStringList{"LandXML", "LandXML/Units", "LandXML/Units/Metric", "LandXML/Alignments",
                                 "LandXML/Alignments/Alignment", "LandXML/Alignments/Alignment/CoordGeom",
                                 "LandXML/Alignments/Alignment/CoordGeom/Line",
                                 "LandXML/Alignments/Alignment/CoordGeom/Line/Start",
                                 "LandXML/Alignments/Alignment/CoordGeom/Line/End",
                                 "LandXML/Alignments/Alignment/CrossSects",
                                 "LandXML/Alignments/Alignment/CrossSects/CrossSect",
                                 "LandXML/Alignments/Alignment/CrossSects/CrossSect/CrossSectSurf",
                                 "LandXML/Alignments/Alignment/CrossSects/CrossSect/CrossSectSurf/PntList2D",
                                 "LandXML/Alignments/Alignment/CrossSects/CrossSect/DesignCrossSectSurf",
                                 "LandXML/Alignments/Alignment/CrossSects/CrossSect/DesignCrossSectSurf/CrossSectPnt"}));
    QCOMPARE(sections.size(), 3);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const SectionEarthwork section = computeSection(road.stations[size_t(i)]);
        QCOMPARE(sections[i].value(QStringLiteral("areaCut")).toDouble(), section.areas.cut);
        QCOMPARE(sections[i].value(QStringLiteral("areaFill")).toDouble(), section.areas.fill);
        // A volume belongs to the stretch between a station and the one before it. It is written
        // on the later station, and the first section has none.
        QCOMPARE(sections[i].contains(QStringLiteral("volumeCut")), i > 0);
        QCOMPARE(sections[i].contains(QStringLiteral("volumeFill")), i > 0);
    }
    const SectionEarthwork first = computeSection(road.stations[0]);
    const SectionEarthwork second = computeSection(road.stations[1]);
    // Average end area: the distance between the stations times the mean of their cut areas. With
    // areas of 10 and 20 this would give 20.5 × 15 = 307.5. QCOMPARE allows doubles a tiny
    // relative difference, so the order of the arithmetic does not matter.
    QCOMPARE(sections[1].value(QStringLiteral("volumeCut")).toDouble(),
             20.5 * (first.areas.cut + second.areas.cut) / 2);
}

void tst_RoadCommands::importWritesTheRoad()
{
    const BatchRun run = runBatch(runRoadImportCommand, {"--road-import", path("r.vrd"), path("g.hdm"), "--design",
                                                         path("d.csv")});
    // A station without a design does not fail the import: the code stays 0, and the notice goes
    // to standard error while standard output stays empty.
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.isEmpty());
    const Expected<Road> road = readRoadFile(path("r.vrd"));
    QVERIFY2(road.result.ok, qPrintable(road.result.message));
    // Without --name the road takes the ground file's base name, here "g" from g.hdm.
    QCOMPARE(road.value.name, QStringLiteral("g"));
    QCOMPARE(road.value.stations.size(), size_t(3));
    QCOMPARE(road.value.stations[1].name, QStringLiteral("2"));
    QVERIFY(road.value.stations[0].design && road.value.stations[1].design);
    // The last station lies beyond the table: the road is written, the station told.
    QVERIFY(!road.value.stations[2].design);
    // The expected text comes from computeSection, so the test follows any rewording of the
    // refusal and fixes just how the command prints it: one line, ended by a newline.
    QCOMPARE(QString::fromUtf8(run.err), computeSection(road.value.stations[2]).refusal + QLatin1Char('\n'));

    const BatchRun named = runBatch(runRoadImportCommand, {"--road-import", path("n.vrd"), path("g.hdm"), "--name", "北环路"});
    QCOMPARE(named.code, 0);
    const Expected<Road> without = readRoadFile(path("n.vrd"));
    QCOMPARE(without.value.name, QStringLiteral("北环路"));
    // Without a table no station has a design, and each is told.
    QStringList told;
    // Messages are expected in station order, one line for each of the three stations.
    for (const RoadStation &s : without.value.stations)
        told << computeSection(s).refusal;
    QCOMPARE(QString::fromUtf8(named.err), told.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void tst_RoadCommands::designTableReplacesDesignLines()
{
    Road road = sampleRoad();
    road.stations.pop_back();
    // The table ends at 20, so the sample's 20.5 would get no design. At 15 the station lies
    // between the rows for 0 and 20 and gets one.
    road.stations[1].station = 15;
    // Exporting turns both templates into design lines, so each station read back has a line for
    // the table to replace.
    writeInputFile(*m_dir, QStringLiteral("r.xml"), landXmlBytes(road));
    const BatchRun run = runBatch(runRoadImportCommand, {"--road-import", path("r.vrd"), path("r.xml"), "--design",
                                                         path("d.csv")});
    QCOMPARE(run.code, 0);
    const Expected<Road> read = readRoadFile(path("r.vrd"));
    QCOMPARE(read.value.stations.size(), size_t(2));
    for (const RoadStation &s : read.value.stations) {
        // After the import a station holds one form of design: the table sets the template and the
        // line from the file is cleared.
        QVERIFY(s.designLine.empty());
        QVERIFY(s.design);
    }
    // The name comes from the file r.xml, not from the alignment inside it, which is named 北环路.
    QCOMPARE(read.value.name, QStringLiteral("r"));
}

void tst_RoadCommands::importRefusesWithNothingWritten_data()
{
    // Qt Test calls the _data function before init(), when this test's folder does not exist yet.
    // The arguments therefore carry the placeholder "%d", filled in by the test itself.
    QTest::addColumn<QStringList>("args");
    // Code 1 marks a command line that was understood but whose files could not be read or
    // written; code 2 marks a command line refused as such, which is followed by the usage.
    QTest::addColumn<int>("code");
    // The first line of the messages; "%d" is the folder.
    QTest::addColumn<QString>("message");

    using L = QStringList;
    QTest::newRow("a damaged ground file") << L{"--road-import", "%d/r.vrd", "%d/bad.hdm"} << 1
                                           << QStringLiteral("%d/bad.hdm:4: 这一行既不是“BEGIN,桩号”也不是“偏距,高程”。");
    QTest::newRow("a missing ground file") << L{"--road-import", "%d/r.vrd", "%d/none.hdm"} << 1
                                           << QStringLiteral("没有找到 %d/none.hdm。");
    QTest::newRow("a missing design table") << L{"--road-import", "%d/r.vrd", "%d/g.hdm", "--design", "%d/none.csv"}
                                            << 1 << QStringLiteral("没有找到 %d/none.csv。");
    // An existing file that is no design table. The empty message skips the comparison of the
    // text, leaving the code and the untouched folder to be checked.
    QTest::newRow("a damaged design table") << L{"--road-import", "%d/r.vrd", "%d/g.hdm", "--design", "%d/g.hdm"} << 1
                                            << QString();
    QTest::newRow("into a missing folder") << L{"--road-import", "%d/none/r.vrd", "%d/g.hdm"} << 1
                                           << QStringLiteral("%d/none/r.vrd 中包含无效的路径。");
    QTest::newRow("output not .vrd") << L{"--road-import", "%d/r.vrn", "%d/g.hdm"} << 2
                                     << QStringLiteral("不能写出 %d/r.vrn: 输出文件的扩展名须是 .vrd。");
    // d.txt is not created, yet the message is about its extension: the kind of file is judged
    // before its existence.
    QTest::newRow("ground of another kind") << L{"--road-import", "%d/r.vrd", "%d/d.txt"} << 2
                                            << QStringLiteral("不能读入 %d/d.txt: 地面线文件的扩展名须是 .hdm、.csv 或 .xml。");
    QTest::newRow("no ground file") << L{"--road-import", "%d/r.vrd"} << 2 << QStringLiteral("需要一个输出文件和一个地面线文件。");
    QTest::newRow("a second name") << L{"--road-import", "%d/r.vrd", "%d/g.hdm", "--name", "a", "--name", "b"} << 2
                                   << QStringLiteral("--name 只能给一次。");
    // An option given with an empty value is refused, not treated as if it had been left out.
    QTest::newRow("an empty design") << L{"--road-import", "%d/r.vrd", "%d/g.hdm", "--design", ""} << 2
                                     << QStringLiteral("--design 不能为空。");
    QTest::newRow("an unknown option") << L{"--road-import", "%d/r.vrd", "%d/g.hdm", "--metres"} << 2
                                       << QStringLiteral("未知的选项 --metres。");
}

void tst_RoadCommands::importRefusesWithNothingWritten()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    // The fourth line has a semicolon where a comma belongs, which is the line number the message
    // must name. The file has to be written before the listing below, or it would count as output.
    writeInputFile(*m_dir, QStringLiteral("bad.hdm"), "BEGIN,0\n-1,5\n1,5\n-1;5\n");
    const QStringList before = entries();
    for (QString &arg : args)
        arg.replace(QStringLiteral("%d"), m_dir->path());
    const BatchRun run = runBatch(runRoadImportCommand, args);
    QCOMPARE(run.code, code);
    const QStringList lines = QString::fromUtf8(run.err).split(QLatin1Char('\n'));
    if (!message.isEmpty())
        QCOMPARE(lines.constFirst(), message.replace(QStringLiteral("%d"), m_dir->path()));
    // The output ends with a newline, so splitting leaves an empty last element and the usage is
    // the one before it: "message\nusage\n" gives three parts, and index 3 - 2 = 1 is the usage.
    if (code == 2)
        QCOMPARE(lines.at(lines.size() - 2) + QLatin1Char('\n'), importUsage());
    QCOMPARE(entries(), before);
}

void tst_RoadCommands::exportWritesLandXml()
{
    Road road = sampleRoad();
    QVERIFY(writeRoadFile(path("r.vrd"), road).ok);
    BatchRun run = runBatch(runExportCommand, {"--export", path("r.xml"), path("r.vrd")});
    QCOMPARE(run.code, 0);
    QVERIFY(run.err.isEmpty());
    Expected<std::vector<RoadStation>> read = importGroundFile(path("r.xml"));
    QVERIFY2(read.result.ok, qPrintable(read.result.message));
    QCOMPARE(read.value.size(), road.stations.size());
    // The last station was given point by point, so its line must survive both the road file and
    // the LandXML unchanged.
    QVERIFY(read.value.back().designLine == road.stations.back().designLine);

    // Names holding what XML cannot are written without it, and the export says so.
    road.name = QStringLiteral("北环\x1b路");
    // The road file stores these control characters, and it is the LandXML export that drops them.
    // A hex escape swallows every hex digit after it, so text beginning with 0-9 or a-f must not
    // directly follow one.
    road.stations[0].name = QStringLiteral("A\x01");
    QVERIFY(writeRoadFile(path("c.vrd"), road).ok);
    run = runBatch(runExportCommand, {"--export", path("c.xml"), path("c.vrd")});
    QCOMPARE(run.code, 0);
    // Two names lose a character, but the notice appears once for the whole export, and the code
    // stays 0.
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("名称中有 LandXML 不能容纳的字符，已略去。\n"));
    read = importGroundFile(path("c.xml"));
    QVERIFY2(read.result.ok, qPrintable(read.result.message));
    QCOMPARE(read.value.front().name, QStringLiteral("A"));
}

void tst_RoadCommands::exportRefusesWhatItCannotWrite_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    using L = QStringList;
    QTest::newRow("a road as PDF") << L{"--export", "%d/r.pdf", "%d/r.vrd"} << 2
                                   << QStringLiteral("道路导出为 .pdf 文件须指明哪张图（--sheets、--earthwork-table 或 --mass-haul）；"
                                                     "道路本身导出为 LandXML（.xml）。");
    // Messages in this table may be just the beginning of the first line, since the test compares
    // with startsWith.
    QTest::newRow("a road as DXF in metres") << L{"--export", "%d/r.dxf", "%d/r.vrd", "--metres"} << 2
                                             << QStringLiteral("道路导出为 .dxf 文件须指明哪张图");
    QTest::newRow("a road in a book") << L{"--export", "%d/r.xml", "%d/r.vrd", "%d/r.vrd"} << 2
                                      << QStringLiteral("一次只能导出一条道路，不能与其他文件一起导出。");
    QTest::newRow("a road sorted") << L{"--export", "%d/r.xml", "%d/r.vrd", "--sort"} << 2
                                   << QStringLiteral("--sort 只用于 .pdf 图册。");
    // s.vrn is not created: the combination of .xml with a section file is refused from the names,
    // before anything is opened.
    QTest::newRow("LandXML of a section") << L{"--export", "%d/r.xml", "%d/s.vrn"} << 2
                                          << QStringLiteral("LandXML（.xml）只用于道路文件（.vrd），不用于断面。");
    QTest::newRow("a road with stations that cannot be computed")
        << L{"--export", "%d/r.xml", "%d/open.vrd"} << 1 << QStringLiteral("%d/open.vrd: 道路中有不能计算的桩号，没有导出：");
    // g.hdm.vrd holds ground text under a road's extension, so it passes the check of names and
    // fails on reading, hence code 1.
    QTest::newRow("a damaged road") << L{"--export", "%d/r.xml", "%d/g.hdm.vrd"} << 1 << QString();
    QTest::newRow("a missing road") << L{"--export", "%d/r.xml", "%d/none.vrd"} << 1
                                    << QStringLiteral("没有找到 %d/none.vrd。");
    // .vrd is not an export format, so the road file cannot become its own output.
    QTest::newRow("onto its road") << L{"--export", "%d/r.vrd", "%d/r.vrd"} << 2
                                   << QStringLiteral("不能导出为 %d/r.vrd: 输出文件的扩展名须是");
}

void tst_RoadCommands::exportRefusesWhatItCannotWrite()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    QVERIFY(writeRoadFile(path("r.vrd"), sampleRoad()).ok);
    // Station 0 loses its template and station 2 its line, while station 1 stays computable. The
    // refusal must then name two stations that are not neighbours.
    Road open = sampleRoad();
    open.stations[0].design.reset();
    open.stations[2].designLine.clear();
    QVERIFY(writeRoadFile(path("open.vrd"), open).ok);
    writeInputFile(*m_dir, QStringLiteral("g.hdm.vrd"), kGround);
    const QStringList before = entries();
    for (QString &arg : args)
        arg.replace(QStringLiteral("%d"), m_dir->path());
    const BatchRun run = runBatch(runExportCommand, args);
    QCOMPARE(run.code, code);
    const QStringList lines = QString::fromUtf8(run.err).split(QLatin1Char('\n'));
    if (!message.isEmpty())
        QVERIFY2(lines.constFirst().startsWith(message.replace(QStringLiteral("%d"), m_dir->path())), run.err.constData());
    // The first line is the heading, so the stations follow from index 1. Both must be named, in
    // road order, not just the first one found.
    if (QTest::currentDataTag() == QByteArray("a road with stations that cannot be computed"))
        QCOMPARE(lines.mid(1, 2), (QStringList{computeSection(open.stations[0]).refusal, computeSection(open.stations[2]).refusal}));
    QCOMPARE(entries(), before);
}

// The road a window holds goes through the same entry point, drawn from memory; refused, the
// message names its stations and no file.
void tst_RoadCommands::openRoadIsWrittenAsItStands()
{
    Road road = sampleRoad();
    OutputRequest request;
    request.path = path("open.xml");
    // The request holds a pointer, so the road must outlive it. Later changes to the road are seen
    // by the next writeOutput without setting the field again.
    request.road = &road;
    OutputResult written = writeOutput(request);
    QVERIFY2(written.result.ok, qPrintable(written.result.message));
    const Expected<std::vector<RoadStation>> read = importGroundFile(path("open.xml"));
    QCOMPARE(read.value.size(), road.stations.size());

    // Station 1 has no design line, so without its template it cannot be computed.
    road.stations[1].design.reset();
    request.path = path("refused.xml");
    written = writeOutput(request);
    // The two outcomes are separate: refusal tells that the request itself is unacceptable, while
    // a road that cannot be computed is reported through result with refusal left at None.
    QCOMPARE(written.refusal, OutputRefusal::None);
    QCOMPARE(written.result.message,
             QStringLiteral("道路中有不能计算的桩号，没有导出：\n") + computeSection(road.stations[1]).refusal);
    QVERIFY(written.result.file.isEmpty());
    QVERIFY(!QFile::exists(path("refused.xml")));

    // The road still has its uncomputable station, yet the answer is about the format: a road
    // needs a drawing chosen before it can become an .svg.
    request.path = path("open.svg");
    QCOMPARE(writeOutput(request).refusal, OutputRefusal::RoadDrawing);
    // The section file does not exist, and the request is still refused for combining it with a
    // road. The path goes back to .xml so that the format is not what gets refused.
    request.sections.append({.file = path("s.vrn")});
    request.path = path("open.xml");
    QCOMPARE(writeOutput(request).refusal, OutputRefusal::RoadNotAlone);
}

// The example road shipped with the guide is what --road-import makes of the survey files beside
// it, byte for byte: it stays current with the file format and the design it is built by.
void tst_RoadCommands::exampleRoadIsWhatItsFilesMake()
{
    // The macro must expand to a string literal, as QStringLiteral accepts nothing else.
    const QString examples = QStringLiteral(VORN_EXAMPLES_DIR);
    // The output goes to the temporary folder, so the shipped example is read but not overwritten.
    const BatchRun run = runBatch(runRoadImportCommand,
                                  {"--road-import", path("road.vrd"), QFile::encodeName(examples + "/road.hdm"),
                                   "--design", QFile::encodeName(examples + "/road-design.csv"), "--name", "示例道路"});
    QCOMPARE(run.code, 0);
    // Empty output here means that every surveyed station found a design in the table; a station
    // outside it would be told, as in importWritesTheRoad.
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QFile made(path("road.vrd"));
    QFile shipped(examples + QStringLiteral("/road.vrd"));
    QVERIFY(made.open(QIODevice::ReadOnly) && shipped.open(QIODevice::ReadOnly));
    // A change to the road format, the survey files or the design table makes this fail until
    // road.vrd is produced again with the same arguments, the name included, since the name is
    // part of the file.
    QCOMPARE(made.readAll(), shipped.readAll());
}

// Runs under a QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(tst_RoadCommands)
#include "tst_roadcommands.moc"
