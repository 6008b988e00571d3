// The ground files a survey gives (.hdm, CSV, LandXML): what each reads to, every refusal naming
// its file and line with every bad station listed, and hostile XML refused at once.
#include "common/batchrun.h"
#include "platform/gbk.h"
#include "road/roadimport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives the fewest digits that still read back as the same double, so 100.5 prints as 100.5 and a
// rounding error in the importer would show up in the compared text.
QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Writes a line as "offset elevation" pairs with commas between them, such as "-5 100,0 101".
QString points(const std::vector<RoadPoint> &line)
{
    QStringList texts;
    for (const RoadPoint &p : line)
        texts << number(p.offset) + QLatin1Char(' ') + number(p.elevation);
    return texts.join(QLatin1Char(','));
}

// "STATION name: o e,o e [design: o e,…]" a station, "; " between them.
QString described(const std::vector<RoadStation> &stations)
{
    QStringList texts;
    // The name and the design part are left out when empty, so a row whose expected text has no "
    // design: " also checks that no design line was read.
    for (const RoadStation &s : stations) {
        QString text = number(s.station) + (s.name.isEmpty() ? QString() : QLatin1Char(' ') + s.name) + QStringLiteral(": ")
            + points(s.ground);
        if (!s.designLine.empty())
            text += QStringLiteral(" design: ") + points(s.designLine);
        texts << text;
    }
    return texts.join(QStringLiteral("; "));
}

QByteArray landXml(const QByteArray &sections, const QByteArray &units = "<Units><Metric linearUnit=\"meter\" "
                                                                         "areaUnit=\"squareMeter\"/></Units>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
        + units + "\n<Alignments><Alignment name=\"A\" length=\"40\" staStart=\"0\">\n<CrossSects>\n" + sections
        + "</CrossSects>\n</Alignment></Alignments>\n</LandXML>\n";
}

} // namespace

// All rows share one directory and reuse a few file names, so each row writes over the file of the
// one before. Nothing may depend on a file an earlier row left behind.
class tst_RoadImport : public QObject
{
    Q_OBJECT
private slots:
    // A failure in initTestCase() makes Qt Test skip the rest, so no row runs without a directory
    // to write to.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void hostileXmlIsRefusedAtOnce_data();
    void hostileXmlIsRefusedAtOnce();

private:
    QTemporaryDir m_dir;
};

