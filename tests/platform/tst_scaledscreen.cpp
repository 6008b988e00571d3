/*
 * Draws black lines through CPainterDC on a widget shown at two device pixels to one, grabs the
 * widget as an image and counts the dark pixels across each line. A horizontal line, a row of
 * vertical ones and one at 45 degrees have to come out at the width the pen asks for. Canvas sets
 * the mapping and hands its DC to a function the test supplies, so the drawing runs inside
 * paintEvent and the measuring afterwards on the grabbed image.
 */
#include "platform/painterdc.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// A widget that draws through the surface as the drawing pane does, window origin at its corner.
class Canvas : public QWidget
{
public:
    std::function<void(CDC &)> draw;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        CPainterDC dc(&painter);
        dc.SetMapMode(MM_LOMETRIC);
        dc.SetWindowOrg(0, 0);
        draw(dc);
    }
};

bool isDark(QRgb c)
{
    return qGray(c) < 128;
}

int darkInColumn(const QImage &img, int x, int fromY, int toY)
{
    int n = 0;
    for (int y = fromY; y < toY; ++y)
        n += isDark(img.pixel(x, y));
    return n;
}

int darkInRow(const QImage &img, int y, int fromX, int toX)
{
    int n = 0;
    for (int x = fromX; x < toX; ++x)
        n += isDark(img.pixel(x, y));
    return n;
}

} // namespace

// The screen at twice its pixels (QT_SCALE_FACTOR=2, set before the application starts).
class tst_ScaledScreen : public QObject
{
    Q_OBJECT
private slots:
    void oneWidthInEveryDirection_data();
    void oneWidthInEveryDirection();
};

void tst_ScaledScreen::oneWidthInEveryDirection_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("outline pen, a few columns") << 4 << 2;
    QTest::newRow("outline pen, a pass of columns filled as one") << 4 << 12;
    QTest::newRow("fine pen") << 1 << 12;
}

void tst_ScaledScreen::oneWidthInEveryDirection()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    Canvas canvas;
    canvas.resize(400, 300);
    canvas.draw = [&](CDC &dc) {
        const CDC::Handle pen = dc.CreatePen({width, qRgb(0, 0, 0)});
        const CDC::Handle old = dc.SelectObject(pen);
        dc.MoveTo(20, -100);             // horizontal
        dc.LineTo(500, -100);
        for (int i = 0; i < columns; ++i) {
            dc.MoveTo(600 + 20 * i, -150);
            dc.LineTo(600 + 20 * i, -500);
        }
        dc.MoveTo(20, -300);             // at 45 degrees
        dc.LineTo(320, -600);
        dc.SelectObject(old);
        dc.DeleteObject(pen);
    };
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    const QImage img = canvas.grab().toImage();
    QCOMPARE(img.devicePixelRatio(), 2.0);

    // Device pixels to one logical unit; MM_LOMETRIC counts tenths of a millimetre, 254 to the
    // inch. At 96 dpi and a ratio of 2 this is 2 * 96 / 254 = 0.756, so a pen of 4 should cover 3
    // pixels and a pen of 1 a single pixel.
    const double scale = img.width() / double(canvas.width()) * canvas.logicalDpiX() / 254.0;
    const int expected = std::max(1, int(std::lround(width * scale)));
    const auto px = [&](int logical) { return int(std::lround(logical * scale)); };

    QCOMPARE(darkInColumn(img, px(250), px(60), px(140)), expected);
    // The nine pixels searched hold one column: at 96 dpi the columns stand about 15 pixels apart.
    for (int i = 0; i < columns; ++i)
        QCOMPARE(darkInRow(img, px(300), px(600 + 20 * i) - 4, px(600 + 20 * i) + 5), expected);
    // Across a 45 degree line a row meets sqrt(2) times its width.
    const double sloping = darkInRow(img, px(450), px(100), px(250)) / std::sqrt(2.0);
    // Row 450 meets the slope at x = 170, within the 100 to 250 searched. The count is in whole
    // pixels, so after the division it can miss the width by a fraction.
    QVERIFY2(std::abs(sloping - expected) <= 1.0, qPrintable(QStringLiteral("%1 against %2").arg(sloping).arg(expected)));
}

int main(int argc, char **argv)
{
    // QTEST_MAIN would construct the application before a test could set the variable, hence a
    // main of its own.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_ScaledScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaledscreen.moc"
