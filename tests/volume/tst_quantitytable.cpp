/*
 * Prints quantity tables into a recording DC and compares texts, positions, fonts and rules with
 * the page expected; one test draws on a raster image to check the true size. QuantityTable is fed
 * either from a computed VolumeTable, which fits one page, or from a VolumeSeries, which may go on
 * over several. Coordinates are tenths of a millimetre with y negative down the page. The recorded
 * calls keep their order, and the tests use it to split a job into pages, to check that rules
 * follow texts and to see where a refused job stops.
 */
#include "platform/numbers.h"
#include "platform/painterdc.h"
#include "volume/quantitytable.h"
#include "platform/recordingdc.h"
#include "volume/volumeseries.h"
#include "volume/volumetable.h"

#include "common/volumefixture.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Takes pairs of station and area. Compute() has to run before the table is printed, as the
// averages, distances, volumes and total checked below are its results.
VolumeTable computedTable(const QList<QPair<double, double>> &sections)
{
    VolumeTable table = volumeTableOf(sections);
    table.Compute();
    return table;
}

// Three stations make two intervals: (10.5 + 12.3) / 2 * 20 = 228 and (12.3 + 8) / 2 * 25.5 =
// 258.825, together 486.825.
VolumeTable exampleTable()
{
    return computedTable({{0, 10.5}, {20, 12.3}, {45.5, 8}});
}

// Gives the first drawn text that matches, so it suits texts that occur once on the page.
CRecordingDC::Text findText(const CRecordingDC &dc, const QString &text)
{
    for (const CRecordingDC::Text &t : dc.texts())
        if (t.text == text)
            return t;
    // A text that was not drawn comes back as a marker naming it, at a y above the page's negative
    // ones, so the caller's comparison fails with a message that tells what was missing.
    return {QPoint(0, 1), QStringLiteral("<missing %1>").arg(text), {}};
}

// The rules in the order they are drawn, which matters because gridLinesAfterTexts compares the
// lists item by item. There are 3 across the full width, 6 upright, 21 short ones under the
// station and area columns and 20 under the other three, 50 in all. The last two groups are half a
// row apart, since an interval lies between two stations.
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

// Areas that grow by one from station to station 20 m apart: every interval's volume differs.
VolumeSeries growingSeries(int stations)
{
    // Interval i averages the areas i - 1 and i, so its volume is 20 * i - 10: 10, 30, 50 and so
    // on. A skipped or repeated interval thus shows in the figures. A refused station ends the run
    // at once, as a shorter series would give misleading results later.
    VolumeSeries series;
    for (int i = 0; i < stations; ++i)
        if (!series.Add(i * 20.0, i).ok)
            qFatal("fixture station refused");
    return series;
}

// What one page received: its texts with their positions, and the number of its LineTo calls.
struct PrintedPage
{
    QList<CRecordingDC::Call> texts;
    int lines = 0;

    // Matches the exact position. An empty result means nothing was drawn there, which the callers
    // use both to expect a blank cell and to find where the rows end.
    QString textAt(int x, int y) const
    {
        for (const CRecordingDC::Call &call : texts)
            if (call.x == x && call.y == y)
                return call.text;
        return {};
    }
};

// Splits the recorded job at its StartPage calls. Texts and lines recorded before the first page
// are passed over, as there is no page yet to put them on.
QList<PrintedPage> printedPages(const CRecordingDC &dc)
{
    QList<PrintedPage> pages;
    for (const CRecordingDC::Call &call : dc.calls()) {
        if (call.op == CRecordingDC::Op::StartPage)
            pages.append(PrintedPage{});
        else if (call.op == CRecordingDC::Op::TextOut && !pages.isEmpty())
            pages.last().texts.append(call);
        else if (call.op == CRecordingDC::Op::LineTo && !pages.isEmpty())
            ++pages.last().lines;
    }
    return pages;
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
    void longTableGoesOnOverPages_data();
    void longTableGoesOnOverPages();
    void pageNumberBelowTheGrid();
    void seriesOfOnePagePrintsAsTheDialogTable_data();
    void seriesOfOnePagePrintsAsTheDialogTable();
    void refusedPrintIsReported_data();
    void refusedPrintIsReported();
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
    // Station row i, counted from 0, is written at y = -480 - 100 * i. The interval between rows i
    // and i + 1 is at -525 - 100 * i, so its figures stand between those of its two stations.
    QTest::newRow("first station") << "0K+0" << QPoint(350, -480) << 40;
    QTest::newRow("first area") << "10.500" << QPoint(680, -480) << 40;
    QTest::newRow("second station") << "0K+20" << QPoint(350, -580) << 40;
    QTest::newRow("second area") << "12.300" << QPoint(680, -580) << 40;
    // The page shows the average with three decimals; the text table of the volume command shows
    // the same one as 11.40.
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
    // 7 fixed texts (title, five headings, total label), two for each of the 3 stations, three for
    // each of the 2 intervals, and the total: 20. A text drawn twice or left over would upset the
    // count.
    QCOMPARE(dc.texts().size(), 7 + 2 * 3 + 3 * 2 + 1);
}

