/*
 * Checks how a cross-section is put on paper: SectionPlot draws a document on a recording surface,
 * and the recorded lines, texts and calls are compared with values worked out by hand. Documents
 * come from section(), record() draws one and hands back the surface, and helpers such as
 * linesIn() and rulePositions() reduce the record to what a test compares. Coordinates are paper
 * units of a tenth of a millimetre with y growing upward, so a metre at 1:100 is 100 units. Some
 * tests compare two records instead, for instance a clipped one with a full one.
 */
#include "platform/recordingdc.h"
#include "drawing/sectionplot.h"
#include "document/vorndoc.h"

#include "common/sectionbuilder.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using Line = CRecordingDC::Line;
using Text = CRecordingDC::Text;
using Op = CRecordingDC::Op;

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
// The centimetre ruling and the outline are both 4 wide, so only the colour tells them apart.
// Filters therefore have to compare the whole pen, not its width.
const PenDesc kCoarse{4, kRed};
const PenDesc kFine{1, kRed};
const PenDesc kOutline{4, qRgb(0, 0, 0)};
const FontDesc kLabelFont{QStringLiteral("宋体"), 30, 134};
// The ends of int are where paper coordinates are expected to stop when a section or an offset is
// too large.
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// The document is returned non-const, so a test can still change the grid flag, area or station
// before recording it.
std::unique_ptr<CVornDoc> section(const QList<QPointF> &points, double scaleX = 1.0, double scaleY = 1.0)
{
    auto doc = std::make_unique<CVornDoc>();
    setSection(*doc, points, scaleX, scaleY);
    return doc;
}

// Draws the document once on a fresh surface and hands that surface over, so no record mixes two
// drawings. The default box stands for no clip at all and picks the surface that shows everything.
std::unique_ptr<CRecordingDC> record(const CVornDoc &doc, const PlotState &state = {}, const LogicalBox &clip = {})
{
    auto dc = clip == LogicalBox{} ? std::make_unique<CRecordingDC>() : std::make_unique<CRecordingDC>(clip);
    SectionPlot(doc).draw(*dc, state);
    return dc;
}

std::unique_ptr<CRecordingDC> record(const CVornDoc &doc, const PlotState &state, const QRect &clip)
{
    return record(doc, state, LogicalBox::fromRect(clip));
}

// Keeps the order of drawing, which the tests rely on when they take the first line, the last line
// or everything after the markers.
QList<Line> linesIn(const CRecordingDC &dc, const PenDesc &pen)
{
    QList<Line> result;
    for (const Line &l : dc.lines()) {
        if (l.pen == pen)
            result << l;
    }
    return result;
}

// The positions of the horizontal (fixed y) or vertical (fixed x) lines of one pen.
QList<int> rulePositions(const CRecordingDC &dc, const PenDesc &pen, bool horizontal)
{
    QList<int> result;
    for (const Line &l : linesIn(dc, pen)) {
        if (horizontal && l.from.y() == l.to.y())
            result << l.from.y();
        else if (!horizontal && l.from.x() == l.to.x())
            result << l.from.x();
    }
    return result;
}

// The upper limit counts only when a step lands on it: steps(1100, 1334, 100) gives 1100, 1200 and
// 1300. A start above the limit gives an empty list, and the step must be positive for the loop to
// end.
QList<int> steps(int from, int to, int step)
{
    QList<int> result;
    for (int v = from; v <= to; v += step)
        result << v;
    return result;
}

// The triangle stands on its tip: the tip is the point itself and the base lies 24 units above it,
// 12 to each side. Order and direction of the three strokes matter, because lines are compared end
// by end. The first stroke starts at the point, which the mapping test uses to read back where a
// point landed.
QList<Line> marker(int px, int py)
{
    return {{{px, py}, {px - 12, py + 24}, kOutline},
            {{px - 12, py + 24}, {px + 12, py + 24}, kOutline},
            {{px + 12, py + 24}, {px, py}, kOutline}};
}

// Joins neighbouring corners only, so a closed outline needs its first corner repeated at the end.
// The same corner given twice yields one line of no length; fewer than two corners yield none.
QList<Line> polyline(const QList<QPoint> &corners)
{
    QList<Line> result;
    for (int i = 1; i < corners.size(); ++i)
        result << Line{corners[i - 1], corners[i], kOutline};
    return result;
}

// The drawing calls from the outline pen's selection on: T text, M move, L line.
QString figureOps(const CRecordingDC &dc)
{
    QString result;
    bool started = false;
    for (const CRecordingDC::Call &c : dc.calls()) {
        // The colour has to be tested as well as the width, since the centimetre pen is also 4
        // wide and is created earlier. Starting here keeps the moves and lines of the ruling out
        // of the result.
        if (c.op == Op::CreatePen && c.x == 4 && QRgb(c.y) == qRgb(0, 0, 0))
            started = true;
        if (!started)
            continue;
        if (c.op == Op::TextOut)
            result += QLatin1Char('T');
        else if (c.op == Op::MoveTo)
            result += QLatin1Char('M');
        else if (c.op == Op::LineTo)
            result += QLatin1Char('L');
    }
    return result;
}

