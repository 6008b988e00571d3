#include "platform/fileio.h"
#include "drawing/sectionexport.h"
#include "drawing/sectionplot.h"
#include "drawing/sectionthumbnail.h"
#include "document/vorndoc.h"
#include "common/typicalsection.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRectF>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Reads the section file and writes its thumbnail as a file manager asks for it.
Result writeThumbnail(const QString &input, const QString &output, int size)
{
    OutputRequest request;
    request.path = output;
    request.format = OutputFormat::Thumbnail;
    request.sections = {{.file = input}};
    request.size = size;
    return writeOutput(request).result;
}

struct Ink
{
    QRect box;          // every pixel that is not white
    int red = 0;        // ruling
    int dark = 0;       // outline, markers and text
};

Ink inkOf(const QImage &decoded)
{
    const QImage image = decoded.convertToFormat(QImage::Format_RGB32);
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == qRgb(255, 255, 255))
                continue;
            ink.box |= QRect(x, y, 1, 1);
            ink.red += qRed(p) > 200 && qGreen(p) < 150;
            ink.dark += qGray(p) < 100;
        }
    }
    return ink;
}

// The crop as the ink of the page at 50 dpi shows it: every pixel that is not white, one pixel
// wider all round, within the page; the whole page when there is no ink.
QRectF cropOfInk(const CVornDoc &doc)
{
    constexpr int dpi = 50;
    const int side = qRound(SectionPlot::PageUnits * dpi / 254.0);
    QImage probe(side, side, QImage::Format_RGB32);
    probe.setDotsPerMeterX(qRound(dpi / 0.0254));
    probe.setDotsPerMeterY(qRound(dpi / 0.0254));
    if (!drawPageImage(SectionPlot(doc), ExportRequest(), probe, QPointF()).ok)
        return {};
    QRect ink = inkOf(probe).box;
    if (ink.isEmpty())
        ink = probe.rect();
    ink = ink.adjusted(-1, -1, 1, 1) & probe.rect();
    const double unitsPerPixel = 254.0 / dpi;
    return QRectF(ink.x() * unitsPerPixel, ink.y() * unitsPerPixel, ink.width() * unitsPerPixel,
                  ink.height() * unitsPerPixel);
}

} // namespace

class tst_SectionThumbnail : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void showsTheDrawnPart_data();
    void showsTheDrawnPart();
    void cropStaysOnTheInk_data();
    void cropStaysOnTheInk();
    void rulingCloserThanTwoPixelsIsLeftOut_data();
    void rulingCloserThanTwoPixelsIsLeftOut();
    void sizeOutOfBoundsIsRefused_data();
    void sizeOutOfBoundsIsRefused();
    void writesThePngOfTheFile();
    void unreadableInputLeavesNoFile();

private:
    QTemporaryDir m_dir;
};

void tst_SectionThumbnail::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_SectionThumbnail::showsTheDrawnPart_data()
{
    QTest::addColumn<bool>("typical");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("expected");
    // The typical section's drawing is 17.3 cm wide and 9.4 cm high with its title block; a new
    // document's, 2 cm of ruling over its title block, is higher than wide.
    QTest::newRow("typical section at 256") << true << 256 << QSize(256, 139);
    QTest::newRow("typical section at the largest size") << true << 2048 << QSize(2048, 1112);
    QTest::newRow("new document at 128") << false << 128 << QSize(93, 128);
}

void tst_SectionThumbnail::showsTheDrawnPart()
{
    QFETCH(bool, typical);
    QFETCH(int, size);
    QFETCH(QSize, expected);
    CVornDoc doc;
    if (typical)
        makeTypicalSection(doc);
    else
        doc.OnNewDocument();
    QImage thumbnail;
    const Result rendered = renderSectionThumbnail(doc, size, thumbnail);
    QVERIFY2(rendered.ok, qPrintable(rendered.message));
    QCOMPARE(thumbnail.size(), expected);
    const Ink ink = inkOf(thumbnail);
    // The empty paper is left out: the drawing reaches within a few pixels of every edge.
    const int edge = 2 + size / 64;
    QVERIFY2(ink.box.left() <= edge && ink.box.top() <= edge && ink.box.right() >= thumbnail.width() - 1 - edge
                 && ink.box.bottom() >= thumbnail.height() - 1 - edge,
             qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(ink.box.x()).arg(ink.box.y()).arg(ink.box.width()).arg(ink.box.height())));
    const int area = thumbnail.width() * thumbnail.height();
    QVERIFY2(ink.red > area / 20, qPrintable(QString::number(ink.red)));
    QVERIFY2(ink.dark > area / 500, qPrintable(QString::number(ink.dark)));
}

