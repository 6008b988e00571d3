#pragma once

#include "platform/result.h"
#include "volume/volumetable.h"

#include <QString>

#include <vector>

class CDC;
class VolumeSeries;

// The quantity table of a volume table, drawn at fixed positions in 0.1 mm with y upward from
// the top-left corner of the printable area; every surface gets the same pages. A page holds
// 21 stations; a longer table goes on over further pages, each starting with the last station
// of the page before, so that every interval stands on exactly one page.
class QuantityTable
{
public:
    // The document's name in the print queue and the PDF's title: "体积计算 - N 个断面".
    QString docName() const;
    // The station rows the printed grid has room for, whatever the dialog's table holds.
    static constexpr int StationsPerPage = 21;

    explicit QuantityTable(const VolumeTable &table);
    explicit QuantityTable(const VolumeSeries &series);

    int pageCount() const { return int(m_pageTotals.size()); }
    // A whole document of every page; a failure when the surface refused to start or end the
    // document or a page.
    Result print(CDC &dc) const;
    // One page, from 0; a page of a longer table carries its number below the grid.
    void drawPage(CDC &dc, int page = 0) const;

private:
    explicit QuantityTable(const VolumeColumns &columns);

    void drawHeadings(CDC &dc, bool lastPage) const;
    void drawFigures(CDC &dc, int page) const;
    static void drawGrid(CDC &dc);

    VolumeColumns m_columns;
    // The total of the intervals up to the end of each page: the running total of every page
    // but the last, which shows the table's total.
    std::vector<double> m_pageTotals;
};
