#include "platform/recordingdc.h"
#include "road/earthworktable.h"

#include <QTest>

namespace {

// Stations every 25 m from K0+000 to K1+225, 2 m² of cut and 1 m² of fill each: every interval
// has 50 m³ of cut and 25 m³ of fill, all used, 25 m³ of cut to spare.
Earthwork evenEarthwork(int stations)
{
    Earthwork e;
    for (int i = 0; i < stations; ++i) {
        EarthworkRow row;
        row.station = 25.0 * i;
        row.areas = {2, 1};
        if (i > 0)
            row.interval = EarthworkVolumes{25, 50, 25, 25, 0, 25};
        row.running = 25.0 * i;
        e.rows.push_back(row);
    }
    const auto addSums = [&](EarthworkVolumes &sums, const EarthworkVolumes &v) {
        sums.distance += v.distance;
        sums.cut += v.cut;
        sums.fill += v.fill;
        sums.used += v.used;
        sums.shortfall += v.shortfall;
        sums.surplus += v.surplus;
    };
    for (int i = 1; i < stations; ++i) {
        const int km = int((e.rows[i].station - 1e-9) / 1000);
        if (e.kilometres.empty() || e.kilometres.back().kilometre != km)
            e.kilometres.push_back({km, 0, {}, 0});
        EarthworkKilometre &k = e.kilometres.back();
        k.afterRow = i;
        k.running = e.rows[i].running;
        addSums(k.sums, *e.rows[i].interval);
        addSums(e.total, *e.rows[i].interval);
    }
    return e;
}

struct Page
{
    QList<CRecordingDC::Text> texts;

    // The text whose cell's top-left corner is at the point.
    QString at(int x, int y) const
    {
        for (const auto &t : texts)
            if (t.at == QPoint(x, y))
                return t.text;
        return {};
    }
    bool has(const QString &text) const
    {
        return std::any_of(texts.begin(), texts.end(), [&](const auto &t) { return t.text == text; });
    }
};

Page drawn(const EarthworkTable &table, int page)
{
    CRecordingDC dc;
    table.drawPage(dc, page);
    return {dc.texts()};
}

// The top of a row's texts, from the first row under the heading.
int rowTop(int row)
{
    return EarthworkTable::HeadingFoot - EarthworkTable::RowHeight * row - 15;
}

// A figure right-aligned in column c, 2 mm in from its right rule; the recording surface
// measures 15 units a character of a 3 mm text.
int figureX(int c, const QString &text)
{
    return EarthworkTable::ColumnRules[c + 1] - 20 - 15 * int(text.size());
}

} // namespace

class TestEarthworkTable : public QObject
{
    Q_OBJECT

private slots:
    void lines();
    void pages();
    void oneStation();
};

// The earthwork's lines (stations, a kilometre's sums after the row of its last interval, K1+000
// ending the first kilometre, the total), then the note: 54 rows, 40 a page.
void TestEarthworkTable::lines()
{
    const EarthworkTable table(QStringLiteral("G3"), evenEarthwork(50));
    const QList<QStringList> &lines = table.lines();
    QCOMPARE(lines.size(), 54);
    QCOMPARE(lines[40].first(), QStringLiteral("K1+000.000"));
    QCOMPARE(lines[41].first(), QStringLiteral("K0+000～K1+000 小计"));
    QCOMPARE(lines[51].first(), QStringLiteral("K1+000～K2+000 小计"));
    QCOMPARE(lines[52].first(), QStringLiteral("合计"));
    QCOMPARE(lines[53], QStringList{EarthworkTable::NoteText});
    QCOMPARE(EarthworkTable::RowsPerPage, 40);
    QCOMPARE(table.pageCount(), 2);
}

