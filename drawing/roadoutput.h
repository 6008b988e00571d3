#pragma once

#include "platform/fileio.h"
#include "platform/result.h"
#include "road/earthworktable.h"
#include "road/masshaul.h"
#include "road/roadsheets.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CDC;
struct Road;

// A road's drawings: the cross-section sheets, the earthwork quantity table, the mass-haul diagram.
enum class RoadDrawing { None, Sheets, EarthworkTable, MassHaul };

// "横断面图", "土石方数量表", "土方累积曲线", in the interface's language.
QString roadDrawingName(RoadDrawing drawing);
// The name as the exported files are named after it, in Chinese in every language.
QString roadDrawingFileName(RoadDrawing drawing);

// One of a road's drawings as the files take it: A3 landscape pages, each drawn by one routine
// with the viewport origin at the page's top-left corner.
struct RoadPages
{
    QString title;      // a PDF's or an SVG's title: the road's name and what the drawing is
    int count = 0;
    std::function<void(CDC &dc, int page)> draw;
};

// Every page into one PDF, written atomically; the pages stream out one at a time, so a road of
// any length is written in the memory of one page. A write that fails stops it and leaves nothing.
Result writeRoadPdf(const FileName &path, const RoadPages &pages);
// One page, from 0, as the file's bytes: an SVG in 0.1 mm on white paper, or a PNG at dpi
// dots an inch drawn a band at a time.
Result renderRoadSvg(const RoadPages &pages, int page, QByteArray &bytes);
Result renderRoadPng(const RoadPages &pages, int page, int dpi, QByteArray &bytes);

// The sheets' refusal told as one message: a first line saying nothing is written, then each
// refused station's line.
QString sheetsRefusal(const QStringList &refusals);

// One of a road's drawings made ready: its pages, or every station that refuses it (a station the
// computation refuses, for the sheets also a section no page holds at the scale). The road is
// read, not copied: it must outlive this and stay as it was.
class RoadDrawingPages
{
public:
    // The scale is the sheets' 1:N; the table and the diagram take none.
    RoadDrawingPages(const Road &road, RoadDrawing drawing, int scale);
    RoadDrawingPages(const RoadDrawingPages &) = delete;
    RoadDrawingPages &operator=(const RoadDrawingPages &) = delete;

    bool ok() const { return m_refusals.isEmpty(); }
    // The refusal told as one message: a first line saying nothing is drawn, then a station a line.
    QString refusal() const;
    const QStringList &refusals() const { return m_refusals; }
    const RoadPages &pages() const { return m_pages; }

private:
    std::optional<RoadSheets> m_sheets;
    std::optional<EarthworkTable> m_table;
    std::optional<MassHaulDiagram> m_diagram;
    RoadPages m_pages;
    QString m_heading;
    QStringList m_refusals;
};
