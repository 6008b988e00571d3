/*
 * Turns a road into drawn pages and writes those pages as a PDF, an SVG or a PNG. RoadDrawingPages
 * computes the drawing asked for, keeps it as a member and wraps it in a RoadPages, whose draw
 * function is all that the three writers use of it. That function points back into the
 * RoadDrawingPages, so the object must live as long as its pages are drawn. Callers ask ok()
 * first: a refused road may leave no pages at all.
 */
#include "drawing/roadoutput.h"

#include "drawing/sectionexport.h"
#include "formats/pngbandwriter.h"
#include "platform/atomicfile.h"
#include "platform/fileerror.h"
#include "platform/pagedriver.h"
#include "platform/painterdc.h"
#include "resources/strings.h"
#include "road/roadpage.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {

QString stationsRefused()
{
    return QCoreApplication::translate("RoadOutput", "道路中有不能计算的桩号，没有导出：");
}

QString sheetsRefused()
{
    return QCoreApplication::translate("RoadOutput", "道路中有画不出的横断面，没有导出：");
}


} // namespace

namespace {

// The drawings' names, the translation's source texts.
const char *roadDrawingSource(RoadDrawing drawing)
{
    switch (drawing) {
    case RoadDrawing::Sheets: return QT_TRANSLATE_NOOP("RoadOutput", "横断面图");
    case RoadDrawing::EarthworkTable: return QT_TRANSLATE_NOOP("RoadOutput", "土石方数量表");
    case RoadDrawing::MassHaul: return QT_TRANSLATE_NOOP("RoadOutput", "土方累积曲线");
    case RoadDrawing::None: break;
    }
    return "";
}

} // namespace

QString roadDrawingName(RoadDrawing drawing)
{
    const char *source = roadDrawingSource(drawing);
    // Looked up on each call, so the name follows the language in use at that moment.
    return *source ? QCoreApplication::translate("RoadOutput", source) : QString();
}

QString roadDrawingFileName(RoadDrawing drawing)
{
    return QString::fromUtf8(roadDrawingSource(drawing));
}

QString sheetsRefusal(const QStringList &refusals)
{
    return (QStringList{sheetsRefused()} + refusals).join(QLatin1Char('\n'));
}

RoadDrawingPages::RoadDrawingPages(const Road &road, RoadDrawing drawing, int scale)
{
    if (drawing == RoadDrawing::Sheets) {
        m_sheets.emplace(road, scale);
        m_heading = sheetsRefused();
        m_refusals = m_sheets->refusals();
        // The function captures this, which is why the class cannot be copied: a copy's pages
        // would still draw from the first object. The pages are set even when stations were
        // refused, so a page count above zero does not mean ok().
        m_pages = {m_sheets->docName(), m_sheets->pageCount(), [this](CDC &dc, int page) { m_sheets->drawPage(dc, page); }};
        return;
    }
    // The table and the diagram share this computation. When it refuses a station, m_pages keeps
    // its defaults, a count of 0 and an empty draw function that must not be called.
    const Earthwork earthwork = computeEarthwork(road);
    m_heading = stationsRefused();
    m_refusals = earthwork.refusals;
    if (!earthwork.ok())
        return;
    if (drawing == RoadDrawing::EarthworkTable) {
        m_table.emplace(road.name, earthwork);
        m_pages = {m_table->docName(), m_table->pageCount(), [this](CDC &dc, int page) { m_table->drawPage(dc, page); }};
    } else {
        m_diagram.emplace(road.name, earthwork);
        m_pages = {m_diagram->docName(), MassHaulDiagram::pageCount(), [this](CDC &dc, int) { m_diagram->drawPage(dc); }};
    }
}

QString RoadDrawingPages::refusal() const
{
    QStringList lines{m_heading};
    lines << m_refusals;
    return lines.join(QLatin1Char('\n'));
}

Result writeRoadPdf(const FileName &path, const RoadPages &pages)
{
    AtomicFile file(path);
    if (const Result opened = file.open(); !opened.ok)
        return opened;
    {
        // The block destroys the driver, the surface and the PDF writer, in that order, before
        // commit(), so none of them can still write to the file by then. Each early return skips
        // the commit.
        QPdfWriter pdf(&file.device());
        roadpage::setUpPdf(pdf, pages.title);
        CPainterDC dc(&pdf);
        // A write that failed (a full disk) is what went wrong, whatever the step it failed
        // under says, and the pages stop there.
        const auto writtenOr = [&file](const Result &step) {
            const Result written = file.writeFailure();
            return written.ok ? step : written;
        };
        PageDriver driver(dc, fileErrorMessage(FileError::Generic, path.shown()));
        if (const Result started = writtenOr(driver.startDoc(pages.title)); !started.ok)
            return started;
        for (int page = 0; page < pages.count; ++page) {
            const Result drawn = driver.page([&](CDC &surface) { pages.draw(surface, page); });
            if (const Result written = writtenOr(drawn); !written.ok)
                return written;
        }
        if (const Result ended = writtenOr(driver.endDoc()); !ended.ok)
            return ended;
    }
    return file.commit();
}

Result renderRoadSvg(const RoadPages &pages, int page, QByteArray &bytes)
{
    return renderSvg(QSize(roadpage::Width, roadpage::Height), pages.title, [&](CDC &dc) {
        pages.draw(dc, page);
        // RoadPages::draw reports nothing, so a failure can come only from the surface and the
        // painter inside renderSvg.
        return true;
    }, bytes);
}

Result renderRoadPng(const RoadPages &pages, int page, int dpi, QByteArray &bytes)
{
    // Units are 0.1 mm, 254 to the inch: at 300 dpi, 2540 units become 3000 pixels.
    const auto pixels = [dpi](int units) { return static_cast<int>(std::lround(units / 254.0 * dpi)); };
    // A text's cell and whatever of its glyphs reach out of it lie within one and a half title cells.
    const int overlap = static_cast<int>(std::ceil(1.5 * roadpage::TitleHeight * dpi / 254.0)) + 1;
    // The resolution goes in as dots per metre: 300 dpi gives 300 / 0.0254, rounded to 11811.
    const PngBands bands{QSize(pixels(roadpage::Width), pixels(roadpage::Height)),
                         static_cast<int>(std::lround(dpi / 0.0254)), 0, overlap};
    return writePngInBands(
        bands,
        [&](QImage &band, int top) {
            band.fill(Qt::white);
            QPainter painter(&band);
            // Moves the page up so that its pixel row top lands on the band's first row: with top
            // at 500, page row 520 falls on band row 20. The page's draw function runs again for
            // each band, so it must draw the same every time.
            painter.translate(0, -top);
            CPainterDC dc(&painter);
            pages.draw(dc, page);
            return Result();
        },
        bytes);
}
