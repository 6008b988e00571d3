#include "drawing/sectionplot.h"

#include "platform/numbers.h"
#include "platform/pagedriver.h"
#include "document/vorndoc.h"

#include <QPoint>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr int kCoarseStep = 100;     // 1 cm
constexpr int kFineStep = 10;        // 1 mm
constexpr int kCoarseWidth = 4;
constexpr int kFineWidth = 1;
constexpr int kOutlineWidth = 4;
constexpr int kPageMargin = 150;     // the section starts 15 mm inside the page corner
// Lines and texts this close outside the visible box are still drawn, so that the part of a
// pen's width or a glyph that reaches into the box is never lost.
constexpr qint64 kVisibleMargin = 100;

int saturate(qint64 v)
{
    return static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

// The sum is made in 64 bits before it is narrowed, so INT_MAX plus 100 stays INT_MAX instead of
// overflowing.
int add(int a, qint64 b)
{
    return saturate(qint64(a) + b);
}

// A scale factor read from a damaged file (zero, negative, not a number) draws as 1:100.
double usableScale(double factor)
{
    // Infinity is refused as well, since dividing by it would put every point at zero.
    return std::isfinite(factor) && factor > 0.0 ? factor : 1.0;
}

// Rounds up, for a positive b. Integer division cuts toward zero, which is already upward for a
// negative a: 25 / 10 gives 3, -25 / 10 gives -2.
qint64 ceilDiv(qint64 a, qint64 b)
{
    return a / b + ((a % b != 0 && a > 0) ? 1 : 0);
}

// The title block is drawn in Chinese whatever the interface's language.
const QString kStationLabel = QStringLiteral("桩   号:");

QString amount(double value)
{
    return numbers::fixed(value, 0, 3);
}

// A surface that draws nothing and keeps the box of what is drawn on it: line ends and text
// cells, the texts measured by another surface in the font selected there.
class InkBox : public CDC
{
public:
    // The measuring surface is held by reference, so it must outlive this one and keep the text
    // font selected.
    InkBox(const CDC &measure, const LogicalBox &clip) : m_measure(measure), m_clip(clip) {}
    const std::optional<LogicalBox> &box() const { return m_box; }

protected:
    void drawLine(QPoint from, QPoint to) override
    {
        add(LogicalBox::at(from));
        add(LogicalBox::at(to));
    }
    void drawPolylines(std::span<const QPoint> points, std::span<const int> counts) override
    {
        forEachPolyline(points, counts, [this](std::span<const QPoint> polyline) {
            for (const QPoint &p : polyline)
                add(LogicalBox::at(p));
        });
    }
    void drawText(QPoint at, const QString &text) override
    {
        add(m_measure.GetTextInkBox(at.x(), at.y(), text));
    }
    QSize textExtent(const FontDesc &, const QString &text) const override { return m_measure.GetTextExtent(text); }
    LogicalBox clipBox() const override { return m_clip; }

private:
    // The first box starts the union, so the origin is not pulled in, and a plot that draws
    // nothing leaves no box at all.
    void add(const LogicalBox &b) { m_box = m_box ? m_box->united(b) : b; }

    const CDC &m_measure;
    LogicalBox m_clip;
    std::optional<LogicalBox> m_box;
};

// Rule lines of one pen, handed to the surface in one PolyPolyline; a call holds no more than
// kMostLines however large the visible box.
class RuleLines
{
public:
    explicit RuleLines(CDC &dc) : m_dc(dc) {}

    void add(int x1, int y1, int x2, int y2)
    {
        m_points.emplace_back(x1, y1);
        m_points.emplace_back(x2, y2);
        if (m_points.size() >= 2 * kMostLines)
            draw();
    }
    void draw()
    {
        if (m_points.empty())
            return;
        m_counts.assign(m_points.size() / 2, 2);
        m_dc.PolyPolyline(m_points, m_counts);
        m_points.clear();
    }

private:
    static constexpr size_t kMostLines = 8192;

    CDC &m_dc;
    std::vector<QPoint> m_points;
    std::vector<int> m_counts;
};

} // namespace

QPoint PaperMapping::toPaper(double metresX, double metresY) const
{
    return QPoint(numbers::truncToInt(x(metresX)), numbers::truncToInt(y(metresY)));
}

