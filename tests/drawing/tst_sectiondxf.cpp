#include "common/dxfreadback.h"
#include "platform/recordingdc.h"
#include "drawing/outputformats.h"
#include "drawing/sectiondxf.h"
#include "formats/dxfdc.h"
#include "formats/dxfdrawing.h"
#include "document/vorndoc.h"

#include "common/sectionbuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// A road embankment at 1:100 across and 1:50 up, typed clockwise from the left toe.
void fillTypical(CVornDoc &doc, bool grid)
{
    setSection(doc,
               {{-12.5, 100.2}, {-8.25, 101.75}, {-3.5, 101.9}, {0, 102.05}, {3.5, 101.9}, {8.25, 101.75},
                {12.5, 100.4}, {6.1, 99.3}, {-6.2, 99.1}},
               1.0, 0.5);
    doc.m_strScaleX = QStringLiteral("1:100");
    doc.m_strScaleY = QStringLiteral("1:50");
    doc.m_strStation = QStringLiteral("K12+345.67 路基");
    doc.m_dArea = 61.234;
    doc.m_bCmGrid = grid;
}

// The lines of the recorded plot joined as the pen drew them: each run starts at a move.
struct Run
{
    QList<QPoint> points;
    PenDesc pen;
};

QList<Run> runs(const CRecordingDC &dc)
{
    QList<Run> result;
    qsizetype line = 0;
    for (const CRecordingDC::Call &call : dc.calls()) {
        if (call.op == CRecordingDC::Op::MoveTo) {
            result.append(Run{{QPoint(call.x, call.y)}, {}});
        } else if (call.op == CRecordingDC::Op::LineTo) {
            result.last().points.append(QPoint(call.x, call.y));
            result.last().pen = dc.lines().at(line++).pen;
        }
    }
    return result;
}

// Millimetres of the page, y upward, its top-left corner at (0, 290).
QPointF onPaper(const QPoint &p, const QPoint &windowOrg)
{
    return QPointF((p.x() - windowOrg.x()) / 10.0, 290.0 + (p.y() - windowOrg.y()) / 10.0);
}

QByteArray render(const CVornDoc &doc, const DxfExportOptions &options = {})
{
    QByteArray dxf;
    return renderSectionDxf(doc, options, dxf).ok ? dxf : QByteArray();
}

QString layerOf(const QJsonObject &e)
{
    return e.value(QStringLiteral("layer")).toString();
}

// Writes the section's DXF, on the page or in metres, as the export does.
Result writeDxf(const CVornDoc &doc, const QString &path, bool metres)
{
    OutputRequest request;
    request.path = path;
    request.format = metres ? OutputFormat::DxfMetres : OutputFormat::Dxf;
    request.sections = {{.open = &doc}};
    return writeOutput(request).result;
}

} // namespace

class tst_SectionDxf : public QObject
{
    Q_OBJECT
private slots:
    void readsBackClean_data();
    void readsBackClean();
    void pageIsThePlotInMillimetres_data();
    void pageIsThePlotInMillimetres();
    void layersCarryTheirPens_data();
    void layersCarryTheirPens();
    void pageCutsWhatLiesBeyondIt();
    void polylinesOfOneCallAreEntitiesOfTheirOwn();
    void textsReadBackAsWritten_data();
    void textsReadBackAsWritten();
    void metresAreTheTypedSection();
    void metresRefusesCoordinatesThatAreNotNumbers();
    void writesAtomically();
};

void tst_SectionDxf::readsBackClean_data()
{
    QTest::addColumn<bool>("metres");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("units");
    QTest::addColumn<double>("paper");
    // CAD programs print on a sheet the size of the page, 290 mm, in the drawing's units.
    QTest::newRow("ruled page in millimetres") << false << true << 4 << 290.0;
    QTest::newRow("plain page in millimetres") << false << false << 4 << 290.0;
    QTest::newRow("section in metres") << true << true << 6 << 0.29;
}

