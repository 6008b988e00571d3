#include "platform/fileio.h"
#include "common/filesizelimit.h"
#include "drawing/sectionexport.h"
#include "drawing/sectionpdf.h"
#include "document/vorndoc.h"
#include "common/typicalsection.h"
#include "common/pdfpages.h"
#include "common/sectionfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

// Matches pure opaque red only, so an antialiased blend of red and paper does not count as a rule
// line.
bool isRed(QRgb pixel)
{
    return pixel == qRgb(255, 0, 0);
}

// Starts and lengths of the red runs along one row of pixels.
QList<QPair<int, int>> redRuns(const QImage &image, int row)
{
    // Each pair is the start column and the length. Red at columns 5, 6, 7 and 9 gives (5, 3) and
    // (9, 1).
    QList<QPair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (!isRed(image.pixel(x, row)))
            continue;
        // The last run grows only if it ends right before x: with (5, 2), the next column is 7, so
        // red at 7 makes it (5, 3), while red at 8 opens a new run.
        if (!runs.isEmpty() && runs.last().first + runs.last().second == x)
            ++runs.last().second;
        else
            runs.append({x, 1});
    }
    return runs;
}

// The decoded pixels as opaque RGB, row by row, whatever the file stores them as.
QByteArray pixelHash(const QImage &decoded)
{
    // A palette PNG and an RGB PNG of the same picture must hash alike, so both are brought to one
    // format before their bytes are read.
    const QImage image = decoded.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Three bytes a pixel leave out the fourth byte of RGB32. The buffer is reused for each row,
    // and the loop overwrites all of it, so it can start uninitialized.
    QByteArray row(image.width() * 3, Qt::Uninitialized);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[3 * x] = char(qRed(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qBlue(line[x]));
        }
        hash.addData(row);
    }
    return hash.result().toHex();
}

// Where a decoded page differs from the page as drawn: nothing, or only in the pixels of one grey
// that another grey one level from it took (counted in took); the first other difference as
// text.
QString greyMergeFault(const QImage &decoded, const QImage &drawn, int &took)
{
    took = 0;
    if (decoded.size() != drawn.size())
        return QStringLiteral("the size differs");
    std::optional<QRgb> merged;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb was = drawn.pixel(x, y), is = decoded.pixel(x, y);
            if (was == is)
                continue;
            const bool greys = qGray(was) == qRed(was) && qGray(was) == qBlue(was) && qGray(was) == qGreen(was)
                               && qGray(is) == qRed(is) && qGray(is) == qBlue(is) && qGray(is) == qGreen(is);
            if (!greys || std::abs(qRed(was) - qRed(is)) != 1 || merged.value_or(was) != was)
                return QStringLiteral("pixel %1, %2 is %3, drawn %4").arg(x).arg(y).arg(is, 8, 16).arg(was, 8, 16);
            merged = was;
            ++took;
        }
    }
    return {};
}

// The page as writeOutput() draws the section of a window, whole at once.
QImage drawnPage(const CVornDoc &doc, int dpi)
{
    const ExportRequest request{QString(), {}, dpi, sectionDocName(doc.GetTitle())};
    const PngBands bands = pngPageBands(request);
    QImage page(bands.size, QImage::Format_RGB32);
    page.setDotsPerMeterX(bands.dotsPerMetre);
    page.setDotsPerMeterY(bands.dotsPerMetre);
    if (!drawPageImage(SectionPlot(doc), request, page, QPointF()))
        return {};
    return page;
}

// The section as a window shows it, written through the one entry point.
Result exportPage(const CVornDoc &doc, const QString &path, OutputFormat format, std::optional<int> dpi = std::nullopt)
{
    // The format is set in the request, so the path may have any extension or none. Without a dpi
    // the exporter's own default applies, which the 2900 pixel page below shows to be 254.
    OutputRequest request;
    request.path = path;
    request.format = format;
    request.sections = {{.open = &doc}};
    request.dpi = dpi;
    return writeOutput(request).result;
}

// The page as a viewer shows it: a PDF through poppler's pdftoppm, an SVG through Qt's renderer,
// at a resolution in dots per inch; a null image when pdftoppm cannot be run.
QImage viewedPage(const QString &path, OutputFormat format, int dpi)
{
    if (format == OutputFormat::Svg) {
        QSvgRenderer renderer(path);
        const int side = qRound(SectionPlot::PageUnits * dpi / 254.0);
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    }
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return {};
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), path});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QImage::fromData(process.readAllStandardOutput(), "PPM");
}

