/*
 * Runs the volume command in process on input written to a temporary folder and holds its exit
 * code, output and error text to exact values. A test builds a CSV text or section files, passes
 * the command line through run(), then checks the outcome and, where --pdf was given, what is left
 * on disk. Code 0 stands for success, 1 for refused input or a failed write, 2 for a wrong command
 * line. Tests share no state, since each one that needs files makes its own folder.
 */
#include "platform/fileio.h"
#include "common/filesizelimit.h"
#include "common/batchrun.h"
#include "volume/volumecommand.h"
#include "volume/volumetable.h"
#include "common/sectionfile.h"
#include "common/sectionfolder.h"

#include "common/pdfpages.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cmath>
#include <limits>

namespace {

// Stations 0, 20 and 45.5 with areas 10.5, 12.3 and 8. Average area times distance gives 11.4 * 20
// = 228 and 10.15 * 25.5 = 258.825, together 486.825. The first row has no section before it, so
// its three interval cells are empty but keep their tabs.
const QByteArray kExampleOutput = "桩号\t断面面积\t平均面积\t间距\t体积\n"
                                  "0K+0\t10.500\t\t\t\n"
                                  "0K+20\t12.300\t11.40\t20.000\t228.000\n"
                                  "0K+45.50\t8.000\t10.15\t25.500\t258.825\n"
                                  "总体积:\t486.825\n";

using Run = BatchRun;

Run run(const QStringList &args)
{
    // runVolumeCommand is overloaded, so the byte-string form has to be picked by its signature
    // before it can be passed on.
    return runBatch(qOverload<const QList<QByteArray> &, QIODevice &, QIODevice &>(runVolumeCommand), args);
}

QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    return writeInputFile(dir, QStringLiteral("sections.csv"), content);
}

// Stations lie 20 apart with an area of 10, so each interval has a volume of 200 and n rows total
// (n - 1) * 200, which the page test relies on.
QByteArray tableOfRows(int rows)
{
    QByteArray csv = "station,area\n";
    for (int i = 0; i < rows; ++i)
        csv += QByteArray::number(i * 20) + ",10\n";
    return csv;
}

// The text as a program that writes UTF-16 saves it: with its byte-order mark.
QByteArray utf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

} // namespace

// Qt Test calls the private slots in the order declared. One named with _data is not a test
// itself: it fills the rows that the slot of the same name then goes through, one call per row.
class tst_VolumeCommand : public QObject
{
    Q_OBJECT
private slots:
    void spreadsheetForms_data();
    void spreadsheetForms();
    void figuresAsTheListShowsThem_data();
    void figuresAsTheListShowsThem();
    void refusals_data();
    void refusals();
    void missingFileIsReported();
    void usage_data();
    void usage();
    void pdfIsOnePage();
    void failedPdfLeavesTheOldFile_data();
    void failedPdfLeavesTheOldFile();
    void tablesOfAnyLengthGoOverPages_data();
    void tablesOfAnyLengthGoOverPages();
    void sectionFilesAndFolders();
    void sectionFileRefusals_data();
    void sectionFileRefusals();
    void folderOfSections();
};

