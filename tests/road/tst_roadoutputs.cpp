// A road's drawings going out: the export entry point writes the sheets, the quantity table and
// the mass-haul diagram into PDF (every page), SVG and PNG (one page), refuses a road it cannot
// draw naming every station and a request it cannot meet as a usage error, writing nothing
// either way; the road window's dialog prints and previews the same pages on A3 landscape.
#include "common/batchrun.h"
#include "common/pdfpages.h"
#include "drawing/exportcommand.h"
#include "drawing/outputformats.h"
#include "drawing/roaddrawingdialog.h"
#include "road/roaddxf.h"
#include "road/roadfile.h"
#include "road/roadsection.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// Stations every 20 m, the ground 40 m wide swinging 1.5 m above and below a level formation at
// 100, so that cut and fill alternate and the running total crosses zero.
Road sampleRoad(int stations)
{
    Road road;
    road.name = QStringLiteral("G3 连接线");
    for (int i = 0; i < stations; ++i) {
        RoadStation s;
        s.station = 20.0 * i;
        // A full swing takes 8π, about 25 stations or 500 m, so 60 stations pass through cut and
        // fill more than once.
        const double ground = 100 + 1.5 * std::sin(i / 4.0);
        // The ground falls by 0.4 m from left to right, so the two sides of a section differ.
        s.ground = {{-20, ground + 0.2}, {0, ground}, {20, ground - 0.2}};
        s.design = DesignTemplate{.centreElevation = 100, .leftWidth = 6, .rightWidth = 6, .leftSlope = 2,
                                  .rightSlope = 2, .fillSlope = 1.5, .cutSlope = 1, .ditchDepth = 0, .ditchBottom = 0};
        road.stations.push_back(s);
    }
    return road;
}

// The last station lies at 59 × 20 = 1180 m, so the road reaches into a second kilometre. The
// expected page count of the quantity table rests on this number.
constexpr int kStations = 60;

// The pages of the sheets at 1:N as the layout makes them.
int sheetPages(const Road &road, int scale)
{
    // The expected counts come from the layout itself, so what is checked is that each output
    // agrees with it, not how many sections fit on a page.
    return RoadSheets(road, scale).pageCount();
}

QByteArray fileBytes(const QString &path)
{
    // A file that cannot be opened gives empty bytes, and the comparison that follows then fails.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks at every second pixel in both directions, a quarter of the image, which is enough to tell
// a drawing from a blank page.
int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

} // namespace