void tst_SectionDxf::readsBackClean()
{
    QFETCH(bool, metres);
    QFETCH(bool, grid);
    QFETCH(int, units);
    QFETCH(double, paper);
    CVornDoc doc;
    fillTypical(doc, grid);
    DXF_READ_OR_SKIP(drawing, render(doc, {metres, {}}));
    QCOMPARE(drawing.value(QStringLiteral("errors")).toArray(), QJsonArray());
    QCOMPARE(drawing.value(QStringLiteral("fixes")).toArray(), QJsonArray());
    const QJsonObject header = drawing.value(QStringLiteral("header")).toObject();
    QCOMPARE(header.value(QStringLiteral("$INSUNITS")).toInt(), units);
    QCOMPARE(header.value(QStringLiteral("$MEASUREMENT")).toInt(), 1);
    // AutoCAD 2007 and later keep texts in UTF-8; code page 65001 says so to readers that decode
    // by the code page alone.
    QCOMPARE(header.value(QStringLiteral("$ACADVER")).toString(), QStringLiteral("AC1021"));
    QCOMPARE(header.value(QStringLiteral("$DWGCODEPAGE")).toString(), QStringLiteral("ANSI_65001"));
    QCOMPARE(drawing.value(QStringLiteral("paper")).toArray(), (QJsonArray{paper, paper}));
}

void tst_SectionDxf::pageIsThePlotInMillimetres_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("points");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("ruled section") << true << 9 << QPoint();
    QTest::newRow("plain section, two labels a point") << false << 9 << QPoint();
    QTest::newRow("moved by the pane's offsets") << true << 9 << QPoint(-100, 150);
    QTest::newRow("two points drawn there and back") << true << 2 << QPoint();
    QTest::newRow("no points: ruling and title block only") << true << 0 << QPoint();
}

// Every line and text of the plot is in the drawing, on its layer, at its place on the page.
void tst_SectionDxf::pageIsThePlotInMillimetres()
{
    QFETCH(bool, grid);
    QFETCH(int, points);
    QFETCH(QPoint, offset);
    CVornDoc doc;
    fillTypical(doc, grid);
    doc.m_nPoints = points;
    PlotState state;
    state.offsetX = offset.x();
    state.offsetY = offset.y();

    CRecordingDC plot;
    SectionPlot(doc).drawPage(plot, state, QString());
    const QPoint org = plot.windowOrg();
    QList<QList<QPointF>> coarse, fine, markers, outline;
    const QList<Run> drawn = runs(plot);
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        QList<QPointF> mm;
        for (const QPoint &p : drawn.at(i).points)
            mm.append(onPaper(p, org));
        if (drawn.at(i).pen.color != qRgb(0, 0, 0))
            (drawn.at(i).pen.width == 4 ? coarse : fine).append(mm);
        else if (i + 1 < drawn.size())
            markers.append(mm.mid(0, 3));
        else
            outline.append(mm.mid(0, mm.size() - 1));
    }

    DXF_READ_OR_SKIP(drawing, render(doc, {false, state}));
    const auto pointsOn = [&](const QString &layer) {
        QList<QList<QPointF>> result;
        for (const QJsonObject &e : dxfreadback::entitiesOn(drawing, layer))
            result.append(dxfreadback::points(e));
        return result;
    };
    QCOMPARE(pointsOn(QStringLiteral("RULING_CM")), coarse);
    // Where a centimetre line lies over a millimetre line, the drawing keeps only the centimetre one.
    QList<QList<QPointF>> fineAlone;
    for (const QList<QPointF> &line : fine) {
        if (!coarse.contains(line))
            fineAlone.append(line);
    }
    QVERIFY(!grid || fineAlone.size() < fine.size());
    QCOMPARE(pointsOn(QStringLiteral("RULING_MM")), fineAlone);
    QCOMPARE(pointsOn(QStringLiteral("MARKERS")), markers);
    QCOMPARE(pointsOn(QStringLiteral("OUTLINE")), outline);
    for (const QJsonObject &e : dxfreadback::entitiesOn(drawing, QStringLiteral("OUTLINE")) + dxfreadback::entitiesOn(drawing, QStringLiteral("MARKERS")))
        QVERIFY(e.value(QStringLiteral("closed")).toBool());

    QList<QJsonObject> texts = dxfreadback::entitiesOn(drawing, QStringLiteral("LABELS"));
    const QList<QJsonObject> title = dxfreadback::entitiesOn(drawing, QStringLiteral("TITLE"));
    QCOMPARE(title.size(), 5);
    texts += title;
    QCOMPARE(texts.size(), plot.texts().size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const CRecordingDC::Text &expected = plot.texts().at(i);
        QCOMPARE(texts.at(i).value(QStringLiteral("plain")).toString(), expected.text);
        // The 3 mm cell's baseline lies 2.349 mm below its top and its capitals are 1.719 mm tall,
        // as in the PDF.
        QCOMPARE(dxfreadback::points(texts.at(i)), QList<QPointF>{onPaper(expected.at, org) - QPointF(0, 2.349)});
        QCOMPARE(texts.at(i).value(QStringLiteral("height")).toDouble(), 1.719);
        QVERIFY(dxfreadback::anchoredAtBaselineLeft(texts.at(i)));
        // The ruling lies under every label, and no line under the title block.
        const bool masked = texts.at(i).value(QStringLiteral("type")).toString() == QLatin1String("MTEXT");
        if (i >= texts.size() - title.size())
            QVERIFY(!masked);
        else if (grid)
            QVERIFY(masked);
        if (masked) {
            QCOMPARE(texts.at(i).value(QStringLiteral("fill")).toInt(), 1);
            QCOMPARE(texts.at(i).value(QStringLiteral("fillColor")).toInt(), 255);
            QCOMPARE(texts.at(i).value(QStringLiteral("fillRgb")).toArray(), (QJsonArray{255, 255, 255}));
        }
    }
    QCOMPARE(title.at(3).value(QStringLiteral("plain")).toString(), QStringLiteral("桩   号:K12+345.67 路基"));
}