// The first line sits 20 units below the paper's bottom edge gb and the others follow 40 apart.
// Scales and station are fixed texts, so a test with other values has to replace those entries.
QList<Text> titleBlock(int x, int gb, const QString &area)
{
    return {{{x, gb - 20}, QStringLiteral("单   位: 米"), kLabelFont},
            {{x, gb - 60}, QStringLiteral("X轴比例:1:100"), kLabelFont},
            {{x, gb - 100}, QStringLiteral("Y轴比例:1:100"), kLabelFont},
            {{x, gb - 140}, QStringLiteral("桩   号:K1+200"), kLabelFont},
            {{x, gb - 180}, area, kLabelFont}};
}

// The part of an axis-aligned line inside a box, ends included; other lines are kept whole
// when their bounding box meets it.
std::optional<Line> visiblePart(const Line &l, const QRect &box)
{
    // QRect counts y downward while paper counts it upward, so the box's top() is its lowest y
    // here and bottom() its highest. Both are inclusive: a box from x 50 with width 20 cuts a rule
    // from 0 to 100 down to 50 to 69.
    const int left = std::max({std::min(l.from.x(), l.to.x()), box.left()});
    const int right = std::min({std::max(l.from.x(), l.to.x()), box.right()});
    const int bottom = std::max({std::min(l.from.y(), l.to.y()), box.top()});
    const int top = std::min({std::max(l.from.y(), l.to.y()), box.bottom()});
    if (left > right || bottom > top)
        return std::nullopt;
    // Only lines along an axis can be cut by clamping their ends; doing that to a sloping line
    // would change its slope.
    if (l.from.x() != l.to.x() && l.from.y() != l.to.y())
        return l;
    // The result runs from the lower left end to the upper right one whatever the direction of the
    // input, so two lines compare equal if they cover the same stretch with the same pen.
    return Line{{left, bottom}, {right, top}, l.pen};
}

// The page's box, its top-left corner at the window origin; near the ends of the integer range it
// reaches beyond them.
LogicalBox pageAt(QPoint origin)
{
    // The sums are made in 64 bits because an origin at kMax puts the right edge at kMax + 2900,
    // and one at kMin puts the bottom below the range of int.
    return {origin.x(), qint64(origin.y()) - 2900, qint64(origin.x()) + 2900, origin.y()};
}

// Cuts a record down to what shows in the box, so that a drawing that shortens or skips hidden
// rules can be compared with a full one. The order of drawing is kept and is part of the
// comparison.
QList<Line> visibleLines(const CRecordingDC &dc, const QRect &box)
{
    QList<Line> result;
    for (const Line &l : dc.lines()) {
        if (auto part = visiblePart(l, box))
            result << *part;
    }
    return result;
}

} // namespace

// Stands outside the unnamed namespace so that lookup by argument type finds it from inside Qt's
// list and test templates. The pen takes part, so a line in the right place with the wrong pen is
// a mismatch.
bool operator==(const Line &a, const Line &b)
{
    return a.from == b.from && a.to == b.to && a.pen == b.pen;
}

bool operator==(const Text &a, const Text &b)
{
    return a.at == b.at && a.text == b.text && a.font == b.font;
}

namespace QTest {
// Qt Test calls this to print both sides of a failed comparison and frees the result with
// delete[], which is why the text is copied with qstrdup. The colour is in hexadecimal with its
// alpha, so a centimetre rule ends in "w4 #ffff0000".
template<> char *toString(const Line &l)
{
    return qstrdup(QStringLiteral("(%1,%2)-(%3,%4) w%5 #%6").arg(l.from.x()).arg(l.from.y()).arg(l.to.x())
                       .arg(l.to.y()).arg(l.pen.width).arg(l.pen.color, 6, 16).toUtf8().constData());
}
template<> char *toString(const Text &t)
{
    return qstrdup(QStringLiteral("(%1,%2) \"%3\"").arg(t.at.x()).arg(t.at.y()).arg(t.text).toUtf8().constData());
}
}

// Qt Test runs the private slots in the order declared and pairs each test with the slot of the
// same name ending in _data, running it once per row. A renamed test therefore needs its data slot
// renamed too. No state is kept between tests: each builds its own documents and surfaces.
class tst_SectionPlot : public QObject
{
    Q_OBJECT
private slots:
    void newDocument();
    void resourcesReleased_data();
    void resourcesReleased();
    void paperBounds_data();
    void paperBounds();
    void labels_data();
    void labels();
    void figure_data();
    void figure();
    void scaleHalvesSectionNotRuling();
    void offsetsMoveEverything_data();
    void offsetsMoveEverything();
    void damagedScaleDrawsAsOneToHundred_data();
    void damagedScaleDrawsAsOneToHundred();
    void absurdCoordinatesSaturate_data();
    void absurdCoordinatesSaturate();
    void longTextsAreCutAtThePage_data();
    void longTextsAreCutAtThePage();
    void rulingCulledToClipBox_data();
    void rulingCulledToClipBox();
    void rulingIsACallForItsRowsAndOneForItsColumns_data();
    void rulingIsACallForItsRowsAndOneForItsColumns();
    void refusedPageIsReported_data();
    void refusedPageIsReported();
    void mappingPutsMetresOnPaper_data();
    void mappingPutsMetresOnPaper();
    void drawnBoxIsTheInkRecorded_data();
    void drawnBoxIsTheInkRecorded();
};