// Every row spells the same three sections in another way, so one expected output serves for all
// of them.
void tst_VolumeCommand::spreadsheetForms_data()
{
    QTest::addColumn<QByteArray>("csv");

    QTest::newRow("plain, no header") << QByteArray("0,10.5\n20,12.3\n45.5,8\n");
    QTest::newRow("header line") << QByteArray("桩号,断面积\n0,10.5\n20,12.3\n45.5,8\n");
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows: \xBF and the 0 would be read as one escape.
    QTest::newRow("byte order mark, no header") << QByteArray("\xEF\xBB\xBF" "0,10.5\n20,12.3\n45.5,8");
    QTest::newRow("windows line ends and blank lines") << QByteArray("station,area\r\n\r\n0,10.5\r\n20,12.3\r\n\r\n45.5,8\r\n");
    QTest::newRow("UTF-16 little-endian") << utf16(QStringLiteral("桩号,断面积\r\n0,10.5\r\n20,12.3\r\n45.5,8\r\n"),
                                                   QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 big-endian") << utf16(QStringLiteral("0,10.5\n20,12.3\n45.5,8"), QStringConverter::Utf16BE);
    // 40000 lone carriage returns make 80000 bytes of blank lines between the first two sections.
    // They must be skipped, and no two-byte character may be torn where the reading is broken into
    // blocks.
    QTest::newRow("UTF-16 over many blocks")
        << utf16(QStringLiteral("0,10.5\r\n") + QString(40000, QLatin1Char('\r')) + QStringLiteral("20,12.3\r\n45.5,8\r\n"),
                 QStringConverter::Utf16LE);
    QTest::newRow("carriage returns alone") << QByteArray("station,area\r0,10.5\r\r20,12.3\r45.5,8\r");
    QTest::newRow("no-break spaces around the cells") << QByteArray("0,\xC2\xA0" "10.5\n20\xC2\xA0,12.3\n45.5,8\n");
    // Blanks may stand outside the quotes, and empty cells at the end of a line do not count as
    // fields, whereas a filled third one is refused in refusals_data().
    QTest::newRow("quoted cells, blanks and empty cells") << QByteArray("\"station\",\"area\",,\n \"0\" , 10.5 ,,\n20,12.3,\n45.5,\"8\"\n");
}

void tst_VolumeCommand::spreadsheetForms()
{
    QFETCH(QByteArray, csv);
    QTemporaryDir dir;
    const Run r = run({"--volume", writeFile(dir, csv)});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, kExampleOutput);
}

// The rows hold the list's texts to the digit where rounding is hardest: figures exactly halfway
// go away from zero, areas are rounded to the thousandth before they are used, millimetres of
// a station are cut, and the largest figures keep every digit.
void tst_VolumeCommand::figuresAsTheListShowsThem_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QByteArray>("rows");

    // 10.125 is exact in binary, so the first average is truly halfway and shows as 10.13. The
    // area 0.0625 becomes 0.063 before use: (10.125 + 0.063) / 2 = 5.094, and 5.094 * 25.5 =
    // 129.897, where the unrounded area would give 129.891.
    QTest::newRow("halfway figures") << QByteArray("0,10.125\n20,10.125\n45.5,0.0625\n")
                                     << QByteArray("0K+0\t10.125\t\t\t\n"
                                                   "0K+20\t10.125\t10.13\t20.000\t202.500\n"
                                                   "0K+45.50\t0.063\t5.09\t25.500\t129.897\n"
                                                   "总体积:\t332.397\n");
    // The stations are cut to 0, 1.99 and 2.30, the areas rounded to 0.001, 0.002 and 0.003. The
    // average 0.0015 goes up to 0.002 before it is multiplied: 0.002 * 1.99 = 0.00398 shows as
    // 0.004, while 0.0015 * 1.99 would show as 0.003.
    QTest::newRow("areas rounded, millimetres cut") << QByteArray("0.009,0.0005\n1.999,0.0015\n2.3,0.0025\n")
                                                    << QByteArray("0K+0\t0.001\t\t\t\n"
                                                                  "0K+1.99\t0.002\t0.00\t1.990\t0.004\n"
                                                                  "0K+2.30\t0.003\t0.00\t0.310\t0.001\n"
                                                                  "总体积:\t0.005\n");
    // The cells of a row have a fixed number of decimals, but the total is not padded with zeros
    // and turns to an exponent when it is this large.
    QTest::newRow("the largest station and area")
        << QByteArray("0,1000000000\n21474836.47,1e9\n")
        << QByteArray("0K+0\t1000000000.000\t\t\t\n"
                      "21474K+836.47\t1000000000.000\t1000000000.00\t21474836.470\t21474836470000000.000\n"
                      "总体积:\t2.147483647e+16\n");
}

void tst_VolumeCommand::figuresAsTheListShowsThem()
{
    QFETCH(QByteArray, csv);
    QFETCH(QByteArray, rows);
    QTemporaryDir dir;
    const Run r = run({"--volume", writeFile(dir, csv)});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, "桩号\t断面面积\t平均面积\t间距\t体积\n" + rows);
}

