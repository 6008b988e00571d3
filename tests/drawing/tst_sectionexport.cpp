#include "fileio.h"
#include "sectionexport.h"
#include "vorndoc.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

bool isRed(QRgb pixel)
{
    return pixel == qRgb(255, 0, 0);
}

// Starts and lengths of the red runs along one row of pixels.
QList<QPair<int, int>> redRuns(const QImage &image, int row)
{
    QList<QPair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (!isRed(image.pixel(x, row)))
            continue;
        if (!runs.isEmpty() && runs.last().first + runs.last().second == x)
            ++runs.last().second;
        else
            runs.append({x, 1});
    }
    return runs;
}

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
    void pngSizeFollowsResolution_data();
    void pngSizeFollowsResolution();
    void failedWriteKeepsTheOldFile();
    void formatFromExtension_data();
    void formatFromExtension();

private:
    QTemporaryDir m_dir;
    CVornDoc m_doc;
};

void tst_SectionExport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_doc.OnNewDocument();
}

void tst_SectionExport::pngCentimetreLinesAreHundredPixelsApart()
{
    const QString path = m_dir.filePath(QStringLiteral("new.png"));
    QCOMPARE(exportSection(m_doc, {path, ExportFormat::Png}).message, QString());
    const QImage image(path);
    QCOMPARE(image.size(), QSize(2900, 2900));
    QCOMPARE(image.dotsPerMeterX(), 10000);

    // The window origin (-150, 150) is the top-left pixel: rows of rule lines lie at 50 to 250,
    // so row 95 crosses only the columns, 4 px wide at every centimetre, 1 px at every millimetre.
    const QList<QPair<int, int>> runs = redRuns(image, 95);
    QList<int> coarse, fine;
    for (const auto &run : runs)
        (run.second >= 3 ? coarse : fine) << run.first;
    QCOMPARE(coarse.size(), 3);
    QCOMPARE(coarse[1] - coarse[0], 100);
    QCOMPARE(coarse[2] - coarse[1], 100);
    QVERIFY2(coarse[0] >= 47 && coarse[0] <= 50, qPrintable(QString::number(coarse[0])));
    QCOMPARE(fine.size(), 21 - 3);
    for (int i = 1; i < fine.size(); ++i)
        QVERIFY(fine[i] - fine[i - 1] == 10 || fine[i] - fine[i - 1] == 20);
    QVERIFY(!isRed(image.pixel(30, 95)));
    QVERIFY(!isRed(image.pixel(270, 95)));
}

void tst_SectionExport::vectorPagesAreTrueSize_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("size");
    // Page sizes in PDF come in whole points: 290 mm is 822.05 pt.
    QTest::newRow("PDF page is 822 pt square") << int(ExportFormat::Pdf) << QByteArray("/MediaBox [0 0 822.000000 822.000000]");
    QTest::newRow("SVG is 290 mm at 0.1 mm a unit")
        << int(ExportFormat::Svg) << QByteArray("width=\"290mm\" height=\"290mm\"\n viewBox=\"0 0 2900 2900\"");
}

void tst_SectionExport::vectorPagesAreTrueSize()
{
    QFETCH(int, format);
    QFETCH(QByteArray, size);
    const QString path = m_dir.filePath(QStringLiteral("page"));
    QCOMPARE(exportSection(m_doc, {path, ExportFormat(format)}).message, QString());
    const QByteArray bytes = readAll(path);
    QVERIFY2(bytes.contains(size), bytes.left(600).constData());
}

void tst_SectionExport::pngSizeFollowsResolution_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("side");
    QTest::newRow("300 dpi") << 300 << 3425;
    QTest::newRow("96 dpi") << 96 << 1096;
}

void tst_SectionExport::pngSizeFollowsResolution()
{
    QFETCH(int, dpi);
    QFETCH(int, side);
    const QString path = m_dir.filePath(QStringLiteral("dpi.png"));
    QCOMPARE(exportSection(m_doc, {path, ExportFormat::Png, {}, dpi}).message, QString());
    const QImage image(path);
    QCOMPARE(image.size(), QSize(side, side));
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
    setWriteFaultForTesting(ENOSPC, 100);
    const Result exported = exportSection(m_doc, {path, ExportFormat::Pdf});
    setWriteFaultForTesting(0, -1);

    QVERIFY(!exported.ok);
    QCOMPARE(exported.message, fileErrorMessage(FileError::DiskFull, path));
    QCOMPARE(readAll(path), QByteArray("earlier export"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.pdf")});

    const QString missing = dir.filePath(QStringLiteral("no/such/folder.png"));
    QVERIFY(!exportSection(m_doc, {missing, ExportFormat::Png}).ok);
    QVERIFY(!QFile::exists(missing));
}

void tst_SectionExport::formatFromExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format");
    QTest::newRow("pdf in capitals") << QStringLiteral("/tmp/K1+200.PDF") << int(ExportFormat::Pdf);
    QTest::newRow("svg") << QStringLiteral("a.b.svg") << int(ExportFormat::Svg);
    QTest::newRow("png") << QStringLiteral("section.png") << int(ExportFormat::Png);
    QTest::newRow("a section file is not an export") << QStringLiteral("section.vrn") << -1;
    QTest::newRow("no extension") << QStringLiteral("section") << -1;
    QTest::newRow("extension of the folder only") << QStringLiteral("out.png/section") << -1;
}

void tst_SectionExport::formatFromExtension()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    const std::optional<ExportFormat> found = exportFormatForPath(path);
    QCOMPARE(found ? int(*found) : -1, format);
}

QTEST_MAIN(tst_SectionExport)
#include "tst_sectionexport.moc"
