/*
 * Runs the export and thumbnail batch commands on small section files in a temporary folder and
 * checks exit codes, error text and the files written. One set-up step creates the inputs and then
 * records their names; the refusal tests compare the folder with that record, so tests that write
 * must remove their output. Test rows write paths with a "%d" mark that is replaced by the
 * temporary folder just before a command runs. Written files are checked by their first bytes,
 * pixel size, a second rendering or, for books, by external PDF tools, and book checks that need
 * an absent tool are skipped.
 */
#include "drawing/exportcommand.h"
#include "common/nativeargs.h"
#include "common/sectionfolder.h"
#include "common/batchrun.h"
#include "drawing/outputformats.h"
#include "drawing/sectiondxf.h"
#include "drawing/thumbnailcommand.h"
#include "document/vorndoc.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a program of poppler or qpdf prints for these arguments; empty when it is missing or fails.
QByteArray toolOutput(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not start. The exit code means
    // something only after a normal exit, so the exit status is tested first. On a timeout the
    // QProcess destructor kills the program.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// Stores a three-point section in which only the second point's depth and the station vary;
// whatever is not set here keeps the value OnNewDocument gives it. The Result is handed back
// because QVERIFY in a helper would leave only the helper, not the calling test.
Result saveSection(const QString &path, const QString &station, double lowest)
{
    CVornDoc doc;
    doc.OnNewDocument();
    doc.m_nPoints = 3;
    doc.m_dX[1] = 4.0;
    doc.m_dY[1] = lowest;
    doc.m_dX[2] = 8.0;
    doc.m_strStation = station;
    return doc.OnSaveDocument(path);
}

// Skipping every other row still finds the ruling, because a vertical line crosses every row. Only
// opaque pure red counts, so blended edge pixels do not. An image that failed to load has no rows
// and gives false.
bool hasRed(const QImage &image)
{
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                return true;
        }
    }
    return false;
}

} // namespace

// QTest::addColumn accepts only types declared to the meta-type system, and the macro has to stand
// at global scope, before the first use of the type as a column.
Q_DECLARE_METATYPE(OutputRequest)

class tst_ExportCommand : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase first and the other slots in the order declared, each after its
    // _data function. The _data functions can therefore use m_dir, and a failure in initTestCase
    // stops the whole run.
    void initTestCase();
    void refusesWithoutWriting_data();
    void refusesWithoutWriting();
    void refusalIsTheUsageError_data();
    void refusalIsTheUsageError();
    void writesEachFormat_data();
    void writesEachFormat();
    void dxfIsTheSectionsDrawing_data();
    void dxfIsTheSectionsDrawing();
    void writesBook_data();
    void writesBook();
    void bookOfAFolder_data();
    void bookOfAFolder();

private:
    QStringList args(const QStringList &pattern) const;
    QStringList expanded(const QStringList &pattern) const;
    // Shared by all tests and deleted with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    // Names of the files directly in m_dir after set-up, in QDir's default order. Sub-folders are
    // not in it.
    QStringList m_inputs;
};

// Replaces "%d" wherever it stands: with a folder /tmp/x, "%d/out.pdf" becomes "/tmp/x/out.pdf"
// and a bare "%d" becomes the folder itself. Options such as "--dpi" pass unchanged. Each argument
// is copied first because replace() works in place.
QStringList tst_ExportCommand::expanded(const QStringList &pattern) const
{
    QStringList result;
    for (const QString &arg : pattern)
        result << QString(arg).replace(QLatin1String("%d"), m_dir.path());
    return result;
}

// For rows that leave out the command name. Rows that carry their own, "--export" or
// "--thumbnail", go through expanded() alone.
QStringList tst_ExportCommand::args(const QStringList &pattern) const
{
    return QStringList{QStringLiteral("--export")} + expanded(pattern);
}