// A file that cannot be opened reads as empty, so callers compare with content that is not empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_SectionExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pngCentimetreLinesAreHundredPixelsApart();
    void vectorPagesAreTrueSize_data();
    void vectorPagesAreTrueSize();
    void svgStrokesAreTrueSize();
    void svgTextKeepsEachStringWhole();
    void svgPageIsWhitePaper();
    void vectorPixelsAreUnchanged_data();
    void vectorPixelsAreUnchanged();
    void svgLeavesOutWhatXmlCannotHold_data();
    void svgLeavesOutWhatXmlCannotHold();
    void farSectionShowsItsTitleBlock_data();
    void farSectionShowsItsTitleBlock();
    void pngPixelsAreUnchanged_data();
    void pngPixelsAreUnchanged();
    void pngBandsMatchTheWholePage_data();
    void pngBandsMatchTheWholePage();
    void pngSizeFollowsResolution_data();
    void pngSizeFollowsResolution();
    void failedWriteKeepsTheOldFile();
    void pdfIsTitledByWhatItHolds_data();
    void pdfIsTitledByWhatItHolds();
    void formatList_data();
    void formatList();
    void formatFromExtension_data();
    void formatFromExtension();

private:
    // Shared by the tests, each of which writes under its own file name; rows of one test
    // overwrite the file of the row before. The folder is deleted together with the test object.
    QTemporaryDir m_dir;
    // A new document that tests only export and never change. A test that sets a field or title
    // builds a local document, so the result does not depend on the order of the tests.
    CVornDoc m_doc;
};

void tst_SectionExport::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the remaining tests, so none of them runs
    // without a folder to write to.
    QVERIFY(m_dir.isValid());
    m_doc.OnNewDocument();
}

void tst_SectionExport::pngCentimetreLinesAreHundredPixelsApart()
{
    const QString path = m_dir.filePath(QStringLiteral("new.png"));
    // Comparing the message instead of checking ok puts the reason for a failed export in the test
    // log.
    QCOMPARE(exportPage(m_doc, path, OutputFormat::Png).message, QString());
    const QImage image(path);
    // The page is 290 mm square, and 254 dpi is 10 pixels a millimetre: 2900 pixels a side and
    // 10000 dots a metre.
    QCOMPARE(image.size(), QSize(2900, 2900));
    QCOMPARE(image.dotsPerMeterX(), 10000);

    // The window origin (-150, 150) is the top-left pixel: rows of rule lines lie at 50 to 250,
    // so row 95 crosses only the columns, 4 px wide at every centimetre, 1 px at every millimetre.
    const QList<QPair<int, int>> runs = redRuns(image, 95);
    QList<int> coarse, fine;
    // A width of 3 or more separates the 4 pixel centimetre lines from the 1 pixel millimetre
    // lines. Only the start column is kept, as the checks are about spacing.
    for (const auto &run : runs)
        (run.second >= 3 ? coarse : fine) << run.first;
    QCOMPARE(coarse.size(), 3);
    QCOMPARE(coarse[1] - coarse[0], 100);
    QCOMPARE(coarse[2] - coarse[1], 100);
    // A 4 pixel line centred on column 50 starts a little before it, so the check allows a few
    // pixels to the left and none to the right.
    QVERIFY2(coarse[0] >= 47 && coarse[0] <= 50, qPrintable(QString::number(coarse[0])));
    // 20 mm of ruling has 21 millimetre columns, counting both ends. Three of them lie under
    // centimetre lines and show up as coarse runs, which leaves 18.
    QCOMPARE(fine.size(), 21 - 3);
    // Neighbouring fine lines are 10 pixels apart. Where a centimetre line stands between two of
    // them, the gap is 20, as from the ninth to the eleventh millimetre.
    for (int i = 1; i < fine.size(); ++i)
        QVERIFY(fine[i] - fine[i - 1] == 10 || fine[i] - fine[i - 1] == 20);
    // Columns 30 and 270 lie 20 pixels outside the ruled span of 50 to 250, so the ruling must not
    // run over its edges.
    QVERIFY(!isRed(image.pixel(30, 95)));
    QVERIFY(!isRed(image.pixel(270, 95)));
}