void tst_SectionDxf::layersCarryTheirPens_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("lineweight");
    // 0.1 mm is not among the weights CAD programs accept; 0.09 mm is the nearest.
    QTest::newRow("centimetre ruling red 0.4 mm") << QStringLiteral("RULING_CM") << QStringLiteral("LINE") << 1 << 40;
    QTest::newRow("millimetre ruling red 0.09 mm") << QStringLiteral("RULING_MM") << QStringLiteral("LINE") << 1 << 9;
    QTest::newRow("outline black 0.4 mm") << QStringLiteral("OUTLINE") << QStringLiteral("LWPOLYLINE") << 7 << 40;
    QTest::newRow("markers black 0.4 mm") << QStringLiteral("MARKERS") << QStringLiteral("LWPOLYLINE") << 7 << 40;
    QTest::newRow("labels black text, over the ruling") << QStringLiteral("LABELS") << QStringLiteral("MTEXT") << 7 << -3;
    QTest::newRow("title block black text, over no line") << QStringLiteral("TITLE") << QStringLiteral("TEXT") << 7 << -3;
}

void tst_SectionDxf::layersCarryTheirPens()
{
    QFETCH(QString, layer);
    QFETCH(QString, type);
    QFETCH(int, color);
    QFETCH(int, lineweight);
    CVornDoc doc;
    fillTypical(doc, true);
    DXF_READ_OR_SKIP(drawing, render(doc));
    const QJsonObject layerEntry = drawing.value(QStringLiteral("layers")).toObject().value(layer).toObject();
    QCOMPARE(layerEntry.value(QStringLiteral("color")).toInt(), color);
    QCOMPARE(layerEntry.value(QStringLiteral("lineweight")).toInt(), lineweight);
    const QList<QJsonObject> entities = dxfreadback::entitiesOn(drawing, layer);
    QVERIFY(!entities.isEmpty());
    for (const QJsonObject &e : entities) {
        QCOMPARE(e.value(QStringLiteral("type")).toString(), type);
        QCOMPARE(e.value(QStringLiteral("color")).toInt(), color);
        QCOMPARE(e.value(QStringLiteral("lineweight")).toInt(), lineweight);
    }
}

