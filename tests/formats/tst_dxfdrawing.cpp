#include "formats/dxfdrawing.h"

#include "../common/dxfreadback.h"

#include <QJsonArray>
#include <QTest>

// What crosses a text's cell: a line from afar or close by, the closing edge of a closed
// polyline or of a hatch's boundary; the texts stand 100 mm apart in a row, each cell 4.2 mm
// wide from its x and from y = 47 to 50.
enum class Shape { Line, ClosedPolyline, Hatch };
Q_DECLARE_METATYPE(Shape)

class tst_DxfDrawing : public QObject
{
    Q_OBJECT
private slots:
    void textsCrossedByLines_data();
    void textsCrossedByLines();
    void hatch();
};

void tst_DxfDrawing::textsCrossedByLines_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QList<int>>("masked");
    // At x = 500 the line stands at y = 48.5, and nowhere else near a cell.
    QTest::newRow("a long line through one text") << Shape::Line << QList<QPointF>{{0, 0}, {1000, 97}} << QList<int>{5};
    QTest::newRow("a short line through one text") << Shape::Line << QList<QPointF>{{302, 40}, {302, 60}} << QList<int>{3};
    QTest::newRow("a line ending in a cell") << Shape::Line << QList<QPointF>{{202, 48}, {250, 48}} << QList<int>{2};
    QTest::newRow("a line between texts") << Shape::Line << QList<QPointF>{{50, 0}, {50, 100}} << QList<int>{};
    const QList<QPointF> box{{702, 60}, {720, 60}, {720, 40}, {702, 40}};
    QTest::newRow("a polyline's closing edge") << Shape::ClosedPolyline << box << QList<int>{7};
    QTest::newRow("a hatch's closing edge") << Shape::Hatch << box << QList<int>{7};
}

void tst_DxfDrawing::textsCrossedByLines()
{
    QFETCH(Shape, shape);
    QFETCH(QList<QPointF>, points);
    QFETCH(QList<int>, masked);
    DxfDrawing drawing(DxfDrawing::Units::Millimetres);
    for (int i = 0; i < 10; ++i)
        drawing.addText(QStringLiteral("TEXT"), QPointF(100.0 * i, 50), 3.0, QStringLiteral("T%1").arg(i));
    switch (shape) {
    case Shape::Line:
        drawing.addLine(QStringLiteral("LINES"), DxfPen{}, points.at(0), points.at(1));
        break;
    case Shape::ClosedPolyline:
        drawing.addPolyline(QStringLiteral("LINES"), DxfPen{}, points, true);
        break;
    case Shape::Hatch:
        drawing.addHatch(QStringLiteral("LINES"), DxfPen{}, points, 45, 2);
        break;
    }
    DXF_READ_OR_SKIP(read, drawing.toDxf());
    const QList<QJsonObject> texts = dxfreadback::entitiesOn(read, QStringLiteral("TEXT"));
    QCOMPARE(texts.size(), 10);
    QList<int> mtexts;
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(texts[i].value("plain").toString(), QStringLiteral("T%1").arg(i));
        if (texts[i].value("type").toString() == QLatin1String("MTEXT"))
            mtexts.append(i);
    }
    QCOMPARE(mtexts, masked);
}

// A hatch keeps its boundary and its one family of lines at the angle and spacing given, in
// the layer's pen; a boundary with a point that is not finite, or of fewer than three points,
// or a spacing that is not above 0 adds nothing.
void tst_DxfDrawing::hatch()
{
    DxfDrawing drawing(DxfDrawing::Units::Metres);
    const DxfPen pen{qRgb(0, 90, 170), DxfDrawing::lineweightFor(0.1)};
    const QList<QPointF> triangle{{0, 0}, {4, 0}, {4, 3}};
    drawing.addHatch(QStringLiteral("FILL"), pen, triangle, 135, 0.4);
    drawing.addHatch(QStringLiteral("FILL"), pen, {{0, 0}, {qInf(), 0}, {1, 1}}, 135, 0.4);
    drawing.addHatch(QStringLiteral("FILL"), pen, {{0, 0}, {1, 1}}, 135, 0.4);
    drawing.addHatch(QStringLiteral("FILL"), pen, triangle, 135, 0);
    DXF_READ_OR_SKIP(read, drawing.toDxf());
    QCOMPARE(read.value("errors").toArray(), QJsonArray());
    QCOMPARE(read.value("fixes").toArray(), QJsonArray());
    const QList<QJsonObject> hatches = dxfreadback::entitiesOn(read, QStringLiteral("FILL"));
    QCOMPARE(hatches.size(), 1);
    const QJsonObject &h = hatches[0];
    QCOMPARE(h.value("type").toString(), QStringLiteral("HATCH"));
    QCOMPARE(h.value("boundaries").toArray(), (QJsonArray{QJsonArray{QJsonArray{0, 0}, QJsonArray{4, 0}, QJsonArray{4, 3}}}));
    QCOMPARE(h.value("rgb").toArray(), (QJsonArray{0, 90, 170}));
    QCOMPARE(h.value("lineweight").toInt(), 9);
    // A pattern every CAD program knows by its name, turned and scaled to the lines it holds.
    QCOMPARE(h.value("pattern").toString(), QStringLiteral("ANSI31"));
    const QJsonArray line = h.value("lines").toArray().at(0).toArray();
    QCOMPARE(line.at(0).toDouble(), 135.0);
    // The offset from one line to the next, square to them: 0.4 m down and to the left.
    const QJsonArray offset = line.at(2).toArray();
    QVERIFY(std::abs(offset.at(0).toDouble() + 0.4 * std::sqrt(0.5)) < 1e-12);
    QVERIFY(std::abs(offset.at(1).toDouble() + 0.4 * std::sqrt(0.5)) < 1e-12);
}

QTEST_GUILESS_MAIN(tst_DxfDrawing)
#include "tst_dxfdrawing.moc"