// The name column matters as much as the content, because its extension chooses the reader.
void tst_RoadImport::reads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("stations");

    // The number behind the colon becomes the station's name, and a blank line between two points
    // does not end the section.
    QTest::newRow("hdm with serials, CR LF and blank lines")
        << "a.hdm" << QByteArray("BEGIN,0.000:1\r\n-5,100\r\n0,101\r\n\r\n5,100.5\r\nBEGIN,20:2\r\n-3,99\r\n4,98\r\n")
        << "0 1: -5 100,0 101,5 100.5; 20 2: -3 99,4 98";
    // K1+020.5 is 1 × 1000 + 20.5 = 1020.5. The bytes are GBK and not valid UTF-8, so the reader
    // has to recognise the code page for the name to come out right.
    QTest::newRow("hdm in code page 936, a station in road notation")
        << "a.hdm" << gbk::fromUnicode(QStringLiteral("BEGIN,K1+020.5:左幅\n-1,10\n1,10\n"))
        << QStringLiteral("1020.5 左幅: -1 10,1 10");
    // 1.0005 goes up to 1.001 and 2.0004 down to 2. The keyword is also accepted in lower case and
    // with spaces around it.
    QTest::newRow("hdm station rounded to the millimetre, halves away from zero")
        << "a.hdm" << QByteArray("begin , 1.0005\n-1,10\n1,10\nBEGIN,2.0004\n-1,10\n1,10\n")
        << "1.001: -1 10,1 10; 2: -1 10,1 10";
    // Two points at offset 0 form a vertical step and are both kept in their order. The second
    // section runs from 3 to 7 and gets no point added at the centre.
    QTest::newRow("hdm vertical step and a section all right of the centre kept as measured")
        << "a.hdm" << QByteArray("BEGIN,0\n-2,10\n0,10\n0,9\n2,9\nBEGIN,10\n3,10\n7,11\n")
        << "0: -2 10,0 10,0 9,2 9; 10: 3 10,7 11";
    // The header line is passed over, and so are the empty cells a spreadsheet leaves at the end
    // of the first data line.
    QTest::newRow("CSV grouped by station with a header and a spreadsheet's empty cells")
        << "a.csv" << QByteArray("桩号,偏距,高程\n0,-5,100,,\n0,5,100\n20,-5,101\n20,5,101.5\n")
        << "0: -5 100,5 100; 20: -5 101,5 101.5";
    // The extension is matched without regard to case, and the byte-order mark must not become
    // part of the first station.
    QTest::newRow("CSV separated by tabs, UTF-8 with its mark")
        << "a.CSV" << QByteArray("\xEF\xBB\xBF" "K0+010\t-1\t5\nK0+010\t1\t5\n") << "10: -1 5,1 5";
    // The first ground surface is taken, so the gap in the surface "other" does no harm. Of the
    // design surfaces, "pavement" is passed over as a closed area, "FG" is the first open one and
    // is used, and "second" is ignored. A line break inside PntList2D separates numbers just as a
    // space does.
    QTest::newRow("LandXML ground as PntList2D, the first open design surface")
        << "a.xml"
        << landXml("<CrossSect sta=\"0\" name=\"P1\">\n"
                   "<CrossSectSurf name=\"EG\"><PntList2D>-10 100 0 100.5\n 10 101</PntList2D></CrossSectSurf>\n"
                   "<CrossSectSurf name=\"other\"><PntList2D>-1 1 1 1</PntList2D><PntList2D>2 2 3 3</PntList2D></CrossSectSurf>\n"
                   "<DesignCrossSectSurf name=\"pavement\" closedArea=\"true\"><CrossSectPnt>-1 0</CrossSectPnt>"
                   "<CrossSectPnt>1 0</CrossSectPnt></DesignCrossSectSurf>\n"
                   "<DesignCrossSectSurf name=\"FG\" side=\"both\"><CrossSectPnt>-8 100</CrossSectPnt>"
                   "<CrossSectPnt dataFormat=\"Offset Elevation\">8 100</CrossSectPnt></DesignCrossSectSurf>\n"
                   "<DesignCrossSectSurf name=\"second\"><CrossSectPnt>-2 2</CrossSectPnt></DesignCrossSectSurf>\n"
                   "</CrossSect>\n")
        << "0 P1: -10 100,0 100.5,10 101 design: -8 100,8 100";
    // The station 12.3456 is rounded to 12.346, to the millimetre as in the .hdm rows.
    QTest::newRow("LandXML ground as CrossSectPnt, without a namespace, no design")
        << "a.xml"
        << QByteArray("<LandXML><Units><Metric linearUnit=\"meter\"/></Units><Alignments><Alignment><CrossSects>"
                      "<CrossSect sta=\"12.3456\"><CrossSectSurf><CrossSectPnt>-1 5</CrossSectPnt>"
                      "<CrossSectPnt>1 6</CrossSectPnt></CrossSectSurf></CrossSect>"
                      "</CrossSects></Alignment></Alignments></LandXML>")
        << "12.346: -1 5,1 6";
}

void tst_RoadImport::reads()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, stations);
    const Expected<std::vector<RoadStation>> read = importGroundFile(writeInputFile(m_dir, name, content));
    QVERIFY2(read.result.ok, qPrintable(read.result.message));
    QCOMPARE(described(read.value), stations);
}

