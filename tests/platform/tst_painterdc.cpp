/*
 * Draws through the device-context classes and checks the outcome in three ways: by the pixels of
 * an image, by the path elements of an SVG, and by the calls, lines and texts a recording surface
 * keeps. Logical units are tenths of a millimetre with y growing upward, so at 254 dpi one unit is
 * one pixel and expected positions can be read straight from the coordinates. Batched lines and
 * PolyPolyline are held against what the same lines drawn singly would show. The last tests follow
 * the selection and release of pens and fonts.
 */
#include "platform/fonts.h"
#include "platform/painterdc.h"
#include "platform/recordingdc.h"

#include <QFontMetricsF>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSvgGenerator>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>

namespace {

// A white image at a resolution given in dots per inch.
QImage page(int width, int height, double dpi)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    // An image stores whole dots per metre, so the resolution is converted and rounded: 254 dpi is
    // exactly 10000, while 96 dpi becomes 3780.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    return img;
}

// A 320 x 100 page at 254 dpi, one pixel a logical unit, drawn on with the window origin at its corner.
QImage drawnPage(const std::function<void(CDC &)> &draw)
{
    QImage img = page(320, 100, 254);
    QPainter p(&img);
    CPainterDC dc(&p);
    dc.SetWindowOrg(0, 0);
    draw(dc);
    return img;
}

bool isRed(QRgb c)
{
    // Thresholds instead of equality let a slightly blended pixel still count as red.
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

// Polylines as PolyPolyline takes them: the points in turn and the number of each polyline's.
struct Polylines
{
    QList<QPoint> points;
    // The counts should add up to the number of points: in kMixed 2 + 2 + 2 + 2 + 4 + 1 + 2 = 15.
    QList<int> counts;
};

// Rows and columns, a slanted polyline with a point given twice, a polyline of one point and
// one that goes nowhere.
const Polylines kMixed{{{10, -10}, {300, -10}, {10, -20}, {300, -20}, {20, -5}, {20, -95}, {40, -5}, {40, -95},
                        {60, -30}, {60, -30}, {120, -80}, {200, -40}, {250, -50}, {280, -60}, {280, -60}},
                       {2, 2, 2, 2, 4, 1, 2}};

void drawAtOnce(CDC &dc, const Polylines &p)
{
    dc.PolyPolyline(p.points, p.counts);
}

// The same polylines as MoveTo and LineTo draw them.
void drawOneByOne(CDC &dc, const Polylines &p)
{
    qsizetype at = 0;
    for (const int count : p.counts) {
        // A polyline of fewer than two points draws nothing, but its points are still stepped over
        // below; otherwise all later polylines would begin at the wrong point.
        if (count >= 2) {
            dc.MoveTo(p.points.at(at).x(), p.points.at(at).y());
            for (qsizetype i = at + 1; i < at + count; ++i)
                dc.LineTo(p.points.at(i).x(), p.points.at(i).y());
        }
        at += count;
    }
}

// Texts make a failed comparison of lines readable in the test log.
QStringList shown(const QList<CRecordingDC::Line> &lines)
{
    QStringList result;
    for (const CRecordingDC::Line &l : lines)
        result << QStringLiteral("%1,%2 to %3,%4").arg(l.from.x()).arg(l.from.y()).arg(l.to.x()).arg(l.to.y());
    return result;
}

} // namespace

class tst_PainterDC : public QObject
{
    Q_OBJECT

private slots:
    void centimetresAreHundredPixelsAt254Dpi()
    {
        QImage img = page(500, 300, 254);
        {
            QPainter p(&img);
            CPainterDC dc(&p);
            dc.SetWindowOrg(-50, 0);     // logical x -50 at the left edge, y 0 at the top
            const CDC::Handle pen = dc.CreatePen({1, qRgb(255, 0, 0)});
            const CDC::Handle old = dc.SelectObject(pen);
            for (int x = 0; x <= 300; x += 100) {
                dc.MoveTo(x, -50);
                dc.LineTo(x, -250);
            }
            // The old pen goes back first, because DeleteObject keeps an object that is still
            // selected.
            dc.SelectObject(old);
            dc.DeleteObject(pen);
        }
        QList<int> columns;
        for (int x = 0; x < img.width(); ++x)
            if (isRed(img.pixel(x, 150)))
                columns.append(x);
        // Logical 0, 100, 200 and 300 lie 50 to the right of the window origin. The exact list
        // also proves that each line is a single pixel wide.
        QCOMPARE(columns, (QList<int>{50, 150, 250, 350}));
        // y grows upward: logical -50 .. -250 is 50 .. 250 pixels down the page.
        QVERIFY(isRed(img.pixel(150, 51)));
        QVERIFY(isRed(img.pixel(150, 249)));
        QVERIFY(!isRed(img.pixel(150, 40)));
        QVERIFY(!isRed(img.pixel(150, 260)));
    }