void tst_QuantityTable::pageIsOneDocumentWithItsObjectsReleased()
{
    const VolumeTable table = exampleTable();
    CRecordingDC dc;
    QVERIFY(QuantityTable(table).print(dc));

    // Keeps the calls that frame the job and leaves out the drawing, so that the comparison shows
    // one page within one document.
    QList<CRecordingDC::Op> frame;
    for (const CRecordingDC::Call &call : dc.calls())
        if (call.op == CRecordingDC::Op::StartDoc || call.op == CRecordingDC::Op::StartPage
            || call.op == CRecordingDC::Op::EndPage || call.op == CRecordingDC::Op::EndDoc)
            frame.append(call.op);
    QCOMPARE(frame, (QList<CRecordingDC::Op>{CRecordingDC::Op::StartDoc, CRecordingDC::Op::StartPage,
                                              CRecordingDC::Op::EndPage, CRecordingDC::Op::EndDoc}));
    QCOMPARE(dc.calls().first().text, QStringLiteral("体积计算 - 3 个断面"));
    // Printing has to leave the DC as a caller would expect it: origins back at zero, no created
    // object left alive and the stock font selected again.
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
        // Follows the current position. A LineTo moves it as well, so lines drawn in one chain
        // still come out as separate segments with the right starting points.
        if (call.op == CRecordingDC::Op::MoveTo)
            from = QPoint(call.x, call.y);
        if (call.op == CRecordingDC::Op::LineTo) {
            drawn.append({from, QPoint(call.x, call.y)});
            from = QPoint(call.x, call.y);
        }
        // Once a line has been drawn, a further text means that the order is broken.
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
    // Compute() is not called on purpose: a table without sections must still print its grid, its
    // headings and a total of 0, written without decimals.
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
    // Equal areas of 10 every 20 metres give 200 for each interval. The 21 stations end at 0K+400
    // and their 20 intervals add up to 4000.
    for (int i = 0; i < MAX_SECTIONS; ++i)
        sections.append({i * 20.0, 10.0});
    const VolumeTable table = computedTable(sections);
    CRecordingDC dc;
    QuantityTable(table).drawPage(dc);

    // The last station is row 20: -480 - 100 * 20 = -2480. The last interval is one row less, -525
    // - 100 * 19 = -2425, so nothing may be written in the interval columns below that.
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
    // 10000 dots per metre are the 254 dots per inch that make a logical unit one pixel, so the
    // grid's coordinates can be used as pixel positions with y turned positive.
    page.setDotsPerMeterX(10000);
    page.setDotsPerMeterY(10000);
    page.fill(Qt::white);
    {
        // The painter lives in a block of its own so that painting has ended before the pixels are
        // read.
        QPainter painter(&page);
        CPainterDC dc(&painter);
        const VolumeTable table = exampleTable();
        QuantityTable(table).drawPage(dc);
    }
    const auto dark = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    // Row 1525 lies between the rules of both halves, at 1500 and 1550, and below the example's
    // three stations. Dark pixels there can come only from the upright rules, and two pixels to
    // either side must be white again.
    for (int x = 300; x <= 1800; x += 300) {
        QVERIFY2(dark(x, 1525), qPrintable(QStringLiteral("no column rule at %1").arg(x)));
        QVERIFY2(!dark(x + 2, 1525) && !dark(x - 2, 1525), qPrintable(QString::number(x)));
    }
    for (const int y : {300, 450, 550, 2550, 2650})
        QVERIFY2(dark(350, y), qPrintable(QStringLiteral("no rule at %1").arg(y)));
    // In the right-hand columns the first short rule is at 600; the one at 550 belongs to the
    // left-hand columns and must stop at 900.
    QVERIFY(dark(1000, 600) && !dark(1000, 550));
    QVERIFY(!dark(1000, 2650 + 3) && !dark(250, 1525));
}