void TestEarthworkTable::pages()
{
    const EarthworkTable table(QStringLiteral("G3 连接线"), evenEarthwork(50));
    const Page first = drawn(table, 0), second = drawn(table, 1);
    // Title, road name and headings on both pages, with the units.
    for (const Page *page : {&first, &second}) {
        for (const char *text : {"路基土石方数量表", "道路：G3 连接线", "桩号", "挖方面积", "(m²)", "距离", "(m)", "填方",
                                 "(压实方 m³)", "本桩利用", "(天然密实方 m³)", "累计"})
            QVERIFY2(page->has(QString::fromUtf8(text)), text);
    }
    QVERIFY(first.has(QStringLiteral("第 1 页 共 2 页")));
    QVERIFY(second.has(QStringLiteral("第 2 页 共 2 页")));

    // Page 1: K0+000.000 with its areas only, then K0+025.000 with its interval, the figures right-aligned.
    QCOMPARE(first.at(220, rowTop(0)), QStringLiteral("K0+000.000"));
    QCOMPARE(first.at(figureX(1, "2.00"), rowTop(0)), QStringLiteral("2.00"));
    QCOMPARE(first.at(figureX(2, "1.00"), rowTop(0)), QStringLiteral("1.00"));
    QCOMPARE(first.at(figureX(9, "25.00"), rowTop(0)), QString());
    QCOMPARE(first.at(220, rowTop(1)), QStringLiteral("K0+025.000"));
    QCOMPARE(first.at(figureX(3, "25.00"), rowTop(1)), QStringLiteral("25.00"));
    QCOMPARE(first.at(figureX(4, "50.00"), rowTop(1)), QStringLiteral("50.00"));
    QCOMPARE(first.at(figureX(9, "25.00"), rowTop(1)), QStringLiteral("25.00"));
    QCOMPARE(first.at(220, rowTop(39)), QStringLiteral("K0+975.000"));
    QVERIFY(!first.has(QStringLiteral("合计")));

    // Page 2 goes on at K1+000.000, then the first kilometre's sums with the areas blank.
    QCOMPARE(second.at(220, rowTop(0)), QStringLiteral("K1+000.000"));
    QCOMPARE(second.at(220, rowTop(1)), QStringLiteral("K0+000～K1+000 小计"));
    QCOMPARE(second.at(figureX(1, "2.00"), rowTop(1)), QString());
    QCOMPARE(second.at(figureX(3, "1000.00"), rowTop(1)), QStringLiteral("1000.00"));
    QCOMPARE(second.at(figureX(4, "2000.00"), rowTop(1)), QStringLiteral("2000.00"));
    QCOMPARE(second.at(figureX(9, "1000.00"), rowTop(1)), QStringLiteral("1000.00"));
    QCOMPARE(second.at(220, rowTop(11)), QStringLiteral("K1+000～K2+000 小计"));
    QCOMPARE(second.at(figureX(3, "225.00"), rowTop(11)), QStringLiteral("225.00"));
    QCOMPARE(second.at(220, rowTop(12)), QStringLiteral("合计"));
    QCOMPARE(second.at(figureX(3, "1225.00"), rowTop(12)), QStringLiteral("1225.00"));
    QCOMPARE(second.at(figureX(8, "1225.00"), rowTop(12)), QStringLiteral("1225.00"));
    QCOMPARE(second.at(220, rowTop(13)), EarthworkTable::NoteText);
}

// A road of one station: its row, the total of nothing and the note, on one page whose column
// rules stop over the note, which spans the table.
void TestEarthworkTable::oneStation()
{
    const EarthworkTable table(QString(), evenEarthwork(1));
    QCOMPARE(table.pageCount(), 1);
    CRecordingDC dc;
    table.drawPage(dc, 0);
    const Page page{dc.texts()};
    QCOMPARE(page.at(220, rowTop(1)), QStringLiteral("合计"));
    QCOMPARE(page.at(figureX(3, "0.00"), rowTop(1)), QStringLiteral("0.00"));
    QCOMPARE(page.at(220, rowTop(2)), EarthworkTable::NoteText);
    const int noteTop = EarthworkTable::HeadingFoot - 2 * EarthworkTable::RowHeight;
    int columnRules = 0;
    for (const CRecordingDC::Line &l : dc.lines()) {
        if (l.from.x() == l.to.x() && l.from.x() == EarthworkTable::ColumnRules[1]) {
            ++columnRules;
            QCOMPARE(std::min(l.from.y(), l.to.y()), noteTop);
        }
    }
    QCOMPARE(columnRules, 1);
}

QTEST_APPLESS_MAIN(TestEarthworkTable)
#include "tst_earthworktable.moc"