// Without points the paper is laid out as if around a single point at zero: 100 units to each
// side, with the window origin 150 units out at the upper left.
void tst_SectionPlot::newDocument()
{
    CVornDoc doc;
    doc.OnNewDocument();
    const auto dc = record(doc);

    QCOMPARE(dc->windowOrg(), QPoint(-150, 150));
    QCOMPARE(rulePositions(*dc, kCoarse, true), QList<int>({-100, 0, 100}));
    QCOMPARE(rulePositions(*dc, kCoarse, false), QList<int>({-100, 0, 100}));
    QCOMPARE(rulePositions(*dc, kFine, true), steps(-100, 100, 10));
    QCOMPARE(rulePositions(*dc, kFine, false), steps(-100, 100, 10));
    const QList<Line> coarse = linesIn(*dc, kCoarse);
    // First and last line fix the order of the centimetre ruling: rows come before columns, from
    // the lower left, each drawn left to right or bottom to top.
    QCOMPARE(coarse.first(), (Line{{-100, -100}, {100, -100}, kCoarse}));
    QCOMPARE(coarse.last(), (Line{{100, -100}, {100, 100}, kCoarse}));
    QVERIFY(linesIn(*dc, kOutline).isEmpty());

    QList<Text> expected = titleBlock(-100, -100, QStringLiteral("面   积:0.000(平方米)"));
    expected[1].text = QStringLiteral("X轴比例:1:100");
    // A new document has no station, and its title line then holds a single space after the colon
    // instead of the K1+200 that titleBlock() fills in.
    expected[3].text = QStringLiteral("桩   号: ");
    QCOMPARE(dc->texts(), expected);
    QCOMPARE(dc->texts().first().at, QPoint(-100, -120));
}

void tst_SectionPlot::resourcesReleased_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("pens");
    QTest::newRow("ruled plot creates three pens") << true << 3;
    QTest::newRow("plain plot creates only the outline pen") << false << 1;
}

// The surface outlives the drawing, so what is still alive or selected on it afterwards was left
// behind by the plot. Expected are no created objects and the stock font and pen back in place.
void tst_SectionPlot::resourcesReleased()
{
    QFETCH(bool, grid);
    QFETCH(int, pens);
    auto doc = section({{0, 0}, {3, 1}});
    doc->m_bCmGrid = grid;
    const auto dc = record(*doc);

    // The font is selected and the mapping set before anything is drawn, because texts and lines
    // depend on both.
    QList<Op> head;
    for (int i = 0; i < 4; ++i)
        head << dc->calls().at(i).op;
    QCOMPARE(head, QList<Op>({Op::CreateFont, Op::SelectObject, Op::SetMapMode, Op::SetWindowOrg}));
    int created = 0;
    for (const auto &c : dc->calls())
        created += c.op == Op::CreatePen ? 1 : 0;
    QCOMPARE(created, pens);
    QCOMPARE(dc->objects().createdAlive(), 0);
    QCOMPARE(dc->objects().selectedFont(), CDC::StockFont);
    QCOMPARE(dc->objects().selectedPen(), CDC::StockPen);
    for (const Text &t : dc->texts())
        QCOMPARE(t.font, kLabelFont);
}

void tst_SectionPlot::paperBounds_data()
{
    QTest::addColumn<double>("extent");
    QTest::addColumn<int>("paperEdge");
    // At a factor of 100 one metre is one paper unit, so the extent is the coordinate itself.
    QTest::newRow("1234 cuts to 1200 and widens to 1100") << 1234.0 << 1100;
    QTest::newRow("whole 1200 still widens to 1100") << 1200.0 << 1100;
    QTest::newRow("negative -1234 cuts toward zero to -1200") << -1234.0 << -1300;
    QTest::newRow("50 cuts to 0") << 50.0 << -100;
    QTest::newRow("-50 cuts to 0 as well") << -50.0 << -100;
    // The page starts at 1299 - 150 = 1149, to the right of the first rule at 1100. That rule is
    // still expected in the record, since nothing is clipped here.
    QTest::newRow("1299 leaves the first rule left of the page") << 1299.0 << 1100;
}

// The left and bottom edges are cut to a whole centimetre and then moved out by another: 1234
// becomes 1200, then 1100. Cutting goes toward zero, so -1234 becomes -1200 and then -1300, and 50
// and -50 both end at -100. The window origin uses the uncut coordinate, giving (1084, 1384) for
// 1234.
void tst_SectionPlot::paperBounds()
{
    QFETCH(double, extent);
    QFETCH(int, paperEdge);
    const auto doc = section({{extent, extent}}, 100.0, 100.0);
    const auto dc = record(*doc);

    const int far = int(extent) + 100;    // the right and top edges are not whole centimetres
    QCOMPARE(rulePositions(*dc, kCoarse, false), steps(paperEdge, far, 100));
    QCOMPARE(rulePositions(*dc, kCoarse, true), steps(paperEdge, far, 100));
    const QList<Line> coarse = linesIn(*dc, kCoarse);
    QCOMPARE(coarse.first(), (Line{{paperEdge, paperEdge}, {far, paperEdge}, kCoarse}));
    // Columns come last, so this is the rightmost one, running up to the uncut top edge. For 1234
    // it stands at x 1300 and ends at y 1334.
    QCOMPARE(coarse.last().to, QPoint(steps(paperEdge, far, 100).last(), far));
    QCOMPARE(dc->windowOrg(), QPoint(int(extent - 150), int(extent + 150)));
}