// A page holds 21 stations, and each following page repeats the last of them, so it adds 20. The
// pages are (stations - 1) / 20 rounded up: 40 / 20 = 2 for 41 stations, 41 / 20 gives 3 for 42.
void tst_QuantityTable::longTableGoesOnOverPages_data()
{
    QTest::addColumn<int>("stations");
    QTest::addColumn<int>("pages");

    QTest::newRow("22 stations: one interval on a second page") << 22 << 2;
    QTest::newRow("41 stations fill two pages") << 41 << 2;
    QTest::newRow("42 stations need a third") << 42 << 3;
    QTest::newRow("100 stations") << 100 << 5;
}

void tst_QuantityTable::longTableGoesOnOverPages()
{
    QFETCH(int, stations);
    QFETCH(int, pages);

    const VolumeSeries series = growingSeries(stations);
    const QuantityTable quantities(series);
    QCOMPARE(quantities.pageCount(), pages);
    CRecordingDC dc;
    QVERIFY(quantities.print(dc));
    const QList<PrintedPage> printed = printedPages(dc);
    QCOMPARE(printed.size(), pages);
    QCOMPARE(dc.calls().first().op, CRecordingDC::Op::StartDoc);
    QCOMPARE(dc.calls().last().op, CRecordingDC::Op::EndDoc);
    QCOMPARE(dc.objects().createdAlive(), 0);

    const VolumeColumns columns = series.columns();
    QStringList volumesPrinted;
    // The sum and the interval number run on across the pages, as the amount carried at the foot
    // of a page covers the pages before it too.
    double running = 0;
    qsizetype interval = 0;
    for (int page = 0; page < pages; ++page) {
        const PrintedPage &p = printed[page];
        const bool last = page == pages - 1;
        QCOMPARE(p.textAt(900, -230), QStringLiteral("工程量计算表"));
        QCOMPARE(p.lines, int(expectedGrid().size()));
        // Each page starts with the station the page before ended with.
        QCOMPARE(p.textAt(350, -480), VolumeTable::FormatStation(columns.station[size_t(page) * 20]));
        // Interval row k stands at -425 - 100 * k. Row 0 has to stay blank on each page, because
        // the interval ending at its first station was printed on the page before, or does not
        // exist.
        QCOMPARE(p.textAt(1550, -425), QString());
        for (int row = 1; row < QuantityTable::StationsPerPage; ++row) {
            const QString volume = p.textAt(1550, -425 - 100 * row);
            // A blank volume cell means the table ends here. If it happened too early, the
            // comparison of the whole list after the loop would fail.
            if (volume.isEmpty())
                break;
            volumesPrinted.append(volume);
            // Counted up before use: volume[0] belongs to the first station, which has no interval
            // before it.
            running += columns.volume[size_t(++interval)];
        }
        // The pages before the last carry the sum so far under 累计, the last one the total under
        // 合计. For 42 stations the three amounts are 4000, 16000 and 16810.
        QCOMPARE(p.textAt(1280, -2550), last ? QStringLiteral("合计") : QStringLiteral("累计"));
        QCOMPARE(p.textAt(1550, -2550), numbers::formatG15(last ? series.totalVolume() : running));
        QCOMPARE(p.textAt(1500, -2680), QStringLiteral("第 %1 页 共 %2 页").arg(page + 1).arg(pages));
    }
    // Every interval once, in order.
    QStringList volumesExpected;
    for (qsizetype i = 1; i < columns.count(); ++i)
        volumesExpected.append(VolumeTable::figureText(columns.volume[size_t(i)], 3));
    QCOMPARE(volumesPrinted, volumesExpected);
    QCOMPARE(running, series.totalVolume());
}

void tst_QuantityTable::pageNumberBelowTheGrid()
{
    const VolumeSeries series = growingSeries(22);
    CRecordingDC dc;
    // The page number passed in counts from 0, the printed one from 1, so page 1 is the second of
    // two.
    QuantityTable(series).drawPage(dc, 1);
    const CRecordingDC::Text number = findText(dc, QStringLiteral("第 2 页 共 2 页"));
    QCOMPARE(number.at, QPoint(1500, -2680));
    QCOMPARE(number.font, (FontDesc{QStringLiteral("宋体"), 40, GB2312_CHARSET}));
    // Station 21 of the series opens this page again as its first row, with the one remaining
    // station below it.
    QCOMPARE(findText(dc, "0K+400").at, QPoint(350, -480));
    QCOMPARE(findText(dc, "0K+420").at, QPoint(350, -580));
    // 7 fixed texts, two stations with two texts each, one interval with three, the total and the
    // page number: 16.
    QCOMPARE(dc.texts().size(), 7 + 2 * 2 + 3 + 1 + 1);
}