class tst_RoadOutputs : public QObject
{
    Q_OBJECT
private slots:
    // initTestCase() runs once, while init() runs before each function and each data row, so each
    // of them gets a new directory with the same input files.
    void initTestCase();
    void init();
    void pdfHoldsEveryPage_data();
    void pdfHoldsEveryPage();
    void onePageFormatsHoldTheirPage();
    void dxfHoldsEverySection_data();
    void dxfHoldsEverySection();
    void refusedWithNothingWritten_data();
    void refusedWithNothingWritten();
    void openRoadIsDrawnAsItStands();
    void dialogPrintsThePagesOnA3();
    void dialogRefusesARoadItCannotDraw();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Hidden files are included, so a temporary file left behind by a refused export would be
    // noticed.
    QStringList entries() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Puts the directory in place of %d. The rows cannot hold the path themselves: Qt Test calls a
    // _data function before init() has made the directory its rows will use.
    QStringList expanded(QStringList args) const
    {
        for (QString &arg : args)
            arg.replace(QStringLiteral("%d"), m_dir->path());
        return args;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Never changed by the tests: whoever needs a different road works on a copy, so the functions
    // do not depend on the order they run in.
    Road m_road = sampleRoad(kStations);
};

void tst_RoadOutputs::initTestCase()
{
    qputenv("LC_ALL", "C.UTF-8");
    // The sample is long enough for the sheets to take several pages, fewer at a smaller scale.
    QVERIFY(sheetPages(m_road, 200) >= 3);
    // Makes sure that the rows for 1:200 and 1:500 expect different counts; otherwise an ignored
    // --scale would pass unnoticed.
    QVERIFY(sheetPages(m_road, 500) < sheetPages(m_road, 200));
}

void tst_RoadOutputs::init()
{
    // Replacing the pointer deletes the previous directory with all its contents, so no output
    // survives into the next row.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(writeRoadFile(path("r.vrd"), m_road).ok);
    // Two stations that cannot be computed, for different reasons: one has no design, and the
    // ground of the other covers just the strip from 1 to 2 m right of the centre.
    // refusedWithNothingWritten_data() builds the same road again, so the two have to be changed
    // together.
    Road open = m_road;
    open.stations[3].design.reset();
    open.stations[7].ground = {{1, 100}, {2, 100}};
    QVERIFY(writeRoadFile(path("open.vrd"), open).ok);
    // One section 400 m wide: 2 m of paper at 1:200, on no A3 page.
    Road wide = m_road;
    // Station 5 lies at 5 × 20 = 100 m, hence the label K0+100 in the messages about this file.
    wide.stations[5].ground = {{-200, 100.5}, {200, 100.5}};
    QVERIFY(writeRoadFile(path("wide.vrd"), wide).ok);
    Road empty = m_road;
    empty.stations.clear();
    QVERIFY(writeRoadFile(path("empty.vrd"), empty).ok);
    // Cut after 200 bytes, so the JSON breaks off in the middle.
    writeInputFile(*m_dir, QStringLiteral("damaged.vrd"), roadFileBytes(m_road).left(200));
}

void tst_RoadOutputs::pdfHoldsEveryPage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("title");
    using L = QStringList;
    // The same road that init() saves as r.vrd, built again here to work out the expected page
    // counts.
    const Road road = sampleRoad(kStations);
    QTest::newRow("sheets at the road's scale") << L{"--sheets"} << sheetPages(road, road.settings.sheetScale)
                                                << QStringLiteral("G3 连接线 - 路基横断面设计图");
    QTest::newRow("sheets at 1:500") << L{"--sheets", "--scale", "1:500"} << sheetPages(road, 500)
                                     << QStringLiteral("G3 连接线 - 路基横断面设计图");
    // 60 stations, the sums of K0 and K1, the total and the note: 64 rows at 40 a page.
    QTest::newRow("quantity table") << L{"--earthwork-table"} << 2 << QStringLiteral("G3 连接线 - 路基土石方数量表");
    QTest::newRow("mass-haul diagram") << L{"--mass-haul"} << 1 << QStringLiteral("G3 连接线 - 土方累积曲线");
}

void tst_RoadOutputs::pdfHoldsEveryPage()
{
    QFETCH(QStringList, args);
    QFETCH(int, pages);
    QFETCH(QString, title);
    // The arguments are the output, then the input, then the choice of drawing, as on the command
    // line.
    const BatchRun run = runBatch(runExportCommand, QStringList{"--export", path("o.pdf"), path("r.vrd")} + args);
    QVERIFY2(run.code == 0, run.err.constData());
    // A successful export also stays silent on the error stream.
    QVERIFY(run.err.isEmpty());
    const QByteArray pdf = fileBytes(path("o.pdf"));
    QCOMPARE(pdfPages(pdf), pages);
    QCOMPARE(pdfTitle(pdf), title);
    // A3 landscape: 420 × 297 mm in whole points, as Qt writes it.
    QVERIFY2(pdf.contains("/MediaBox [0 0 1191.000000 842.000000]"), pdf.left(2000).constData());
}