void tst_SectionPlot::labels_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QList<Text>>("labels");
    QTest::addColumn<QString>("areaLine");
    QTest::newRow("ruled plot: elevation alone, no space before the area")
        << true << QList<Text>{{{270, 1065}, QStringLiteral("10.250"), kLabelFont}}
        << QStringLiteral("面   积:12.500(平方米)");
    QTest::newRow("plain plot: Y= and X= lines, a space before the area")
        << false
        << QList<Text>{{{270, 1065}, QStringLiteral("Y=10.250"), kLabelFont},
                       {{270, 1035}, QStringLiteral("X= 2.500"), kLabelFont}}
        << QStringLiteral("面   积: 12.500(平方米)");
}

void tst_SectionPlot::labels()
{
    QFETCH(bool, grid);
    QFETCH(QList<Text>, labels);
    QFETCH(QString, areaLine);
    auto doc = section({{2.5, 10.25}});
    doc->m_bCmGrid = grid;
    doc->m_dArea = 12.5;
    doc->m_strStation = QStringLiteral("K1+200");
    const auto dc = record(*doc);

    // The title block starts 1 cm left of the middle, 2 mm under the paper's bottom edge at 900.
    QCOMPARE(dc->texts(), labels + titleBlock(150, 900, areaLine));
    QCOMPARE(dc->windowOrg(), QPoint(100, 1175));
    QCOMPARE(rulePositions(*dc, kCoarse, true).isEmpty(), !grid);
}

void tst_SectionPlot::figure_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QList<Line>>("expected");
    QTest::addColumn<QString>("ops");
    // One T and MLLL per point are its elevation label and marker; the outline follows as one move
    // and as many lines as there are points, and the five texts of the title block close the
    // drawing.
    QTest::newRow("one point: marker, then an outline of no length")
        << QList<QPointF>{{1, 2}} << marker(100, 200) + polyline({{100, 200}, {100, 200}})
        << QStringLiteral("TMLLL" "ML" "TTTTT");
    QTest::newRow("two points: the segment there and back")
        << QList<QPointF>{{1, 2}, {-3, 0.5}}
        << marker(100, 200) + marker(-300, 50) + polyline({{100, 200}, {-300, 50}, {100, 200}})
        << QStringLiteral("TMLLL" "TMLLL" "MLL" "TTTTT");
    QTest::newRow("three points: a closed outline in the order of entry")
        << QList<QPointF>{{0, 0}, {4, -2}, {8, 0}}
        << marker(0, 0) + marker(400, -200) + marker(800, 0)
               + polyline({{0, 0}, {400, -200}, {800, 0}, {0, 0}})
        << QStringLiteral("TMLLL" "TMLLL" "TMLLL" "MLLL" "TTTTT");
}

// Checks both where the strokes go and in which order they reach the surface, since the line list
// alone would not show texts drawn between the markers.
void tst_SectionPlot::figure()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QList<Line>, expected);
    QFETCH(QString, ops);
    const auto doc = section(points);
    const auto dc = record(*doc);
    QCOMPARE(linesIn(*dc, kOutline), expected);
    QCOMPARE(figureOps(*dc), ops);
}

void tst_SectionPlot::scaleHalvesSectionNotRuling()
{
    const QList<QPointF> points{{10, 5}, {20, 5}, {20, -5}};
    const auto at100 = record(*section(points, 1.0, 1.0));
    const auto at200 = record(*section(points, 2.0, 2.0));

    const auto corners = [](const CRecordingDC &dc) {
        QList<QPoint> result;
        // Three markers of three strokes each come first, so the outline starts at the tenth line.
        // The start of each outline line is a corner, and the closing line adds no extra one.
        for (const Line &l : linesIn(dc, kOutline).mid(9))
            result << l.from;
        return result;
    };
    QCOMPARE(corners(*at100), QList<QPoint>({{1000, 500}, {2000, 500}, {2000, -500}}));
    QCOMPARE(corners(*at200), QList<QPoint>({{500, 250}, {1000, 250}, {1000, -250}}));
    // At 1:200 the section spans x 500 to 1000 and y -250 to 250. The paper then runs from 400 to
    // 1100 across and from -300, which is -200 less 100, to 350 upward, still ruled every 100 and
    // 10 units.
    QCOMPARE(rulePositions(*at200, kCoarse, false), steps(400, 1100, 100));
    QCOMPARE(rulePositions(*at200, kFine, true), steps(-300, 350, 10));
    for (const Text &t : at200->texts())
        QCOMPARE(t.font.height, 30);
}

