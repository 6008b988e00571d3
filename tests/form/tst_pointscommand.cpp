/*
 * Runs the --points command inside the test process and checks its exit code, its error text and
 * the .vrn file it leaves. The codes tell the outcomes apart: 0 for a written file, with or
 * without warnings, 1 for input that was refused, and 2 for a wrong command line. Input files are
 * made in a temporary directory per test. Written files are read back through
 * CVornDoc::OnOpenDocument, so what counts is what the program itself would open.
 */
#include "common/batchrun.h"
#include "document/vorndoc.h"
#include "form/pointscommand.h"
#include "platform/fileio.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = BatchRun;

// qOverload names the form of runPointsCommand that takes its arguments and two devices, which
// lets the test collect the output instead of printing it.
Run run(const QStringList &args)
{
    return runBatch(qOverload<const QList<QByteArray> &, QIODevice &, QIODevice &>(runPointsCommand), args);
}

// The name is fixed, and refusalsWriteNothing relies on it when it lists the directory.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    return writeInputFile(dir, QStringLiteral("points.csv"), content);
}

// Points along the axis and an apex at (0, 10), one per line and separated by tabs. For 50 points
// the base is 48 and the area 48 * 10 / 2 = 240.
QByteArray fan(int points)
{
    QByteArray csv;
    for (int i = 0; i < points - 1; ++i)
        csv += QByteArray::number(i) + "\t0\n";
    return csv + "0\t10\n";
}

// WriteBom puts the byte-order mark in front, from which a reader can tell the two byte orders
// apart.
QByteArray utf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

} // namespace

class tst_PointsCommand : public QObject
{
    Q_OBJECT
private slots:
    void writesTheSection();
    void readsTheChosenColumns();
    void readsEachTextForm_data();
    void readsEachTextForm();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void warningsAreToldAndWritten_data();
    void warningsAreToldAndWritten();
    void usage_data();
    void usage();
};

void tst_PointsCommand::writesTheSection()
{
    QTemporaryDir dir;
    const QString out = dir.filePath("k1.vrn");
    const Run r = run({"--points", writeFile(dir, fan(50)), out, "--station", "K1+020", "--scale-y", "1:2000"});
    // The error text is compared before the code, so a failing run reports its message and not
    // just a number.
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.code, 0);
    CVornDoc doc;
    QVERIFY(doc.OnOpenDocument(FileName(out)).ok);
    QCOMPARE(doc.m_nPoints, 50);
    QCOMPARE(doc.m_dArea, 240.0);
    QCOMPARE(doc.m_strStation, QStringLiteral("K1+020"));
    // No --scale-x was given, so this is the default.
    QCOMPARE(doc.m_strScaleX, QStringLiteral("1:100"));
    // The number stored beside the text is the scale's second part divided by 100: 2000 / 100 =
    // 20.
    QCOMPARE(doc.m_dScaleY, 20.0);
    QCOMPARE(doc.m_strScaleY, QStringLiteral("1:2000"));
}

void tst_PointsCommand::readsTheChosenColumns()
{
    QTemporaryDir dir;
    // One file with several things to get past: a header, a leading column of names, an empty line
    // and a decimal comma. Columns 2 and 3 give (0, 0), (-10.5, 0) and (0, 4), so the area is 10.5
    // * 4 / 2 = 21.
    const QString in = writeFile(dir, "点号\tX\tY\r\nP1\t0\t0\r\n\r\nP2\t-10,5\t0\r\nP3\t0\t4\r\n");
    const QString out = dir.filePath("k0.vrn");
    const Run r = run({"--points", in, out, "--columns", "2,3"});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.code, 0);
    CVornDoc doc;
    QVERIFY(doc.OnOpenDocument(FileName(out)).ok);
    QCOMPARE(doc.m_nPoints, 3);
    QCOMPARE(doc.m_dX[1], -10.5);
    QCOMPARE(doc.m_dArea, 21.0);

    // The second line has no third column. The run is refused with that line's number, although
    // the line before it was good, and no output file is made.
    const Run shortLine = run({"--points", writeFile(dir, "1 2 3\n4 5\n"), dir.filePath("none.vrn"), "--columns", "1,3"});
    QCOMPARE(shortLine.code, 1);
    QVERIFY(shortLine.err.endsWith(QStringLiteral(": 第 2 行不是两个数。\n").toUtf8()));
    QVERIFY(!QFile::exists(dir.filePath("none.vrn")));
}