void tst_SectionExport::vectorPagesAreTrueSize_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("size");
    // Page sizes in PDF come in whole points: 290 mm is 822.05 pt.
    QTest::newRow("PDF page is 822 pt square") << int(OutputFormat::Pdf) << QByteArray("/MediaBox [0 0 822.000000 822.000000]");
    // The text must match byte for byte, with the line break and space before viewBox. 2900 units
    // over 290 mm make one unit 0.1 mm.
    QTest::newRow("SVG is 290 mm at 0.1 mm a unit")
        << int(OutputFormat::Svg) << QByteArray("width=\"290mm\" height=\"290mm\"\n viewBox=\"0 0 2900 2900\"");
}

void tst_SectionExport::vectorPagesAreTrueSize()
{
    QFETCH(int, format);
    QFETCH(QByteArray, size);
    // The name has no extension, so this also shows that the requested format decides what is
    // written.
    const QString path = m_dir.filePath(QStringLiteral("page"));
    QCOMPARE(exportPage(m_doc, path, OutputFormat(format)).message, QString());
    const QByteArray bytes = readAll(path);
    // On failure the first 600 bytes of the file go to the log, enough to see the header that was
    // written instead.
    QVERIFY2(bytes.contains(size), bytes.left(600).constData());
}

// Widths in SVG units of 0.1 mm: the stroke width of each line's group times its transform's scale.
// Each pen's rows of ruling are one path and its columns another.
void tst_SectionExport::svgStrokesAreTrueSize()
{
    const QString path = m_dir.filePath(QStringLiteral("strokes.svg"));
    QCOMPARE(exportPage(m_doc, path, OutputFormat::Svg).message, QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QList<double> groupWidths;
    QMap<double, int> lines;
    QMap<double, int> elements;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g"))
            groupWidths.removeLast();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        QVERIFY2(a.value(QLatin1String("vector-effect")) != QLatin1String("non-scaling-stroke"),
                 qPrintable(xml.name().toString()));
        if (xml.name() == QLatin1String("g")) {
            double scale = 1.0;
            static const QRegularExpression matrix(QStringLiteral(R"(matrix\(([-\d.e]+),([-\d.e]+),([-\d.e]+),([-\d.e]+),)"));
            const auto m = matrix.match(a.value(QLatin1String("transform")).toString());
            if (m.hasMatch())
                scale = std::sqrt(std::abs(m.captured(1).toDouble() * m.captured(4).toDouble()
                                           - m.captured(2).toDouble() * m.captured(3).toDouble()));
            groupWidths << a.value(QLatin1String("stroke-width")).toDouble() * scale;
        } else if (xml.name() == QLatin1String("polyline") || xml.name() == QLatin1String("path")
                   || xml.name() == QLatin1String("line")) {
            const double width = std::round(groupWidths.last() * 1000) / 1000;
            ++elements[width];
            // A path's lines are its subpaths here, each one move and one line.
            lines[width] += xml.name() == QLatin1String("path")
                                ? int(a.value(QLatin1String("d")).count(QLatin1Char('M')))
                                : 1;
        }
    }
    QVERIFY(!xml.hasError());
    // The millimetre and centimetre ruling of a new document: 21 and 3 lines each way.
    QCOMPARE(lines.keys(), (QList<double>{1.0, 4.0}));
    QCOMPARE(lines.value(1.0), 2 * 21);
    QCOMPARE(lines.value(4.0), 2 * 3);
    QCOMPARE(elements.value(1.0), 2);
    QCOMPARE(elements.value(4.0), 2);
}

void tst_SectionExport::svgTextKeepsEachStringWhole()
{
    CVornDoc doc;
    doc.OnNewDocument();
    doc.m_strStation = QStringLiteral("K1+200");
    const QString path = m_dir.filePath(QStringLiteral("text.svg"));
    QCOMPARE(exportPage(doc, path, OutputFormat::Svg).message, QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList texts;
    QSet<QString> families;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text")) {
            families << xml.attributes().value(QLatin1String("font-family")).toString();
            // readElementText reports an error if it meets a child element, so a string broken up
            // into nested elements would fail the comparison below.
            texts << xml.readElementText();
        }
    }
    // The list is compared in file order, so this fixes the order in which the title block is
    // written as well as the wording, including the runs of spaces.
    QCOMPARE(texts, (QStringList{QStringLiteral("单   位: 米"), QStringLiteral("X轴比例:1:100"),
                                 QStringLiteral("Y轴比例:1:100"), QStringLiteral("桩   号:K1+200"),
                                 QStringLiteral("面   积:0.000(平方米)")}));
    // A set with exactly one entry means that every text element names the same family list,
    // fallbacks included.
    QCOMPARE(families, QSet<QString>{QStringLiteral(R"("宋体", SimSun, "AR PL UMing CN", serif)")});
}

