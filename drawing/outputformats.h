#pragma once

#include "drawing/roadoutput.h"
#include "drawing/sectionbook.h"
#include "platform/fileio.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CVornDoc;
struct ExportRequest;
struct Road;

// Every file vorn draws sections into or writes a road as, a row each in outputFormats().
enum class OutputFormat { Pdf, Svg, Png, Dxf, DxfMetres, Thumbnail, LandXml };

// The whole numbers a format takes, from min to max.
struct OutputRange
{
    int min = 0;
    int max = 0;
    bool contains(int value) const { return value >= min && value <= max; }
};

// One output format: what it is called, the name it is chosen by, what it takes, and its writers.
// A page writer makes the file's bytes of one section's page; a format with a book writer
// takes many sections, one page each; a format with a road writer takes a road, and only a road.
struct OutputFormatInfo
{
    OutputFormat format;
    const char *name;
    QString extension;                       // without the dot, in lower case
    QString filter;                          // the export dialog's type; empty when it does not offer the format
    bool metres = false;                     // the section alone in metres, as typed
    std::optional<OutputRange> dpi;          // the resolution it is drawn at
    std::optional<OutputRange> size;         // the pixels of its longer side
    // Written into an empty file that exists, in place (a file manager's thumbnailer makes it and
    // reads it back through its own handle), atomically otherwise.
    bool intoEmptyFile = false;
    Result (*write)(const CVornDoc &doc, const ExportRequest &page, QByteArray &bytes) = nullptr;
    Result (*writeBook)(const FileName &path, const QList<BookSection> &sections, const BookOptions &options) = nullptr;
    Result (*writeRoad)(const Road &road, QByteArray &bytes) = nullptr;
};

// In the order the export dialog offers them; of formats with one extension, the first is the
// one a name asks for.
const QList<OutputFormatInfo> &outputFormats();
const OutputFormatInfo &outputFormat(OutputFormat format);
// Every extension a name can ask for, once each, in the formats' order.
QStringList outputExtensions();
// The format a file name asks for by its extension, in any letter case, in metres or not; null
// when none.
const OutputFormatInfo *outputFormatForPath(const QString &path, bool metres = false);

// The formats a road's drawing is written in, PDF first.
QList<OutputFormat> roadDrawingFormats(RoadDrawing drawing);

// One output to write: its file, its format (by the file's extension unless given) and the
// sections it draws. A single section is drawn as its file holds it, or as its window shows it;
// a format that takes many makes a book of them, a page each. A road (a .vrd file among the
// sections, or the road open in a window) goes alone into a format that writes roads.
struct OutputRequest
{
    static constexpr int DefaultDpi = 254;     // one pixel is 0.1 mm

    FileName path;
    std::optional<OutputFormat> format;
    bool metres = false;                 // with the format by the extension: the DXF in metres
    QList<BookSection> sections;         // files, folders of them (for a book) or open sections
    const Road *road = nullptr;          // a road open in a window
    bool book = false;                   // a book even of one section
    bool sortByStation = false;          // a book's pages by station
    std::optional<bool> cmGrid;          // for files: ruled or plain, whatever each file says
    std::optional<int> dpi;              // only for a format drawn at a resolution; unset: DefaultDpi
    int size = 0;                        // a thumbnail's longer side
    // Of a road: a drawing instead of the road itself, at a scale 1:N (the sheets only; unset:
    // the road's sheet scale), one page of it from 1 (SVG and PNG, which hold one page).
    RoadDrawing drawing = RoadDrawing::None;
    std::optional<int> scale;
    std::optional<int> page;
};

// Why a request was refused before anything was read: it asks for what no format does.
enum class OutputRefusal {
    None,
    UnknownExtension,
    MetresNotDxf,
    DpiWithoutResolution,
    SortNotBook,
    ManySectionsNotBook,
    DpiOutOfRange,
    SizeOutOfRange,
    RoadDrawing,            // a road's drawings, asked of a format without naming one
    RoadDrawingFormat,      // a road's drawing in a format that does not draw it
    RoadDrawingForSection,  // a road's drawing asked of sections
    ScaleNotSheets,         // a scale for what is not the sheets, or not one of the form's
    PageNotOnePage,         // a page asked of a PDF, which holds them all, or of a one-page drawing
    PageMissing,            // the sheets into a one-page format without the page
    PageOutOfRange,
    RoadFormatForSection,   // a format that writes only roads, asked of sections
    RoadNotAlone,           // a road with other inputs
};

// What an output came to: written, refused (with the refusal's message), or failed while
// reading or writing (with the message naming the file).
struct OutputResult
{
    OutputRefusal refusal = OutputRefusal::None;
    Result result;
    QString notice;     // told whatever the result: the hidden files a folder held, left out;
                        // of a written SVG, the characters XML cannot hold, left out
};

// The one way a section's drawing reaches a file: checks the request once, reads each section
// file when its turn comes and writes the output atomically, leaving nothing behind on failure.
OutputResult writeOutput(const OutputRequest &request);