void tst_SectionPlot::offsetsMoveEverything_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("moved left and up") << 50 << -50;
    QTest::newRow("moved far right and down") << -1000 << 250;
    QTest::newRow("offsets at the ends of the range") << kMax << kMin;
}

// Offsets act through the window origin alone: the recorded lines and texts must not change at
// all. The default state also rules in kRed, so the pens compare equal too.
void tst_SectionPlot::offsetsMoveEverything()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    const auto doc = section({{1, 2}, {-3, 0.5}, {7, -4}});
    const auto still = record(*doc);
    const auto moved = record(*doc, PlotState{dx, dy, kRed});

    // The expected sum is made in 64 bits and then clamped, so that it holds for any offset. The
    // section's own origin is (-450, 350), so an offset of (50, -50) gives (-400, 300), and a
    // larger x origin shows the picture further left.
    const qint64 x = qint64(still->windowOrg().x()) + dx, y = qint64(still->windowOrg().y()) + dy;
    QCOMPARE(moved->windowOrg(), QPoint(int(std::clamp<qint64>(x, kMin, kMax)), int(std::clamp<qint64>(y, kMin, kMax))));
    QCOMPARE(moved->lines(), still->lines());
    QCOMPARE(moved->texts(), still->texts());
}

void tst_SectionPlot::damagedScaleDrawsAsOneToHundred_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -2.0;
    QTest::newRow("not a number") << std::nan("");
    QTest::newRow("infinite") << HUGE_VAL;
}

// A factor that cannot divide a coordinate is drawn as 1, the same as 1:100. Comparing with a
// sound document covers the origin, each line and each text in one go.
void tst_SectionPlot::damagedScaleDrawsAsOneToHundred()
{
    QFETCH(double, factor);
    const QList<QPointF> points{{1, 2}, {-3, 0.5}, {7, -4}};
    const auto sound = record(*section(points));
    const auto damaged = section(points, factor, factor);
    const auto dc = record(*damaged);

    QCOMPARE(dc->windowOrg(), sound->windowOrg());
    QCOMPARE(dc->lines(), sound->lines());
    QCOMPARE(dc->texts(), sound->texts());
    // The document still holds its unusable factor afterwards: the replacement is made for the
    // drawing and is not written back.
    QVERIFY(!(damaged->m_dScaleX > 0.0 && std::isfinite(damaged->m_dScaleX)));
}

void tst_SectionPlot::absurdCoordinatesSaturate_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPoint>("origin");
    QTest::newRow("1e12 m") << QList<QPointF>{{1e12, 1e12}, {1e12 + 5, 1e12 - 3}} << 1.0 << QPoint(kMax, kMax);
    QTest::newRow("-1e12 m") << QList<QPointF>{{-1e12, -1e12}} << 1.0 << QPoint(kMin, kMin);
    QTest::newRow("plus and minus 1e9 m at 1:10")
        << QList<QPointF>{{-1e9, 1e9}, {1e9, -1e9}, {0, 0}} << 0.1 << QPoint(kMin, kMax);
    QTest::newRow("infinite") << QList<QPointF>{{HUGE_VAL, -HUGE_VAL}, {-HUGE_VAL, HUGE_VAL}} << 1.0
                              << QPoint(kMin, kMax);
    // The origin is expected at (0, 0) here, not at the (-150, 150) a point at zero would give, so
    // a coordinate that is not a number is not treated as zero before the margin is added.
    QTest::newRow("not a number") << QList<QPointF>{{std::nan(""), std::nan("")}} << 1.0 << QPoint(0, 0);
    // Dividing by so small a factor overflows to infinity, and the sign of the coordinate then
    // decides which end of int is reached.
    QTest::newRow("tiny factor turns metres into infinity") << QList<QPointF>{{3, -3}} << 1e-320 << QPoint(kMax, kMin);
}

void tst_SectionPlot::absurdCoordinatesSaturate()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(double, factor);
    QFETCH(QPoint, origin);
    const auto doc = section(points, factor, factor);
    // On a page-sized surface only what can be seen is drawn, however far the paper reaches.
    const auto dc = record(*doc, {}, pageAt(origin));
    QCOMPARE(dc->windowOrg(), origin);
    // The page is 2900 units wide and high; with 100 spare on each side that allows 311 millimetre
    // and 32 centimetre rules, 343 per direction. Four further lines per point cover the three
    // strokes of a marker and one side of the outline.
    const int perDirection = (2900 + 200) / 10 + 1 + (2900 + 200) / 100 + 1;
    QVERIFY2(dc->lines().size() <= 2 * perDirection + 4 * CVornDoc::MaxPoints,
             qPrintable(QString::number(dc->lines().size())));
    QCOMPARE(dc->objects().createdAlive(), 0);
    // The title block hangs from the bottom of the paper, which saturates too. A surface that
    // shows everything shows every text of the plain plot, and where the title block falls on
    // the page, the page shows it.
    doc->m_bCmGrid = false;
    const auto everything = record(*doc);
    // A plain plot has two label lines per point, followed by the five lines of the title block.
    // The title block's first line is therefore at index 2 * points.size().
    QCOMPARE(everything->texts().size(), 2 * points.size() + 5);
    const QPoint block = everything->texts().at(2 * points.size()).at;
    const LogicalBox page = pageAt(origin);
    if (block.x() >= page.left && block.x() <= page.right && block.y() >= page.bottom && block.y() <= page.top)
        QVERIFY2(dc->texts().size() >= 5, qPrintable(QString::number(dc->texts().size())));
}

