/*
 * Sets up the PDF page and draws lines and text on a device context in tenths of a millimetre.
 * begin has to run before the drawing functions, whose coordinates rely on its mapping.
 */
#include "road/roadpage.h"

#include "platform/cdc.h"

#include <QPageSize>
#include <QPdfWriter>

namespace roadpage {

void setUpPdf(QPdfWriter &pdf, const QString &title)
{
    pdf.setPageSize(QPageSize(QSizeF(Width / 10.0, Height / 10.0), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("vorn"));
}

void begin(CDC &dc)
{
    dc.SetMapMode(MM_LOMETRIC);
    // Puts y = 2970 at the viewport's origin; as y grows upward in this mode, y = 0 lies 297 mm
    // below it.
    dc.SetWindowOrg(0, Height);
    dc.SetViewportOrg(0, 0);
}

QString docName(const QString &road, const QString &title)
{
    return road.isEmpty() ? title : road + QStringLiteral(" - ") + title;
}

void segment(CDC &dc, int x0, int y0, int x1, int y1)
{
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

void polyline(CDC &dc, const std::vector<QPoint> &points)
{
    // front() needs a point; a single point only moves the pen.
    if (points.empty())
        return;
    dc.MoveTo(points.front().x(), points.front().y());
    for (size_t i = 1; i < points.size(); ++i)
        dc.LineTo(points[i].x(), points[i].y());
}

void rectangle(CDC &dc, int left, int bottom, int right, int top)
{
    polyline(dc, {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}});
}

void centredText(CDC &dc, int x, int top, const QString &text)
{
    dc.TextOut(x - dc.GetTextExtent(text).width() / 2, top, text);
}

void title(CDC &dc, int x, int top, const QString &text)
{
    // Selected first, because centredText measures the width in the current font.
    const SelectedObject font(dc, FontDesc{.height = TitleHeight});
    centredText(dc, x, top, text);
}

} // namespace roadpage