void tst_ExportCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(saveSection(m_dir.filePath(QStringLiteral("good.vrn")), QStringLiteral("K0+020"), -2.0).ok);
    // The station has no figure after its plus sign. Saving accepts it, so only a sort by station
    // has a reason to refuse the file.
    QVERIFY(saveSection(m_dir.filePath(QStringLiteral("nostation.vrn")), QStringLiteral("K1+"), -1.0).ok);
    // A road of three sections whose names and stations run in different orders.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("road")));
    // Stays empty, for the row that asks for a book of a folder without sections.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("nothing")));
    // By name the order is a, b, c; by station it is b (0+900), c (1+050), a (1+200). The prefix
    // before c's station makes the sort look past leading text.
    QVERIFY(saveSection(m_dir.filePath(QStringLiteral("road/a.vrn")), QStringLiteral("K1+200"), -1.0).ok);
    QVERIFY(saveSection(m_dir.filePath(QStringLiteral("road/b.vrn")), QStringLiteral("K0+900"), -2.0).ok);
    QVERIFY(saveSection(m_dir.filePath(QStringLiteral("road/c.vrn")), QStringLiteral("右幅K1+050"), -3.0).ok);

    QFile good(m_dir.filePath(QStringLiteral("good.vrn")));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    QFile truncated(m_dir.filePath(QStringLiteral("truncated.vrn")));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    // The first half of a good file: it starts correctly and ends too early, unlike the file of no
    // bytes made next.
    truncated.write(bytes.left(bytes.size() / 2));
    QFile empty(m_dir.filePath(QStringLiteral("empty.vrn")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    // Has to come after the last file is created, or the refusal tests would take an input for an
    // unwanted output.
    m_inputs = QDir(m_dir.path()).entryList(QDir::Files);
}

void tst_ExportCommand::refusesWithoutWriting_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // With exit code 1 this is the whole error output; with exit code 2 it is only a part that
    // must occur in it, since the usage text is printed as well.
    QTest::addColumn<QString>("message");
    const QString unexpected = QStringLiteral("%1: 非预期的文件格式。\n");
    QTest::newRow("truncated file names it") << QStringList{"%d/out.pdf", "%d/truncated.vrn"} << 1
                                             << unexpected.arg(QDir::toNativeSeparators(m_dir.filePath("truncated.vrn")));
    QTest::newRow("empty file names it") << QStringList{"%d/out.png", "%d/empty.vrn"} << 1
                                         << unexpected.arg(QDir::toNativeSeparators(m_dir.filePath("empty.vrn")));
    QTest::newRow("missing file") << QStringList{"%d/out.svg", "%d/none.vrn"} << 1
                                  << QStringLiteral("没有找到 %1/none.vrn。\n").arg(QDir::toNativeSeparators(m_dir.path()));
    QTest::newRow("a folder into one svg") << QStringList{"%d/out.svg", "%d"} << 2 << QStringLiteral("图册");
    QTest::newRow("unknown output type") << QStringList{"%d/out.dwg", "%d/good.vrn"} << 2 << QStringLiteral(".dxf");
    QTest::newRow("metres for a pdf") << QStringList{"%d/out.pdf", "%d/good.vrn", "--metres"} << 2 << QStringLiteral("--metres");
    QTest::newRow("sorting an svg") << QStringList{"%d/out.svg", "%d/good.vrn", "--sort"} << 2 << QStringLiteral("--sort");
    QTest::newRow("two sections into one png")
        << QStringList{"%d/out.png", "%d/good.vrn", "%d/road/a.vrn"} << 2 << QStringLiteral("图册");
    QTest::newRow("two sections into one dxf")
        << QStringList{"%d/out.dxf", "%d/good.vrn", "%d/road/a.vrn"} << 2 << QStringLiteral("图册");
    // The unreadable section stands between two good ones, so the row shows that one bad input
    // stops the whole book wherever it stands.
    QTest::newRow("book with an unreadable section names it")
        << QStringList{"%d/out.pdf", "%d/road/a.vrn", "%d/truncated.vrn", "%d/road/b.vrn"} << 1
        << QStringLiteral("%1: 非预期的文件格式。\n").arg(QDir::toNativeSeparators(m_dir.filePath("truncated.vrn")));
    // The folder holds two unreadable files. The message names empty.vrn because it comes before
    // truncated.vrn in name order.
    QTest::newRow("book of a folder holding an unreadable section")
        << QStringList{"%d/out.pdf", "%d"} << 1
        << QStringLiteral("%1: 非预期的文件格式。\n").arg(QDir::toNativeSeparators(m_dir.filePath("empty.vrn")));
    QTest::newRow("book with a missing section")
        << QStringList{"%d/out.pdf", "%d/road/a.vrn", "%d/none.vrn"} << 1
        << QStringLiteral("没有找到 %1。\n").arg(QDir::toNativeSeparators(m_dir.filePath("none.vrn")));
    QTest::newRow("sorting a station that cannot be read")
        << QStringList{"%d/out.pdf", "%d/good.vrn", "%d/nostation.vrn", "--sort"} << 1
        << QStringLiteral("%1: 桩号“K1+”无法识别。\n").arg(QDir::toNativeSeparators(m_dir.filePath("nostation.vrn")));
    // The readable section given first does not make up for the empty folder: the book is refused
    // as a whole.
    QTest::newRow("book of a folder without sections")
        << QStringList{"%d/out.pdf", "%d/road/a.vrn", "%d/nothing"} << 1
        << QStringLiteral("%1 中没有断面文件（.vrn）。\n").arg(QDir::toNativeSeparators(m_dir.filePath("nothing")));
    QTest::newRow("input missing") << QStringList{"%d/out.pdf"} << 2 << QStringLiteral("用法");
    QTest::newRow("resolution not a number") << QStringList{"%d/out.png", "%d/good.vrn", "--dpi", "high"} << 2
                                             << QStringLiteral("--dpi");
    QTest::newRow("resolution missing") << QStringList{"%d/out.png", "%d/good.vrn", "--dpi"} << 2 << QStringLiteral("--dpi");
    QTest::newRow("resolution zero") << QStringList{"%d/out.png", "%d/good.vrn", "--dpi", "0"} << 2 << QStringLiteral("--dpi");
    QTest::newRow("resolution too large for memory")
        << QStringList{"%d/out.png", "%d/good.vrn", "--dpi", "100000"} << 2 << QStringLiteral("--dpi");
    QTest::newRow("unknown option") << QStringList{"%d/out.pdf", "%d/good.vrn", "--grid=no"} << 2 << QStringLiteral("--grid=no");
}