void tst_SectionPlot::longTextsAreCutAtThePage_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::newRow("station") << QStringLiteral("station") << QStringLiteral("桩   号:");
    QTest::newRow("horizontal scale") << QStringLiteral("scaleX") << QStringLiteral("X轴比例:");
    QTest::newRow("vertical scale") << QStringLiteral("scaleY") << QStringLiteral("Y轴比例:");
}

// A text of millions of characters reaches the surface only as far as it can be seen.
void tst_SectionPlot::longTextsAreCutAtThePage()
{
    QFETCH(QString, field);
    QFETCH(QString, label);
    const auto doc = section({{0, 0}});
    const QString text = QStringLiteral("K1+200").repeated(1000000);
    (field == QLatin1String("station") ? doc->m_strStation
     : field == QLatin1String("scaleX") ? doc->m_strScaleX : doc->m_strScaleY) = text;
    const QRect page(-150, 150 - 2900, 2900, 2900);
    const auto dc = record(*doc, {}, page);
    const auto drawn = std::find_if(dc->texts().cbegin(), dc->texts().cend(),
                                    [&](const Text &t) { return t.text.startsWith(label); });
    QVERIFY(drawn != dc->texts().cend());
    QVERIFY2(drawn->text.size() < 2000, qPrintable(QString::number(drawn->text.size())));
    // Every character it keeps is the text's own, and it still runs past the page's right edge.
    QCOMPARE(drawn->text, label + text.left(drawn->text.size() - label.size()));
    // Counts a character as half the font height, 15 units. The text starts at x -100 and the
    // limit is 2749 + 100, so at least 197 characters have to be kept.
    QVERIFY(qint64(drawn->at.x()) + qint64(drawn->text.size()) * 30 / 2 > page.right() + 100);
}

void tst_SectionPlot::rulingCulledToClipBox_data()
{
    QTest::addColumn<QRect>("clip");
    // 2 km at 1:10 is 200 m of paper; the window origin is (-150, 4150).
    QTest::newRow("the page at the window origin") << QRect(-150, 1250, 2900, 2900);
    QTest::newRow("a screenful in the middle of the paper") << QRect(1234567, 1003, 1013, 777);
    // The last point lies at 2,000,000 and the paper reaches 100 units beyond it, so this box
    // catches only the final 50 units.
    QTest::newRow("only the right overhang") << QRect(2000050, -500, 600, 600);
    QTest::newRow("wholly off the paper") << QRect(-90000, -90000, 500, 500);
}

// Draws the same section with and without a clip box and demands that nothing visible differs,
// while the number of lines depends on the size of the box and not on the 200 m of paper.
void tst_SectionPlot::rulingCulledToClipBox()
{
    QFETCH(QRect, clip);
    QList<QPointF> points;
    for (int i = 0; i < CVornDoc::MaxPoints; ++i)
        points << QPointF(i * 2000.0 / (CVornDoc::MaxPoints - 1), (i % 3) * 1.3);
    const auto doc = section(points, 0.1, 0.1);
    const auto full = record(*doc);
    const auto culled = record(*doc, {}, clip);

    // Both records are cut to the box first, because the clipped drawing may end its rules
    // anywhere outside it.
    QCOMPARE(visibleLines(*culled, clip), visibleLines(*full, clip));
    const int perDirection = (clip.width() + 200) / 10 + 1 + (clip.width() + 200) / 100 + 1
                             + (clip.height() + 200) / 10 + 1 + (clip.height() + 200) / 100 + 1;
    QVERIFY2(culled->lines().size() <= perDirection + 4 * CVornDoc::MaxPoints,
             qPrintable(QString::number(culled->lines().size())));
    for (const Text &t : full->texts()) {
        // Only texts that start inside the box are required. One that starts outside may be drawn
        // or left out.
        if (clip.contains(t.at))
            QVERIFY2(culled->texts().contains(t), qPrintable(t.text));
    }
}

void tst_SectionPlot::rulingIsACallForItsRowsAndOneForItsColumns_data()
{
    QTest::addColumn<double>("metres");
    QTest::addColumn<int>("fineColumnCalls");
    QTest::newRow("a 30 m section at 1:10") << 30.0 << 1;
    // 10,001 millimetre columns: a call holds at most 8,192 lines.
    QTest::newRow("a 100 m section at 1:10") << 100.0 << 2;
}