    void passOfVerticalLinesKeepsWhatLiesBetween_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        QTest::newRow("a few thin lines") << 3 << 1;
        QTest::newRow("a full pass of thin lines") << 14 << 1;
        QTest::newRow("a full pass of coarse lines") << 14 << 4;
    }

    void passOfVerticalLinesKeepsWhatLiesBetween()
    {
        QFETCH(int, count);
        QFETCH(int, width);
        QImage img = page(320, 100, 254);
        {
            QPainter p(&img);
            CPainterDC dc(&p);
            dc.SetWindowOrg(0, 0);
            const CDC::Handle black = dc.CreatePen({1, qRgb(0, 0, 0)});
            const CDC::Handle red = dc.CreatePen({width, qRgb(255, 0, 0)});
            const CDC::Handle old = dc.SelectObject(black);
            // The black row is drawn first and crosses every red line. If a pass were filled as
            // one area, the black between the lines would be lost.
            dc.MoveTo(0, -50);
            dc.LineTo(319, -50);
            dc.SelectObject(red);
            for (int i = 0; i < count; ++i) {
                dc.MoveTo(10 + 20 * i, -10);
                dc.LineTo(10 + 20 * i, -90);
            }
            dc.SelectObject(old);
        }
        for (int x = 0; x < img.width(); ++x) {
            // Finds the line nearest by index. With width 4, x = 8 gives 20 / 20 - 1 = 0, the
            // first line. Adding 20 and taking off 1 afterwards keeps the dividend positive at the
            // left edge, where x = 0 gives 12 / 20 - 1 = -1 and not a false 0.
            const int i = (x - 10 + width / 2 + 20) / 20 - 1;
            // A line of width 4 at x = 10 covers 8 to 11, two pixels before its position and one
            // after.
            const bool onLine = i >= 0 && i < count && x >= 10 + 20 * i - width / 2 && x < 10 + 20 * i - width / 2 + width;
            QVERIFY2(isRed(img.pixel(x, 30)) == onLine, qPrintable(QString::number(x)));
            if (!onLine)
                QCOMPARE(img.pixel(x, 50), qRgb(0, 0, 0));
        }
        QVERIFY(!isRed(img.pixel(10, 5)));
        QVERIFY(isRed(img.pixel(10, 10)));
        // The row of the end point is painted too: the line runs from row 10 to row 90, both
        // included.
        QVERIFY(isRed(img.pixel(10, 90)));
        QVERIFY(!isRed(img.pixel(10, 95)));
    }

    // A pass of vertical lines is filled late, at once; whatever is drawn after it must still
    // come out on top of it. A row draws a text, or a line of its pen from its left end to its
    // right end, and finds the later drawing's colour at the probe on the line at x = 150.
    void laterDrawingLandsOnBatchedLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<PenDesc>("pen");
        QTest::addColumn<int>("leftY");
        QTest::addColumn<int>("rightY");
        QTest::addColumn<int>("probeY");
        QTest::newRow("text over the pass") << QStringLiteral("工程量计算表") << PenDesc{} << 0 << 0 << 0;
        // The line falls from row 20 to row 80 over 319 columns, so at x = 150 it is at 20 + 60 *
        // 150 / 319, about 48.
        QTest::newRow("a slanted line over the pass") << QString() << PenDesc{4, qRgb(0, 0, 0)} << -20 << -80 << 48;
        QTest::newRow("a horizontal line of another pen over the pass")
            << QString() << PenDesc{3, qRgb(0, 0, 255)} << -50 << -50 << 50;
    }

    void laterDrawingLandsOnBatchedLines()
    {
        QFETCH(QString, text);
        QFETCH(PenDesc, pen);
        QFETCH(int, leftY);
        QFETCH(int, rightY);
        QFETCH(int, probeY);
        const QImage img = drawnPage([&](CDC &dc) {
            {
                // The block puts the former pen back before the later drawing starts. The pass
                // then has to come out first even though its pen is no longer selected.
                const SelectedObject red(dc, PenDesc{1, qRgb(255, 0, 0)});
                for (int i = 0; i < 14; ++i) {
                    dc.MoveTo(10 + 20 * i, -10);
                    dc.LineTo(10 + 20 * i, -90);
                }
            }
            const SelectedObject later(dc, pen);
            if (!text.isEmpty()) {
                dc.TextOut(0, -40, text);
            } else {
                dc.MoveTo(0, leftY);
                dc.LineTo(319, rightY);
            }
        });
        // Row 85 is below everything drawn later, so red here proves that the pass was filled at
        // all.
        QVERIFY(isRed(img.pixel(150, 85)));
        if (text.isEmpty()) {
            QCOMPARE(img.pixel(150, probeY), pen.color);
            return;
        }
        // The text's opaque cell, rows 40 to 70, hides every line it crosses.
        for (int x = 10; x < 170; x += 20) {
            // The rows stay two clear of the cell's edges, where rounding could let a line show.
            for (int y = 42; y < 68; ++y)
                QVERIFY2(!isRed(img.pixel(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }

    void viewportOriginShowsTheWindowOrigin()
    {
        QImage img = page(200, 200, 254);
        {
            QPainter p(&img);
            CPainterDC dc(&p);
            dc.SetViewportOrg(40, 70);
            dc.SetWindowOrg(1000, 2000);
            const CDC::Handle pen = dc.CreatePen({1, qRgb(255, 0, 0)});
            dc.SelectObject(pen);
            dc.MoveTo(1000, 2000);
            dc.LineTo(1010, 2000);
        }
        // Logical (1000, 2000) falls on pixel (40, 70), and ten units of line reach x = 50. The
        // probe takes the middle, and the next one checks that nothing lies five rows below.
        QVERIFY(isRed(img.pixel(45, 70)));
        QVERIFY(!isRed(img.pixel(45, 75)));
    }

    void textCellIsTheRequestedHeightAndOpaque_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("labels, 3 mm") << 30;
        QTest::newRow("table body, 4 mm") << 40;
        QTest::newRow("table heading, 5 mm") << 50;
    }

    void textCellIsTheRequestedHeightAndOpaque()
    {
        QFETCH(int, height);
        QImage img = page(400, 200, 254);
        // A grey ground makes the white cell behind the text visible; on a white page its extent
        // could not be measured.
        img.fill(Qt::gray);
        {
            QPainter p(&img);
            CPainterDC dc(&p);
            dc.SetWindowOrg(0, 0);
            const CDC::Handle font = dc.CreateFont({QStringLiteral("宋体"), height, GB2312_CHARSET});
            const CDC::Handle old = dc.SelectObject(font);
            dc.TextOut(20, -30, QStringLiteral("桩   号:K1+200"));
            dc.SelectObject(old);
            dc.DeleteObject(font);
        }
        // The cell starts at the text's point and is white where no glyph is.
        int top = -1, bottom = -1;
        for (int y = 0; y < img.height(); ++y) {
            // Column 20 is the left edge of the cell, so any pixel there that is no longer grey
            // belongs to it.
            if (img.pixel(20, y) != QColor(Qt::gray).rgb()) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        QCOMPARE(top, 30);
        QCOMPARE(bottom - top + 1, height);
        QCOMPARE(img.pixel(20, 31), qRgb(255, 255, 255));
        // Dark glyph pixels lie inside the cell.
        int ink = 0;
        // The limit of 100 is darker than the grey ground, so only glyph pixels are counted.
        for (int y = top; y <= bottom; ++y)
            for (int x = 20; x < 300; ++x)
                ink += qGray(img.pixel(x, y)) < 100;
        QVERIFY(ink > 50);
    }

    void longTextDrawsWhatCanBeSeen_data()
    {
        QTest::addColumn<int>("x");
        // The second row starts outside the image, so leading characters can be skipped as well;
        // the rest must still land on the same pixels.
        QTest::newRow("starting on the page") << 20;
        QTest::newRow("starting a little left of the page") << -200;
    }

    // Only the start of a long text reaches the page; drawing the rest would cost its length.
    void longTextDrawsWhatCanBeSeen()
    {
        QFETCH(int, x);
        const QString start = QStringLiteral("桩   号:K12+345.67 路基");
        // The start has 19 characters, which makes 3.8 million in all.
        const QString text = start.repeated(200000);
        const auto drawn = [x](const QString &shown) {
            QImage img = page(400, 100, 254);
            QPainter p(&img);
            CPainterDC dc(&p);
            dc.SetWindowOrg(0, 0);
            dc.TextOut(x, -30, shown);
            return img;
        };
        // Ten repeats run well past the right edge.
        const QImage reference = drawn(start.repeated(10));
        // The whole images are compared, so cutting the text short may not shift a single glyph.
        QCOMPARE(drawn(text), reference);
        int ink = 0;
        // Row 45 runs through the middle of the text, whose cell begins at row 30. The count makes
        // sure the two equal images are not both blank.
        for (int px = 0; px < 400; ++px)
            ink += qGray(reference.pixel(px, 45)) < 100;
        QVERIFY(ink > 10);
    }

    void thinPensStayVisibleOnTheScreen()
    {
        QImage img = page(100, 100, 96);
        {
            QPainter p(&img);
            CPainterDC dc(&p);
            dc.SetWindowOrg(0, 0);
            // At 96 dpi a unit is 96 / 254, about 0.38 of a pixel, so a pen of width 1 would be
            // thinner than a pixel if drawn to scale.
            dc.SelectObject(dc.CreatePen({1, qRgb(255, 0, 0)}));
            dc.MoveTo(0, -100);
            dc.LineTo(200, -100);
        }
        int red = 0;
        for (int y = 0; y < 100; ++y)
            red += isRed(img.pixel(20, y));
        // Exactly one row: the line neither vanishes nor spreads over two rows.
        QCOMPARE(red, 1);
    }

    void lineToTheCurrentPositionDrawsNothing()
    {
        QImage img = page(100, 100, 254);
        {
            QPainter p(&img);
            CPainterDC dc(&p);
            dc.SetWindowOrg(0, 0);
            // A coarse pen is used so that a dot from a line cap would be wide enough to find.
            dc.SelectObject(dc.CreatePen({4, qRgb(255, 0, 0)}));
            dc.MoveTo(50, -50);
            dc.LineTo(50, -50);
        }
        for (int y = 40; y < 60; ++y)
            for (int x = 40; x < 60; ++x)
                QVERIFY(!isRed(img.pixel(x, y)));
    }

    void clipBoxIsTheVisiblePartInLogicalUnits()
    {
        QImage img = page(300, 200, 254);
        QPainter p(&img);
        CPainterDC dc(&p);
        dc.SetWindowOrg(-150, 150);
        // The box is given as left, bottom, right, top. The origin is the top left corner, so 300
        // x 200 pixels reach from -150 to 150 across and from 150 down to -50.
        QCOMPARE(dc.GetClipBox(), (LogicalBox{-150, -50, 150, 150}));
        p.setClipRect(QRect(100, 50, 50, 50));
        // A second context is made once the clip is set. The clip starts 100 pixels right and 50
        // down, giving left -150 + 100 = -50 and top 150 - 50 = 100.
        CPainterDC clipped(&p);
        clipped.SetWindowOrg(-150, 150);
        QCOMPARE(clipped.GetClipBox(), (LogicalBox{-50, 50, 0, 100}));
    }

    void textExtentIsTheFontsAdvance_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        QTest::newRow("a 3 mm label of digits") << 30 << QStringLiteral("103.700");
        QTest::newRow("a 3 mm title line, Chinese and Latin") << 30 << QStringLiteral("桩   号:K12+345.67 路基");
        QTest::newRow("a 5 mm heading") << 50 << QStringLiteral("工程量计算表");
    }

    // The advance is the Song face's own at the cell height, wherever the surface draws, and the
    // glyphs drawn lie in the box it tells.
    void textExtentIsTheFontsAdvance()
    {
        QFETCH(int, height);
        QFETCH(QString, text);
        // The substitutes come first, so that the plain QFont below finds the same face as the
        // device context does.
        installSongSubstitutes();
        QFont song(QStringLiteral("宋体"));
        song.setHintingPreference(QFont::PreferNoHinting);
        // A large size without hinting gives advances that scale evenly; at small sizes rounding
        // to whole pixels would distort them.
        song.setPixelSize(1000);
        const QFontMetricsF metrics(song);
        // The requested height is that of the cell, ascent plus descent, not the em size, so the
        // advance is scaled by that sum.
        const double advance = metrics.horizontalAdvance(text) * height / (metrics.ascent() + metrics.descent());

        for (const double dpi : {96.0, 254.0, 600.0}) {
            // Nothing is drawn in this loop, so a tiny image is enough; only its resolution
            // matters. The width in logical units must agree within one unit at all three.
            QImage img = page(8, 8, dpi);
            CPainterDC dc(&img);
            const SelectedObject font(dc, FontDesc{QStringLiteral("宋体"), height, GB2312_CHARSET});
            const QSize extent = dc.GetTextExtent(text);
            QVERIFY2(std::abs(extent.width() - advance) <= 1.0, qPrintable(QStringLiteral("%1 dpi: %2 for %3")
                                                                               .arg(dpi).arg(extent.width()).arg(advance)));
            QCOMPARE(extent.height(), height);
        }

        QImage img = page(800, 100, 254);
        // Filled while the context exists and compared after painting has ended. Its right and
        // bottom are edges, not pixels: a right edge at 120 means that the last pixel is 119,
        // hence the subtraction of 1 below.
        LogicalBox ink;
        {
            QPainter p(&img);
            CPainterDC dc(&p);
            dc.SetWindowOrg(0, 0);
            const SelectedObject font(dc, FontDesc{QStringLiteral("宋体"), height, GB2312_CHARSET});
            dc.TextOut(20, -20, text);
            ink = dc.GetTextInkBox(20, -20, text);
        }
        QRect dark;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255))
                    dark |= QRect(x, y, 1, 1);
        // One pixel is one unit, y downward from the window origin.
        const QRect told(QPoint(int(ink.left), int(-ink.top)), QPoint(int(ink.right) - 1, int(-ink.bottom) - 1));
        QVERIFY2(std::abs(dark.left() - told.left()) <= 1 && std::abs(dark.right() - told.right()) <= 1
                     && std::abs(dark.top() - told.top()) <= 1 && std::abs(dark.bottom() - told.bottom()) <= 1,
                 qPrintable(QStringLiteral("drawn %1,%2 %3x%4, told %5,%6 %7x%8").arg(dark.x()).arg(dark.y())
                                .arg(dark.width()).arg(dark.height()).arg(told.x()).arg(told.y())
                                .arg(told.width()).arg(told.height())));
        // The ink may not leave the cell, which begins at (20, 20) in pixels and is as high as the
        // font.
        QVERIFY(told.left() >= 20 && told.top() >= 20 && told.bottom() < 20 + height);
    }

    void recordedTextExtent_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("extent");
        QTest::newRow("Latin characters are half a cell") << 30 << QStringLiteral("K1+200") << QSize(90, 30);
        // Two Chinese characters take 30 each and three blanks take 15 each: 60 + 45 = 105.
        QTest::newRow("Chinese characters are a cell") << 30 << QStringLiteral("桩   号") << QSize(105, 30);
        QTest::newRow("an odd half rounds up") << 25 << QStringLiteral("A") << QSize(13, 25);
        // The character takes two UTF-16 units, so measuring by the length of the string would
        // count it twice.
        QTest::newRow("a character beyond 16 bits is one character") << 30 << QStringLiteral("\U00020000") << QSize(30, 30);
        QTest::newRow("nothing is no width") << 30 << QString() << QSize(0, 30);
    }

    void recordedTextExtent()
    {
        QFETCH(int, height);
        QFETCH(QString, text);
        QFETCH(QSize, extent);
        CRecordingDC dc;
        const SelectedObject font(dc, FontDesc{QStringLiteral("宋体"), height, GB2312_CHARSET});
        QCOMPARE(dc.GetTextExtent(text), extent);
        // The recording surface has no glyphs to measure and gives the whole cell as the ink: it
        // hangs down from the point, with the top at y and the bottom one height below.
        QCOMPARE(dc.GetTextInkBox(5, 7, text), (LogicalBox{5, 7 - extent.height(), 5 + extent.width(), 7}));
        // Measuring is no call of the drawing.
        QCOMPARE(dc.calls().constLast().op, CDC::Op::SelectObject);
    }

    // On a raster the lines of one call are filled as each line alone is; in a picture, which the
    // print preview replays, they are one path that shows the same pixels.
    void polyPolylineDrawsWhatItsLinesDraw_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("picture");
        QTest::newRow("an image at 254 dpi, coarse pen") << 254.0 << 1.0 << 4 << false;
        QTest::newRow("an image at 96 dpi, thin pen") << 96.0 << 1.0 << 1 << false;
        QTest::newRow("a screen at twice its pixels") << 96.0 << 2.0 << 4 << false;
        QTest::newRow("a picture replayed on an image") << 254.0 << 1.0 << 4 << true;
    }

    void polyPolylineDrawsWhatItsLinesDraw()
    {
        QFETCH(double, dpi);
        QFETCH(double, ratio);
        QFETCH(int, width);
        QFETCH(bool, picture);
        const auto drawn = [&](void (*draw)(CDC &, const Polylines &)) {
            QImage img = page(int(320 * ratio), int(100 * ratio), dpi);
            // The image has twice the pixels for a ratio of 2, so the drawing covers the same
            // logical area. The ratio is set before a painter begins on the image.
            img.setDevicePixelRatio(ratio);
            QPicture recorded;
            {
                // The painter is begun by hand because its device depends on the row. The block
                // ends both context and painter, so the picture is complete before it is replayed.
                QPainter p;
                if (picture)
                    p.begin(&recorded);
                else
                    p.begin(&img);
                CPainterDC dc(&p);
                dc.SetWindowOrg(0, 0);
                const SelectedObject pen(dc, PenDesc{width, qRgb(255, 0, 0)});
                draw(dc, kMixed);
            }
            if (picture) {
                QPainter p(&img);
                p.drawPicture(0, 0, recorded);
            }
            return img;
        };
        const QImage atOnce = drawn(drawAtOnce);
        // Two blank images would also be equal, so a minimum of red is required before the
        // comparison.
        int red = 0;
        for (int y = 0; y < atOnce.height(); ++y)
            for (int x = 0; x < atOnce.width(); ++x)
                red += isRed(atOnce.pixel(x, y));
        QVERIFY2(red > 100, qPrintable(QString::number(red)));
        QCOMPARE(atOnce, drawn(drawOneByOne));
    }

    // A PDF or SVG holds the lines of one call as one path; a line to the point before it adds
    // nothing (a round cap would make it a dot).
    void polyPolylineIsOnePathInSvg()
    {
        QBuffer svg;
        QSvgGenerator generator;
        generator.setOutputDevice(&svg);
        generator.setResolution(254);
        generator.setSize(QSize(320, 100));
        {
            CPainterDC dc(&generator);
            // These calls follow the GDI order of document, then page, and report success with a
            // number above zero.
            QVERIFY(dc.StartDoc(QStringLiteral("lines")) > 0 && dc.StartPage() > 0);
            dc.SetWindowOrg(0, 0);
            const SelectedObject pen(dc, PenDesc{4, qRgb(255, 0, 0)});
            drawAtOnce(dc, kMixed);
            QVERIFY(dc.EndPage() > 0 && dc.EndDoc() > 0);
        }
        QXmlStreamReader xml(svg.data());
        QStringList paths;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // Any element of these kinds would mean that part of the call was drawn outside the
            // one path.
            QVERIFY2(xml.name() != QLatin1String("polyline") && xml.name() != QLatin1String("line"),
                     qPrintable(xml.name().toString()));
            if (xml.name() == QLatin1String("path"))
                paths << xml.attributes().value(QLatin1String("d")).toString().simplified();
        }
        // atEnd is also true after a parse error, so a broken SVG would otherwise look like one
        // that simply ended early.
        QVERIFY(!xml.hasError());
        // The point given twice appears once, as M60,-30, and neither the single point at 250,-50
        // nor the line from 280,-60 to itself is there.
        QCOMPARE(paths, QStringList{QStringLiteral("M10,-10 L300,-10 M10,-20 L300,-20 M20,-5 L20,-95 M40,-5 L40,-95 "
                                                   "M60,-30 L120,-80 L200,-40")});
    }

    // The recording surface keeps the call with its numbers of polylines and points, then the
    // moves and lines it stands for. The current position is the one before the call.
    void polyPolylineTakesTheCountsGiven_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("polylines");
        QTest::addColumn<int>("points");
        // Of the points (0,0), (10,0), (10,10) and (0,10).
        QTest::newRow("two lines") << QList<int>{2, 2} << QStringList{"0,0 to 10,0", "10,10 to 0,10"}
                                   << QStringList{"M 0,0", "L 10,0", "M 10,10", "L 0,10"} << 2 << 4;
        QTest::newRow("one polyline of all four points")
            << QList<int>{4} << QStringList{"0,0 to 10,0", "10,0 to 10,10", "10,10 to 0,10"}
            << QStringList{"M 0,0", "L 10,0", "L 10,10", "L 0,10"} << 1 << 4;
        // The first polyline uses two of the four points and leaves two, so a count of 3 cannot be
        // met. The numbers recorded are those of the part that was taken: one polyline, two
        // points.
        QTest::newRow("a count beyond the points is left out")
            << QList<int>{2, 3} << QStringList{"0,0 to 10,0"} << QStringList{"M 0,0", "L 10,0"} << 1 << 2;
        QTest::newRow("a negative count ends the call")
            << QList<int>{2, -1, 2} << QStringList{"0,0 to 10,0"} << QStringList{"M 0,0", "L 10,0"} << 1 << 2;
        // Such polylines still consume their points and are counted: the 1 skips (0,0), the 2
        // joins (10,0) to (10,10), and the last 1 takes (0,10). That makes four polylines and four
        // points.
        QTest::newRow("a polyline of one point or none draws nothing")
            << QList<int>{1, 0, 2, 1} << QStringList{"10,0 to 10,10"} << QStringList{"M 10,0", "L 10,10"} << 4 << 4;
        // Even an empty list leaves a record of the call, with both numbers at 0.
        QTest::newRow("no polylines") << QList<int>{} << QStringList{} << QStringList{} << 0 << 0;
    }

    void polyPolylineTakesTheCountsGiven()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, steps);
        QFETCH(int, polylines);
        QFETCH(int, points);
        CRecordingDC dc;
        dc.MoveTo(-5, -5);
        // The index at which the next call will be recorded.
        const qsizetype before = dc.calls().size();
        dc.PolyPolyline(QList<QPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, counts);
        // This line must start at (-5,-5), which proves that PolyPolyline left the current
        // position alone.
        dc.LineTo(-7, -7);
        QCOMPARE(shown(dc.lines()), lines + QStringList{"-5,-5 to -7,-7"});

        const CRecordingDC::Call &call = dc.calls().at(before);
        QCOMPARE(call.op, CDC::Op::PolyPolyline);
        QCOMPARE(call.x, polylines);
        QCOMPARE(call.y, points);
        QStringList recorded;
        // Leaves out the PolyPolyline record in front and the closing LineTo at the end, so only
        // the steps it was broken into remain.
        for (qsizetype i = before + 1; i < dc.calls().size() - 1; ++i) {
            const CRecordingDC::Call &c = dc.calls().at(i);
            recorded << QStringLiteral("%1 %2,%3").arg(c.op == CDC::Op::MoveTo ? 'M' : 'L').arg(c.x).arg(c.y);
        }
        QCOMPARE(recorded, steps);
    }

    void selectReturnsTheObjectReplaced()
    {
        CRecordingDC dc;
        const CDC::Handle font = dc.CreateFont({});
        const CDC::Handle coarse = dc.CreatePen({4, qRgb(255, 0, 0)});
        const CDC::Handle fine = dc.CreatePen({1, qRgb(255, 0, 0)});
        // With nothing chosen yet the stock objects are selected, and each kind is replaced on its
        // own: selecting a pen does not return the font.
        QCOMPARE(dc.SelectObject(font), CDC::StockFont);
        QCOMPARE(dc.SelectObject(coarse), CDC::StockPen);
        QCOMPARE(dc.SelectObject(fine), coarse);
        dc.MoveTo(1, 2);
        dc.LineTo(3, 4);
        QCOMPARE(dc.lines().constLast().pen.width, 1);
        // Handle 0 is no object: the call returns 0 and the fine pen stays selected.
        QCOMPARE(dc.SelectObject(0), 0);
        dc.DeleteObject(fine);                  // still selected: kept
        QCOMPARE(dc.objects().createdAlive(), 3);
        // Back to the stock objects, after which the three created ones can really be deleted.
        dc.SelectObject(CDC::StockPen);
        dc.SelectObject(CDC::StockFont);
        dc.DeleteObject(fine);
        dc.DeleteObject(coarse);
        dc.DeleteObject(font);
        QCOMPARE(dc.objects().createdAlive(), 0);
    }

    void selectedObjectPutsBackAndReleases_data()
    {
        QTest::addColumn<bool>("nested");
        QTest::newRow("a font and a pen, one after the other") << false;
        QTest::newRow("a pen over a pen inside a font") << true;
    }

    void selectedObjectPutsBackAndReleases()
    {
        QFETCH(bool, nested);
        CRecordingDC dc;
        const FontDesc heading{QStringLiteral("宋体"), 50, GB2312_CHARSET};
        const PenDesc coarse{4, qRgb(255, 0, 0)}, fine{1, qRgb(0, 0, 255)};
        const auto lineAndText = [&dc] {
            dc.MoveTo(0, 0);
            dc.LineTo(10, 0);
            dc.TextOut(0, 0, QStringLiteral("桩号"));
        };
        if (nested) {
            // Each SelectedObject creates and selects in its constructor, then puts the former
            // object back and deletes its own at the end of its block. Nested blocks therefore
            // unwind from the inside out.
            const SelectedObject font(dc, heading);
            {
                const SelectedObject outer(dc, coarse);
                {
                    const SelectedObject inner(dc, fine);
                    lineAndText();
                    QCOMPARE(dc.objects().createdAlive(), 3);
                }
                lineAndText();
            }
            lineAndText();
        } else {
            {
                const SelectedObject font(dc, heading);
                lineAndText();
            }
            const SelectedObject pen(dc, fine);
            lineAndText();
        }
        // Drawn after all the blocks have ended, so this pair must show the stock pen and font.
        lineAndText();

        // The expected pens in drawing order. Nested, they are the inner pen, the outer pen, then
        // the default while only the font is held and again after everything has ended.
        const QList<PenDesc> pens = nested ? QList<PenDesc>{fine, coarse, PenDesc{}, PenDesc{}}
                                           : QList<PenDesc>{PenDesc{}, fine, PenDesc{}};
        const QList<FontDesc> fonts = nested ? QList<FontDesc>{heading, heading, heading, FontDesc{}}
                                             : QList<FontDesc>{heading, FontDesc{}, FontDesc{}};
        // lineAndText records one line and one text each time, so the same index finds both parts
        // of a step.
        QCOMPARE(dc.lines().size(), pens.size());
        for (qsizetype i = 0; i < pens.size(); ++i) {
            QCOMPARE(dc.lines().at(i).pen, pens.at(i));
            QCOMPARE(dc.texts().at(i).font, fonts.at(i));
        }
        QCOMPARE(dc.objects().selectedFont(), CDC::StockFont);
        QCOMPARE(dc.objects().selectedPen(), CDC::StockPen);
        QCOMPARE(dc.objects().createdAlive(), 0);
    }
};

// Fonts need a GUI application object, so the main function without one would not do here.
QTEST_MAIN(tst_PainterDC)
#include "tst_painterdc.moc"