// The visible part of the surface widened by the margin, in wide integers so that the
// widening never overflows.
struct SectionPlot::Box
{
    qint64 left, right, bottom, top;

    static Box visible(const CDC &dc)
    {
        const LogicalBox clip = dc.GetClipBox();
        return {clip.left - kVisibleMargin, clip.right + kVisibleMargin, clip.bottom - kVisibleMargin,
                clip.top + kVisibleMargin};
    }
    bool meets(qint64 l, qint64 r, qint64 b, qint64 t) const
    {
        // Edges count as inside, so a shape that only touches the box is still drawn.
        return l <= right && r >= left && b <= top && t >= bottom;
    }
    // A text's cell runs down from its top-left corner; no glyph is wider than two cells.
    bool meetsText(int x, int y, const QString &text) const
    {
        // Deliberately generous, as only a text wrongly skipped would show: ten characters count
        // as 600 units. The 64-bit product holds for long texts too.
        const qint64 width = qint64(text.size()) * FontHeight * 2;
        return meets(x, qint64(x) + width, qint64(y) - FontHeight, y);
    }
};

// Keeps a reference, not a copy: the document must outlive the plot, and a change to it shows in
// the next call.
SectionPlot::SectionPlot(const CVornDoc &doc)
    : m_doc(doc)
{
}

double SectionPlot::scaleX() const
{
    return usableScale(m_doc.m_dScaleX);
}

double SectionPlot::scaleY() const
{
    return usableScale(m_doc.m_dScaleY);
}

int SectionPlot::pointCount() const
{
    // Loops over the points rely on this clamp: a negative count draws no points, and one too
    // large stops at MaxPoints.
    return std::clamp<int>(m_doc.m_nPoints, 0, CVornDoc::MaxPoints);
}

SectionPlot::Extents SectionPlot::extents() const
{
    const PaperMapping paper = mapping();
    // Slot 0 is read even when the section has no points, so an empty section takes its extent
    // from whatever stands there.
    double minX = m_doc.m_dX[0], maxX = minX;
    double minY = m_doc.m_dY[0], maxY = minY;
    for (int i = 1; i < pointCount(); ++i) {
        minX = std::min(minX, m_doc.m_dX[i]);
        maxX = std::max(maxX, m_doc.m_dX[i]);
        minY = std::min(minY, m_doc.m_dY[i]);
        maxY = std::max(maxY, m_doc.m_dY[i]);
    }
    // Scaling after the comparison is enough, because usableScale leaves only positive factors and
    // these keep the order of the edges.
    return {paper.x(minX), paper.x(maxX), paper.y(minY), paper.y(maxY)};
}

// Left and bottom are cut to a whole centimetre toward zero, then moved out by one: 250 gives 100,
// -250 gives -300. Starting on a whole centimetre makes every tenth fine line fall on a coarse
// one. Right and top are not rounded: 730.6 gives 830.
PaperBounds SectionPlot::paperBounds(const Extents &e)
{
    return {saturate(qint64(kCoarseStep) * numbers::truncToInt(e.left / kCoarseStep) - kCoarseStep),
            add(numbers::truncToInt(e.right), kCoarseStep),
            saturate(qint64(kCoarseStep) * numbers::truncToInt(e.bottom / kCoarseStep) - kCoarseStep),
            add(numbers::truncToInt(e.top), kCoarseStep)};
}

// With the section's left at 500 and its top at 1200, the page corner is (350, 1350). The offsets
// move this origin, not the figure, so a positive offsetX shifts the figure left and a positive
// offsetY shifts it down.
QPoint SectionPlot::windowOrg(const PlotState &state) const
{
    const Extents e = extents();
    return QPoint(add(numbers::truncToInt(e.left - kPageMargin), state.offsetX),
                  add(numbers::truncToInt(e.top + kPageMargin), state.offsetY));
}

// Leaves the viewport origin as the caller set it; drawOnPage is what resets it.
void SectionPlot::placeOnPage(CDC &dc, const PlotState &state) const
{
    dc.SetMapMode(MM_LOMETRIC);
    const QPoint origin = windowOrg(state);
    dc.SetWindowOrg(origin.x(), origin.y());
}