void tst_SectionExport::svgLeavesOutWhatXmlCannotHold_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("notice");

    const QString station = QStringLiteral("桩号中有 SVG 不能容纳的字符，已略去。");
    const QString title = QStringLiteral("标题中有 SVG 不能容纳的字符，已略去。");
    QTest::newRow("clean texts say nothing") << QStringLiteral("K1+200") << QStringLiteral("a") << QStringLiteral("a") << QString();
    QTest::newRow("a control character in the station")
        << QStringLiteral("K1+200\x01") << QStringLiteral("a") << QStringLiteral("a") << station;
    // QStringLiteral takes its length from the literal, so the NUL stays inside the string and
    // does not end it at K1+2.
    QTest::newRow("a NUL in the station") << QString(QStringLiteral("K1+2\u0000") + QStringLiteral("00"))
                                          << QStringLiteral("a") << QStringLiteral("a") << station;
    // Only the escape character itself is dropped; the rest of the sequence is ordinary text and
    // stays, giving a[2J. When both texts are affected, the station's notice comes first and a
    // line break separates the two.
    QTest::newRow("an escape in the title and a noncharacter in the station")
        << QStringLiteral("K1+200\uFFFF") << QStringLiteral("a\x1b[2J") << QStringLiteral("a[2J")
        << station + '\n' + title;
}

// Characters XML cannot hold would make the whole file unreadable: they are left out, said once
// each for the station and the title, and the rest of each text is kept.
void tst_SectionExport::svgLeavesOutWhatXmlCannotHold()
{
    QFETCH(QString, station);
    QFETCH(QString, title);
    QFETCH(QString, shownTitle);
    QFETCH(QString, notice);

    CVornDoc doc;
    doc.OnNewDocument();
    doc.m_strStation = station;
    // The suffix is added because the exported title is the window title without .vrn; the column
    // shownTitle holds what remains.
    doc.SetTitle(title + QStringLiteral(".vrn"));
    OutputRequest request;
    request.path = m_dir.filePath(QStringLiteral("control.svg"));
    request.format = OutputFormat::Svg;
    request.sections = {{.open = &doc}};
    const OutputResult written = writeOutput(request);
    // Dropping characters is not a failure: the result carries no message, and the user is told
    // through the separate notice.
    QCOMPARE(written.result.message, QString());
    QCOMPARE(written.notice, notice);

    QFile file(m_dir.filePath(QStringLiteral("control.svg")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList texts;
    QString svgTitle;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText();
        else if (xml.name() == QLatin1String("title"))
            svgTitle = xml.readElementText();
    }
    // A forbidden character left in the file would stop the reader with an error here, whichever
    // element it was in.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(texts.contains(QStringLiteral("桩   号:K1+200")));
    QCOMPARE(svgTitle, shownTitle);
}

// Drawn by an SVG renderer over a transparent image, the page's blank corners are white paper,
// as in print, and not the viewer's background.
void tst_SectionExport::svgPageIsWhitePaper()
{
    CVornDoc doc;
    doc.OnNewDocument();
    // Without the ruling the corners show only what the page itself paints as background.
    doc.m_bCmGrid = false;
    const QString path = m_dir.filePath(QStringLiteral("paper.svg"));
    QCOMPARE(exportPage(doc, path, OutputFormat::Svg).message, QString());
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    // 290 pixels for 290 mm, so the points tested below lie about a millimetre inside the page's
    // edges.
    QImage image(290, 290, QImage::Format_ARGB32);
    // Starting from transparent makes the check meaningful: a corner that the SVG does not paint
    // would read back with alpha 0 instead of 255.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    for (const QPoint &corner : {QPoint(1, 1), QPoint(288, 1), QPoint(1, 288), QPoint(288, 288)})
        QCOMPARE(image.pixel(corner), qRgba(255, 255, 255, 255));
}

// The hashes are of the pixels a viewer showed of the pages written when every rule line was a
// line of its own (poppler 22.12's pdftoppm; fonts-arphic-uming draws the text). The ruling is
// drawn in a few calls now, each a path of many lines; where a row and a column end at one
// corner, and where lines cross in partly covered pixels, a viewer must still show what it did.
void tst_SectionExport::vectorPixelsAreUnchanged_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("typical");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QByteArray>("hash");
    QTest::newRow("PDF of a new document at 254 dpi") << int(OutputFormat::Pdf) << false << 254 << QByteArray("4d48bfba36b1005af367437ef44cd52b2c3cbae365574d37158a5af04a40360b");
    QTest::newRow("PDF of the typical section at 254 dpi") << int(OutputFormat::Pdf) << true << 254 << QByteArray("1cef8ac53970aaf7c582814041ea7aa41a6414aaeb41932518cc55bb1a428040");
    QTest::newRow("PDF of the typical section at 150 dpi") << int(OutputFormat::Pdf) << true << 150 << QByteArray("54ec23d550fea5315987cd5aa66f76e9171e33d211ecfa9c6f115fca684abaf9");
    QTest::newRow("SVG of the typical section at 254 dpi") << int(OutputFormat::Svg) << true << 254 << QByteArray("2d9fade86bdcc9aa59d5a8940cc92c1044b7cad08ff1bc893486f5d8cacf4a53");
    QTest::newRow("SVG of the typical section at 96 dpi") << int(OutputFormat::Svg) << true << 96 << QByteArray("5f70cf936fb7936ff7084011a84098bae73e26ec27a9a44b9dd0781faaade87f");
}