void tst_SectionThumbnail::cropStaysOnTheInk_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<double>("scaleX");
    QTest::addColumn<double>("scaleY");
    QTest::addColumn<QString>("station");
    QTest::addColumn<bool>("grid");
    // On ruled paper the crop's edges are the rules and the title block's short lines, and it is
    // the picture's to the pixel.
    QTest::addColumn<bool>("exact");
    const QList<QPointF> typical{{-14.25, 101.2}, {-10.5, 103.48}, {-3.75, 103.62}, {0.0, 103.7}, {3.75, 103.62},
                                 {10.5, 103.48}, {14.25, 101.05}, {9.8, 99.9}, {0.0, 99.35}, {-9.8, 99.9}};
    const QList<QPointF> longLabels{{-12345.678, 98765.432}, {-12330.5, 98770.25}, {-12310.125, 98764.5}};
    const QList<QPointF> far{{1000000.5, 2000000.25}, {1000010, 2000003}, {1000020.75, 1999998.5}};
    const QList<QPointF> wide{{-140, 10}, {0, 12}, {140, 10}, {140, -5}, {-140, -5}};
    const QString longStation = QStringLiteral("K1+200 这是一个很长很长很长很长很长很长很长很长很长很长很长很长很长的桩号说明");
    for (const bool grid : {true, false}) {
        const char *ruled = grid ? "ruled" : "plain";
        QTest::addRow("typical, %s", ruled) << typical << 2.0 << 1.0 << QStringLiteral("K12+345.67") << grid << grid;
        QTest::addRow("long labels, %s", ruled) << longLabels << 5.0 << 2.0 << longStation << grid << false;
        QTest::addRow("far from the origin, %s", ruled) << far << 10.0 << 10.0 << QStringLiteral("K1000+000") << grid << grid;
        QTest::addRow("one point, %s", ruled) << QList<QPointF>{{5, 5}} << 1.0 << 1.0 << QString() << grid << grid;
        QTest::addRow("no points, %s", ruled) << QList<QPointF>{} << 1.0 << 1.0 << QString() << grid << grid;
        QTest::addRow("wider than the page, %s", ruled) << wide << 10.0 << 2.0 << QStringLiteral("K0+000") << grid << grid;
        QTest::addRow("at 1e9 m, %s", ruled) << QList<QPointF>{{-1e9, 1e9}, {1e9, -1e9}, {0, 0}} << 1.0 << 1.0
                                             << QStringLiteral("K0+000") << grid << grid;
    }
}

void tst_SectionThumbnail::cropStaysOnTheInk()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(double, scaleX);
    QFETCH(double, scaleY);
    QFETCH(QString, station);
    QFETCH(bool, grid);
    QFETCH(bool, exact);
    CVornDoc doc;
    setSection(doc, points, scaleX, scaleY);
    doc.m_strStation = station;
    doc.m_dArea = 98.765;
    doc.m_bCmGrid = grid;
    // The crop is found from the glyphs' outlines, the picture's ink from their pixels at 50 dpi,
    // where a long text's glyphs may land up to a pixel off their outlines.
    const QRectF crop = thumbnailCrop(doc), ink = cropOfInk(doc);
    const double step = 254.0 / 50;
    QVERIFY2(std::abs(crop.left() - ink.left()) < step + 0.01 && std::abs(crop.top() - ink.top()) < step + 0.01
                 && std::abs(crop.right() - ink.right()) < step + 0.01
                 && std::abs(crop.bottom() - ink.bottom()) < step + 0.01,
             qPrintable(QStringLiteral("crop %1,%2 %3x%4, ink %5,%6 %7x%8")
                            .arg(crop.x()).arg(crop.y()).arg(crop.width()).arg(crop.height())
                            .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    if (exact)
        QCOMPARE(crop, ink);
}

void tst_SectionThumbnail::rulingCloserThanTwoPixelsIsLeftOut_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("millimetres");
    // The typical drawing is 17.3 cm wide: a millimetre is 0.74 pixels at 128, 1.5 at 256, 3 at
    // 512 and 11.8 at 2048.
    QTest::newRow("128: centimetres alone") << 128 << false;
    QTest::newRow("256: centimetres alone") << 256 << false;
    QTest::newRow("512: millimetres too") << 512 << true;
    QTest::newRow("2048: millimetres too") << 2048 << true;
}