void tst_PointsCommand::readsEachTextForm_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::newRow("UTF-16 little-endian") << utf16(QStringLiteral("X\tY\r\n0\t0\r\n10\t0\r\n10\t-10\r\n"), QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 big-endian") << utf16(QStringLiteral("0 0\n10 0\n10 -10"), QStringConverter::Utf16BE);
    // Two carriage returns in a row make an empty line, which must be skipped and not counted as a
    // bad one.
    QTest::newRow("carriage returns alone") << QByteArray("0 0\r10 0\r\r10 -10\r");
}

// Three points, however the file was written.
void tst_PointsCommand::readsEachTextForm()
{
    QFETCH(QByteArray, csv);
    QTemporaryDir dir;
    const QString out = dir.filePath("k0.vrn");
    const Run r = run({"--points", writeFile(dir, csv), out});
    QCOMPARE(QString::fromUtf8(r.err), QString());
    QCOMPARE(r.code, 0);
    CVornDoc doc;
    QVERIFY(doc.OnOpenDocument(FileName(out)).ok);
    QCOMPARE(doc.m_nPoints, 3);
    QCOMPARE(doc.m_dY[2], -10.0);
}

// The messages start after the input path, which the test puts in front.
void tst_PointsCommand::refusalsWriteNothing_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");

    QTest::newRow("three columns without --columns, named")
        << QByteArray("点号,X,Y\nP1,1,2\n")
        << ": 有 3 列（点号、X、Y），须指明 X 和 Y 所在的列。请用 --columns X,Y 指明，列号从 1 数起。";
    // There is no header to take names from, so the columns are named by position. The first line
    // alone would pass as two columns; the longer second line causes the refusal.
    QTest::newRow("a line of three numbers") << QByteArray("1,2\n3,4,5\n")
        << ": 有 3 列（第 1 列、第 2 列、第 3 列），须指明 X 和 Y 所在的列。请用 --columns X,Y 指明，列号从 1 数起。";
    QTest::newRow("the 51st point") << fan(51) << ": 第 51 行是第 51 个点，坐标点数量最多50个点!";
    QTest::newRow("a header alone") << QByteArray("X\tY\r\n") << ": 没有坐标点。";
    // A byte-order mark is accepted at the start of a file but makes a later line unreadable as
    // numbers. The literal is split because a hex escape would otherwise swallow the digits 1 and
    // 0 that follow.
    QTest::newRow("a byte-order mark within the file") << QByteArray("0 0\n\xEF\xBB\xBF" "10 0\n10 -10\n")
                                                       << ": 第 2 行不是两个数。";
    QTest::newRow("a byte-order mark within a UTF-16 file")
        << utf16(QStringLiteral("0 0\n\uFEFF10 0\n10 -10\n"), QStringConverter::Utf16LE) << ": 第 2 行不是两个数。";
}

void tst_PointsCommand::refusalsWriteNothing()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString in = writeFile(dir, csv);
    const Run r = run({"--points", in, dir.filePath("out.vrn")});
    QCOMPARE(r.code, 1);
    QCOMPARE(QString::fromUtf8(r.err), in + message + "\n");
    QCOMPARE(r.out, QByteArray());
    // Hidden files are listed too, so a temporary file left behind by a refused run would be
    // found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"points.csv"});

    const Run missing = run({"--points", dir.filePath("none.csv"), dir.filePath("out.vrn")});
    QCOMPARE(missing.code, 1);
    QCOMPARE(QString::fromUtf8(missing.err), QStringLiteral("没有找到 %1。\n").arg(dir.filePath("none.csv")));
    QVERIFY(!QFile::exists(dir.filePath("out.vrn")));
}