void tst_SectionExport::vectorPixelsAreUnchanged()
{
    QFETCH(int, format);
    QFETCH(bool, typical);
    QFETCH(int, dpi);
    QFETCH(QByteArray, hash);
    CVornDoc doc;
    if (typical)
        makeTypicalSection(doc);
    else
        doc.OnNewDocument();
    const bool svg = OutputFormat(format) == OutputFormat::Svg;
    const QString path = m_dir.filePath(svg ? QStringLiteral("viewed.svg") : QStringLiteral("viewed.pdf"));
    QCOMPARE(exportPage(doc, path, OutputFormat(format)).message, QString());
    const QImage viewed = viewedPage(path, OutputFormat(format), dpi);
    if (viewed.isNull())
        QSKIP("pdftoppm (poppler-utils) shows the PDF; it is not installed");
    QCOMPARE(viewed.width(), qRound(SectionPlot::PageUnits * dpi / 254.0));
    QCOMPARE(pixelHash(viewed), hash);
}

void tst_SectionExport::farSectionShowsItsTitleBlock_data()
{
    QTest::addColumn<double>("metres");
    QTest::newRow("1e12 m: the window origin at the largest int") << 1e12;
    QTest::newRow("-1e12 m: the window origin at the smallest int") << -1e12;
}

// Every figure saturates at the window origin, so the title block stands at the page's top-left
// corner and must be drawn there.
void tst_SectionExport::farSectionShowsItsTitleBlock()
{
    QFETCH(double, metres);
    CVornDoc doc;
    doc.OnNewDocument();
    doc.m_nPoints = 2;
    doc.m_dX[0] = doc.m_dY[0] = metres;
    // Doubles near 1e12 are spaced about 0.0001 apart, so the offsets of 5 and 3 metres survive
    // and the two points stay distinct.
    doc.m_dX[1] = metres + 5;
    doc.m_dY[1] = metres - 3;
    const QString path = m_dir.filePath(QStringLiteral("far.png"));
    QCOMPARE(exportPage(doc, path, OutputFormat::Png, 254).message, QString());
    const QImage image(path);
    int ink = 0;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 400; ++x)
            ink += qGray(image.pixel(x, y)) < 100;
    // At 254 dpi the counted area of 400 by 250 pixels is the top-left 40 by 25 mm of the page. A
    // bare page there would count 0, and the threshold leaves room for small changes in the
    // glyphs.
    QVERIFY2(ink > 500, qPrintable(QString::number(ink)));
}