// An SVG or PNG holds the one page asked for, at true size: 0.1 mm a unit, or the resolution's pixels.
void tst_RoadOutputs::onePageFormatsHoldTheirPage()
{
    // The same layout the export is expected to use; it tells which stations belong on which page.
    const RoadSheets sheets(m_road, m_road.settings.sheetScale);
    const int pages = sheets.pageCount();
    BatchRun run = runBatch(runExportCommand, {"--export", path("p2.svg"), path("r.vrd"), "--sheets", "--page", "2"});
    QVERIFY2(run.code == 0, run.err.constData());
    const QString svg = QString::fromUtf8(fileBytes(path("p2.svg")));
    // 420 mm and 297 mm at 0.1 mm a unit give 4200 × 2970.
    QVERIFY(svg.contains(QStringLiteral("viewBox=\"0 0 4200 2970\"")));
    QVERIFY(svg.contains(QStringLiteral("第 2 页 共 %1 页").arg(pages)));
    // The first station of the second page stands on it; the road's first does not.
    size_t first = 0;
    // Pages in the layout count from 0 and --page counts from 1, so page 2 of the command is page
    // 1 here. The places are passed over until the first one that is not on the first page.
    while (sheets.layout().places[first].page < 1)
        ++first;
    // The angle brackets make the label match as the whole text of an element, so a longer text
    // that merely contains it does not count.
    QVERIFY(svg.contains(QStringLiteral(">%1<").arg(roadStationLabel(m_road.stations[first].station))));
    QVERIFY(!svg.contains(QStringLiteral(">K0+000<")));

    run = runBatch(runExportCommand, {"--export", path("p1.png"), path("r.vrd"), "--sheets", "--page", "1", "--dpi", "100"});
    QVERIFY2(run.code == 0, run.err.constData());
    QImage png(path("p1.png"));
    // At 100 dpi the sheet is 420 / 25.4 × 100 = 1653.5 by 297 / 25.4 × 100 = 1169.3 pixels,
    // rounded to 1654 × 1169.
    QCOMPARE(png.size(), QSize(1654, 1169));
    QVERIFY(darkPixels(png) > 1000);

    // Without --dpi the image has 10 pixels to the millimetre: 4200 × 2970 pixels, which is the
    // 10000 dots per metre checked below. No --page is given, as the diagram is a single page.
    run = runBatch(runExportCommand, {"--export", path("m.png"), path("r.vrd"), "--mass-haul"});
    QVERIFY2(run.code == 0, run.err.constData());
    png.load(path("m.png"));
    QCOMPARE(png.size(), QSize(4200, 2970));
    QCOMPARE(png.dotsPerMeterX(), 10000);
    QVERIFY(darkPixels(png) > 1000);
    run = runBatch(runExportCommand, {"--export", path("m.svg"), path("r.vrd"), "--mass-haul"});
    QVERIFY2(run.code == 0, run.err.constData());
    QVERIFY(QString::fromUtf8(fileBytes(path("m.svg"))).contains(QStringLiteral("<title>G3 连接线 - 土方累积曲线</title>")));
}

// The road column names one of the files init() writes. The scale column is what the writer itself
// is given, so it has to match the --scale of the arguments, or the road's own 200 where there is
// none.
void tst_RoadOutputs::dxfHoldsEverySection_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("metres");
    QTest::addColumn<int>("scale");
    using L = QStringList;
    QTest::newRow("the sheets") << L{"--sheets"} << "r.vrd" << false << 200;
    QTest::newRow("the sheets at 1:500") << L{"--sheets", "--scale", "1:500"} << "r.vrd" << false << 500;
    QTest::newRow("in metres") << L{"--sheets", "--metres"} << "r.vrd" << true << 200;
    // In metres a section needs no page.
    QTest::newRow("in metres, a section no page holds") << L{"--sheets", "--metres"} << "wide.vrd" << true << 200;
}

