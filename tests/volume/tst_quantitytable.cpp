#include "painterdc.h"
#include "quantitytable.h"
#include "recordingdc.h"
#include "volumetable.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

VolumeTable computedTable(const QList<QPair<double, double>> &sections)
{
    VolumeTable table;
    for (const auto &[station, area] : sections) {
        table.m_dStationInput = station;
        table.m_dAreaInput = area;
        if (!table.Add().ok)
            qFatal("fixture row refused");
    }
    table.Compute();
    return table;
}

VolumeTable exampleTable()
{
    return computedTable({{0, 10.5}, {20, 12.3}, {45.5, 8}});
}

CRecordingDC::Text findText(const CRecordingDC &dc, const QString &text)
{
    for (const CRecordingDC::Text &t : dc.texts())
        if (t.text == text)
            return t;
    return {QPoint(0, 1), QStringLiteral("<missing %1>").arg(text), {}};
}

QList<QPair<QPoint, QPoint>> expectedGrid()
{
    QList<QPair<QPoint, QPoint>> lines{{{300, -300}, {1800, -300}},
                                       {{300, -450}, {1800, -450}},
                                       {{300, -2650}, {1800, -2650}}};
    for (int x = 300; x <= 1800; x += 300)
        lines.append({{x, -300}, {x, -2650}});
    for (int y = -550; y >= -2550; y -= 100)
        lines.append({{300, y}, {900, y}});
    for (int y = -600; y >= -2500; y -= 100)
        lines.append({{900, y}, {1800, y}});
    return lines;
}

} // namespace

class tst_QuantityTable : public QObject
{
    Q_OBJECT
private slots:
    void exampleTexts_data();
    void exampleTexts();
    void pageIsOneDocumentWithItsObjectsReleased();
    void gridLinesAfterTexts();
    void emptyTablePrintsGridAndZeroTotal();
    void fullTableFillsEveryCell();
    void gridIsTrueSizeOnRaster();
};

void tst_QuantityTable::exampleTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("height");

    QTest::newRow("title") << "工程量计算表" << QPoint(900, -230) << 50;
    QTest::newRow("station heading") << "桩号" << QPoint(400, -350) << 50;
    QTest::newRow("area heading is the short one") << "断面积" << QPoint(680, -350) << 50;
    QTest::newRow("average heading") << "平均面积" << QPoint(960, -350) << 50;
    QTest::newRow("distance heading") << "间距" << QPoint(1300, -350) << 50;
    QTest::newRow("volume heading") << "体积" << QPoint(1600, -350) << 50;
    QTest::newRow("total label") << "合计" << QPoint(1280, -2550) << 50;
    QTest::newRow("first station") << "0K+0" << QPoint(350, -480) << 40;
    QTest::newRow("first area") << "10.500" << QPoint(680, -480) << 40;
    QTest::newRow("second station") << "0K+20" << QPoint(350, -580) << 40;
    QTest::newRow("second area") << "12.300" << QPoint(680, -580) << 40;
    QTest::newRow("average in three decimals") << "11.400" << QPoint(950, -525) << 40;
    QTest::newRow("first distance") << "20.000" << QPoint(1250, -525) << 40;
    QTest::newRow("first volume") << "228.000" << QPoint(1550, -525) << 40;
    QTest::newRow("station as the list shows it") << "0K+45.50" << QPoint(350, -680) << 40;
    QTest::newRow("third area") << "8.000" << QPoint(680, -680) << 40;
    QTest::newRow("second average") << "10.150" << QPoint(950, -625) << 40;
    QTest::newRow("second distance") << "25.500" << QPoint(1250, -625) << 40;
    QTest::newRow("second volume") << "258.825" << QPoint(1550, -625) << 40;
    QTest::newRow("total beside its label") << "486.825" << QPoint(1550, -2550) << 40;
}

void tst_QuantityTable::exampleTexts()
{
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    QFETCH(int, height);

    const VolumeTable table = exampleTable();
    CRecordingDC dc;
    QVERIFY(QuantityTable(table).print(dc));
    const CRecordingDC::Text drawn = findText(dc, text);
    QCOMPARE(drawn.text, text);
    QCOMPARE(drawn.at, at);
    QCOMPARE(drawn.font, (FontDesc{QStringLiteral("宋体"), height, GB2312_CHARSET}));
    QCOMPARE(dc.texts().size(), 7 + 2 * 3 + 3 * 2 + 1);
}

