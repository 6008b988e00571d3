#include "platform/painterdc.h"
#include "road/earthworktable.h"
#include "road/masshaul.h"
#include "road/roadsheets.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

// 127 dots an inch: one pixel for every 0.2 mm of an A3 landscape page.
constexpr int kDotsPerMetre = 5000;

// A page drawn through the painter surface, the way a PNG export or the screen draws it; kept as
// a PNG under VORN_ROAD_PICTURES when that names a folder, for a reviewer to look at.
QImage pagePicture(const QString &name, const std::function<void(CDC &)> &draw)
{
    QImage page(2100, 1485, QImage::Format_RGB32);
    page.setDotsPerMeterX(kDotsPerMetre);
    page.setDotsPerMeterY(kDotsPerMetre);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        CPainterDC dc(&painter);
        draw(dc);
    }
    const QString folder = qEnvironmentVariable("VORN_ROAD_PICTURES");
    if (!folder.isEmpty())
        page.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return page;
}

// Dark pixels in a box of the page given in 0.1 mm from its bottom-left corner.
int darkPixels(const QImage &page, int left, int bottom, int right, int top)
{
    int dark = 0;
    for (int y = (2970 - top) / 2; y < (2970 - bottom) / 2; ++y)
        for (int x = left / 2; x < right / 2; ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    return dark;
}

Earthwork sampleEarthwork()
{
    Earthwork e;
    const double cut[] = {0, 12.35, 30.2, 8.1, 0, 0, 4.4, 20.5, 35.1, 10};
    const double fill[] = {3.2, 0, 0, 2.5, 38.4, 45.3, 29.7, 0, 0, 1.2};
    double running = 0;
    for (int i = 0; i < 10; ++i) {
        EarthworkRow row;
        row.station = 120.0 * i + (i == 3 ? 7.35 : 0);
        row.areas = {cut[i], fill[i]};
        if (i > 0) {
            const double d = row.station - e.rows.back().station;
            const double c = d * (cut[i] + cut[i - 1]) / 2, f = d * (fill[i] + fill[i - 1]) / 2;
            const double used = std::min(c, f);
            row.interval = EarthworkVolumes{d, c, f, used, f - used, c - used};
            running += c - f;
            e.total.distance += d;
            e.total.cut += c;
            e.total.fill += f;
            e.total.used += used;
            e.total.shortfall += f - used;
            e.total.surplus += c - used;
        }
        row.running = running;
        e.rows.push_back(row);
    }
    e.kilometres.push_back({0, 8, {}, e.rows[8].running});
    for (int i = 1; i <= 8; ++i)
        e.kilometres[0].sums.distance += e.rows[size_t(i)].interval->distance;
    e.kilometres.push_back({1, 9, *e.rows[9].interval, e.rows[9].running});
    return e;
}

// Stations 20 m apart over ground that rolls across the centre line: cut, fill and both, with a
// ditch and a crossfall, one every 20 m; K0+067.350 between whole stations.
Road rollingRoad()
{
    Road road;
    road.name = QStringLiteral("G3 连接线");
    for (int i = 0; i < 12; ++i) {
        RoadStation s;
        s.station = i == 3 ? 67.35 : 20.0 * i;
        const double rise = std::sin(i * 0.9) * 2.5, tilt = std::cos(i * 0.7) * 0.12;
        for (int x = -15; x <= 15; x += 3)
            s.ground.push_back({double(x), 100 + rise + tilt * x + 0.4 * std::sin(x * 0.5 + i)});
        DesignTemplate design;
        design.centreElevation = 100;
        design.leftWidth = design.rightWidth = 6;
        design.leftSlope = design.rightSlope = 2;
        design.ditchDepth = 0.6;
        design.ditchBottom = 0.5;
        s.design = design;
        road.stations.push_back(s);
    }
    return road;
}

} // namespace

class TestRoadPictures : public QObject
{
    Q_OBJECT

private slots:
    void sheet();
    void earthworkTable();
    void massHaul();
};

// The sheet's first page: sections at their places, the title strip's Chinese drawn in glyphs.
void TestRoadPictures::sheet()
{
    const Road road = rollingRoad();
    const RoadSheets sheets(road);
    QVERIFY2(sheets.ok(), qPrintable(sheets.refusals().join('\n')));
    const QImage page = pagePicture(QStringLiteral("cross-section-sheet"), [&](CDC &dc) { sheets.drawPage(dc, 0); });
    QVERIFY(darkPixels(page, 3420, 210, 4050, 240) > 200);
    const SheetPlace first = sheets.layout().places.front();
    QVERIFY(darkPixels(page, first.centre - 300, first.bottom + 170, first.centre + 300, first.bottom + 400) > 500);
}

// The title's Chinese is drawn in glyphs, not left blank, and the rules stand where they belong.
void TestRoadPictures::earthworkTable()
{
    const EarthworkTable table(QStringLiteral("G3 连接线"), sampleEarthwork());
    const QImage page = pagePicture(QStringLiteral("earthwork-table"), [&](CDC &dc) { table.drawPage(dc, 0); });
    QVERIFY(darkPixels(page, 1600, 2810, 2600, 2870) > 500);
    QVERIFY(darkPixels(page, 200, EarthworkTable::HeadingFoot - 2, 4000, EarthworkTable::HeadingFoot + 2) > 1500);
}

void TestRoadPictures::massHaul()
{
    const MassHaulDiagram diagram(QStringLiteral("G3 连接线"), sampleEarthwork());
    const QImage page = pagePicture(QStringLiteral("mass-haul"), [&](CDC &dc) { diagram.drawPage(dc); });
    QVERIFY(darkPixels(page, 1800, 2810, 2700, 2870) > 500);
    const int zero = diagram.at(0, 0).y();
    QVERIFY(darkPixels(page, 500, zero - 2, 4000, zero + 2) > 1500);
}

QTEST_MAIN(TestRoadPictures)
#include "tst_roadpictures.moc"
