#include "drawing/sectionexport.h"
#include "drawing/sectionpdf.h"

#include "resources/strings.h"
#include "formats/pngbandwriter.h"
#include "formats/svgsurface.h"
#include "platform/fileio.h"
#include "platform/fonts.h"
#include "platform/painterdc.h"
#include "platform/xmltext.h"
#include "document/vorndoc.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPageMillimetres = SectionPlot::PageUnits / 10.0;


bool drawOn(QPaintDevice *device, const CVornDoc &doc, const ExportRequest &request)
{
    CPainterDC dc(device);
    return SectionPlot(doc).drawPage(dc, request.state, request.title).ok;
}


// A family list for viewers that lack the first face: the Song faces, then any serif face.
QByteArray svgFontFamilies()
{
    QStringList names;
    for (const QString &family : songFamilies()) {
        bool plain = true;
        for (QChar c : family)
            plain = plain && c.isLetter() && c.unicode() < 128;
        names << (plain ? family : QStringLiteral("&quot;%1&quot;").arg(family));
    }
    names << QStringLiteral("serif");
    return names.join(QStringLiteral(", ")).toUtf8();
}

} // namespace

// Qt writes a string as one text element per script it holds ("X" and "轴比例:1:100"), each in a
// group of its own and placed by the advances of the face it was laid out in, so a viewer with
// another face overlaps them. The runs of one string follow each other in groups alike, with text
// attributes alike but x (another string always has its white cell between), and become one
// element at the first run's place. The text face is named with its fallbacks, and characters
// XML cannot hold are left out.
QByteArray tidySvgText(const QByteArray &svg)
{
    QString text = withoutWhatXmlCannotHold(QString::fromUtf8(svg));
    static const QRegularExpression adjacentRuns(QStringLiteral(
        R"((<g [^>]*>\s*)(<text [^>]*?)( x="[^"]*")( y="[^"]*"[^>]*>)([^<]*)</text>\s*</g>\s*\1\2 x="[^"]*"\4([^<]*)</text>)"));
    for (qsizetype before = -1; before != text.size();) {
        before = text.size();
        text.replace(adjacentRuns, QStringLiteral("\\1\\2\\3\\4\\5\\6</text>"));
    }
    const QString face = QStringLiteral("font-family=\"%1\"");
    text.replace(face.arg(songFamilies().constFirst()), face.arg(QString::fromUtf8(svgFontFamilies())));
    return text.toUtf8();
}

PngBands pngPageBands(const ExportRequest &request)
{
    const int side = static_cast<int>(std::lround(kPageMillimetres / 25.4 * request.dpi));
    // A text's cell and whatever of its glyphs reach out of it lie within one and a half cells.
    const int overlap = static_cast<int>(std::ceil(1.5 * SectionPlot::FontHeight * request.dpi / 254.0)) + 1;
    // The ruling's colour stays as chosen when a grey of the antialiasing makes way in a palette.
    return {QSize(side, side), static_cast<int>(std::lround(request.dpi / 0.0254)), 0, overlap,
            {request.state.gridColor}};
}

Result drawPageImage(const SectionPlot &plot, const ExportRequest &request, QImage &image, QPointF topLeft)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-topLeft);
    CPainterDC dc(&painter);
    return plot.drawPage(dc, request.state, request.title);
}

Result renderPdfPage(const CVornDoc &doc, const ExportRequest &page, QByteArray &bytes)
{
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&out);
    setUpSectionPdf(pdf, page.title);
    return drawOn(&pdf, doc, page) ? Result() : Result::failure(strings::exportRenderFailed());
}

Result renderSvg(QSize units, const QString &title, const std::function<bool(CDC &dc)> &draw, QByteArray &bytes)
{
    QBuffer generated;
    generated.open(QIODevice::WriteOnly);
    // At 254 dots per inch one SVG unit is exactly 0.1 mm.
    const Expected<std::unique_ptr<QPaintDevice>> svg = newSvgSurface(generated, units, 254, title);
    if (!svg.result.ok)
        return svg.result;
    // SVG viewers show what is not drawn as transparent: the page is white paper, as in print.
    QPainter painter;
    if (!painter.begin(svg.value.get()))
        return Result::failure(strings::exportRenderFailed());
    painter.fillRect(QRect(QPoint(0, 0), units), Qt::white);
    bool drawn = false;
    {
        CPainterDC dc(&painter);
        drawn = draw(dc);
    }
    if (!painter.end() || !drawn)
        return Result::failure(strings::exportRenderFailed());
    bytes = tidySvgText(generated.data());
    return {};
}

Result renderSvgPage(const CVornDoc &doc, const ExportRequest &page, QByteArray &bytes)
{
    constexpr int units = SectionPlot::PageUnits;
    return renderSvg(QSize(units, units), page.title,
                     [&](CDC &dc) { return SectionPlot(doc).drawPage(dc, page.state, page.title).ok; }, bytes);
}

QString svgLeftOutNotice(const CVornDoc &doc, const ExportRequest &page)
{
    QStringList notices;
    const QString leftOut = QCoreApplication::translate("SectionExport", "%1中有 SVG 不能容纳的字符，已略去。");
    if (holdsWhatXmlCannot(doc.m_strStation))
        notices << leftOut.arg(QCoreApplication::translate("SectionExport", "桩号"));
    if (holdsWhatXmlCannot(page.title))
        notices << leftOut.arg(QCoreApplication::translate("SectionExport", "标题"));
    return notices.join(QLatin1Char('\n'));
}

Result renderPngPage(const CVornDoc &doc, const ExportRequest &page, QByteArray &bytes)
{
    const SectionPlot plot(doc);
    return writePngInBands(
        pngPageBands(page), [&](QImage &band, int top) { return drawPageImage(plot, page, band, QPointF(0, top)); },
        bytes);
}