// The DXF is the road's DXF as its own writer makes it, at the scale asked for.
void tst_RoadOutputs::dxfHoldsEverySection()
{
    QFETCH(QStringList, args);
    QFETCH(QString, road);
    QFETCH(bool, metres);
    QFETCH(int, scale);
    const BatchRun run = runBatch(runExportCommand, QStringList{"--export", path("o.dxf"), path(road)} + args);
    QVERIFY2(run.code == 0, run.err.constData());
    QVERIFY(run.err.isEmpty());
    // The road is read back from the same file the export was given, so both sides start from
    // identical data.
    const Expected<Road> read = readRoadFile(path(road));
    QVERIFY(read.result.ok);
    QByteArray expected;
    QVERIFY(renderRoadDxf(read.value, RoadDxfOptions{.metres = metres, .scale = scale}, expected).ok);
    // Compared byte for byte, so the writer's output has to be the same on every run for the same
    // road.
    QCOMPARE(fileBytes(path("o.dxf")), expected);
}

void tst_RoadOutputs::refusedWithNothingWritten_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("lines");
    using L = QStringList;
    // Built in memory because the file open.vrd does not exist yet when this function runs.
    const Road open = [] {
        Road road = sampleRoad(kStations);
        road.stations[3].design.reset();
        road.stations[7].ground = {{1, 100}, {2, 100}};
        return road;
    }();
    // The reasons are taken from the computation itself, so the rows check that the export passes
    // them on word for word, in the order of the stations.
    const L openRefusals{computeSection(open.stations[3]).refusal, computeSection(open.stations[7]).refusal};
    // In these rows the first argument is the output, and a bare name is placed in the directory
    // by the test. Code 1 stands for a road that cannot be drawn or read, code 2 for a request
    // that is wrong in itself. The lines are beginnings of the expected lines, not always whole
    // ones.
    QTest::newRow("sheets of a road with stations that cannot be computed")
        << L{"o.pdf", "%d/open.vrd", "--sheets"} << 1
        << L{QStringLiteral("%d/open.vrd: 道路中有画不出的横断面，没有导出：")} + openRefusals;
    QTest::newRow("quantity table of such a road") << L{"o.pdf", "%d/open.vrd", "--earthwork-table"} << 1
                                                   << L{QStringLiteral("%d/open.vrd: 道路中有不能计算的桩号，没有导出：")} + openRefusals;
    QTest::newRow("mass-haul diagram of such a road") << L{"o.svg", "%d/open.vrd", "--mass-haul"} << 1
                                                      << L{QStringLiteral("%d/open.vrd: 道路中有不能计算的桩号，没有导出：")} + openRefusals;
    QTest::newRow("a section no page holds") << L{"o.pdf", "%d/wide.vrd", "--sheets"} << 1
                                             << L{QStringLiteral("%d/wide.vrd: 道路中有画不出的横断面，没有导出："),
                                                  QStringLiteral("K0+100：横断面在 1:200 下一页图纸放不下。")};
    QTest::newRow("sheets of a road without stations") << L{"o.pdf", "%d/empty.vrd", "--sheets"} << 1
                                                       << L{QStringLiteral("%d/empty.vrd: 道路中有画不出的横断面，没有导出："),
                                                            QStringLiteral("道路没有桩号，没有可画的横断面。")};
    QTest::newRow("sheets of a damaged road") << L{"o.pdf", "%d/damaged.vrd", "--sheets"} << 1
                                              << L{QStringLiteral("%d/damaged.vrd: 已损坏，或不是 vorn 的道路文件。")};
    // Output and input are the same path. The refusal rests on the extension .vrd, and the
    // comparison of the directory's contents shows that the road is still there.
    QTest::newRow("sheets onto their road") << L{"%d/r.vrd", "%d/r.vrd", "--sheets"} << 2
                                            << L{QStringLiteral("不能导出为 %d/r.vrd: 输出文件的扩展名须是")};
    QTest::newRow("sheets of a section") << L{"o.pdf", "%d/s.vrn", "--sheets"} << 2
                                         << L{QStringLiteral("横断面图只用于道路文件（.vrd），不用于断面。")};
    QTest::newRow("sheets as SVG without a page") << L{"o.svg", "%d/r.vrd", "--sheets"} << 2
                                                  << L{QStringLiteral("横断面图导出为 .svg 文件时只含一页，须用 --page N 指明哪一页。")};
    QTest::newRow("a page of a PDF") << L{"o.pdf", "%d/r.vrd", "--sheets", "--page", "1"} << 2
                                     << L{QStringLiteral("--page 只用于导出为 .svg 或 .png 的横断面图，PDF 和 DXF 含全部横断面。")};
    // The upper bound in the message is the page count at the road's own scale, worked out from
    // the layout.
    QTest::newRow("a page past the last") << L{"o.png", "%d/r.vrd", "--sheets", "--page", "99"} << 2
                                          << L{QStringLiteral("--page 须在 1 到 %1 之间").arg(sheetPages(sampleRoad(kStations), 200))};
    QTest::newRow("page 0") << L{"o.png", "%d/r.vrd", "--sheets", "--page", "0"} << 2
                            << L{QStringLiteral("--page 需要一个从 1 起的页码。")};
    QTest::newRow("a page without a drawing") << L{"o.svg", "%d/r.vrd", "--page", "1"} << 2
                                              << L{QStringLiteral("--page 只用于横断面图（--sheets）。")};
    QTest::newRow("a page of the diagram") << L{"o.svg", "%d/r.vrd", "--mass-haul", "--page", "1"} << 2
                                           << L{QStringLiteral("--page 只用于导出为 .svg 或 .png 的横断面图，PDF 和 DXF 含全部横断面。")};
    QTest::newRow("a scale without the sheets") << L{"o.pdf", "%d/r.vrd", "--mass-haul", "--scale", "1:500"} << 2
                                                << L{QStringLiteral("--scale 只用于横断面图（--sheets）。")};
    // The expected text stops after the first scale of the list, so the row need not change when
    // the list does.
    QTest::newRow("a scale not the form's") << L{"o.pdf", "%d/r.vrd", "--sheets", "--scale", "1:250"} << 2
                                            << L{QStringLiteral("--scale 需要一个可选的比例尺（1:10、")};
    QTest::newRow("two drawings at once") << L{"o.pdf", "%d/r.vrd", "--sheets", "--earthwork-table"} << 2
                                          << L{QStringLiteral("--sheets、--earthwork-table 和 --mass-haul 一次只能用其中一个。")};
    QTest::newRow("the table as SVG") << L{"o.svg", "%d/r.vrd", "--earthwork-table"} << 2
                                      << L{QStringLiteral("土石方数量表只能导出为 .pdf 文件。")};
    QTest::newRow("the diagram as DXF") << L{"o.dxf", "%d/r.vrd", "--mass-haul"} << 2
                                        << L{QStringLiteral("土方累积曲线只能导出为 .pdf、.svg 或 .png 文件。")};
    // The kind of file is refused before --metres comes into question, so the message is the same
    // as for SVG.
    QTest::newRow("the table in metres") << L{"o.dxf", "%d/r.vrd", "--earthwork-table", "--metres"} << 2
                                         << L{QStringLiteral("土石方数量表只能导出为 .pdf 文件。")};
    QTest::newRow("a page of a DXF") << L{"o.dxf", "%d/r.vrd", "--sheets", "--page", "1"} << 2
                                     << L{QStringLiteral("--page 只用于导出为 .svg 或 .png 的横断面图")};
    QTest::newRow("DXF of a road with stations that cannot be computed")
        << L{"o.dxf", "%d/open.vrd", "--sheets"} << 1
        << L{QStringLiteral("%d/open.vrd: 道路中有画不出的横断面，没有导出：")} + openRefusals;
    QTest::newRow("DXF in metres of such a road") << L{"o.dxf", "%d/open.vrd", "--sheets", "--metres"} << 1
                                                  << L{QStringLiteral("%d/open.vrd: 道路中有画不出的横断面，没有导出：")} + openRefusals;
    QTest::newRow("DXF of a section no page holds") << L{"o.dxf", "%d/wide.vrd", "--sheets"} << 1
                                                    << L{QStringLiteral("%d/wide.vrd: 道路中有画不出的横断面，没有导出："),
                                                         QStringLiteral("K0+100：横断面在 1:200 下一页图纸放不下。")};
    QTest::newRow("a resolution for a PDF") << L{"o.pdf", "%d/r.vrd", "--sheets", "--dpi", "100"} << 2
                                            << L{QStringLiteral("--dpi 只用于 .png 文件。")};
    QTest::newRow("a road's drawing sorted") << L{"o.pdf", "%d/r.vrd", "--sheets", "--sort"} << 2
                                             << L{QStringLiteral("--sort 只用于 .pdf 图册。")};
    QTest::newRow("two roads") << L{"o.pdf", "%d/r.vrd", "%d/r.vrd", "--sheets"} << 2
                               << L{QStringLiteral("一次只能导出一条道路，不能与其他文件一起导出。")};
}