void tst_VolumeCommand::refusals_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");

    QTest::newRow("station equal to the last") << QByteArray("station,area\n0,1\n20,2\n20,3\n")
                                               << ":4: 当前桩号应大于前一桩号!";
    QTest::newRow("station below the last") << QByteArray("0,1\n20,2\n10,3\n") << ":3: 当前桩号应大于前一桩号!";
    QTest::newRow("negative station") << QByteArray("-0.01,1\n") << ":1: 当前桩号应大于零!";
    QTest::newRow("negative area") << QByteArray("0,1\n\n5,-0.01\n") << ":3: 面积应大于零!";
    QTest::newRow("not a number") << QByteArray("0,1\n20,abc\n") << ":2: 请键入一个数。";
    // The second cell ends in the letter O, not a zero. Skipping this line as a header would
    // silently drop a section, so it has to be refused.
    QTest::newRow("typo in the first line is not a header") << QByteArray("0,1O\n20,2\n") << ":1: 请键入一个数。";
    QTest::newRow("a second header") << QByteArray("station,area\nstation,area\n") << ":2: 请键入一个数。";
    QTest::newRow("one field") << QByteArray("0,1\n20\n") << ":2: 每行应为桩号和断面积两个数，以逗号分隔。";
    QTest::newRow("three fields") << QByteArray("0,1,2\n") << ":1: 每行应为桩号和断面积两个数，以逗号分隔。";
    QTest::newRow("number too large for a double") << QByteArray("0,1e400\n") << ":1: 请键入一个数。";
    QTest::newRow("a byte-order mark within the file") << QByteArray("0,1\n\xEF\xBB\xBF" "20,2\n") << ":2: 请键入一个数。";
    QTest::newRow("a byte-order mark after a blank first line") << QByteArray("\n\xEF\xBB\xBF" "0,1\n") << ":2: 请键入一个数。";
    QTest::newRow("a byte-order mark within a UTF-16 file")
        << utf16(QStringLiteral("0,1\n\uFEFF20,2\n"), QStringConverter::Utf16BE) << ":2: 请键入一个数。";
    QTest::newRow("a line counted after carriage returns alone") << QByteArray("0,1\r20,2\r10,3\r") << ":3: 当前桩号应大于前一桩号!";
}

void tst_VolumeCommand::refusals()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = writeFile(dir, csv);
    // The PDF is asked for as well, so that the last check can tell that refused input leaves no
    // file behind.
    const Run r = run({"--volume", path, "--pdf", dir.filePath("out.pdf")});
    QCOMPARE(r.code, 1);
    QCOMPARE(QString::fromUtf8(r.err), path + message + "\n");
    QCOMPARE(r.out, QByteArray());
    QVERIFY(!QFile::exists(dir.filePath("out.pdf")));
}

void tst_VolumeCommand::missingFileIsReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("none.csv");
    const Run r = run({"--volume", path});
    QCOMPARE(r.code, 1);
    QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("没有找到 %1。\n").arg(path));

    // A folder is a valid argument; this one is refused for holding no section file, with a
    // message of its own.
    const Run folder = run({"--volume", dir.path()});
    QCOMPARE(folder.code, 1);
    QCOMPARE(QString::fromUtf8(folder.err), QStringLiteral("%1 中没有 .vrn 断面文件。\n").arg(dir.path()));
}

// The test never writes a.csv, so code 2 with the usage text, not code 1 for a missing file, means
// that the arguments are judged before a file is opened.
void tst_VolumeCommand::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no file") << QStringList{"--volume"};
    QTest::newRow("pdf without a name") << QStringList{"--volume", "a.csv", "--pdf"};
    QTest::newRow("unknown option") << QStringList{"--volume", "a.csv", "--svg", "b.svg"};
    QTest::newRow("extra argument") << QStringList{"--volume", "a.csv", "b.csv"};
}

void tst_VolumeCommand::usage()
{
    QFETCH(QStringList, args);
    const Run r = run(args);
    QCOMPARE(r.code, 2);
    QVERIFY(r.err.startsWith("用法: vorn --volume"));
    QCOMPARE(r.out, QByteArray());
}

