/*
 * Turns one OutputRequest into one file, or into a refusal that says why not. writeOutput picks a
 * row of the format table by the request's format or the path's extension, checks the options
 * against that row, and then takes one of four routes: a road's drawing, the road itself, a book
 * of sections or a single page. Options that do not fit are answered with a refusal code; trouble
 * while reading, drawing or writing comes back as a failed result with refusal None. The routes
 * rely on the checks made before them, such as a single input for a road, so the order of the
 * tests matters.
 */
#include "drawing/outputformats.h"

#include "drawing/roadoutput.h"
#include "drawing/sectiondxf.h"
#include "drawing/sectionexport.h"
#include "drawing/sectionpdf.h"
#include "drawing/sectionthumbnail.h"
#include "formats/pngbandwriter.h"
#include "resources/strings.h"
#include "document/vorndoc.h"
#include "road/earthwork.h"
#include "road/roadfile.h"
#include "road/roadimport.h"
#include "road/roaddxf.h"
#include "road/earthworktable.h"
#include "road/masshaul.h"
#include "road/roadsheets.h"
#include "form/scaletable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

// The context of this file's texts in the translation.
struct OutputFormats
{
    Q_DECLARE_TR_FUNCTIONS(OutputFormats)
};

namespace {

// %1 takes the path as given, %2 the list extensionList() builds from the format table, so a new
// extension shows up here by itself.
QString unknownExtension()
{
    return OutputFormats::tr("不能导出为 %1: 输出文件的扩展名须是 %2。");
}

QString metresNotDxf()
{
    return OutputFormats::tr("--metres 只用于 .dxf 文件。");
}

QString sortNotBook()
{
    return OutputFormats::tr("--sort 只用于 .pdf 图册。");
}

// Also the answer for a single folder, which counts as many sections, and for an empty list, when
// the format has no book writer.
QString manySectionsNotBook()
{
    return OutputFormats::tr("多个断面只能导出为一个 .pdf 图册。");
}

QString dpiWithoutResolution()
{
    return OutputFormats::tr("--dpi 只用于 .png 文件。");
}

QString dpiOutOfRange()
{
    return OutputFormats::tr("--dpi 须在 %1 到 %2 之间。");
}

// The dot stands before %1 in the text, so the caller passes the bare extension, as the rows store
// it.
QString roadDrawing()
{
    return OutputFormats::tr("道路导出为 .%1 文件须指明哪张图（--sheets、--earthwork-table 或 "
                             "--mass-haul）；道路本身导出为 LandXML（.xml）。");
}

// %1 is the drawing's name, %2 a list from formatList(), whose entries already carry their dots.
QString roadDrawingFormat()
{
    return OutputFormats::tr("%1只能导出为 %2 文件。");
}

QString roadDrawingForSection()
{
    return OutputFormats::tr("%1只用于道路文件（.vrd），不用于断面。");
}

QString scaleNotSheets()
{
    return OutputFormats::tr("--scale 只用于横断面图（--sheets）。");
}

// Told under the same refusal code as scaleNotSheets(); %1 is the N asked for, %2 the chooser's
// scale texts.
QString notASheetScale()
{
    return OutputFormats::tr("1:%1 不是可选的比例尺（%2）。");
}

QString pageNotOnePage()
{
    return OutputFormats::tr("--page 只用于导出为 .svg 或 .png 的横断面图，PDF 和 DXF 含全部横断面。");
}

QString pageMissing()
{
    return OutputFormats::tr("横断面图导出为 .%1 文件时只含一页，须用 --page N 指明哪一页。");
}

// %1 stands twice and QString::arg replaces both, so the page count alone fills the sentence.
QString pageOutOfRange()
{
    return OutputFormats::tr("--page 须在 1 到 %1 之间（横断面图共 %1 页）。");
}

QString roadFormatForSection()
{
    return OutputFormats::tr("LandXML（.xml）只用于道路文件（.vrd），不用于断面。");
}

QString roadNotAlone()
{
    return OutputFormats::tr("一次只能导出一条道路，不能与其他文件一起导出。");
}

// The heading of a message: writeRoad puts the refusals below it, a line each.
QString roadRefused()
{
    return OutputFormats::tr("道路中有不能计算的桩号，没有导出：");
}

QString roadNamesLeftOut()
{
    return OutputFormats::tr("名称中有 LandXML 不能容纳的字符，已略去。");
}


// Reports success whatever the road holds; writeRoad checks the stations beforehand and tells of
// left-out characters afterwards.
Result renderLandXml(const Road &road, QByteArray &bytes)
{
    bytes = landXmlBytes(road);
    return {};
}

// The table holds plain function pointers, which cannot carry a metres flag, so the two DXF units
// get a function each.
Result renderDxfPage(const CVornDoc &doc, const ExportRequest &page, QByteArray &bytes)
{
    return renderSectionDxf(doc, DxfExportOptions{.metres = false, .state = page.state}, bytes);
}

Result renderDxfMetres(const CVornDoc &doc, const ExportRequest &page, QByteArray &bytes)
{
    return renderSectionDxf(doc, DxfExportOptions{.metres = true, .state = page.state}, bytes);
}

// Takes its size from page.size, which writeOutput has checked against the row's range; the page's
// title, state and dpi have no effect here.
Result renderThumbnail(const CVornDoc &doc, const ExportRequest &page, QByteArray &bytes)
{
    QImage thumbnail;
    if (const Result rendered = renderSectionThumbnail(doc, page.size, thumbnail); !rendered.ok)
        return rendered;
    return writePng(thumbnail, bytes);
}

// In the export dialog's order. The thumbnail, which the dialog does not offer, is asked for by
// name and written as PNG whatever the file's extension.
const QList<OutputFormatInfo> &formats()
{
    // Built on the first call and kept, so the filter texts stay in the language in force then.
    // The order decides lookups by extension: PNG must stand before the thumbnail, or a .png name
    // would ask for a thumbnail. The two DXF rows are told apart by metres instead. A writer left
    // out is null, which writeOutput reads as the format not taking such input.
    static const QList<OutputFormatInfo> rows = {
        {.format = OutputFormat::Pdf, .name = "PDF", .extension = QStringLiteral("pdf"),
         .filter = OutputFormats::tr("PDF 文件 (*.pdf)"), .write = renderPdfPage, .writeBook = writeSectionBook},
        {.format = OutputFormat::Svg, .name = "SVG", .extension = QStringLiteral("svg"),
         .filter = OutputFormats::tr("SVG 文件 (*.svg)"), .write = renderSvgPage},
        {.format = OutputFormat::Png, .name = "PNG", .extension = QStringLiteral("png"),
         .filter = OutputFormats::tr("PNG 图像 (*.png)"), .dpi = OutputRange{1, 1200}, .write = renderPngPage},
        {.format = OutputFormat::Dxf, .name = "DXF", .extension = QStringLiteral("dxf"),
         .filter = OutputFormats::tr("DXF 图纸（毫米）(*.dxf)"), .write = renderDxfPage},
        {.format = OutputFormat::DxfMetres, .name = "DXF in metres", .extension = QStringLiteral("dxf"),
         .filter = OutputFormats::tr("DXF 断面（米）(*.dxf)"), .metres = true, .write = renderDxfMetres},
        {.format = OutputFormat::Thumbnail, .name = "thumbnail", .extension = QStringLiteral("png"),
         .size = OutputRange{SectionThumbnail::MinSize, SectionThumbnail::MaxSize}, .intoEmptyFile = true,
         .write = renderThumbnail},
        {.format = OutputFormat::LandXml, .name = "LandXML", .extension = QStringLiteral("xml"),
         .filter = OutputFormats::tr("LandXML 文件 (*.xml)"), .writeRoad = renderLandXml},
    };
    return rows;
}

// As the refusal lists them: ".pdf、.svg、.png、.dxf 或 .xml".
QString extensionList()
{
    QStringList extensions;
    for (const QString &extension : outputExtensions())
        extensions << QLatin1Char('.') + extension;
    // takeLast() needs a non-empty list, which the fixed table ensures.
    const QString last = extensions.takeLast();
    return extensions.join(OutputFormats::tr("、")) + OutputFormats::tr(" 或 ") + last;
}

// For requests turned down by a rule; done() carries the outcome of work that was tried, so a
// caller can tell the two apart by the refusal code.
OutputResult refused(OutputRefusal refusal, const QString &message)
{
    return {refusal, Result::failure(message)};
}

OutputResult done(const Result &result)
{
    return {OutputRefusal::None, result};
}

// An open section is drawn from its window, so whether its file is a folder is not asked.
bool isFolderSection(const BookSection &section)
{
    return !section.open && isFolder(section.file);
}

// Folders are replaced by their files first, each taking over the folder's page state, while open
// sections keep their place; then the whole list goes to the row's book writer. An open section, a
// folder listed as three files and one more file give five entries in that order.
OutputResult writeBook(const OutputFormatInfo &row, const OutputRequest &request)
{
    QList<BookSection> sections;
    sections.reserve(request.sections.size());
    int hiddenSkipped = 0;
    for (const BookSection &section : request.sections) {
        if (section.open) {
            sections.append(section);
            continue;
        }
        // Asked for one entry at a time, so that the files found can take over that entry's state.
        // A failed listing ends the book before anything is written.
        const Expected<SectionInputs> listed = bookInputs({section.file});
        if (!listed.result.ok)
            return done(listed.result);
        hiddenSkipped += listed.value.hiddenSkipped;
        for (const FileName &file : listed.value.files)
            sections.append({.file = file, .state = section.state});
    }
    const QString notice = hiddenSkipped > 0 ? skippedHiddenFiles(hiddenSkipped) : QString();
    // Checked on the expanded list, since the output may itself lie in a folder that was given,
    // and before the writer runs, so that a clash is found while the file is still untouched.
    for (const BookSection &section : sections) {
        if (section.open)
            continue;
        if (const Result distinct = checkOutputIsNotInput(request.path, section.file); !distinct.ok)
            return {OutputRefusal::None, distinct, notice};
    }
    BookOptions options;
    // Drops the last suffix only: a book written to road.v2.pdf is titled road.v2.
    options.title = QFileInfo(request.path.shown()).completeBaseName();
    options.sortByStation = request.sortByStation;
    options.cmGrid = request.cmGrid;
    return {OutputRefusal::None, row.writeBook(request.path, sections, options), notice};
}

// One section: the open one as it stands, or its file read now, titled by its window or its
// file's name.
OutputResult writePage(const OutputFormatInfo &row, const OutputRequest &request)
{
    // writeOutput comes here with exactly one section, which constFirst() requires.
    const BookSection &section = request.sections.constFirst();
    ExportRequest page;
    page.path = request.path;
    page.state = section.state;
    page.dpi = request.dpi.value_or(OutputRequest::DefaultDpi);
    page.size = request.size;
    // Declared outside the branch because doc may point at it until the notice is made at the end.
    CVornDoc read;
    const CVornDoc *doc = section.open;
    if (doc) {
        page.title = sectionDocName(doc->GetTitle());
    } else {
        if (const Result distinct = checkOutputIsNotInput(request.path, section.file); !distinct.ok)
            return done(distinct);
        if (const Result opened = read.OnOpenDocument(section.file); !opened.ok)
            return done(opened.about(QDir::toNativeSeparators(section.file.shown())));
        // The override reaches a document read here; an open one is const and keeps its own grid.
        if (request.cmGrid)
            read.m_bCmGrid = *request.cmGrid;
        page.title = sectionDocName(QFileInfo(section.file.shown()).fileName());
        doc = &read;
    }
    // The page is rendered wholly in memory first, so a failed render leaves the target as it was.
    QByteArray bytes;
    if (const Result rendered = row.write(*doc, page, bytes); !rendered.ok)
        return done(rendered);
    const Result written = row.intoEmptyFile ? writeFileIntoEmptyTarget(request.path, bytes)
                                             : writeFileAtomically(request.path, bytes);
    const QString notice = written.ok && row.format == OutputFormat::Svg ? svgLeftOutNotice(*doc, page) : QString();
    return {OutputRefusal::None, written, notice};
}

// One road file among several inputs is enough, so a mixed list is refused as RoadNotAlone rather
// than read as sections. Files are judged by name and not opened.
bool isRoadRequest(const OutputRequest &request)
{
    if (request.road)
        return true;
    return std::any_of(request.sections.cbegin(), request.sections.cend(), [](const BookSection &section) {
        return !section.open && isRoadFileName(section.file.shown());
    });
}

// The road asked for: the one open in a window as it stands, or its file read now into `read`,
// with the name its messages are told under.
Result requestedRoad(const OutputRequest &request, Road &read, const Road *&road, QString &named)
{
    // Without an open road the request must hold exactly one section; writeOutput checks the count
    // first. For an open road, named stays empty, which refusedRoad takes to mean that there is no
    // file to name. On success road points either at the window's road or at read, so read has to
    // outlive it.
    road = request.road;
    if (road)
        return {};
    const FileName &file = request.sections.constFirst().file;
    named = QDir::toNativeSeparators(file.shown());
    if (const Result distinct = checkOutputIsNotInput(request.path, file); !distinct.ok)
        return distinct;
    Expected<Road> opened = readRoadFile(file);
    if (!opened.result.ok)
        return opened.result.about(named);
    read = std::move(opened.value);
    road = &read;
    return {};
}

// A road that is not written, with the message naming its file when it was read from one.
Result refusedRoad(const QString &named, const QString &message)
{
    return named.isEmpty() ? Result::failure(message) : Result::failureNaming(named, fileMessage(named, message));
}

// A road with a station that cannot be computed is not written: every such station is named,
// as the earthwork names them.
OutputResult writeRoad(const OutputFormatInfo &row, const OutputRequest &request)
{
    Road read;
    const Road *road = nullptr;
    QString named;
    if (const Result found = requestedRoad(request, read, road, named); !found.ok)
        return done(found);
    // Computed for its refusals alone; the writer gets the road, not these figures.
    const Earthwork earthwork = computeEarthwork(*road);
    if (!earthwork.ok())
        return done(refusedRoad(named, (QStringList{roadRefused()} + earthwork.refusals).join(QLatin1Char('\n'))));
    QByteArray bytes;
    if (const Result rendered = row.writeRoad(*road, bytes); !rendered.ok)
        return done(rendered);
    const Result written = writeFileAtomically(request.path, bytes);
    return {OutputRefusal::None, written, written.ok && landXmlLeavesOut(*road) ? roadNamesLeftOut() : QString()};
}

// DXF and DXF in metres share an extension and are listed once: the sheets give ".pdf、.svg、.png 或
// .dxf". A single format, as for the table, gives ".pdf" with no joining word. The list must not
// be empty.
QString formatList(const QList<OutputFormat> &formats)
{
    QStringList extensions;
    for (const OutputFormat format : formats) {
        const QString extension = QLatin1Char('.') + outputFormat(format).extension;
        if (!extensions.contains(extension))
            extensions << extension;
    }
    const QString last = extensions.takeLast();
    return extensions.isEmpty() ? last : extensions.join(OutputFormats::tr("、")) + OutputFormats::tr(" 或 ") + last;
}

// What a road drawing's request asks that it cannot have, before the road is read.
OutputResult checkDrawingRequest(const OutputFormatInfo &row, const OutputRequest &request)
{
    // The format is tested first, so the later tests deal just with formats the drawing can have.
    // This also shuts out the thumbnail, although its extension is png too.
    const QList<OutputFormat> formats = roadDrawingFormats(request.drawing);
    if (!formats.contains(row.format))
        return refused(OutputRefusal::RoadDrawingFormat,
                       roadDrawingFormat().arg(roadDrawingName(request.drawing), formatList(formats)));
    if (request.scale && request.drawing != RoadDrawing::Sheets)
        return refused(OutputRefusal::ScaleNotSheets, scaleNotSheets());
    if (request.scale && !isSheetScale(*request.scale))
        return refused(OutputRefusal::ScaleNotSheets,
                       notASheetScale().arg(*request.scale).arg(ScaleTable::texts().join(OutputFormats::tr("、"))));
    // SVG and PNG hold one page. The sheets may run to many and need a page number; the mass-haul
    // diagram is refused one, and writeRoadDrawing falls back on page 1.
    const bool onePage = row.format == OutputFormat::Svg || row.format == OutputFormat::Png;
    if (request.page && (!onePage || request.drawing != RoadDrawing::Sheets))
        return refused(OutputRefusal::PageNotOnePage, pageNotOnePage());
    if (onePage && request.drawing == RoadDrawing::Sheets && !request.page)
        return refused(OutputRefusal::PageMissing, pageMissing().arg(row.extension));
    if (request.sortByStation)
        return refused(OutputRefusal::SortNotBook, sortNotBook());
    if (request.dpi && !row.dpi)
        return refused(OutputRefusal::DpiWithoutResolution, dpiWithoutResolution());
    // An unset dpi is tested as DefaultDpi, 254, which lies within PNG's 1 to 1200.
    if (row.dpi && !row.dpi->contains(request.dpi.value_or(OutputRequest::DefaultDpi)))
        return refused(OutputRefusal::DpiOutOfRange, dpiOutOfRange().arg(row.dpi->min).arg(row.dpi->max));
    return {};
}

// Every section of the road in one DXF, as the sheets draw them or in metres. Refused like the
// sheets, but in metres a section needs no page.
OutputResult writeSheetsDxf(const OutputFormatInfo &row, const OutputRequest &request, const Road &road,
                            const QString &named, int scale)
{
    const bool metres = row.format == OutputFormat::DxfMetres;
    QStringList refusals;
    if (!metres) {
        // Laid out for its refusals alone; writeRoadDxf is given the road and the scale again.
        refusals = RoadSheets(road, scale).refusals();
    } else if (road.stations.empty()) {
        refusals << OutputFormats::tr("道路没有桩号，没有可画的横断面。");
    } else {
        // Goes on after a refused station, so that one message names them all.
        for (const RoadStation &station : road.stations) {
            if (const SectionEarthwork section = computeSection(station); !section.ok())
                refusals << section.refusal;
        }
    }
    if (!refusals.isEmpty())
        return done(refusedRoad(named, sheetsRefusal(refusals)));
    return done(writeRoadDxf(request.path, road, RoadDxfOptions{.metres = metres, .scale = scale}));
}

// The sheets, the table or the diagram of the road, drawn page by page into the file. A road
// that cannot be drawn (a station the computation refuses, a section no page holds) is not
// written: every such station is named.
OutputResult writeRoadDrawing(const OutputFormatInfo &row, const OutputRequest &request)
{
    // These checks need nothing but the request, so one that cannot be met ends before the road
    // file is opened.
    if (const OutputResult checked = checkDrawingRequest(row, request); checked.refusal != OutputRefusal::None)
        return checked;
    Road read;
    const Road *road = nullptr;
    QString named;
    if (const Result found = requestedRoad(request, read, road, named); !found.ok)
        return done(found);

    // A scale in the request wins over the one stored with the road.
    const int scale = request.scale.value_or(road->settings.sheetScale);
    if (row.format == OutputFormat::Dxf || row.format == OutputFormat::DxfMetres)
        return writeSheetsDxf(row, request, *road, named, scale);
    const RoadDrawingPages drawing(*road, request.drawing, scale);
    if (!drawing.ok())
        return done(refusedRoad(named, drawing.refusal()));
    const RoadPages &pages = drawing.pages();
    // The page count comes from laying the road out at this scale, so this refusal cannot be made
    // earlier with the others.
    if (request.page && (*request.page < 1 || *request.page > pages.count))
        return refused(OutputRefusal::PageOutOfRange, pageOutOfRange().arg(pages.count));
    if (row.format == OutputFormat::Pdf)
        return done(writeRoadPdf(request.path, pages));
    // Requests and messages count pages from 1, the renderers from 0: page 3 is drawn as index 2.
    const int page = request.page.value_or(1) - 1;
    QByteArray bytes;
    const Result rendered = row.format == OutputFormat::Svg
                                ? renderRoadSvg(pages, page, bytes)
                                : renderRoadPng(pages, page, request.dpi.value_or(OutputRequest::DefaultDpi), bytes);
    if (!rendered.ok)
        return done(rendered);
    return done(writeFileAtomically(request.path, bytes));
}

} // namespace

