#pragma once

#include "platform/cdc.h"
#include "platform/result.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRgb>
#include <QString>

#include <optional>

class CVornDoc;

// What one drawing pane adds to the document's plot: the figure's shift on the page in
// 0.1 mm and the colour of the rule lines.
struct PlotState
{
    int offsetX = 0;
    int offsetY = 0;
    QRgb gridColor = qRgb(255, 0, 0);
    // The closest ruling drawn, in 0.1 mm between its lines: a small picture leaves out what
    // would run together into one solid block.
    double finestRuling = 0;
};

// The whole-centimetre paper under a section, in 0.1 mm: the left and bottom edges are whole
// centimetres one centimetre outside the section, the right and top edges one centimetre
// beyond its extent.
struct PaperBounds
{
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
};

// Section metres to paper units (0.1 mm, y upward) at a plot's two scale factors, 1.0 being
// 1:100: a metre is 100 / factor units. A point lands on the whole unit toward zero, held
// within int however far it lies.
class PaperMapping
{
public:
    PaperMapping(double factorX, double factorY) : m_factorX(factorX), m_factorY(factorY) {}

    double x(double metres) const { return metres * 100.0 / m_factorX; }
    double y(double metres) const { return metres * 100.0 / m_factorY; }
    QPoint toPaper(double x, double y) const;
    // A distance on paper as metres of the section.
    QPointF toMetres(const QPointF &paper) const
    {
        return QPointF(paper.x() * (m_factorX / 100.0), paper.y() * (m_factorY / 100.0));
    }

private:
    double m_factorX, m_factorY;
};

// Draws one cross-section at its scales on centimetre paper, with markers, labels, the closed
// outline and the title block, on any surface: screen, printer, preview and export share it.
// Positions are 0.1 mm with y upward; the window origin puts the section 15 mm inside the
// page's top-left corner.
class SectionPlot
{
public:
    static constexpr int PageUnits = 2900;    // the drawing pane's page is 290 mm square
    static constexpr int FontHeight = 30;     // the cell of every label and title line, 3 mm

    // The layers a surface that keeps them files each kind of line and text under.
    static constexpr const char *CoarseRulingLayer = "RULING_CM";
    static constexpr const char *FineRulingLayer = "RULING_MM";
    static constexpr const char *OutlineLayer = "OUTLINE";
    static constexpr const char *MarkersLayer = "MARKERS";
    static constexpr const char *LabelsLayer = "LABELS";
    static constexpr const char *TitleLayer = "TITLE";

    explicit SectionPlot(const CVornDoc &doc);

    void draw(CDC &dc, const PlotState &state) const;
    // The logical point at the page's top-left corner: the section starts 15 mm inside it.
    QPoint windowOrg(const PlotState &state) const;
    // The box of everything draw puts on the surface, in its logical units: lines by their ends,
    // texts by the cells the surface measures. The surface is set up as draw sets it up, with
    // nothing drawn on it; nothing when all the plot draws lies outside its visible box.
    std::optional<LogicalBox> drawnBox(CDC &dc, const PlotState &state) const;
    // The plot as the one page of a document, the viewport origin at the page's top-left corner;
    // a failure when the surface refused to start or end the document or the page.
    Result drawPage(CDC &dc, const PlotState &state, const QString &docName) const;
    // What one page of a document shows: the plot with the viewport origin at its top-left corner.
    void drawOnPage(CDC &dc, const PlotState &state) const;

    // What stands at a point, in 0.1 mm of paper from it: each label with its cell's top-left
    // corner, and the marker, a triangle from the point to these two corners and back.
    struct PointLabel
    {
        QPoint offset;
        QString text;
    };
    QList<PointLabel> pointLabels(int point) const;
    static constexpr QPoint MarkerCorners[2] = {QPoint(-12, 24), QPoint(12, 24)};
    // The title block's lines of the station and of the area, whole, as the page writes them.
    QString stationLine() const;
    QString areaLine() const;

    // The points drawn, and the scale factors they are drawn at (a damaged file's unusable
    // factor draws as 1:100).
    int pointCount() const;
    double scaleX() const;
    double scaleY() const;
    PaperMapping mapping() const { return PaperMapping(scaleX(), scaleY()); }

private:
    struct Extents
    {
        double left, right, bottom, top;
    };
    struct Box;

    Extents extents() const;
    void placeOnPage(CDC &dc, const PlotState &state) const;
    static PaperBounds paperBounds(const Extents &e);
    static void drawRuling(CDC &dc, const PaperBounds &b, int step, const Box &visible);
    void drawPoints(CDC &dc, const Box &visible) const;
    void drawOutline(CDC &dc) const;
    void drawTitleBlock(CDC &dc, const Extents &e, const PaperBounds &b, const Box &visible) const;

    const CVornDoc &m_doc;
};