// Moved far to the upper left, part of the figure lies beyond the page: the drawing keeps only
// what the page shows, cut at the page's edges, and the rule colour chosen in the pane.
void tst_SectionDxf::pageCutsWhatLiesBeyondIt()
{
    CVornDoc doc;
    fillTypical(doc, true);
    PlotState state;
    state.offsetX = 600;
    state.offsetY = -400;
    state.gridColor = qRgb(0, 128, 255);
    DXF_READ_OR_SKIP(drawing, render(doc, {false, state}));
    QCOMPARE(drawing.value(QStringLiteral("errors")).toArray(), QJsonArray());
    bool cutAtLeft = false, cutAtTop = false;
    for (const QJsonValue &v : drawing.value(QStringLiteral("entities")).toArray()) {
        const QJsonObject e = v.toObject();
        if (e.value(QStringLiteral("type")).toString().endsWith(QLatin1String("TEXT")))
            continue;
        for (const QPointF &p : dxfreadback::points(e)) {
            QVERIFY2(p.x() >= 0 && p.x() <= 290 && p.y() >= 0 && p.y() <= 290,
                     qPrintable(QStringLiteral("%1 at %2, %3").arg(layerOf(e)).arg(p.x()).arg(p.y())));
            cutAtLeft = cutAtLeft || p.x() == 0;
            cutAtTop = cutAtTop || p.y() == 290;
        }
    }
    QVERIFY(cutAtLeft);
    QVERIFY(cutAtTop);
    // The outline runs off the page, so what is left of it is open.
    const QList<QJsonObject> outline = dxfreadback::entitiesOn(drawing, QStringLiteral("OUTLINE"));
    QVERIFY(!outline.isEmpty());
    for (const QJsonObject &piece : outline)
        QVERIFY(!piece.value(QStringLiteral("closed")).toBool());
    const QJsonArray ruling = drawing.value(QStringLiteral("layers")).toObject().value(QStringLiteral("RULING_CM"))
                                  .toObject().value(QStringLiteral("rgb")).toArray();
    QCOMPARE(ruling, (QJsonArray{0, 128, 255}));
}

// Each polyline of a PolyPolyline is an entity, a LINE when it is one line, even where it starts
// at the end of the one before it; a line after the call starts where the one before the call ended.
void tst_SectionDxf::polylinesOfOneCallAreEntitiesOfTheirOwn()
{
    CDxfDC dc(2900, 2900);
    dc.SetWindowOrg(0, 2900);              // a logical unit is 0.1 mm from the page's bottom-left corner
    const SelectedObject pen(dc, PenDesc{4, qRgb(255, 0, 0)});
    dc.MoveTo(400, 100);
    dc.PolyPolyline(QList<QPoint>{{100, 100}, {200, 100}, {200, 100}, {200, 200}, {300, 100}, {400, 100}, {400, 200}},
                    QList<int>{2, 2, 3});
    dc.LineTo(500, 100);
    DXF_READ_OR_SKIP(drawing, dc.drawing().toDxf());
    QStringList entities;
    for (const QJsonValue &v : drawing.value(QStringLiteral("entities")).toArray()) {
        const QJsonObject e = v.toObject();
        QStringList points;
        for (const QPointF &p : dxfreadback::points(e))
            points << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        entities << e.value(QStringLiteral("type")).toString() + QLatin1Char(' ') + points.join(QLatin1Char(' '));
    }
    QCOMPARE(entities, (QStringList{"LINE 10,10 20,10", "LINE 20,10 20,20", "LWPOLYLINE 30,10 40,10 40,20",
                                    "LINE 40,10 50,10"}));
}

