#include "formats/pngbandwriter.h"

#include <QImage>
#include <QtEndian>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// An image as runs of one colour each, laid row after row from the top-left corner; what the
// runs leave is white.
struct Runs
{
    std::vector<QRgb> colours;
    std::vector<int> lengths;

    Runs &add(QRgb colour, int length)
    {
        colours.push_back(colour);
        lengths.push_back(length);
        return *this;
    }
    // Every grey but those given, each in a run of length, darkest first.
    Runs &greys(int length, std::initializer_list<int> except = {})
    {
        for (int level = 0; level < 256; ++level) {
            if (std::find(except.begin(), except.end(), level) == except.end())
                add(qRgb(level, level, level), length);
        }
        return *this;
    }
    QImage image(int side) const
    {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::white);
        auto *pixels = reinterpret_cast<QRgb *>(image.bits());
        qsizetype at = 0;
        for (size_t i = 0; i < colours.size(); ++i) {
            std::fill_n(pixels + at, lengths[i], colours[i]);
            at += lengths[i];
        }
        return image;
    }
};

QRgb grey(int level)
{
    return qRgb(level, level, level);
}

// The file's colour type (2 RGB, 3 palette) and the entries of its palette (0 without one).
int colourType(const QByteArray &png)
{
    return png.size() > 25 ? int(png.at(25)) : -1;
}

int paletteEntries(const QByteArray &png)
{
    const qsizetype plte = png.indexOf("PLTE");
    return plte < 4 ? 0 : int(qFromBigEndian<quint32>(png.constData() + plte - 4) / 3);
}

} // namespace

Q_DECLARE_METATYPE(Runs)

class tst_PngBandWriter : public QObject
{
    Q_OBJECT
private slots:
    void coloursThatFitArePaletteEntries_data();
    void coloursThatFitArePaletteEntries();
};

void tst_PngBandWriter::coloursThatFitArePaletteEntries_data()
{
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<QRgb>("pen");            // a colour the palette keeps as drawn
    QTest::addColumn<int>("type");            // 2 RGB, 3 palette
    QTest::addColumn<QRgb>("merged");         // the grey that makes way; as drawn when it is 0
    QTest::addColumn<QRgb>("into");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("rows");            // of a band

    const QRgb red = qRgb(255, 0, 0), none = 0;
    QTest::newRow("every grey and no other colour: palette as drawn")
        << Runs().greys(10) << red << 3 << none << none << 64 << 7;
    QTest::newRow("every grey, then the ruling: the rarest grey takes its commoner neighbour")
        << Runs().add(grey(100), 3).greys(10, {100, 101}).add(grey(101), 12).add(red, 20) << red << 3 << grey(100)
        << grey(101) << 64 << 7;
    QTest::newRow("the rarest grey is the 257th colour drawn: neighbours alike, the darker")
        << Runs().add(red, 20).greys(10, {200}).add(grey(200), 2) << red << 3 << grey(200) << grey(199) << 64 << 7;
    QTest::newRow("the grey beside the rarest is the 257th colour drawn")
        << Runs().add(red, 20).greys(10, {30, 31}).add(grey(30), 2).add(grey(31), 15) << red << 3 << grey(30)
        << grey(31) << 64 << 7;
    QTest::newRow("black and a grey pen stay, rarer as they are")
        << Runs().add(grey(0), 1).add(grey(50), 2).add(grey(60), 3).add(red, 20).greys(10, {0, 50, 60}) << grey(50) << 3
        << grey(60) << grey(59) << 64 << 7;
    QTest::newRow("a grey with no grey beside it stays")
        << [] {
               Runs runs;
               for (int i = 0; i < 253; ++i)
                   runs.add(qRgb(i, 0, 200), 10);
               return runs.add(grey(100), 1).add(grey(150), 2).add(grey(151), 10);
           }()
        << red << 3 << grey(150) << grey(151) << 64 << 7;
    QTest::newRow("257 colours and no grey to spare: RGB as drawn")
        << [] {
               Runs runs;
               for (int i = 0; i < 255; ++i)
                   runs.add(qRgb(i, 0, 200), 10);
               return runs.add(grey(0), 1);
           }()
        << red << 2 << none << none << 64 << 7;
    QTest::newRow("258 colours: RGB as drawn")
        << Runs().add(red, 20).add(qRgb(0, 255, 0), 20).greys(10) << red << 2 << none << none << 64 << 7;
    // White, the 257th colour, is most of the image: not a byte a pixel is kept for it, and the
    // bands are drawn again to encode them.
    QTest::newRow("the 257th colour fills the image: drawn again, the same palette")
        << Runs().add(red, 20).greys(10, {255, 7}).add(grey(7), 4) << red << 3 << grey(7) << grey(6) << 64 << 7;
    QTest::newRow("the 257th colour fills a tall image: drawn again, bands in pieces")
        << Runs().add(red, 20).greys(10, {255, 7}).add(grey(7), 4) << red << 3 << grey(7) << grey(6) << 300 << 150;
}

// Bands of a few rows cut through the runs; each pixel reads back as drawn, the merged grey's as
// the one it took.
void tst_PngBandWriter::coloursThatFitArePaletteEntries()
{
    QFETCH(Runs, runs);
    QFETCH(QRgb, pen);
    QFETCH(int, type);
    QFETCH(QRgb, merged);
    QFETCH(QRgb, into);
    QFETCH(int, side);
    QFETCH(int, rows);
    const QImage drawn = runs.image(side);
    PngBands bands{drawn.size(), 0, rows, 0, {pen}};
    const auto copy = [&drawn](QImage &band, int top) {
        for (int y = 0; y < band.height() && top + y < drawn.height(); ++y)
            std::memcpy(band.scanLine(y), drawn.constScanLine(top + y), size_t(drawn.width()) * 4);
        return Result();
    };
    QByteArray png;
    const Result written = writePngInBands(bands, copy, png);
    QVERIFY2(written.ok, qPrintable(written.message));
    QCOMPARE(colourType(png), type);
    if (type == 3)
        QCOMPARE(paletteEntries(png), 256);
    const QImage decoded = QImage::fromData(png).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(decoded.size(), drawn.size());
    int took = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb was = drawn.pixel(x, y), is = decoded.pixel(x, y);
            took += was == merged;
            if (is != (was == merged ? into : was))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is %3, drawn %4")
                                     .arg(x).arg(y).arg(is, 8, 16).arg(was, 8, 16)));
        }
    }
    QVERIFY(merged == 0 || took > 0);
}

QTEST_GUILESS_MAIN(tst_PngBandWriter)
#include "tst_pngbandwriter.moc"
