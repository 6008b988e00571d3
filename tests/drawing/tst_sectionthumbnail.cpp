#include "platform/fileio.h"
#include "drawing/sectionthumbnail.h"
#include "document/vorndoc.h"
#include "common/typicalsection.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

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

} // namespace

class tst_SectionThumbnail : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void showsTheDrawnPart_data();
    void showsTheDrawnPart();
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
    QImage thumbnail;
    const Result rendered = renderSectionThumbnail(doc, size, thumbnail);
    QCOMPARE(rendered.ok, ok);
    if (ok)
        QCOMPARE(thumbnail.size(), QSize(1, 1));
    else
        QCOMPARE(rendered.message, QStringLiteral("缩略图大小须在 1 到 2048 之间。"));
}

// File managers name the output without an extension; it is PNG all the same.
void tst_SectionThumbnail::writesThePngOfTheFile()
{
    CVornDoc doc;
    makeTypicalSection(doc);
    const QString input = m_dir.filePath(QStringLiteral("K12+345.vrn"));
    QVERIFY(doc.OnSaveDocument(input).ok);
    const QString output = m_dir.filePath(QStringLiteral("thumbnail"));
    const Result written = writeSectionThumbnail(input, output, 128);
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
    const Result written = writeSectionThumbnail(damaged, output, 128);
    QVERIFY(!written.ok);
    QCOMPARE(written.message, QStringLiteral("非预期的文件格式。"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("damaged.vrn")});

    QCOMPARE(writeSectionThumbnail(damaged, damaged, 128).ok, false);
    QCOMPARE(writeSectionThumbnail(damaged, output, 4096).message, QStringLiteral("缩略图大小须在 1 到 2048 之间。"));
    QVERIFY(!QFile::exists(output));
}

QTEST_MAIN(tst_SectionThumbnail)
#include "tst_sectionthumbnail.moc"