// Messages are compared whole, so a row also fails when a fault is reported twice, in another
// order or with a follow-on error that is not listed.
void tst_RoadImport::refuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // Every line of the message, "%1" for the file's path.
    QTest::addColumn<QStringList>("message");

    // The first line is a proper point but comes before any section. The fifth has the wrong
    // separator and the sixth a number too many; both lie within a good section that draws no
    // message itself.
    QTest::newRow("hdm: a line that is neither, and a point before any section")
        << "b.hdm" << QByteArray("1,2\nBEGIN,0\n-1,10\n1,10\n1;10\n-1,10,3\n")
        << QStringList{"%1:1: 第一个“BEGIN,桩号”之前的点不属于任何断面。", "%1:5: 这一行既不是“BEGIN,桩号”也不是“偏距,高程”。",
                       "%1:6: 这一行既不是“BEGIN,桩号”也不是“偏距,高程”。"};
    QTest::newRow("hdm: every bad station, each with its reason")
        << "b.hdm"
        << QByteArray("BEGIN,-5\n-1,10\n1,10\nBEGIN,x:3\n0,1\nBEGIN,10\n-1,10\n-2,10\nBEGIN,20\n1,1\n"
                      "BEGIN,20\n-1,10\n1,10\nBEGIN,15\n-1,10\n1,10\nBEGIN,30\n1e7,1\n0,1\n")
        << QStringList{"%1:1: 桩号 -5 小于 0。", "%1:4: 桩号无法识别。",
                       "%1:8: K0+010：地面线倒悬：第 2 点（偏距 -2）在第 1 点（偏距 -1）的左侧。",
                       "%1:9: K0+020：地面线不足两个点。", "%1:11: K0+020：桩号重复（第 9 行已有）。",
                       "%1:14: K0+015：桩号小于前一个桩号 K0+020（第 11 行），桩号须由小到大。",
                       "%1:17: K0+030：地面线不足两个点。", "%1:18: K0+030：偏距 10000000 超出 ±1000000 m。"};
    // Order is checked after rounding: 1.0004 and 1.0001 both become 1, so this is a repeat and
    // not a falling station.
    QTest::newRow("hdm: two stations that round to one millimetre")
        << "b.hdm" << QByteArray("BEGIN,1.0004\n-1,1\n1,1\nBEGIN,1.0001\n-1,1\n1,1\n")
        << QStringList{"%1:4: K0+001：桩号重复（第 1 行已有）。"};
    QByteArray binary;
    for (int i = 0; i < 25; ++i)
        binary += "\x01\x02garbage\n";
    QStringList shown;
    for (int i = 1; i <= 20; ++i)
        shown << QStringLiteral("%1:") + QString::number(i) + QStringLiteral(": 这一行既不是“BEGIN,桩号”也不是“偏距,高程”。");
    QTest::newRow("hdm: a file of another kind is not listed line by line")
        << "b.hdm" << binary << shown + QStringList{"%1: 另有 5 行无法识别，未一一列出。"};
    QTest::newRow("hdm: no section") << "b.hdm" << QByteArray("\n\n") << QStringList{"%1: 文件中没有“BEGIN,桩号”开始的断面。"};
    QTest::newRow("CSV: a bad line, a station below 0, an overhang")
        << "b.csv" << QByteArray("0,-1,5\n0,x,5\n-1,0,5\n0,-2,5\n")
        << QStringList{"%1:2: 每行应为桩号、偏距和高程三个数，以逗号分隔。", "%1:3: 桩号 -1 小于 0。",
                       "%1:4: K0+000：地面线倒悬：第 2 点（偏距 -2）在第 1 点（偏距 -1）的左侧。"};
    // A file with nothing but a header has no data lines, which is an error and not an empty list
    // of stations.
    QTest::newRow("CSV: a header alone") << "b.csv" << QByteArray("station,offset,elevation\n")
                                         << QStringList{"%1: 文件中没有桩号、偏距和高程的数据行。"};
    QTest::newRow("CSV: a station's points apart from each other")
        << "b.csv" << QByteArray("0,-1,5\n0,1,5\n10,-1,5\n10,1,5\n0,2,5\n0,3,5\n")
        << QStringList{"%1:5: K0+000：桩号小于前一个桩号 K0+010（第 3 行），桩号须由小到大。"};
    // A sound ground line, so that in the rows that use it the fault lies elsewhere in the
    // cross-section.
    const QByteArray ground = "<CrossSectSurf><PntList2D>-1 1 1 1</PntList2D></CrossSectSurf>";
    QTest::newRow("LandXML: every bad cross-section with its reason")
        << "b.xml"
        << landXml("<CrossSect sta=\"0\"><CrossSectSurf><PntList2D>-1 1 0 1</PntList2D>\n"
                   "<PntList2D>1 1 2 1</PntList2D></CrossSectSurf></CrossSect>\n"
                   "<CrossSect sta=\"10\">" + ground + "<DesignCrossSectSurf side=\"left\"><CrossSectPnt>-1 1</CrossSectPnt>"
                   "</DesignCrossSectSurf></CrossSect>\n"
                   "<CrossSect sta=\"20\">" + ground + "<DesignCrossSectSurf><CrossSectPnt dataFormat=\"Slope Distance\">"
                   "2 5</CrossSectPnt></DesignCrossSectSurf></CrossSect>\n"
                   "<CrossSect sta=\"30\"></CrossSect>\n"
                   "<CrossSect sta=\"abc\">" + ground + "</CrossSect>\n"
                   "<CrossSect sta=\"40\"><CrossSectSurf><PntList2D>-1 1 1</PntList2D></CrossSectSurf></CrossSect>\n"
                   "<CrossSect sta=\"50\">" + ground + "<DesignCrossSectSurf><CrossSectPnt>1 1</CrossSectPnt>"
                   "<CrossSectPnt>0 1</CrossSectPnt></DesignCrossSectSurf></CrossSect>\n")
        << QStringList{"%1:6: K0+000：地面线分成了 2 段 PntList2D（中间有缺口）。",
                       "%1:8: K0+010：设计线只分左右两半给出（side=\"left\"），须是一条完整的设计线。",
                       "%1:9: K0+020：点以坡度和距离给出（dataFormat=\"Slope Distance\"），只能读偏距和高程。",
                       "%1:10: K0+030：没有地面线（CrossSectSurf）。", "%1:11: CrossSect 的 sta 不是一个数。",
                       "%1:12: K0+040：第 12 行的点不是成对的偏距和高程。",
                       "%1:13: K0+050：设计线倒悬：第 2 点（偏距 0）在第 1 点（偏距 1）的左侧。"};
    // One complete cross-section, so that the rows on units are refused for the units alone.
    const QByteArray one = "<CrossSect sta=\"0\">" + ground + "</CrossSect>\n";
    QTest::newRow("LandXML in imperial units")
        << "b.xml" << landXml(one, "<Units><Imperial linearUnit=\"foot\"/></Units>")
        << QStringList{"%1:3: 单位是英制（Imperial），只能读公制（Metric，米）。"};
    QTest::newRow("LandXML in millimetres")
        << "b.xml" << landXml(one, "<Units><Metric linearUnit=\"millimeter\"/></Units>")
        << QStringList{"%1:3: linearUnit 是 millimeter，只能读以米（meter）为单位的文件。"};
    // There is no element to point at, so the message names the file without a line.
    QTest::newRow("LandXML without units") << "b.xml" << landXml(one, "")
                                           << QStringList{"%1: 没有 Units 元素，不知道长度单位，只能读公制（Metric，米）。"};
    QTest::newRow("LandXML without cross-sections") << "b.xml" << landXml("")
                                                    << QStringList{"%1: 文件中没有横断面（CrossSects/CrossSect）。"};
    QTest::newRow("XML of another kind") << "b.xml" << QByteArray("<svg><CrossSect sta=\"0\"/></svg>")
                                         << QStringList{"%1:1: 根元素是 svg，不是 LandXML 文件。"};
    QTest::newRow("XML cut short") << "b.xml" << landXml(one).left(200)
                                   << QStringList{"%1:4: 不是完好的 XML：Premature end of document."};
    QTest::newRow("LandXML: cross-sections of two alignments")
        << "b.xml"
        << QByteArray("<LandXML><Units><Metric/></Units><Alignments>\n<Alignment><CrossSects>" + one
                      + "</CrossSects></Alignment>\n<Alignment><CrossSects>" + one + "</CrossSects></Alignment>\n"
                      "</Alignments></LandXML>")
        << QStringList{"%1:4: 文件中不止一条路线有横断面，一次只能导入一条路线的。"};
    // The content would do as the start of an .hdm file, but the extension alone decides.
    QTest::newRow("another kind of file") << "b.dat" << QByteArray("BEGIN,0\n")
                                          << QStringList{"%1: 地面线文件的扩展名须是 .hdm、.csv 或 .xml。"};
}