// Each pen's rows of ruling reach the surface in one PolyPolyline and its columns in another,
// centimetre pen first; a call holds no more than 8,192 lines, so that the memory a call takes
// stays small however much paper is visible. Every rule line is in one of these calls.
void tst_SectionPlot::rulingIsACallForItsRowsAndOneForItsColumns()
{
    QFETCH(double, metres);
    QFETCH(int, fineColumnCalls);
    const auto doc = section({{0, 0}, {metres, 1.5}}, 0.1, 0.1);
    const auto dc = record(*doc);

    struct Batch
    {
        PenDesc pen;
        bool rows;
        int calls;
        int lines;
    };
    // Consecutive calls with the same pen and direction are gathered into one batch, so a run
    // split by the line limit still counts as one.
    QList<Batch> batches;
    qsizetype line = 0;
    for (const CRecordingDC::Call &c : dc->calls()) {
        // The running index moves on only at a LineTo. The walk relies on a PolyPolyline being
        // recorded ahead of the LineTo calls for its own lines, so at that moment the index points
        // at the first of them.
        if (c.op == Op::LineTo) {
            ++line;
            continue;
        }
        if (c.op != Op::PolyPolyline)
            continue;
        QVERIFY(c.x > 0 && c.x <= 8192);
        const Line &first = dc->lines().at(line);
        const bool rows = first.from.y() == first.to.y();
        for (qsizetype i = line; i < line + c.x; ++i) {
            const Line &l = dc->lines().at(i);
            QCOMPARE(l.pen, first.pen);
            QCOMPARE(l.from.y() == l.to.y(), rows);
        }
        if (!batches.isEmpty() && batches.last().pen == first.pen && batches.last().rows == rows) {
            // A batch may only continue in a further call if the calls before it were full, that
            // is, their lines add up to a multiple of 8,192.
            QCOMPARE(batches.last().lines % 8192, 0);
            ++batches.last().calls;
            batches.last().lines += c.x;
        } else {
            batches.append({first.pen, rows, 1, c.x});
        }
    }
    QCOMPARE(batches.size(), 4);
    const QList<PenDesc> pens{kCoarse, kCoarse, kFine, kFine};
    for (qsizetype i = 0; i < batches.size(); ++i) {
        QCOMPARE(batches.at(i).pen, pens.at(i));
        QCOMPARE(batches.at(i).rows, i % 2 == 0);
        // rulePositions() counts over the whole record, so equal numbers prove that no rule was
        // drawn outside these calls.
        QCOMPARE(batches.at(i).lines, int(rulePositions(*dc, pens.at(i), i % 2 == 0).size()));
    }
    QCOMPARE(batches.at(3).calls, fineColumnCalls);
    // The other three batches take one call each. The 30 m section is 30,200 units of paper and
    // needs 3,021 fine columns, well within one call; only the wider section fills a second.
    QCOMPARE(batches.at(0).calls + batches.at(1).calls + batches.at(2).calls, 3);
}

void tst_SectionPlot::refusedPageIsReported_data()
{
    QTest::addColumn<Op>("step");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("documentsEnded");
    QTest::newRow("printer will not start the job") << Op::StartDoc << false << 0;
    QTest::newRow("page refused") << Op::StartPage << false << 1;
    QTest::newRow("page not ended") << Op::EndPage << true << 1;
    // The count is of EndDoc calls made, so a refused one is included.
    QTest::newRow("job not ended") << Op::EndDoc << true << 1;
}

// Makes one step of the print job fail at a time. Each failure gives the same message, nothing is
// drawn unless the page was started, and a job that was started is ended exactly once even when
// its page failed.
void tst_SectionPlot::refusedPageIsReported()
{
    QFETCH(Op, step);
    QFETCH(bool, drawn);
    QFETCH(int, documentsEnded);

    const auto doc = section({{0, 0}, {3, 1}});
    CRecordingDC dc;
    dc.refuse(step);
    const Result printed = SectionPlot(*doc).drawPage(dc, {}, QStringLiteral("横断面1"));
    QVERIFY(!printed.ok);
    QCOMPARE(printed.message, QStringLiteral("无法启动打印作业。"));
    QCOMPARE(!dc.lines().isEmpty(), drawn);
    QCOMPARE(std::count_if(dc.calls().cbegin(), dc.calls().cend(), [](const CRecordingDC::Call &c) {
                 return c.op == Op::EndDoc;
             }),
             documentsEnded);
    QCOMPARE(dc.objects().createdAlive(), 0);
}

// Paper units are metres times 100 divided by the factor: 3 m at factor 2 gives 150, and -1.5 m at
// factor 0.5 gives -300. Fractions are dropped toward zero, so -1.49 becomes -1 and 1.99 becomes
// 1.
void tst_SectionPlot::mappingPutsMetresOnPaper_data()
{
    QTest::addColumn<double>("factorX");
    QTest::addColumn<double>("factorY");
    QTest::addColumn<QPointF>("metres");
    QTest::addColumn<QPoint>("paper");
    QTest::newRow("1:100 both ways: a metre is a centimetre")
        << 1.0 << 1.0 << QPointF(2.5, 10.25) << QPoint(250, 1025);
    QTest::newRow("1:200 across and 1:50 up") << 2.0 << 0.5 << QPointF(3, -1.5) << QPoint(150, -300);
    QTest::newRow("parts of a unit cut toward zero") << 1.0 << 1.0 << QPointF(-0.0149, 0.0199) << QPoint(-1, 1);
    QTest::newRow("1:1000 a thousand kilometres out")
        << 10.0 << 10.0 << QPointF(1000000.5, 2000000.25) << QPoint(10000005, 20000002);
    QTest::newRow("1e12 m is held at the ends of int")
        << 1.0 << 1.0 << QPointF(1e12, -1e12) << QPoint(kMax, kMin);
    QTest::newRow("infinity is held at the ends of int")
        << 1.0 << 1.0 << QPointF(-HUGE_VAL, HUGE_VAL) << QPoint(kMin, kMax);
    QTest::newRow("not a number lands on zero") << 1.0 << 1.0 << QPointF(std::nan(""), 3) << QPoint(0, 300);
}