// The hashes are of the pixels the whole-page image export wrote (a 2900 x 2900 RGB image saved
// by Qt's PNG writer) before the export rendered and encoded in bands; fonts-arphic-uming
// draws the text. A changed hash means the drawing changed, not only its encoding. Every page is
// a palette image: at 96 dpi its colours fit and it holds the pixels as drawn; at 254 dpi the
// red ruling comes with every grey, and one grey takes another one level beside it.
void tst_SectionExport::pngPixelsAreUnchanged_data()
{
    QTest::addColumn<bool>("typical");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QByteArray>("hash");
    QTest::addColumn<bool>("asDrawn");
    QTest::newRow("new document at 254 dpi") << false << 254 << QByteArray("573f4d9d9c2d125e0e23570492e59217acaaf489cd4fba342baea648295e88c6") << false;
    QTest::newRow("new document at 96 dpi") << false << 96 << QByteArray("46b815d20ad1c19a71449d1af109470897b84538d42b799c1dc6d46a9481f37d") << true;
    QTest::newRow("typical section at 254 dpi") << true << 254 << QByteArray("8bb4f34a5d14a5702db31120c10d038678003f300ca0f0116cad9f6bc5479e53") << false;
    QTest::newRow("typical section at 96 dpi") << true << 96 << QByteArray("1da7a2b2e14ae2089ebf44e8d90a4be6ca4643ac627d560a4dc93a80c04bbad3") << true;
}

void tst_SectionExport::pngPixelsAreUnchanged()
{
    QFETCH(bool, typical);
    QFETCH(int, dpi);
    QFETCH(QByteArray, hash);
    QFETCH(bool, asDrawn);
    CVornDoc doc;
    if (typical)
        makeTypicalSection(doc);
    else
        doc.OnNewDocument();
    const QImage drawn = drawnPage(doc, dpi);
    QCOMPARE(pixelHash(drawn), hash);
    const QString path = m_dir.filePath(QStringLiteral("pixels.png"));
    QVERIFY(exportPage(doc, path, OutputFormat::Png, dpi).ok);
    const QByteArray png = readAll(path);
    QCOMPARE(int(png.at(25)), 3);
    const QImage decoded = QImage::fromData(png).convertToFormat(QImage::Format_RGB32);
    int took = 0;
    const QString fault = greyMergeFault(decoded, drawn, took);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(took == 0, asDrawn);
}

void tst_SectionExport::pngBandsMatchTheWholePage_data()
{
    QTest::addColumn<bool>("ruled");
    QTest::addColumn<QRgb>("gridColor");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("asDrawn");
    // Red ruling and 256 greys of antialiased text are one colour too many for a palette: the
    // grey of the fewest pixels takes one beside it.
    QTest::newRow("red ruling, bands of 37 rows at 254 dpi: one grey merged") << true << qRgb(255, 0, 0) << 254 << 37 << false;
    QTest::newRow("red ruling, bands of one row at 96 dpi: fewer greys") << true << qRgb(255, 0, 0) << 96 << 1 << true;
    QTest::newRow("plain plot, bands of 29 rows at 254 dpi") << false << qRgb(255, 0, 0) << 254 << 29 << true;
    QTest::newRow("black ruling, bands of 3 rows at 96 dpi") << true << qRgb(0, 0, 0) << 96 << 3 << true;
}

// Band edges cut through rule lines, markers, the outline and antialiased text; the file
// holds the pixels of one image of the whole page, but for a grey that makes way for the ruling.
void tst_SectionExport::pngBandsMatchTheWholePage()
{
    QFETCH(bool, ruled);
    QFETCH(QRgb, gridColor);
    QFETCH(int, dpi);
    QFETCH(int, rows);
    QFETCH(bool, asDrawn);
    CVornDoc doc;
    makeTypicalSection(doc);
    doc.m_bCmGrid = ruled;
    ExportRequest request{QString(), {0, 0, gridColor}, dpi};
    const SectionPlot plot(doc);
    PngBands bands = pngPageBands(request);
    bands.rows = rows;
    const int dotsPerMetre = bands.dotsPerMetre;
    QImage page(bands.size, QImage::Format_RGB32);
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    QVERIFY(drawPageImage(plot, request, page, QPointF()));

    QByteArray png;
    const Result written = writePngInBands(
        bands, [&](QImage &band, int top) { return drawPageImage(plot, request, band, QPointF(0, top)); },
        png);
    QVERIFY2(written.ok, qPrintable(written.message));
    QCOMPARE(int(png.at(25)), 3);     // the colour type of a palette image
    const QImage decoded = QImage::fromData(png).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(decoded.dotsPerMeterX(), dotsPerMetre);
    int took = 0;
    const QString fault = greyMergeFault(decoded, page, took);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(took == 0, asDrawn);
}