void tst_ExportCommand::refusesWithoutWriting()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const BatchRun run = runBatch(runExportCommand, args(arguments));
    QCOMPARE(run.code, exitCode);
    const QString text = QString::fromUtf8(run.err);
    // Failures over an input are compared in full, so extra output would fail the test. For usage
    // errors the fragment is enough here; refusalIsTheUsageError compares their full text.
    if (exitCode == 1)
        QCOMPARE(text, message);
    else
        QVERIFY2(text.contains(message), qPrintable(text));
    // Hidden files are listed as well, though m_inputs was taken without them, so a hidden
    // leftover would also show up as a difference.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), m_inputs);
    QCOMPARE(QDir(m_dir.filePath("road")).entryList(QDir::Files | QDir::Hidden),
             QStringList({"a.vrn", "b.vrn", "c.vrn"}));
}

// Each row asks the one entry point for what no format does, once as a batch command and once as
// the request that command makes: both refuse it with the same message before reading anything,
// the command as a usage error.
void tst_ExportCommand::refusalIsTheUsageError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<OutputRequest>("request");
    // Holds an OutputRefusal as int, so the enum itself needs no meta-type declaration.
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("message");
    // Builds a request from names relative to m_dir. What it does not set keeps the default of
    // OutputRequest, so each row below changes just the fields it is about.
    const auto request = [this](const char *output, const QStringList &inputs) {
        OutputRequest asked;
        asked.path = m_dir.filePath(QString::fromUtf8(output));
        for (const QString &input : inputs)
            asked.sections.append({.file = m_dir.filePath(input)});
        return asked;
    };
    const QString dpiRange = QStringLiteral("--dpi 须在 1 到 1200 之间。");
    const QString sizeRange = QStringLiteral("缩略图大小须在 1 到 2048 之间。");

    OutputRequest asked = request("out.png", {"good.vrn"});
    asked.dpi = 0;
    QTest::newRow("resolution below 1") << QStringList{"--export", "%d/out.png", "%d/good.vrn", "--dpi", "0"} << asked
                                        << int(OutputRefusal::DpiOutOfRange) << dpiRange;
    // The row above holds its own copy of the request, so the variable can be changed and used
    // again. 0 and 1201 lie just outside the range of 1 to 1200.
    asked.dpi = 1201;
    QTest::newRow("resolution above 1200") << QStringList{"--export", "%d/out.png", "%d/good.vrn", "--dpi", "1201"}
                                           << asked << int(OutputRefusal::DpiOutOfRange) << dpiRange;

    asked = request("t.png", {"good.vrn"});
    // The path ends in .png like an ordinary export, so the request has to name the thumbnail
    // format itself.
    asked.format = OutputFormat::Thumbnail;
    asked.size = 0;
    // The thumbnail command takes the input before the output, the reverse of --export.
    QTest::newRow("thumbnail below 1 pixel") << QStringList{"--thumbnail", "%d/good.vrn", "%d/t.png", "0"} << asked
                                             << int(OutputRefusal::SizeOutOfRange) << sizeRange;
    asked.size = 2049;
    QTest::newRow("thumbnail above 2048 pixels") << QStringList{"--thumbnail", "%d/good.vrn", "%d/t.png", "2049"}
                                                 << asked << int(OutputRefusal::SizeOutOfRange) << sizeRange;

    asked = request("out.pdf", {"good.vrn"});
    asked.metres = true;
    QTest::newRow("metres for a pdf")
        << QStringList{"--export", "%d/out.pdf", "%d/good.vrn", "--metres"} << asked << int(OutputRefusal::MetresNotDxf)
        << QStringLiteral("--metres 只用于 .dxf 文件。");

    const QString dpiNotPng = QStringLiteral("--dpi 只用于 .png 文件。");
    for (const char *output : {"out.pdf", "out.svg", "out.dxf"}) {
        asked = request(output, {"good.vrn"});
        // Even the default value is refused: what counts is that a resolution was asked for, not
        // which one.
        asked.dpi = OutputRequest::DefaultDpi;
        QTest::addRow("a resolution for %s", output)
            << QStringList{"--export", QStringLiteral("%d/") + QLatin1String(output), "%d/good.vrn", "--dpi", "254"}
            << asked << int(OutputRefusal::DpiWithoutResolution) << dpiNotPng;
    }
    asked = request("out.pdf", {"good.vrn", "road"});
    asked.dpi = 300;
    QTest::newRow("a resolution for a book")
        << QStringList{"--export", "%d/out.pdf", "%d/good.vrn", "%d/road", "--dpi", "300"} << asked
        << int(OutputRefusal::DpiWithoutResolution) << dpiNotPng;

    asked = request("out.dwg", {"good.vrn"});
    QTest::newRow("unknown extension")
        << QStringList{"--export", "%d/out.dwg", "%d/good.vrn"} << asked << int(OutputRefusal::UnknownExtension)
        << QStringLiteral("不能导出为 %1: 输出文件的扩展名须是 .pdf、.svg、.png、.dxf 或 .xml。")
               .arg(m_dir.filePath("out.dwg"));

    asked = request("out.svg", {"good.vrn"});
    asked.sortByStation = true;
    QTest::newRow("sorting a single page") << QStringList{"--export", "%d/out.svg", "%d/good.vrn", "--sort"} << asked
                                           << int(OutputRefusal::SortNotBook) << QStringLiteral("--sort 只用于 .pdf 图册。");

    asked = request("out.dxf", {"good.vrn", "road/a.vrn"});
    QTest::newRow("two sections into one dxf")
        << QStringList{"--export", "%d/out.dxf", "%d/good.vrn", "%d/road/a.vrn"} << asked
        << int(OutputRefusal::ManySectionsNotBook) << QStringLiteral("多个断面只能导出为一个 .pdf 图册。");

    // One folder counts as many sections by itself, so a single input is enough for this refusal.
    asked = request("out.dxf", {"road"});
    QTest::newRow("a folder into one dxf")
        << QStringList{"--export", "%d/out.dxf", "%d/road"} << asked << int(OutputRefusal::ManySectionsNotBook)
        << QStringLiteral("多个断面只能导出为一个 .pdf 图册。");

    asked = request("t.png", {"road"});
    asked.format = OutputFormat::Thumbnail;
    // A size within 1 to 2048, so that the folder is the only reason to refuse.
    asked.size = 128;
    QTest::newRow("a folder as the thumbnail's section")
        << QStringList{"--thumbnail", "%d/road", "%d/t.png", "128"} << asked << int(OutputRefusal::ManySectionsNotBook)
        << QStringLiteral("多个断面只能导出为一个 .pdf 图册。");
}

