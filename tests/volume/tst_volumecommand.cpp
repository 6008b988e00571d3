#include "platform/fileio.h"
#include "common/nativeargs.h"
#include "volume/volumecommand.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

const QByteArray kExampleOutput = "桩号\t断面面积\t平均面积\t间距\t体积\n"
                                  "0K+0\t10.500\t\t\t\n"
                                  "0K+20\t12.300\t11.40\t20.000\t228.000\n"
                                  "0K+45.50\t8.000\t10.15\t25.500\t258.825\n"
                                  "总体积:\t486.825\n";

struct Run
{
    int code;
    QByteArray out;
    QByteArray err;
};

Run run(const QStringList &args)
{
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int code = runVolumeCommand(nativeArgs(args), out, err);
    return {code, out.data(), err.data()};
}

QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("sections.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write the test file");
    return path;
}

int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    return int(QString::fromLatin1(pdf).count(page));
}

QByteArray tableOfRows(int rows)
{
    QByteArray csv = "station,area\n";
    for (int i = 0; i < rows; ++i)
        csv += QByteArray::number(i * 20) + ",10\n";
    return csv;
}

} // namespace

class tst_VolumeCommand : public QObject
{
    Q_OBJECT
private slots:
    void spreadsheetForms_data();
    void spreadsheetForms();
    void refusals_data();
    void refusals();
    void missingFileIsReported();
    void usage_data();
    void usage();
    void pdfIsOnePage();
    void failedPdfLeavesTheOldFile();
};

void tst_VolumeCommand::spreadsheetForms_data()
{
    QTest::addColumn<QByteArray>("csv");

    QTest::newRow("plain, no header") << QByteArray("0,10.5\n20,12.3\n45.5,8\n");
    QTest::newRow("header line") << QByteArray("桩号,断面积\n0,10.5\n20,12.3\n45.5,8\n");
    QTest::newRow("byte order mark, no header") << QByteArray("\xEF\xBB\xBF" "0,10.5\n20,12.3\n45.5,8");
    QTest::newRow("windows line ends and blank lines") << QByteArray("station,area\r\n\r\n0,10.5\r\n20,12.3\r\n\r\n45.5,8\r\n");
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

void tst_VolumeCommand::refusals_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");

    QTest::newRow("station equal to the last") << QByteArray("station,area\n0,1\n20,2\n20,3\n")
                                               << ":4: 当前桩号应大于前一桩号!";
    QTest::newRow("station below the last") << QByteArray("0,1\n20,2\n10,3\n") << ":3: 当前桩号应大于前一桩号!";
    QTest::newRow("negative station") << QByteArray("-0.01,1\n") << ":1: 当前桩号应大于零!";
    QTest::newRow("negative area") << QByteArray("0,1\n\n5,-0.01\n") << ":3: 面积应大于零!";
    QTest::newRow("22nd section") << tableOfRows(22) << ":23: 超过21个断面，请分段后再分别计算。";
    QTest::newRow("not a number") << QByteArray("0,1\n20,abc\n") << ":2: 请键入一个数。";
    QTest::newRow("typo in the first line is not a header") << QByteArray("0,1O\n20,2\n") << ":1: 请键入一个数。";
    QTest::newRow("a second header") << QByteArray("station,area\nstation,area\n") << ":2: 请键入一个数。";
    QTest::newRow("one field") << QByteArray("0,1\n20\n") << ":2: 每行应为桩号和断面积两个数，以逗号分隔。";
    QTest::newRow("three fields") << QByteArray("0,1,2\n") << ":1: 每行应为桩号和断面积两个数，以逗号分隔。";
    QTest::newRow("number too large for a double") << QByteArray("0,1e400\n") << ":1: 请键入一个数。";
}

void tst_VolumeCommand::refusals()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = writeFile(dir, csv);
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

    const Run folder = run({"--volume", dir.path()});
    QCOMPARE(folder.code, 1);
    QCOMPARE(QString::fromUtf8(folder.err), QStringLiteral("对 %1 的存取被拒绝。\n").arg(dir.path()));
}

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
    // A4 at 72 points per inch, measured from the sheet's corner.
    QVERIFY(bytes.contains("/MediaBox [0 0 595.000000 842.000000]"));
}

void tst_VolumeCommand::failedPdfLeavesTheOldFile()
{
    QTemporaryDir dir;
    const QString csv = writeFile(dir, "0,10.5\n20,12.3\n");
    const QString pdfPath = dir.filePath("table.pdf");
    {
        QFile old(pdfPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier table");
    }
    setWriteFaultForTesting(ENOSPC, 100);
    const Run r = run({"--volume", csv, "--pdf", pdfPath});
    setWriteFaultForTesting(0, -1);
    QCOMPARE(r.code, 1);
    QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("在存取 %1 时磁盘已满。\n").arg(pdfPath));
    QCOMPARE(r.out, QByteArray());
    QFile old(pdfPath);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier table"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    const Run noFolder = run({"--volume", csv, "--pdf", dir.filePath("missing/table.pdf")});
    QCOMPARE(noFolder.code, 1);
    QVERIFY(!noFolder.err.isEmpty());
}

QTEST_MAIN(tst_VolumeCommand)
#include "tst_volumecommand.moc"