// The plot places every point through the mapping; a distance on paper maps back to metres.
void tst_SectionPlot::mappingPutsMetresOnPaper()
{
    QFETCH(double, factorX);
    QFETCH(double, factorY);
    QFETCH(QPointF, metres);
    QFETCH(QPoint, paper);
    const PaperMapping mapping(factorX, factorY);
    QCOMPARE(mapping.toPaper(metres.x(), metres.y()), paper);
    // A distance has no origin to subtract: 20 units are 2 mm, which is 0.2 m at 1:100 and twice
    // that at a factor of 2.
    QCOMPARE(mapping.toMetres(QPointF(20, 40)), QPointF(0.2 * factorX, 0.4 * factorY));

    const auto doc = section({metres}, factorX, factorY);
    const auto dc = record(*doc);
    // The first outline line is the first marker stroke, which starts at the point itself. This
    // ties the mapping tested above to what the plot really draws.
    QCOMPARE(linesIn(*dc, kOutline).constFirst().from, paper);
}

void tst_SectionPlot::drawnBoxIsTheInkRecorded_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QRect>("clip");     // null: everything is visible
    QTest::addColumn<bool>("drawn");
    const QList<QPointF> typical{{-14.25, 101.2}, {-10.5, 103.48}, {0.0, 103.7}, {14.25, 101.05}, {0.0, 99.35}};
    QTest::newRow("new document: ruling and title block") << QList<QPointF>{} << true << QString() << QRect() << true;
    QTest::newRow("ruled section") << typical << true << QStringLiteral("K12+345.67") << QRect() << true;
    QTest::newRow("plain section: labels reach out of the paper") << typical << false << QStringLiteral("K12+345.67")
                                                                  << QRect() << true;
    // The box is this section's own page: the leftmost point at -712.5 and the highest at 10370
    // put the origin at (-862, 10520), and 2900 units below that is 7620. The station is 900,000
    // characters long.
    QTest::newRow("a long station on the page") << typical << true << QStringLiteral("K1+200 路基").repeated(100000)
                                                << QRect(-862, 7620, 2900, 2900) << true;
    QTest::newRow("on a screenful of the page") << typical << true << QString() << QRect(-800, 10100, 500, 400) << true;
    QTest::newRow("nothing in the visible box") << QList<QPointF>{} << true << QString()
                                                << QRect(-90000, -90000, 500, 500) << false;
}

// The box holds every line end and every text cell the surface draws, and no more.
void tst_SectionPlot::drawnBoxIsTheInkRecorded()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, grid);
    QFETCH(QString, station);
    QFETCH(QRect, clip);
    QFETCH(bool, drawn);
    auto doc = section(points, 2.0, 1.0);
    doc->m_bCmGrid = grid;
    doc->m_strStation = station;
    const SectionPlot plot(*doc);
    const auto surface = [&] { return clip.isNull() ? std::make_unique<CRecordingDC>() : std::make_unique<CRecordingDC>(clip); };

    const auto ink = surface();
    plot.draw(*ink, {});
    std::optional<LogicalBox> expected;
    const auto add = [&](const LogicalBox &b) { expected = expected ? expected->united(b) : b; };
    for (const Line &l : ink->lines()) {
        add(LogicalBox::at(l.from));
        add(LogicalBox::at(l.to));
    }
    // The drawing has already put the stock font back, so the label font must be selected again
    // before text cells are measured; they would otherwise have the size of another font.
    const SelectedObject font(*ink, kLabelFont);
    for (const Text &t : ink->texts())
        add(ink->GetTextInkBox(t.at.x(), t.at.y(), t.text));
    QCOMPARE(expected.has_value(), drawn);

    const auto measured = surface();
    const std::optional<LogicalBox> box = plot.drawnBox(*measured, {});
    QCOMPARE(box, expected);
    // A long text is measured only as far as it can reach the box.
    if (box)
        QVERIFY(box->right - box->left < std::max<qint64>(station.size(), 30000));
    // Nothing is drawn on the surface measured on, and what was made for it is released.
    QVERIFY(measured->lines().isEmpty());
    QVERIFY(measured->texts().isEmpty());
    QCOMPARE(measured->objects().createdAlive(), 0);
    // Measuring leaves the window origin set on the surface, so a box in logical coordinates
    // refers to the same mapping as the drawing.
    QCOMPARE(measured->windowOrg(), plot.windowOrg({}));
}

// No windowing system is needed, because the plot draws on a recorder, so the tests run with a
// core application only.
QTEST_GUILESS_MAIN(tst_SectionPlot)
#include "tst_sectionplot.moc"