void tst_ExportCommand::refusalIsTheUsageError()
{
    QFETCH(QStringList, arguments);
    QFETCH(OutputRequest, request);
    QFETCH(int, refusal);
    QFETCH(QString, message);

    // The direct request gives the bare message; the command run below must print the same message
    // followed by its usage line.
    const OutputResult written = writeOutput(request);
    QCOMPARE(int(written.refusal), refusal);
    QCOMPARE(written.result.message, message);
    QVERIFY(!written.result.ok);

    const bool thumbnail = arguments.constFirst() == QLatin1String("--thumbnail");
    const BatchRun run = thumbnail ? runBatch(runThumbnailCommand, expanded(arguments))
                                   : runBatch(runExportCommand, expanded(arguments));
    QCOMPARE(run.code, 2);
    const QString usage = thumbnail ? QStringLiteral("用法: vorn --thumbnail 输入文件.vrn 输出文件.png 大小")
                                    : QStringLiteral("用法: vorn --export 输出文件(.pdf|.svg|.png|.dxf|.xml) 输入文件.vrn|道路.vrd|文件夹 ... "
                                                     "[--no-grid] [--dpi N] [--metres] [--sort] "
                                                     "[--sheets [--scale 1:N] [--page N] | --earthwork-table | --mass-haul]");
    // Compared whole: the message, a line break, the usage and a final line break, with nothing
    // before or after.
    QCOMPARE(QString::fromUtf8(run.err), message + QLatin1Char('\n') + usage + QLatin1Char('\n'));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), m_inputs);
}