void tst_VolumeCommand::pdfIsOnePage()
{
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath("table.pdf");
    const Run r = run({"--volume", writeFile(dir, "0,10.5\n20,12.3\n45.5,8\n"), "--pdf", pdfPath});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, kExampleOutput);
    QFile pdf(pdfPath);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QCOMPARE(pdfPages(bytes), 1);
    QCOMPARE(pdfTitle(bytes), QStringLiteral("体积计算 - 3 个断面"));
    // A4 at 72 points per inch, measured from the sheet's corner.
    QVERIFY(bytes.contains("/MediaBox [0 0 595.000000 842.000000]"));
}

// The disk fills up before the first page, or after many pages have gone to the file.
void tst_VolumeCommand::failedPdfLeavesTheOldFile_data()
{
    // room is the size in bytes at which writing stops. The second row needs a PDF of more than
    // 100000 bytes, so that it breaks off with part of the document written.
    QTest::addColumn<int>("stations");
    QTest::addColumn<qint64>("room");

    QTest::newRow("full at the start") << 2 << qint64(100);
    QTest::newRow("full after some pages") << 2000 << qint64(100000);
}

void tst_VolumeCommand::failedPdfLeavesTheOldFile()
{
    QFETCH(int, stations);
    QFETCH(qint64, room);
    QTemporaryDir dir;
    const QString csv = writeFile(dir, tableOfRows(stations));
    const QString pdfPath = dir.filePath("table.pdf");
    {
        QFile old(pdfPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier table");
    }
    // The limit holds only while diskFull lives. The CSV and the earlier PDF are written before it
    // and the results are checked after it, so only the command meets it; r is declared outside to
    // outlast the block.
    Run r;
    {
        const FileSizeLimit diskFull(room);
        r = run({"--volume", csv, "--pdf", pdfPath});
    }
    QCOMPARE(r.code, 1);
    QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("在存取 %1 时磁盘已满。\n").arg(pdfPath));
    QCOMPARE(r.out, QByteArray());
    QFile old(pdfPath);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier table"));
    // Just sections.csv and table.pdf may be left. QDir::Hidden makes the count include a leftover
    // temporary file whose name starts with a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    const Run noFolder = run({"--volume", csv, "--pdf", dir.filePath("missing/table.pdf")});
    QCOMPARE(noFolder.code, 1);
    QVERIFY(!noFolder.err.isEmpty());
}

void tst_VolumeCommand::tablesOfAnyLengthGoOverPages_data()
{
    QTest::addColumn<int>("stations");
    QTest::addColumn<int>("pages");

    QTest::newRow("21 stations: the one page of the dialog") << 21 << 1;
    QTest::newRow("22 stations: the last interval on a second page") << 22 << 2;
    QTest::newRow("100 stations") << 100 << 5;
}

void tst_VolumeCommand::tablesOfAnyLengthGoOverPages()
{
    QFETCH(int, stations);
    QFETCH(int, pages);
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath("table.pdf");
    const Run r = run({"--volume", writeFile(dir, tableOfRows(stations)), "--pdf", pdfPath});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.code, 0);
    const QList<QByteArray> lines = r.out.split('\n');
    QCOMPARE(lines.size(), stations + 3);   // headings, the rows, the total and the last line end
    // Index 0 is the heading line, so the last row stands at index stations and the total one
    // below. For 22 stations that row is station 420, and the total is 21 * 200 = 4200, printed
    // without decimals.
    QCOMPARE(lines.at(stations), VolumeTable::FormatStation((stations - 1) * 20.0).toUtf8() + "\t10.000\t10.00\t20.000\t200.000");
    QCOMPARE(lines.at(stations + 1), "总体积:\t" + QByteArray::number((stations - 1) * 200));
    QFile pdf(pdfPath);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QCOMPARE(pdfPages(pdf.readAll()), pages);
}

