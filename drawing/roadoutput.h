#pragma once

#include "platform/fileio.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <functional>

class CDC;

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