const QList<OutputFormatInfo> &outputFormats()
{
    return formats();
}

const OutputFormatInfo &outputFormat(OutputFormat format)
{
    // A new OutputFormat needs a row in formats(): without one, a build with assertions stops
    // below and one without them answers with the PDF row.
    for (const OutputFormatInfo &row : formats()) {
        if (row.format == format)
            return row;
    }
    Q_ASSERT(false);
    return formats().constFirst();
}

QStringList outputExtensions()
{
    // The seven rows come down to pdf, svg, png, dxf and xml.
    QStringList extensions;
    for (const OutputFormatInfo &row : formats()) {
        if (!extensions.contains(row.extension))
            extensions << row.extension;
    }
    return extensions;
}

const OutputFormatInfo *outputFormatForPath(const QString &path, bool metres)
{
    // What follows the last dot counts: plan.v2.PDF asks for pdf. A name without a suffix matches
    // no row, and with metres set just the row for DXF in metres can match.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const OutputFormatInfo &row : formats()) {
        if (row.extension == suffix && row.metres == metres)
            return &row;
    }
    return nullptr;
}

// Every drawing as a PDF; the table's many pages only so.
QList<OutputFormat> roadDrawingFormats(RoadDrawing drawing)
{
    switch (drawing) {
    case RoadDrawing::Sheets:
        return {OutputFormat::Pdf, OutputFormat::Svg, OutputFormat::Png, OutputFormat::Dxf, OutputFormat::DxfMetres};
    case RoadDrawing::MassHaul: return {OutputFormat::Pdf, OutputFormat::Svg, OutputFormat::Png};
    case RoadDrawing::EarthworkTable:
    case RoadDrawing::None: break;
    }
    return {OutputFormat::Pdf};
}