void tst_RoadImport::refuses()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, message);
    const QString path = writeInputFile(m_dir, name, content);
    const Expected<std::vector<RoadStation>> read = importGroundFile(path);
    QVERIFY(!read.result.ok);
    // When a file is refused no stations are handed over, not even the good ones.
    QVERIFY(read.value.empty());
    QCOMPARE(read.result.file, path);
    // The %1 is filled in after joining, so every line of the message gets the path.
    QCOMPARE(read.result.message, message.join(QLatin1Char('\n')).replace(QStringLiteral("%1"), path));
}

void tst_RoadImport::hostileXmlIsRefusedAtOnce_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [\n<!ENTITY l0 \"ha\">\n";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&l" + QByteArray::number(i - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<LandXML>&l9;</LandXML>\n";
    QTest::newRow("a billion laughs") << laughs << QStringLiteral("%1:13: 文件含有文档类型定义（DTD），不予读取。");
    QTest::newRow("an external entity")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
                      "<LandXML>&e;</LandXML>")
        << QStringLiteral("%1:2: 文件含有文档类型定义（DTD），不予读取。");
    QTest::newRow("an entity never declared") << QByteArray("<LandXML>&e;</LandXML>")
                                              << QStringLiteral("%1:1: 不是完好的 XML：Entity 'e' not declared.");
    // None of the elements is closed. The depth limit has to act first, or the message would be
    // about a document that ends too early.
    QByteArray deep = "<LandXML>";
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    QTest::newRow("nesting two hundred thousand deep") << deep
                                                       << QStringLiteral("%1:1: 元素嵌套超过 64 层，不是 LandXML 横断面文件。");
    QByteArray wide = "<LandXML><Units><Metric/></Units>";
    wide += QByteArray(4 << 20, ' ');
    for (int i = 0; i < 200000; ++i)
        wide += "<CrossSect sta=\"1\"/>";
    wide += "</LandXML>";
    QTest::newRow("two hundred thousand cross-sections of one station")
        << wide << QStringLiteral("%1:1: K0+001：没有地面线（CrossSectSurf）。");
    // The blanks alone are exactly 32 MB and the two tags add 19 bytes, which takes the file past
    // the limit. The message has no line number.
    QByteArray huge = "<LandXML>" + QByteArray(32 << 20, ' ') + "</LandXML>";
    QTest::newRow("larger than any road") << huge << QStringLiteral("%1 超过 32 MB，不是横断面地面线文件。");
}