void tst_ExportCommand::writesEachFormat_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("magic");
    // Expected width and height in pixels; 0 marks a format whose pixels are not checked.
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("ruled");
    QTest::newRow("pdf") << QStringList{"%d/out.pdf", "%d/good.vrn"} << QByteArray("%PDF-") << 0 << true;
    QTest::newRow("svg") << QStringList{"%d/out.svg", "%d/good.vrn"} << QByteArray("<?xml") << 0 << true;
    // The page is 290 mm square, so at 0.1 mm a pixel it has 2900 pixels a side. At 127 dpi a
    // pixel is 25.4 / 127 = 0.2 mm, which gives the 1450 of the next row.
    QTest::newRow("png at 0.1 mm a pixel") << QStringList{"%d/out.png", "%d/good.vrn"} << QByteArray("\x89PNG") << 2900
                                           << true;
    QTest::newRow("png plain at 127 dpi, options first")
        << QStringList{"--no-grid", "--dpi", "127", "%d/out.png", "%d/good.vrn"} << QByteArray("\x89PNG") << 1450 << false;
}

void tst_ExportCommand::writesEachFormat()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, magic);
    QFETCH(int, side);
    QFETCH(bool, ruled);
    const QStringList full = args(arguments);
    // Each row ends with the output and one input, so the output is second from the end even when
    // options come first. A new row has to keep to this.
    const QString out = full.at(full.size() - 2);
    const BatchRun run = runBatch(runExportCommand, full);
    QCOMPARE(run.code, 0);
    QCOMPARE(run.err, QByteArray());

    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(magic.size()) == magic);
    file.close();
    if (side > 0) {
        const QImage image(out);
        QCOMPARE(image.size(), QSize(side, side));
        // Red must be present on the ruled page and absent from the plain one, so nothing else in
        // the drawing may be pure red.
        QCOMPARE(hasRed(image), ruled);
    }
    // Without this the second PNG row could find the first row's file and pass on it.
    QVERIFY(QFile::remove(out));
}