// Along a row of the ruled paper that meets no label nor outline, each rule that crosses it is one
// run of red: as many as the finest ruling drawn has lines across the paper.
void tst_SectionThumbnail::rulingCloserThanTwoPixelsIsLeftOut()
{
    QFETCH(int, size);
    QFETCH(bool, millimetres);
    CVornDoc doc;
    makeTypicalSection(doc);
    QImage rendered;
    QVERIFY(renderSectionThumbnail(doc, size, rendered).ok);
    const QImage thumbnail = rendered.convertToFormat(QImage::Format_RGB32);
    const auto isRed = [&thumbnail](int x, int y) {
        const QRgb p = thumbnail.pixel(x, y);
        return qRed(p) > 200 && qGreen(p) < 200 && qBlue(p) < 200;
    };
    QRect ruled;
    for (int y = 0; y < thumbnail.height(); ++y) {
        for (int x = 0; x < thumbnail.width(); ++x) {
            if (isRed(x, y))
                ruled |= QRect(x, y, 1, 1);
        }
    }
    int runs = 0;
    for (int y = ruled.top(); y <= ruled.bottom(); ++y) {
        int inRow = 0;
        for (int x = ruled.left(); x <= ruled.right(); ++x)
            inRow += isRed(x, y) && (x == ruled.left() || !isRed(x - 1, y));
        runs = std::max(runs, inRow);
    }
    const QRectF crop = thumbnailCrop(doc);
    const double pixelsPerLine = size / std::max(crop.width(), crop.height()) * (millimetres ? 10 : 100);
    const double lines = ruled.width() / pixelsPerLine + 1;
    QVERIFY2(runs >= 0.9 * lines && runs <= 1.1 * lines + 1,
             qPrintable(QStringLiteral("%1 runs of red, %2 lines").arg(runs).arg(lines)));
}

void tst_SectionThumbnail::sizeOutOfBoundsIsRefused_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("ok");
    QTest::newRow("0 is refused") << 0 << false;
    QTest::newRow("negative is refused") << -16 << false;
    QTest::newRow("2049 is refused") << 2049 << false;
    QTest::newRow("1 is a single pixel") << 1 << true;
}

void tst_SectionThumbnail::sizeOutOfBoundsIsRefused()
{
    QFETCH(int, size);
    QFETCH(bool, ok);
    CVornDoc doc;
    makeTypicalSection(doc);
    const QString output = m_dir.filePath(QStringLiteral("sized.png"));
    OutputRequest request;
    request.path = output;
    request.format = OutputFormat::Thumbnail;
    request.sections = {{.open = &doc}};
    request.size = size;
    const OutputResult written = writeOutput(request);
    QCOMPARE(written.result.ok, ok);
    if (ok) {
        QCOMPARE(QImage(output, "png").size(), QSize(1, 1));
    } else {
        QCOMPARE(written.refusal, OutputRefusal::SizeOutOfRange);
        QCOMPARE(written.result.message, QStringLiteral("缩略图大小须在 1 到 2048 之间。"));
        QVERIFY(!QFile::exists(output));
    }
}

// File managers name the output without an extension; it is PNG all the same.
void tst_SectionThumbnail::writesThePngOfTheFile()
{
    CVornDoc doc;
    makeTypicalSection(doc);
    const QString input = m_dir.filePath(QStringLiteral("K12+345.vrn"));
    QVERIFY(doc.OnSaveDocument(input).ok);
    const QString output = m_dir.filePath(QStringLiteral("thumbnail"));
    const Result written = writeThumbnail(input, output, 128);
    QVERIFY2(written.ok, qPrintable(written.message));
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8));
    QCOMPARE(QImage(output, "png").size(), QSize(128, 70));
}

void tst_SectionThumbnail::unreadableInputLeavesNoFile()
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.vrn"));
    {
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x05" "1:100");
    }
    const QString output = dir.filePath(QStringLiteral("out.png"));
    const Result written = writeThumbnail(damaged, output, 128);
    QVERIFY(!written.ok);
    QCOMPARE(written.message, QStringLiteral("%1: 非预期的文件格式。").arg(QDir::toNativeSeparators(damaged)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("damaged.vrn")});

    QCOMPARE(writeThumbnail(damaged, damaged, 128).ok, false);
    QCOMPARE(writeThumbnail(damaged, output, 4096).message, QStringLiteral("缩略图大小须在 1 到 2048 之间。"));
    QVERIFY(!QFile::exists(output));
}

QTEST_MAIN(tst_SectionThumbnail)
#include "tst_sectionthumbnail.moc"