void tst_QuantityTable::pageIsOneDocumentWithItsObjectsReleased()
{
    const VolumeTable table = exampleTable();
    CRecordingDC dc;
    QVERIFY(QuantityTable(table).print(dc));

    QList<CRecordingDC::Op> frame;
    for (const CRecordingDC::Call &call : dc.calls())
        if (call.op == CRecordingDC::Op::StartDoc || call.op == CRecordingDC::Op::StartPage
            || call.op == CRecordingDC::Op::EndPage || call.op == CRecordingDC::Op::EndDoc)
            frame.append(call.op);
    QCOMPARE(frame, (QList<CRecordingDC::Op>{CRecordingDC::Op::StartDoc, CRecordingDC::Op::StartPage,
                                              CRecordingDC::Op::EndPage, CRecordingDC::Op::EndDoc}));
    QCOMPARE(dc.calls().first().text, QStringLiteral("Print   Window"));
    QCOMPARE(dc.windowOrg(), QPoint(0, 0));
    QCOMPARE(dc.viewportOrg(), QPoint(0, 0));
    QCOMPARE(dc.objects().createdAlive(), 0);
    QCOMPARE(dc.objects().selectedFont(), CDC::StockFont);
}

void tst_QuantityTable::gridLinesAfterTexts()
{
    const VolumeTable table = exampleTable();
    CRecordingDC dc;
    QuantityTable(table).drawPage(dc);

    QList<QPair<QPoint, QPoint>> drawn;
    QPoint from;
    bool textAfterLine = false;
    for (const CRecordingDC::Call &call : dc.calls()) {
        if (call.op == CRecordingDC::Op::MoveTo)
            from = QPoint(call.x, call.y);
        if (call.op == CRecordingDC::Op::LineTo) {
            drawn.append({from, QPoint(call.x, call.y)});
            from = QPoint(call.x, call.y);
        }
        if (call.op == CRecordingDC::Op::TextOut && !drawn.isEmpty())
            textAfterLine = true;
    }
    QCOMPARE(drawn, expectedGrid());
    QVERIFY(!textAfterLine);
    for (const CRecordingDC::Line &line : dc.lines())
        QCOMPARE(line.pen, PenDesc{});
}

void tst_QuantityTable::emptyTablePrintsGridAndZeroTotal()
{
    const VolumeTable table;
    CRecordingDC dc;
    QVERIFY(QuantityTable(table).print(dc));
    QStringList texts;
    for (const CRecordingDC::Text &t : dc.texts())
        texts.append(t.text);
    QCOMPARE(texts, QStringList({"工程量计算表", "桩号", "断面积", "平均面积", "间距", "体积", "合计", "0"}));
    QCOMPARE(dc.lines().size(), expectedGrid().size());
}

void tst_QuantityTable::fullTableFillsEveryCell()
{
    QList<QPair<double, double>> sections;
    for (int i = 0; i < MAX_SECTIONS; ++i)
        sections.append({i * 20.0, 10.0});
    const VolumeTable table = computedTable(sections);
    CRecordingDC dc;
    QuantityTable(table).drawPage(dc);

    QCOMPARE(findText(dc, "0K+400").at, QPoint(350, -2480));
    QList<QPoint> lastInterval;
    for (const CRecordingDC::Text &t : dc.texts())
        if (t.at.y() == -2425)
            lastInterval.append(t.at);
    QCOMPARE(lastInterval, (QList<QPoint>{{950, -2425}, {1250, -2425}, {1550, -2425}}));
    QCOMPARE(findText(dc, "4000").at, QPoint(1550, -2550));
}

void tst_QuantityTable::gridIsTrueSizeOnRaster()
{
    // 254 dots per inch: one pixel per 0.1 mm.
    QImage page(2000, 2800, QImage::Format_RGB32);
    page.setDotsPerMeterX(10000);
    page.setDotsPerMeterY(10000);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        CPainterDC dc(&painter);
        const VolumeTable table = exampleTable();
        QuantityTable(table).drawPage(dc);
    }
    const auto dark = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    for (int x = 300; x <= 1800; x += 300) {
        QVERIFY2(dark(x, 1525), qPrintable(QStringLiteral("no column rule at %1").arg(x)));
        QVERIFY2(!dark(x + 2, 1525) && !dark(x - 2, 1525), qPrintable(QString::number(x)));
    }
    for (const int y : {300, 450, 550, 2550, 2650})
        QVERIFY2(dark(350, y), qPrintable(QStringLiteral("no rule at %1").arg(y)));
    QVERIFY(dark(1000, 600) && !dark(1000, 550));
    QVERIFY(!dark(1000, 2650 + 3) && !dark(250, 1525));
}

QTEST_MAIN(tst_QuantityTable)
#include "tst_quantitytable.moc"