void tst_SectionDxf::textsReadBackAsWritten_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("raw");           // as TEXT
    QTest::addColumn<QString>("rawMasked");     // as MTEXT
    const QString label = QStringLiteral("桩   号:");
    QTest::newRow("Chinese in UTF-8") << QStringLiteral("K1+200 路基左侧") << label + QStringLiteral("K1+200 路基左侧")
                                      << label + QStringLiteral("K1+200 路基左侧")
                                      << label + QStringLiteral("K1+200 路基左侧");
    QTest::newRow("a caret is not a control character") << QStringLiteral("A^B") << label + QStringLiteral("A^B")
                                                        << label + QStringLiteral("A^ B") << label + QStringLiteral("A^ B");
    // "%%%" is how CAD programs write one percent sign; ezdxf's plain text does not know it.
    QTest::newRow("two percent signs are not a special character")
        << QStringLiteral("5%%d") << QString() << label + QStringLiteral("5%%%%%%d") << label + QStringLiteral("5%%%%%%d");
    QTest::newRow("a backslash and braces are formatting only in MTEXT")
        << QStringLiteral("K1\\P{A}") << label + QStringLiteral("K1\\P{A}") << label + QStringLiteral("K1\\P{A}")
        << label + QStringLiteral("K1\\\\P\\{A\\}");
    // MTEXT holds 250 bytes a group; a longer text is written in pieces and read back whole.
    const QString longStation = QString(300, QChar(u'路'));
    QTest::newRow("a long station, MTEXT in pieces") << longStation << label + longStation << label + longStation
                                                     << label + longStation;
    QTest::newRow("a tab is written as its caret escape") << QStringLiteral("K1\tK2") << label + QStringLiteral("K1\tK2")
                                                          << label + QStringLiteral("K1^IK2") << label + QStringLiteral("K1^IK2");
    QTest::newRow("Hangul, outside code page 936, as itself")
        << QStringLiteral("한") << label + QStringLiteral("한") << label + QStringLiteral("한") << label + QStringLiteral("한");
    QTest::newRow("a character beyond the first plane as itself")
        << QStringLiteral("K1 𠀋") << label + QStringLiteral("K1 𠀋") << label + QStringLiteral("K1 𠀋")
        << label + QStringLiteral("K1 𠀋");
}

// The title block lies over no line and is TEXT; the same line with a line through its cell is
// MTEXT on the page's white.
void tst_SectionDxf::textsReadBackAsWritten()
{
    QFETCH(QString, station);
    QFETCH(QString, plain);
    QFETCH(QString, raw);
    QFETCH(QString, rawMasked);
    CVornDoc doc;
    fillTypical(doc, true);
    doc.m_strStation = station;
    const auto check = [&](const QJsonObject &text, const QString &type, const QString &written) {
        QCOMPARE(text.value(QStringLiteral("type")).toString(), type);
        if (!plain.isNull())
            QCOMPARE(text.value(QStringLiteral("plain")).toString(), plain);
        QCOMPARE(text.value(QStringLiteral("text")).toString(), written);
    };
    DXF_READ_OR_SKIP(drawing, render(doc));
    const QList<QJsonObject> title = dxfreadback::entitiesOn(drawing, QStringLiteral("TITLE"));
    QCOMPARE(title.size(), 5);
    check(title.at(3), QStringLiteral("TEXT"), raw);
    if (QTest::currentTestFailed())
        return;

    DxfDrawing crossed(DxfDrawing::Units::Millimetres);
    crossed.addLine(QStringLiteral("RULING"), DxfPen{}, QPointF(0, 8), QPointF(10, 8));
    crossed.addText(QStringLiteral("TEXT"), QPointF(1, 10), 3.0, SectionPlot(doc).stationLine());
    DXF_READ_OR_SKIP(masked, crossed.toDxf());
    const QList<QJsonObject> texts = dxfreadback::entitiesOn(masked, QStringLiteral("TEXT"));
    QCOMPARE(texts.size(), 1);
    check(texts.at(0), QStringLiteral("MTEXT"), rawMasked);
}