// Sections come out in order of station, not of arguments or file names: a.VRN holds the last
// station, and first.vrn, given last, holds the first. Text before the K is passed over, a plain
// number is a station too, and the extension matches in either case.
void tst_VolumeCommand::sectionFilesAndFolders()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("left"));
    writeSectionFile(dir.filePath("left/b.vrn"), QStringLiteral("右幅K0+020"), 12.3);
    writeSectionFile(dir.filePath("left/a.VRN"), QStringLiteral("45.5"), 8);
    writeFile(dir, "not a section, not read");
    writeSectionFile(dir.filePath("first.vrn"), QStringLiteral("K0+000"), 10.5);
    const Run r = run({"--volume", dir.filePath("left"), dir.filePath("first.vrn")});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, kExampleOutput);
}

// Each entry of stations becomes a file s0.vrn, s1.vrn and so on. An empty entry stands for a
// damaged file of a single byte. lastArea goes to the last file, the others having area 1.
void tst_VolumeCommand::sectionFileRefusals_data()
{
    QTest::addColumn<QStringList>("stations");
    QTest::addColumn<double>("lastArea");
    QTest::addColumn<QString>("message");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("an unreadable station") << QStringList{"K0+020", "K1+"} << 1.0 << "s1.vrn: 桩号“K1+”无法识别。";
    // K0+020 and 20 both read as station 20, and the message names the later file.
    QTest::newRow("two sections at one station") << QStringList{"K0+020", "20"} << 1.0 << "s1.vrn: 当前桩号应大于前一桩号!";
    QTest::newRow("a negative station") << QStringList{"-K0+5"} << 1.0 << "s0.vrn: 当前桩号应大于零!";
    QTest::newRow("a damaged file") << QStringList{"K0+020", ""} << 1.0 << "s1.vrn: 非预期的文件格式。";
    QTest::newRow("an infinite area") << QStringList{"K0+020", "K0+040"} << HUGE_VAL << "s1.vrn: 面积应不大于1000000000!";
    // NaN compares false with every number, so a plain test for an area above the limit would let
    // it through.
    QTest::newRow("a NaN area is not 0") << QStringList{"K0+020", "K0+040"} << nan << "s1.vrn: 面积应不大于1000000000!";
}

void tst_VolumeCommand::sectionFileRefusals()
{
    QFETCH(QStringList, stations);
    QFETCH(double, lastArea);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QStringList args{"--volume"};
    for (int i = 0; i < stations.size(); ++i) {
        args.append(dir.filePath(QStringLiteral("s%1.vrn").arg(i)));
        if (stations[i].isEmpty()) {
            QFile damaged(args.last());
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("\x05");
        } else {
            writeSectionFile(args.last(), stations[i], i + 1 == stations.size() ? lastArea : 1);
        }
    }
    const Run r = run(args + QStringList{"--pdf", dir.filePath("out.pdf")});
    QCOMPARE(r.code, 1);
    QCOMPARE(QString::fromUtf8(r.err), dir.path() + '/' + message + '\n');
    QCOMPARE(r.out, QByteArray());
    QVERIFY(!QFile::exists(dir.filePath("out.pdf")));
}

// The folder's own name and one of its files' are not UTF-8; its hidden file is told, its
// sub-folder and its other file are not read.
void tst_VolumeCommand::folderOfSections()
{
    QTemporaryDir dir;
    const SectionFolder folder(QFile::encodeName(dir.path()) + "/\xfa\xfb");
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    // Called directly with byte strings, since run() takes a QStringList and a name that is not
    // UTF-8 would not survive as a QString. The skipped hidden file is told on the error stream
    // only: the code stays 0 and the table is still printed.
    QCOMPARE(runVolumeCommand({"--volume", folder.path()}, out, err), 0);
    QCOMPARE(QString::fromUtf8(err.data()), QStringLiteral("已跳过 1 个隐藏文件。\n"));
    QCOMPARE(out.data(), QByteArray("桩号\t断面面积\t平均面积\t间距\t体积\n"
                                    "0K+20\t1.000\t\t\t\n"
                                    "0K+40\t1.000\t1.00\t20.000\t20.000\n"
                                    "0K+60\t1.000\t1.00\t20.000\t20.000\n"
                                    "总体积:\t40\n"));
}

QTEST_MAIN(tst_VolumeCommand)
#include "tst_volumecommand.moc"
