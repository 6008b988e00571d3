#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class DxfWriter;

// Colour and line weight of a drawn line; the weight is in hundredths of a millimetre of paper,
// one of the weights CAD programs accept, or ByLayerWeight.
struct DxfPen
{
    static constexpr int ByLayerWeight = -1;
    QRgb color = qRgb(0, 0, 0);
    int lineweight = ByLayerWeight;
    bool operator==(const DxfPen &) const = default;
};

// A drawing for CAD programs: layers, lines, polylines and one-line texts in model space, written
// as an AutoCAD 2007 DXF file, whose texts are UTF-8. A layer takes the pen of the first entity
// put on it; entities drawn in their layer's pen say so, others carry their own. The page sets
// texts in white cells: a text whose cell a line crosses is MTEXT on a fill of the white page, the
// others TEXT, which more readers show than MTEXT.
class DxfDrawing
{
public:
    enum class Units { Millimetres, Metres };

    explicit DxfDrawing(Units units);

    // The drawing's limits in model space, and the size of the sheet it is printed on, both in
    // the drawing's units; CAD programs print on a sheet of that size.
    void setLimits(const QRectF &limits);
    void setPaperSize(const QSizeF &size);

    // Entities with a coordinate that is not finite are left out.
    void addLine(const QString &layer, const DxfPen &pen, const QPointF &from, const QPointF &to);
    void addPolyline(const QString &layer, const DxfPen &pen, const QList<QPointF> &points, bool closed);
    // A region hatched in parallel lines `spacing` apart (square to them) at `angle` degrees
    // anticlockwise from the x axis, inside a closed boundary (its last point joins its first);
    // CAD programs draw the lines in the pen's colour and keep the boundary with them.
    void addHatch(const QString &layer, const DxfPen &pen, const QList<QPointF> &boundary, double angle,
                  double spacing);
    // A text set as the page sets it in a cell cellHeight high whose top-left corner is at
    // topLeft (y upward): written anchored at the left end of its baseline, with capitals as tall
    // as the page's Song face gives them in that cell.
    void addText(const QString &layer, const QPointF &topLeft, double cellHeight, const QString &text);

    QStringList layerNames() const;
    QByteArray toDxf() const;
    // The same bytes handed to sink a piece at a time, in order, so that a large drawing need not
    // stand in memory as a whole file too.
    void write(const std::function<void(const QByteArray &)> &sink) const;

    // The nearest weight CAD programs accept to a line width in millimetres; 0 is the thinnest.
    static int lineweightFor(double millimetres);
    // About how far a text reaches in CAD fonts: Chinese a full height a character, others less.
    static double textWidth(const QString &text, double height);

    // The page's Song face in its cell, measured once in its PDF at 3 mm: the capitals stand
    // 1.72 mm, and the baseline lies 2.35 mm below the cell's top.
    static constexpr double CapHeightPerCell = 0.573;
    static constexpr double BaselinePerCell = 0.783;

private:
    struct Layer
    {
        QString name;
        DxfPen pen;
    };
    enum class Kind { Line, Polyline, Text, Hatch };
    struct Entity
    {
        Kind kind;
        int layer;
        DxfPen pen;
        QList<QPointF> points;
        bool closed = false;
        double height = 0.0;
        QString text;
        QRectF cell;                    // a text's cell
        double angle = 0.0;             // a hatch's lines, in degrees, and their spacing
        double spacing = 0.0;
    };

    int layerFor(const QString &name, const DxfPen &pen);
    void widen(const QPointF &point);
    // For each entity, whether it is a text whose cell a line crosses.
    std::vector<bool> maskedTexts() const;
    void writeHeader(DxfWriter &w) const;
    void writeTables(DxfWriter &w) const;
    void writeBlocks(DxfWriter &w) const;
    void writeEntities(DxfWriter &w, const std::function<void(const QByteArray &)> &sink) const;
    void writeObjects(DxfWriter &w) const;

    Units m_units;
    QRectF m_limits;
    QSizeF m_paper;
    QList<Layer> m_layers;
    QList<Entity> m_entities;
    bool m_hasExtents = false;
    double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
};