void tst_SectionDxf::metresAreTheTypedSection()
{
    CVornDoc doc;
    fillTypical(doc, false);
    DXF_READ_OR_SKIP(drawing, render(doc, {true, {}}));

    QList<QPointF> typed;
    for (int i = 0; i < doc.m_nPoints; ++i)
        typed.append(QPointF(doc.m_dX[i], doc.m_dY[i]));
    const QList<QJsonObject> outline = dxfreadback::entitiesOn(drawing, QStringLiteral("OUTLINE"));
    QCOMPARE(outline.size(), 1);
    QVERIFY(outline.at(0).value(QStringLiteral("closed")).toBool());
    const QList<QPointF> vertices = dxfreadback::points(outline.at(0));
    QCOMPARE(vertices.size(), typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QCOMPARE(vertices.at(i).x(), typed.at(i).x());     // exactly as typed, not rounded to paper
        QCOMPARE(vertices.at(i).y(), typed.at(i).y());
    }

    // Marker and labels stand at the paper distances of the page, 2.4 mm and 3 mm, at 1:100 across
    // and 1:50 up.
    const QList<QJsonObject> markers = dxfreadback::entitiesOn(drawing, QStringLiteral("MARKERS"));
    QCOMPARE(markers.size(), typed.size());
    const QList<QPointF> first = dxfreadback::points(markers.at(0));
    QCOMPARE(first.size(), 3);
    QCOMPARE(first.at(0), typed.at(0));
    QCOMPARE(first.at(1), typed.at(0) + QPointF(-0.12, 0.12));
    QCOMPARE(first.at(2), typed.at(0) + QPointF(0.12, 0.12));
    const QList<QJsonObject> labels = dxfreadback::entitiesOn(drawing, QStringLiteral("LABELS"));
    QCOMPARE(labels.size(), 2 * typed.size());
    QCOMPARE(labels.at(0).value(QStringLiteral("plain")).toString(), QStringLiteral("Y=100.200"));
    QCOMPARE(labels.at(1).value(QStringLiteral("plain")).toString(), QStringLiteral("X=-12.500"));
    // The cell's top 0.05 m above the point, its baseline 0.7833 of the 0.15 m cell below that.
    QCOMPARE(dxfreadback::points(labels.at(1)), QList<QPointF>{typed.at(0) + QPointF(0.2, 0.05 - 0.11745)});
    QCOMPARE(labels.at(0).value(QStringLiteral("height")).toDouble(), 0.08595);

    // Station and area stand under the lowest point from the left end, 2 mm and 6 mm of paper
    // lower at 1:50, each at its cell's baseline.
    const QList<QJsonObject> title = dxfreadback::entitiesOn(drawing, QStringLiteral("TITLE"));
    QCOMPARE(title.size(), 2);
    QCOMPARE(title.at(0).value(QStringLiteral("plain")).toString(), QStringLiteral("桩   号:K12+345.67 路基"));
    QCOMPARE(title.at(1).value(QStringLiteral("plain")).toString(), QStringLiteral("面   积: 61.234(平方米)"));
    QCOMPARE(dxfreadback::points(title.at(0)), QList<QPointF>{QPointF(-12.5, 99.1 - 0.1 - 0.11745)});
    QCOMPARE(dxfreadback::points(title.at(1)), QList<QPointF>{QPointF(-12.5, 99.1 - 0.3 - 0.11745)});

    QStringList layers = drawing.value(QStringLiteral("layers")).toObject().keys();
    layers.removeAll(QStringLiteral("Defpoints"));    // the reader adds it
    layers.sort();
    QCOMPARE(layers, (QStringList{QStringLiteral("0"), QStringLiteral("LABELS"), QStringLiteral("MARKERS"),
                                  QStringLiteral("OUTLINE"), QStringLiteral("TITLE")}));
}

void tst_SectionDxf::metresRefusesCoordinatesThatAreNotNumbers()
{
    CVornDoc doc;
    fillTypical(doc, true);
    doc.m_dY[3] = std::numeric_limits<double>::quiet_NaN();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.dxf"));
    QCOMPARE(writeDxf(doc, path, true).message, QStringLiteral("第 4 点的坐标不是有效的数，无法导出。"));
    QVERIFY(!QFile::exists(path));
    // On the page the plot draws such a point as it draws it everywhere.
    QVERIFY(writeDxf(doc, path, false).ok);
    QVERIFY(QFile::exists(path));
}

void tst_SectionDxf::writesAtomically()
{
    CVornDoc doc;
    fillTypical(doc, true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("K12.dxf"));
    QVERIFY(writeDxf(doc, path, false).ok);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), render(doc));
    const QString missing = dir.filePath(QStringLiteral("no/such/folder.dxf"));
    QVERIFY(!writeDxf(doc, missing, false).ok);
    QVERIFY(!QFile::exists(missing));
}

QTEST_MAIN(tst_SectionDxf)
#include "tst_sectiondxf.moc"