std::optional<LogicalBox> SectionPlot::drawnBox(CDC &dc, const PlotState &state) const
{
    // Selected on the real surface because InkBox measures its texts there; the font draw()
    // selects on the InkBox does not reach it.
    const SelectedObject font(dc, FontDesc{.height = FontHeight});
    placeOnPage(dc, state);
    // The clip box is in logical units, so it is read only after the surface has been placed.
    InkBox ink(dc, dc.GetClipBox());
    draw(ink, state);
    return ink.box();
}

void SectionPlot::draw(CDC &dc, const PlotState &state) const
{
    const SelectedObject font(dc, FontDesc{.height = FontHeight});

    const Extents e = extents();
    placeOnPage(dc, state);
    const PaperBounds bounds = paperBounds(e);
    // Must follow placeOnPage: the same visible area has other logical coordinates under another
    // window origin.
    const Box visible = Box::visible(dc);

    if (m_doc.m_bCmGrid) {
        // A finestRuling of 0 draws both rulings, 50 leaves only the centimetre lines, and
        // anything above 100 leaves none.
        if (kCoarseStep >= state.finestRuling) {
            const SelectedObject coarsePen(dc, PenDesc{kCoarseWidth, state.gridColor});
            dc.SetLayer(CoarseRulingLayer);
            drawRuling(dc, bounds, kCoarseStep, visible);
        }
        if (kFineStep >= state.finestRuling) {
            const SelectedObject finePen(dc, PenDesc{kFineWidth, state.gridColor});
            dc.SetLayer(FineRulingLayer);
            drawRuling(dc, bounds, kFineStep, visible);
        }
    }

    // Markers and outline share this pen, selected after the ruling so that they come out black
    // over it.
    const SelectedObject outlinePen(dc, PenDesc{kOutlineWidth, qRgb(0, 0, 0)});
    drawPoints(dc, visible);
    dc.SetLayer(OutlineLayer);
    drawOutline(dc);
    dc.SetLayer(TitleLayer);
    drawTitleBlock(dc, e, bounds, visible);
}

Result SectionPlot::drawPage(CDC &dc, const PlotState &state, const QString &docName) const
{
    return PageDriver::print(dc, docName, 1, [&](CDC &page, int) { drawOnPage(page, state); });
}

void SectionPlot::drawOnPage(CDC &dc, const PlotState &state) const
{
    dc.SetMapMode(MM_LOMETRIC);
    // placeOnPage does not touch the viewport origin, so one left over on the surface would shift
    // the whole page.
    dc.SetViewportOrg(0, 0);
    draw(dc, state);
}

// Rows from the bottom edge up, then columns from the left edge rightward, every step while
// within the paper; only those that reach into the visible box are drawn, cut at its edges,
// so the cost stays that of one screenful however far the paper extends. The rows are one
// PolyPolyline and the columns another: where a row and a column end at one corner, their two
// ends are then drawn as two lines draw them, not merged into one, and every pixel a viewer
// shows stays what separate lines give.
void SectionPlot::drawRuling(CDC &dc, const PaperBounds &b, int step, const Box &visible)
{
    RuleLines lines(dc);
    const auto firstAtOrAbove = [step](qint64 start, qint64 floor) {
        return start >= floor ? start : start + ceilDiv(floor - start, step) * step;
    };

    const qint64 rowFrom = std::max<qint64>(b.left, visible.left);
    const qint64 rowTo = std::min<qint64>(b.right, visible.right);
    if (rowFrom <= rowTo) {
        const qint64 last = std::min<qint64>(b.top, visible.top);
        for (qint64 y = firstAtOrAbove(b.bottom, visible.bottom); y <= last; y += step)
            lines.add(int(rowFrom), int(y), int(rowTo), int(y));
    }
    lines.draw();

    const qint64 columnFrom = std::max<qint64>(b.bottom, visible.bottom);
    const qint64 columnTo = std::min<qint64>(b.top, visible.top);
    if (columnFrom <= columnTo) {
        const qint64 last = std::min<qint64>(b.right, visible.right);
        for (qint64 x = firstAtOrAbove(b.left, visible.left); x <= last; x += step)
            lines.add(int(x), int(columnFrom), int(x), int(columnTo));
    }
    lines.draw();
}