OutputResult writeOutput(const OutputRequest &request)
{
    const QString shown = request.path.shown();
    // A format given outright wins over the extension, and the request's metres is then ignored.
    const OutputFormatInfo *row = request.format ? &outputFormat(*request.format) : outputFormatForPath(shown);
    if (!row)
        return refused(OutputRefusal::UnknownExtension, unknownExtension().arg(shown, extensionList()));
    // The first lookup was for the plain row, so an unknown extension is reported as such. This
    // one swaps in the metres row: plan.dxf becomes DXF in metres, while plan.svg finds none and
    // is refused.
    if (!request.format && request.metres) {
        row = outputFormatForPath(shown, true);
        if (!row)
            return refused(OutputRefusal::MetresNotDxf, metresNotDxf());
    }
    // Drawings come first because they may take a scale and a page, which are refused for whatever
    // is handled below.
    if (request.drawing != RoadDrawing::None) {
        if (!isRoadRequest(request))
            return refused(OutputRefusal::RoadDrawingForSection, roadDrawingForSection().arg(roadDrawingName(request.drawing)));
        // An open road counts as one input, so with a file beside it the sum is 2 and the request
        // is refused.
        if (request.sections.size() + (request.road ? 1 : 0) != 1)
            return refused(OutputRefusal::RoadNotAlone, roadNotAlone());
        return writeRoadDrawing(*row, request);
    }
    if (request.scale)
        return refused(OutputRefusal::ScaleNotSheets, scaleNotSheets());
    if (request.page)
        return refused(OutputRefusal::PageNotOnePage, pageNotOnePage());
    if (isRoadRequest(request)) {
        if (!row->writeRoad)
            return refused(OutputRefusal::RoadDrawing, roadDrawing().arg(row->extension));
        if (request.sections.size() + (request.road ? 1 : 0) != 1)
            return refused(OutputRefusal::RoadNotAlone, roadNotAlone());
        if (request.sortByStation)
            return refused(OutputRefusal::SortNotBook, sortNotBook());
        if (request.dpi)
            return refused(OutputRefusal::DpiWithoutResolution, dpiWithoutResolution());
        return writeRoad(*row, request);
    }
    if (row->writeRoad)
        return refused(OutputRefusal::RoadFormatForSection, roadFormatForSection());
    // A folder stands for its section files, however many it holds.
    const bool many = request.sections.size() != 1 || isFolderSection(request.sections.constFirst());
    // An empty list counts as many, and its size is tested first so that constFirst() is not
    // reached then. A book needs a format with a book writer and a reason: one PDF section asked
    // for by station becomes a one-page book. For PNG this stays false whatever is asked, and the
    // two tests below turn that into refusals.
    const bool book = row->writeBook && (request.book || many || request.sortByStation);
    if (request.sortByStation && !book)
        return refused(OutputRefusal::SortNotBook, sortNotBook());
    if (many && !book)
        return refused(OutputRefusal::ManySectionsNotBook, manySectionsNotBook());
    if (request.dpi && !row->dpi)
        return refused(OutputRefusal::DpiWithoutResolution, dpiWithoutResolution());
    if (row->dpi && !row->dpi->contains(request.dpi.value_or(OutputRequest::DefaultDpi)))
        return refused(OutputRefusal::DpiOutOfRange, dpiOutOfRange().arg(row->dpi->min).arg(row->dpi->max));
    // Unlike the dpi, the size has no fallback, so request.size is tested as it stands.
    if (row->size && !row->size->contains(request.size))
        return refused(OutputRefusal::SizeOutOfRange, strings::thumbnailSizeRange(row->size->min, row->size->max));
    // row->write cannot be null here: LandXML, the one row without it, was refused above.
    return book ? writeBook(*row, request) : writePage(*row, request);
}