void tst_SectionExport::pngSizeFollowsResolution_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("side");
    // 290 mm / 25.4 * 300 = 3425.2, rounded to 3425; at 96 dpi it is 1096.06, rounded to 1096.
    QTest::newRow("300 dpi") << 300 << 3425;
    QTest::newRow("96 dpi") << 96 << 1096;
}

void tst_SectionExport::pngSizeFollowsResolution()
{
    QFETCH(int, dpi);
    QFETCH(int, side);
    const QString path = m_dir.filePath(QStringLiteral("dpi.png"));
    QCOMPARE(exportPage(m_doc, path, OutputFormat::Png, dpi).message, QString());
    const QImage image(path);
    QCOMPARE(image.size(), QSize(side, side));
    // PNG stores whole dots per metre, so the dpi comes back slightly off: 96 dpi is stored as
    // 3780, and 3780 * 0.0254 = 96.012. Rounding recovers the value.
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), dpi);
}

void tst_SectionExport::failedWriteKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.pdf"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
    }
    Result exported;
    {
        // The limit is held in a block of its own around the export, so it covers the write under
        // test and not the checks that follow.
        const FileSizeLimit diskFull(100);
        exported = exportPage(m_doc, path, OutputFormat::Pdf);
    }

    QVERIFY(!exported.ok);
    QCOMPARE(exported.message, fileErrorMessage(FileError::DiskFull, path));
    QCOMPARE(readAll(path), QByteArray("earlier export"));
    // Hidden files are listed as well, so a partly written temporary file left beside the target
    // would fail the test.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.pdf")});

    const QString missing = dir.filePath(QStringLiteral("no/such/folder.png"));
    // The export must fail on a folder that does not exist, and must not create it on the way.
    QVERIFY(!exportPage(m_doc, missing, OutputFormat::Png).ok);
    QVERIFY(!QFile::exists(missing));
}

void tst_SectionExport::pdfIsTitledByWhatItHolds_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("book");
    QTest::addColumn<QString>("title");

    // Only .vrn is cut from the name. The .50 before it also looks like an extension but belongs
    // to the title.
    QTest::newRow("an open section by its window title, without .vrn")
        << true << "K0+100.50.vrn" << false << "K0+100.50";
    QTest::newRow("a new section by its window title") << true << "横断面1" << false << "横断面1";
    QTest::newRow("a section file by its name, without .VRN") << false << "右幅.VRN" << false << "右幅";
    QTest::newRow("a book by its own name") << false << "K0+100.50.vrn" << true << "road";
}

void tst_SectionExport::pdfIsTitledByWhatItHolds()
{
    QFETCH(bool, open);
    QFETCH(QString, name);
    QFETCH(bool, book);
    QFETCH(QString, title);

    QTemporaryDir dir;
    CVornDoc doc;
    doc.OnNewDocument();
    doc.SetTitle(name);
    OutputRequest request;
    request.path = dir.filePath(book ? QStringLiteral("road.pdf") : QStringLiteral("page.pdf"));
    request.book = book;
    if (open) {
        request.sections = {{.open = &doc}};
    } else {
        // The station written into the file differs from the file name, so a title taken from the
        // contents would not pass. The document titled above is not part of the request in this
        // case.
        writeSectionFile(dir.filePath(name), QStringLiteral("K0+100"), 1);
        request.sections = {{.file = FileName(dir.filePath(name))}};
    }
    QVERIFY(writeOutput(request).result.ok);
    QCOMPARE(pdfFileTitle(request.path.shown()), title);
}

