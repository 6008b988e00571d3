#include "sectionexport.h"

#include "fileio.h"
#include "painterdc.h"
#include "vorndoc.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace {

constexpr double kPageMillimetres = SectionPlot::PageUnits / 10.0;

const QString kRenderFailed = QStringLiteral("无法生成导出文件。");
const QString kOutOfMemory = QStringLiteral("内存不足。");
const QString kBadDpi = QStringLiteral("分辨率必须是 1 到 %1 之间的整数。").arg(ExportRequest::MaxDpi);

bool drawOn(QPaintDevice *device, const CVornDoc &doc, const ExportRequest &request)
{
    CPainterDC dc(device);
    return SectionPlot(doc).drawPage(dc, request.state, request.title);
}

Result renderPdf(QBuffer &out, const CVornDoc &doc, const ExportRequest &request)
{
    QPdfWriter pdf(&out);
    pdf.setPageSize(QPageSize(QSizeF(kPageMillimetres, kPageMillimetres), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(request.title);
    pdf.setCreator(QStringLiteral("vorn"));
    return drawOn(&pdf, doc, request) ? Result() : Result::failure(kRenderFailed);
}

Result renderSvg(QBuffer &out, const CVornDoc &doc, const ExportRequest &request)
{
    // At 254 dots per inch one SVG unit is exactly 0.1 mm.
    constexpr int units = SectionPlot::PageUnits;
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setResolution(254);
    svg.setSize(QSize(units, units));
    svg.setViewBox(QRect(0, 0, units, units));
    svg.setTitle(request.title);
    return drawOn(&svg, doc, request) ? Result() : Result::failure(kRenderFailed);
}

Result renderPng(QBuffer &out, const CVornDoc &doc, const ExportRequest &request)
{
    const int side = static_cast<int>(std::lround(kPageMillimetres / 25.4 * request.dpi));
    QImage image(side, side, QImage::Format_RGB32);
    if (image.isNull())
        return Result::failure(kOutOfMemory);
    const int dotsPerMetre = static_cast<int>(std::lround(request.dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CPainterDC dc(&painter);
        if (!SectionPlot(doc).drawPage(dc, request.state, request.title))
            return Result::failure(kRenderFailed);
    }
    QImageWriter writer(&out, "png");
    return writer.write(image) ? Result() : Result::failure(kRenderFailed);
}

} // namespace

std::optional<ExportFormat> exportFormatForPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (suffix == QLatin1String("svg"))
        return ExportFormat::Svg;
    if (suffix == QLatin1String("png"))
        return ExportFormat::Png;
    return std::nullopt;
}

Result exportSection(const CVornDoc &doc, const ExportRequest &request)
{
    if (request.format == ExportFormat::Png && (request.dpi < 1 || request.dpi > ExportRequest::MaxDpi))
        return Result::failure(kBadDpi);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    Result rendered;
    switch (request.format) {
    case ExportFormat::Pdf:
        rendered = renderPdf(out, doc, request);
        break;
    case ExportFormat::Svg:
        rendered = renderSvg(out, doc, request);
        break;
    case ExportFormat::Png:
        rendered = renderPng(out, doc, request);
        break;
    }
    out.close();
    if (!rendered.ok)
        return rendered;
    return writeFileAtomically(request.path, bytes);
}