void tst_RoadOutputs::refusedWithNothingWritten()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QStringList, lines);
    // The content is no section at all. The row with s.vrn expects a usage error, which has to
    // come from the kind of file and not from what is in it.
    writeInputFile(*m_dir, QStringLiteral("s.vrn"), "not read");
    args = expanded(args);
    // A first argument that began with %d is a full path by now and must not be joined to the
    // directory again.
    if (!args[0].startsWith(m_dir->path()))
        args[0] = path(args[0]);
    // Taken after s.vrn is written, so that file does not count as a leftover of the export.
    const QStringList before = entries();
    const BatchRun run = runBatch(runExportCommand, QStringList{"--export"} + args);
    QCOMPARE(run.code, code);
    // The output ends in a line break, so the split gives an empty last entry. A refusal with code
    // 1, a heading and two stations makes 3 lines and 4 entries; with code 2 the usage line is the
    // last real one, at size − 2.
    const QStringList told = QString::fromUtf8(run.err).split(QLatin1Char('\n'));
    lines = expanded(lines);
    QVERIFY2(told.size() > lines.size(), run.err.constData());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(told[i].startsWith(lines[i]), run.err.constData());
    // Every refused station is named, and no more than those.
    if (code == 1)
        QCOMPARE(told.size(), lines.size() + 1);
    else
        QVERIFY(told.at(told.size() - 2).startsWith(QStringLiteral("用法: vorn --export")));
    // Compares the names of the files and so shows that the refused export has added and removed
    // none.
    QCOMPARE(entries(), before);
}