// The index is not checked and must be below pointCount(). Cells are 30 high, so the Y label fills
// 40 down to 10 and the X label starts right below it at 10.
QList<SectionPlot::PointLabel> SectionPlot::pointLabels(int point) const
{
    const double x = m_doc.m_dX[point], y = m_doc.m_dY[point];
    if (m_doc.m_bCmGrid)
        return {{QPoint(20, 40), amount(y)}};
    return {{QPoint(20, 40), QStringLiteral("Y=") + numbers::fixed(y, 6, 3)},
            {QPoint(20, 10), QStringLiteral("X=") + numbers::fixed(x, 6, 3)}};
}

void SectionPlot::drawPoints(CDC &dc, const Box &visible) const
{
    const PaperMapping paper = mapping();
    for (int i = 0; i < pointCount(); ++i) {
        const QPoint p = paper.toPaper(m_doc.m_dX[i], m_doc.m_dY[i]);
        const int px = p.x(), py = p.y();
        // Set anew for each point, because the marker of the point before may have switched the
        // layer.
        dc.SetLayer(LabelsLayer);
        for (const PointLabel &label : pointLabels(i)) {
            const int x = add(px, label.offset.x()), y = add(py, label.offset.y());
            if (visible.meetsText(x, y, label.text))
                dc.TextOut(x, y, label.text);
        }
        const QPoint &left = MarkerCorners[0], &right = MarkerCorners[1];
        // Both corners stand at the same height, so the left one's y serves as the top of the
        // marker's box.
        if (visible.meets(qint64(px) + left.x(), qint64(px) + right.x(), py, qint64(py) + left.y())) {
            dc.SetLayer(MarkersLayer);
            dc.MoveTo(px, py);
            dc.LineTo(add(px, left.x()), add(py, left.y()));
            dc.LineTo(add(px, right.x()), add(py, right.y()));
            dc.LineTo(px, py);
        }
    }
}

void SectionPlot::drawOutline(CDC &dc) const
{
    const int n = pointCount();
    // Without points, slot 0 is no part of the section and must not be drawn.
    if (n == 0)
        return;
    // Sides are not tested against the visible box: one may cross it with both ends outside.
    const PaperMapping paper = mapping();
    const auto at = [&](int i) { return paper.toPaper(m_doc.m_dX[i], m_doc.m_dY[i]); };
    const QPoint first = at(0);
    dc.MoveTo(first.x(), first.y());
    for (int i = 1; i < n; ++i) {
        const QPoint p = at(i);
        dc.LineTo(p.x(), p.y());
    }
    dc.LineTo(first.x(), first.y());
}

QString SectionPlot::stationLine() const
{
    return kStationLabel + m_doc.m_strStation;
}

QString SectionPlot::areaLine() const
{
    const QString area = m_doc.m_bCmGrid ? QStringLiteral("面   积:") : QStringLiteral("面   积: ");
    return area + amount(m_doc.m_dArea) + QStringLiteral("(平方米)");
}

void SectionPlot::drawTitleBlock(CDC &dc, const Extents &e, const PaperBounds &b, const Box &visible) const
{
    const double middle = e.left + (e.right - e.left) * 0.5;
    // Lines start 1 cm left of the section's middle: extents of 0 to 1000 give 400.
    const int x = numbers::truncToInt(middle - 100.0);
    // A scale or station text is taken only as far as it can reach the visible box: a long one
    // costs what a screenful costs.
    const auto cut = [&](const QString &label, const QString &value) {
        const qsizetype keep = visibleTextLength(x, visible.right, FontHeight, label.size() + value.size());
        // The limit covers label and value together, so the label's share comes off first. It may
        // then be negative, and left() would return the whole string for a negative length, hence
        // the floor at zero.
        return label + value.left(std::max<qsizetype>(0, keep - label.size()));
    };
    const QString lines[] = {
        QStringLiteral("单   位: 米"),
        cut(QStringLiteral("X轴比例:"), m_doc.m_strScaleX),
        cut(QStringLiteral("Y轴比例:"), m_doc.m_strScaleY),
        cut(kStationLabel, m_doc.m_strStation),
        areaLine(),
    };
    // The first line stands 2 mm below the paper: a bottom edge at -300 puts the five lines at
    // -320, -360 and so on down to -480.
    int y = add(b.bottom, -20);
    for (const QString &line : lines) {
        if (visible.meetsText(x, y, line))
            dc.TextOut(x, y, line);
        // Moves down for a skipped line too, so the others keep their places.
        y = add(y, -40);
    }
}