void tst_SectionExport::formatList_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("metres");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("options");
    using F = OutputFormat;
    QTest::newRow("PDF") << int(F::Pdf) << QStringLiteral("PDF") << QStringLiteral("pdf")
                         << QStringLiteral("PDF 文件 (*.pdf)") << false << 0 << QStringLiteral("book");
    QTest::newRow("SVG") << int(F::Svg) << QStringLiteral("SVG") << QStringLiteral("svg")
                         << QStringLiteral("SVG 文件 (*.svg)") << false << 1 << QString();
    QTest::newRow("PNG") << int(F::Png) << QStringLiteral("PNG") << QStringLiteral("png")
                         << QStringLiteral("PNG 图像 (*.png)") << false << 2 << QStringLiteral("dpi 1-1200");
    QTest::newRow("DXF") << int(F::Dxf) << QStringLiteral("DXF") << QStringLiteral("dxf")
                         << QStringLiteral("DXF 图纸（毫米）(*.dxf)") << false << 3 << QString();
    QTest::newRow("DXF in metres") << int(F::DxfMetres) << QStringLiteral("DXF in metres") << QStringLiteral("dxf")
                                   << QStringLiteral("DXF 断面（米）(*.dxf)") << true << 4 << QString();
    QTest::newRow("thumbnail, not in the dialog") << int(F::Thumbnail) << QStringLiteral("thumbnail")
                                                  << QStringLiteral("png") << QString() << false << 5
                                                  << QStringLiteral("size 1-2048");
    QTest::newRow("LandXML, of roads only") << int(F::LandXml) << QStringLiteral("LandXML") << QStringLiteral("xml")
                                            << QStringLiteral("LandXML 文件 (*.xml)") << false << 6 << QStringLiteral("road");
}

// The rows in the order the export dialogs offer them, and what each takes besides a section.
void tst_SectionExport::formatList()
{
    QFETCH(int, format);
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, filter);
    QFETCH(bool, metres);
    QFETCH(int, place);
    QFETCH(QString, options);
    const OutputFormatInfo &row = outputFormat(OutputFormat(format));
    QCOMPARE(&outputFormats().at(place), &row);
    QCOMPARE(QString::fromUtf8(row.name), name);
    QCOMPARE(row.extension, extension);
    QCOMPARE(row.filter, filter);
    QCOMPARE(row.metres, metres);
    // A format draws sections or writes roads.
    QVERIFY(!row.write != !row.writeRoad);
    QStringList taken;
    if (row.writeRoad)
        taken << QStringLiteral("road");
    if (row.writeBook)
        taken << QStringLiteral("book");
    if (row.dpi)
        taken << QStringLiteral("dpi %1-%2").arg(row.dpi->min).arg(row.dpi->max);
    if (row.size)
        taken << QStringLiteral("size %1-%2").arg(row.size->min).arg(row.size->max);
    QCOMPARE(taken.join(QLatin1Char(' ')), options);
}

void tst_SectionExport::formatFromExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("metres");
    QTest::addColumn<int>("format");
    QTest::newRow("pdf in capitals") << QStringLiteral("/tmp/K1+200.PDF") << false << int(OutputFormat::Pdf);
    QTest::newRow("svg") << QStringLiteral("a.b.svg") << false << int(OutputFormat::Svg);
    // The page and the thumbnail share the extension png, so the lookup has to prefer the page;
    // the two DXF formats are told apart by the metres flag.
    QTest::newRow("png is the page, not the thumbnail") << QStringLiteral("section.png") << false << int(OutputFormat::Png);
    QTest::newRow("dxf is the page") << QStringLiteral("section.Dxf") << false << int(OutputFormat::Dxf);
    QTest::newRow("dxf in metres") << QStringLiteral("section.dxf") << true << int(OutputFormat::DxfMetres);
    QTest::newRow("a png in metres is none") << QStringLiteral("section.png") << true << -1;
    QTest::newRow("a section file is not an export") << QStringLiteral("section.vrn") << false << -1;
    QTest::newRow("no extension") << QStringLiteral("section") << false << -1;
    // The dot belongs to the folder, so only the part after the last slash may be searched for an
    // extension.
    QTest::newRow("extension of the folder only") << QStringLiteral("out.png/section") << false << -1;
}

void tst_SectionExport::formatFromExtension()
{
    QFETCH(QString, path);
    QFETCH(bool, metres);
    QFETCH(int, format);
    const OutputFormatInfo *found = outputFormatForPath(path, metres);
    // A path that fits no format gives a null pointer, which -1 stands for in the table.
    QCOMPARE(found ? int(found->format) : -1, format);
}

// With Qt Gui linked, this main creates the GUI application object that drawing text needs. The
// moc output is included because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(tst_SectionExport)
#include "tst_sectionexport.moc"