// The road a window holds goes through the same entry point, drawn from memory.
void tst_RoadOutputs::openRoadIsDrawnAsItStands()
{
    Road road = m_road;
    OutputRequest request;
    request.path = path("open.pdf");
    // The request points at the local road and does not hold a copy. The change to station 1
    // further down is therefore seen by the next call without setting it again.
    request.road = &road;
    request.drawing = RoadDrawing::Sheets;
    // This scale differs from the road's own 200, so the page count shows which of the two was
    // used.
    request.scale = 1000;
    OutputResult written = writeOutput(request);
    QVERIFY2(written.result.ok, qPrintable(written.result.message));
    QCOMPARE(pdfFilePages(path("open.pdf")), sheetPages(road, 1000));

    road.stations[1].design.reset();
    request.path = path("refused.pdf");
    written = writeOutput(request);
    // A road that cannot be drawn is no wrong request: the refusal stays None and the reason is in
    // the result. No file is named, because the road comes from memory; the command line puts the
    // path in front instead.
    QCOMPARE(written.refusal, OutputRefusal::None);
    QCOMPARE(written.result.message,
             QStringLiteral("道路中有画不出的横断面，没有导出：\n") + computeSection(road.stations[1]).refusal);
    QVERIFY(written.result.file.isEmpty());
    QVERIFY(!QFile::exists(path("refused.pdf")));
    request.scale = 250;
    // The road still lacks a design here, so the scale has to be judged before the stations for
    // this refusal to come out.
    QCOMPARE(writeOutput(request).refusal, OutputRefusal::ScaleNotSheets);
}