// Warnings do not stop the writing: the code is 0 and the file must open afterwards. When both
// apply, the crossing is told before the station.
void tst_PointsCommand::warningsAreToldAndWritten_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("warnings");
    const QByteArray bowTie = "0 0\n10 0\n0 -5\n10 -5\n";
    // The %1 stands for the input path, which the test fills in once the file exists. The station
    // message carries no path.
    const QString crossing = QStringLiteral("%1: 断面线自相交，面积可能不正确。");
    const QString notStored = QStringLiteral("桩号“K0+100 ✓”中有文件不能保存的字符，保存为“K0+100 ?”。");
    QTest::newRow("a self-crossing outline") << bowTie << QStringLiteral("K0+100") << QStringLiteral("K0+100")
                                             << QStringList{crossing};
    QTest::newRow("a station outside code page 936") << QByteArray("0 0\n10 0\n10 -5\n") << QStringLiteral("K0+100 ✓")
                                                     << QStringLiteral("K0+100 ?") << QStringList{notStored};
    QTest::newRow("both") << bowTie << QStringLiteral("K0+100 ✓") << QStringLiteral("K0+100 ?")
                          << QStringList{crossing, notStored};
}

void tst_PointsCommand::warningsAreToldAndWritten()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, station);
    QFETCH(QString, stored);
    QFETCH(QStringList, warnings);
    QTemporaryDir dir;
    const QString in = writeFile(dir, csv);
    const QString out = dir.filePath("warned.vrn");
    const Run r = run({"--points", in, out, "--station", station});
    QCOMPARE(r.code, 0);
    QCOMPARE(QString::fromUtf8(r.err), warnings.join(QLatin1Char('\n')).replace(QLatin1String("%1"), in) + QLatin1Char('\n'));
    CVornDoc doc;
    QVERIFY(doc.OnOpenDocument(FileName(out)).ok);
    // Every line of these inputs ends in a newline and holds one point, so counting newlines gives
    // the number of points.
    QCOMPARE(doc.m_nPoints, int(csv.count('\n')));
    QCOMPARE(doc.m_strStation, stored);
}

// The file in.csv is never created. Code 2 instead of 1 therefore shows that the arguments are
// judged before any input is looked for.
void tst_PointsCommand::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no output") << QStringList{"--points", "in.csv"};
    QTest::newRow("a scale not among the sixteen") << QStringList{"--points", "in.csv", "out.vrn", "--scale-x", "1:20"};
    QTest::newRow("a scale without its 1:") << QStringList{"--points", "in.csv", "out.vrn", "--scale-y", "100"};
    QTest::newRow("the same column twice") << QStringList{"--points", "in.csv", "out.vrn", "--columns", "2,2"};
    QTest::newRow("columns counted from 0") << QStringList{"--points", "in.csv", "out.vrn", "--columns", "0,1"};
    QTest::newRow("one column") << QStringList{"--points", "in.csv", "out.vrn", "--columns", "2"};
    QTest::newRow("unknown option") << QStringList{"--points", "in.csv", "out.vrn", "--scale", "1:100"};
    QTest::newRow("an output that is not .vrn") << QStringList{"--points", "in.csv", "out.pdf"};
}

void tst_PointsCommand::usage()
{
    QFETCH(QStringList, args);
    const Run r = run(args);
    QCOMPARE(r.code, 2);
    QVERIFY(r.err.contains("用法: vorn --points"));
    QCOMPARE(r.out, QByteArray());
}

// The command needs no windows, so a QCoreApplication is enough here and the test can run without
// a display.
QTEST_GUILESS_MAIN(tst_PointsCommand)
#include "tst_pointscommand.moc"