void tst_ExportCommand::dxfIsTheSectionsDrawing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("metres");
    QTest::addColumn<bool>("ruled");
    QTest::newRow("the page in millimetres") << QStringList{"%d/out.dxf", "%d/good.vrn"} << false << true;
    // The upper-case extension shows that its case does not matter.
    QTest::newRow("the section in metres") << QStringList{"%d/out.DXF", "%d/good.vrn", "--metres"} << true << true;
    QTest::newRow("plain page") << QStringList{"--no-grid", "%d/out.dxf", "%d/good.vrn"} << false << false;
}

// The command hands the file to the DXF writer with the switches given; the writer's drawing
// itself is read back by its own test.
void tst_ExportCommand::dxfIsTheSectionsDrawing()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, metres);
    QFETCH(bool, ruled);
    const QStringList full = args(arguments);
    // Options may stand before or after the paths, so the output is looked up by name.
    // QStringList::indexOf matches the pattern against the whole string, hence the leading ".*"
    // for the folder. A row with another output name would give -1, which at() does not accept.
    const QString out = full.at(full.indexOf(QRegularExpression(".*out\\.(dxf|DXF)")));
    const BatchRun run = runBatch(runExportCommand, full);
    QCOMPARE(run.code, 0);
    QCOMPARE(run.err, QByteArray());

    CVornDoc doc;
    QVERIFY(doc.OnOpenDocument(m_dir.filePath("good.vrn")).ok);
    // Stands for --no-grid, as the metres option below stands for --metres.
    doc.m_bCmGrid = ruled;
    QByteArray expected;
    QVERIFY(renderSectionDxf(doc, DxfExportOptions{.metres = metres}, expected).ok);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, which requires the writer to give the same bytes each time for the
    // same section and options.
    QCOMPARE(file.readAll(), expected);
    file.close();
    QVERIFY(QFile::remove(out));
}

void tst_ExportCommand::writesBook_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The expected bookmark titles in page order, each made of the station, two spaces and the
    // file name.
    QTest::addColumn<QStringList>("outline");
    QTest::newRow("three sections in the order given")
        << QStringList{"%d/book.pdf", "%d/road/a.vrn", "%d/road/b.vrn", "%d/road/c.vrn"}
        << QStringList{"K1+200  a.vrn", "K0+900  b.vrn", "右幅K1+050  c.vrn"};
    QTest::newRow("sorted by station")
        << QStringList{"%d/book.pdf", "%d/road/a.vrn", "%d/road/b.vrn", "%d/road/c.vrn", "--sort"}
        << QStringList{"K0+900  b.vrn", "右幅K1+050  c.vrn", "K1+200  a.vrn"};
    QTest::newRow("a folder in name order") << QStringList{"%d/book.pdf", "%d/road"}
                                            << QStringList{"K1+200  a.vrn", "K0+900  b.vrn", "右幅K1+050  c.vrn"};
    // The folder's sections and the single file are sorted together: good.vrn is given last but
    // comes first with station 0+020.
    QTest::newRow("a folder and a file sorted, plain")
        << QStringList{"--sort", "--no-grid", "%d/book.pdf", "%d/road", "%d/good.vrn"}
        << QStringList{"K0+020  good.vrn", "K0+900  b.vrn", "右幅K1+050  c.vrn", "K1+200  a.vrn"};
    // --sort is allowed with one input because the output is a PDF; for an SVG the same option is
    // refused.
    QTest::newRow("one section sorted is a book of one")
        << QStringList{"%d/book.pdf", "%d/road/b.vrn", "--sort"} << QStringList{"K0+900  b.vrn"};
}