void tst_RoadOutputs::dialogPrintsThePagesOnA3()
{
    RoadDrawingDialog dialog(m_road, RoadDrawing::Sheets, m_dir->path());
    // The dialog starts at the scale from the road's settings.
    QCOMPARE(dialog.scale(), 200);
    const int pages = sheetPages(m_road, 200);
    QCOMPARE(dialog.summary(), QStringLiteral("G3 连接线 - 路基横断面设计图，共 %1 页（A3 横向）。").arg(pages));
    QVERIFY(dialog.printButton()->isEnabled() && dialog.previewButton()->isEnabled() && dialog.exportButton()->isEnabled());
    dialog.setScale(500);
    QCOMPARE(dialog.drawing().pages().count, sheetPages(m_road, 500));

    // Printed to a file as a printer would take it: every page, A3 landscape from the paper's corner.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    // The output format and the file name are set first; the page size and orientation then come
    // from the pages to be printed. It has to happen before printing starts, as a printer takes
    // its layout when painting begins.
    setUpRoadPrinter(printer, dialog.drawing().pages());
    // First and last page count from 0 and are both included, so 0 to count − 1 is the whole
    // drawing.
    const Result printed = printRoadPages(&printer, dialog.drawing().pages(), 0, dialog.drawing().pages().count - 1);
    QVERIFY2(printed.ok, qPrintable(printed.message));
    const QByteArray pdf = fileBytes(path("printed.pdf"));
    QCOMPARE(pdfPages(pdf), sheetPages(m_road, 500));
    QVERIFY(pdf.contains("/MediaBox [0 0 1191.000000 842.000000]"));

    // The preview draws the same pages.
    int previewed = -1;
    // OnPreview() does not return until its window is closed. The timer is set beforehand and
    // fires in the event loop that the preview runs; it reads the page count and then rejects the
    // window, without which the test would hang.
    QTimer::singleShot(0, &dialog, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *preview = qobject_cast<QPrintPreviewDialog *>(window)) {
                previewed = preview->findChild<QPrintPreviewWidget *>()->pageCount();
                preview->reject();
            }
        }
    });
    dialog.OnPreview();
    // If no preview window was found the value is still -1, which no page count equals.
    QCOMPARE(previewed, sheetPages(m_road, 500));
}

void tst_RoadOutputs::dialogRefusesARoadItCannotDraw()
{
    Road road = m_road;
    road.stations[2].design.reset();
    // All three drawings need every station computed, so a single one without a design blocks
    // printing, preview and export alike.
    for (const RoadDrawing drawing : {RoadDrawing::Sheets, RoadDrawing::EarthworkTable, RoadDrawing::MassHaul}) {
        RoadDrawingDialog dialog(road, drawing, QString());
        QVERIFY(!dialog.printButton()->isEnabled());
        QVERIFY(!dialog.previewButton()->isEnabled());
        QVERIFY(!dialog.exportButton()->isEnabled());
        QCOMPARE(dialog.refusalText(), computeSection(road.stations[2]).refusal);
    }
    // The sheets come back at a scale whose page holds the wide section.
    road = m_road;
    // 120 m wide: 600 mm of paper at 1:200, more than the 420 mm of an A3 sheet, but 240 mm at
    // 1:500.
    road.stations[5].ground = {{-60, 100.5}, {60, 100.5}};
    RoadDrawingDialog dialog(road, RoadDrawing::Sheets, QString());
    QVERIFY(!dialog.printButton()->isEnabled());
    QCOMPARE(dialog.refusalText(), QStringLiteral("K0+100：横断面在 1:200 下一页图纸放不下。"));
    // A new scale makes the dialog judge the road again, so the refusal goes away and the buttons
    // come back.
    dialog.setScale(500);
    QVERIFY(dialog.printButton()->isEnabled());
    QVERIFY(dialog.refusalText().isEmpty());
}

// The dialogs are widgets and need a QApplication, which the guiless main of the other road tests
// does not create.
QTEST_MAIN(tst_RoadOutputs)
#include "tst_roadoutputs.moc"