// Nothing in a hostile file is fetched, expanded or nested without bound: each is refused with
// its reason and its size in memory is all it costs.
void tst_RoadImport::hostileXmlIsRefusedAtOnce()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = writeInputFile(m_dir, QStringLiteral("hostile.xml"), content);
    const Expected<std::vector<RoadStation>> read = importGroundFile(path);
    QVERIFY(!read.result.ok);
    const QStringList lines = read.result.message.split(QLatin1Char('\n'));
    // The first line is compared alone, because the row with many stations yields thousands more.
    QCOMPARE(lines.constFirst(), QString(message).replace(QStringLiteral("%1"), path));
    // Each station's problem is told, up to a number no survey reaches.
    QVERIFY(lines.size() <= 10001);
    // The 200000 cross-sections give one error each for the missing ground, and 199999 of them one
    // more for repeating the station: 399999. With 10000 listed, 389999 are left for the closing
    // line, which is why 10001 lines is the most allowed above.
    if (QTest::currentDataTag() == QByteArray("two hundred thousand cross-sections of one station"))
        QCOMPARE(lines.constLast(), path + QStringLiteral(": 另有 389999 处错误，未一一列出。"));
}

QTEST_GUILESS_MAIN(tst_RoadImport)
#include "tst_roadimport.moc"