void tst_ExportCommand::writesBook()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, outline);
    const QString book = m_dir.filePath("book.pdf");
    const BatchRun run = runBatch(runExportCommand, args(arguments));
    QCOMPARE(run.code, 0);
    QCOMPARE(run.err, QByteArray());
    // From here on the book is removed on every way out, including a failed check or QSKIP, which
    // return early.
    const auto cleanUp = qScopeGuard([&] { QFile::remove(book); });

    const QByteArray json = toolOutput("qpdf", {"--json", book});
    const QByteArray info = toolOutput("pdfinfo", {book});
    // The exit code and the empty error output have already been checked, so those results hold
    // even where the tools are absent.
    if (json.isEmpty() || info.isEmpty())
        QSKIP("qpdf and pdfinfo read the book back; they are not installed");
    const QJsonObject pdf = QJsonDocument::fromJson(json).object();
    QCOMPARE(pdf.value("pages").toArray().size(), outline.size());
    QStringList titles;
    for (const QJsonValue &entry : pdf.value("outlines").toArray()) {
        titles << entry.toObject().value("title").toString();
        // The title has just been added, so the list's size is this entry's page number counted
        // from 1: the first bookmark must lead to page 1, the second to page 2.
        QCOMPARE(entry.toObject().value("destpageposfrom1").toInt(), titles.size());
    }
    QCOMPARE(titles, outline);
    // The document title is the output's file name without its extension.
    QVERIFY2(info.contains("Title:           book\n"), info.constData());
    // 290 mm / 25.4 * 72 = 822.05 points, which pdfinfo prints as 822.
    QVERIFY2(info.contains("Page size:       822 x 822 pts"), info.constData());

    // Each page shows its own section: the station in its title block.
    const bool ruled = !arguments.contains("--no-grid");
    for (int page = 1; page <= outline.size(); ++page) {
        // Equal first and last page numbers limit the text to one page, and "-" sends it to
        // standard output. If the tool fails the text is empty and the station check below fails.
        const QString text = QString::fromUtf8(
            toolOutput("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), book, "-"}));
        // The part before the two spaces, for example "K1+200" from "K1+200  a.vrn".
        const QString station = outline.at(page - 1).section(QLatin1String("  "), 0, 0);
        QVERIFY2(text.contains(QStringLiteral("号:") + station), qPrintable(text));
        // The coordinate labels with "Y=" are expected on the plain page and not on the ruled one.
        QCOMPARE(text.contains(QStringLiteral("Y=")), !ruled);
    }
}

void tst_ExportCommand::bookOfAFolder_data()
{
    QTest::addColumn<bool>("sorted");
    // Positions in the lists of SectionFolder, in page order: {1, 0, 2} puts its second section on
    // the first page.
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("pages in the byte order of the names") << false << QList<int>{0, 1, 2};
    QTest::newRow("pages by station") << true << QList<int>{1, 0, 2};
}

// The folder's own name and one of its files' are not UTF-8; its hidden file, its sub-folder and
// its other file make no page.
void tst_ExportCommand::bookOfAFolder()
{
    QFETCH(bool, sorted);
    QFETCH(QList<int>, order);
    const SectionFolder folder(QFile::encodeName(m_dir.path()) + "/\xfa\xfb");
    const QByteArray book = QFile::encodeName(m_dir.filePath("book.pdf"));
    // The arguments stay bytes and go straight to the command, because a name that is not UTF-8
    // could be changed on its way through QString.
    QList<QByteArray> arguments{"--export", book, folder.path()};
    if (sorted)
        arguments.append("--sort");
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    QCOMPARE(runExportCommand(arguments, out, err), 0);
    // The skipped hidden file is reported although the export succeeds with exit code 0. The
    // comparison is exact, so the sub-folder and the other file are passed over without a message.
    QCOMPARE(QString::fromUtf8(err.data()), QStringLiteral("已跳过 1 个隐藏文件。\n"));
    const auto cleanUp = qScopeGuard([&] { QFile::remove(QFile::decodeName(book)); });

    const QByteArray json = toolOutput("qpdf", {"--json", QFile::decodeName(book)});
    if (json.isEmpty())
        QSKIP("qpdf reads the book back; it is not installed");
    QStringList titles;
    for (const QJsonValue &entry : QJsonDocument::fromJson(json).object().value("outlines").toArray())
        titles << entry.toObject().value("title").toString();
    QStringList expected;
    // Builds the titles in the same form as writesBook expects, with the file name decoded from
    // its bytes.
    for (const int i : order)
        expected << SectionFolder::stations()[i] + QStringLiteral("  ") + QFile::decodeName(SectionFolder::taken()[i]);
    QCOMPARE(titles, expected);
}

QTEST_MAIN(tst_ExportCommand)
#include "tst_exportcommand.moc"