void tst_QuantityTable::seriesOfOnePagePrintsAsTheDialogTable_data()
{
    QTest::addColumn<int>("stations");
    QTest::newRow("empty") << 0;
    QTest::newRow("one station") << 1;
    QTest::newRow("21 stations") << 21;
}

void tst_QuantityTable::seriesOfOnePagePrintsAsTheDialogTable()
{
    QFETCH(int, stations);

    const VolumeSeries series = growingSeries(stations);
    QList<QPair<double, double>> sections;
    // The same stations and areas as growingSeries makes, so any difference between the two
    // recordings comes from the way QuantityTable reads its source.
    for (int i = 0; i < stations; ++i)
        sections.append({i * 20.0, double(i)});
    const VolumeTable table = computedTable(sections);

    CRecordingDC fromSeries;
    CRecordingDC fromTable;
    QVERIFY(QuantityTable(series).print(fromSeries));
    QVERIFY(QuantityTable(table).print(fromTable));
    QCOMPARE(QuantityTable(series).pageCount(), 1);
    QCOMPARE(fromSeries.calls().size(), fromTable.calls().size());
    // Compared call by call, not just by content: the kind of call, the position and the text have
    // to agree in the same order.
    for (qsizetype i = 0; i < fromTable.calls().size(); ++i) {
        const CRecordingDC::Call &a = fromSeries.calls()[i];
        const CRecordingDC::Call &b = fromTable.calls()[i];
        QCOMPARE(a.op, b.op);
        QCOMPARE(QPoint(a.x, a.y), QPoint(b.x, b.y));
        QCOMPARE(a.text, b.text);
    }
    // A table of one page has neither a page number nor a carried amount.
    for (const CRecordingDC::Text &t : fromTable.texts())
        QVERIFY2(!t.text.startsWith(QStringLiteral("第")) && t.text != QStringLiteral("累计"), qPrintable(t.text));
}

void tst_QuantityTable::refusedPrintIsReported_data()
{
    // step is the call to be refused and from says which call of that kind is the first to be
    // turned down. pagesStarted counts the attempts, so a refused page is included.
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("pagesStarted");
    QTest::addColumn<int>("documentsEnded");
    using Op = CRecordingDC::Op;
    QTest::newRow("printer will not start the job") << int(Op::StartDoc) << 1 << 0 << 0;
    // Once StartDoc has succeeded, a failure further on must still lead to one EndDoc, or the job
    // would stay open. Only a refused StartDoc leaves nothing to end.
    QTest::newRow("first page refused") << int(Op::StartPage) << 1 << 1 << 1;
    QTest::newRow("second page refused: no third is tried") << int(Op::StartPage) << 2 << 2 << 1;
    QTest::newRow("first page not ended: no second is tried") << int(Op::EndPage) << 1 << 1 << 1;
    // The refusal comes at the very end, so the three pages of the 42 stations have been started
    // by then.
    QTest::newRow("job not ended") << int(Op::EndDoc) << 1 << 3 << 1;
}

void tst_QuantityTable::refusedPrintIsReported()
{
    QFETCH(int, step);
    QFETCH(int, from);
    QFETCH(int, pagesStarted);
    QFETCH(int, documentsEnded);

    CRecordingDC dc;
    dc.refuse(CRecordingDC::Op(step), from);
    const Result printed = QuantityTable(growingSeries(42)).print(dc);
    QVERIFY(!printed.ok);
    // One message serves for whichever step failed.
    QCOMPARE(printed.message, QStringLiteral("无法启动打印作业。"));
    int started = 0, ended = 0;
    for (const CRecordingDC::Call &call : dc.calls()) {
        started += call.op == CRecordingDC::Op::StartPage ? 1 : 0;
        ended += call.op == CRecordingDC::Op::EndDoc ? 1 : 0;
    }
    QCOMPARE(started, pagesStarted);
    QCOMPARE(ended, documentsEnded);
    // The fonts and pens made for the job have to be released on the failing paths as well.
    QCOMPARE(dc.objects().createdAlive(), 0);
}

QTEST_MAIN(tst_QuantityTable)
#include "tst_quantitytable.moc"
