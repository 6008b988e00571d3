#pragma once

#include "platform/result.h"
#include "road/earthwork.h"

#include <QList>
#include <QString>
#include <QStringList>

class CDC;

// The earthwork quantity table (路基土石方数量表) on A3 landscape pages, in 0.1 mm with y upward
// from the page's bottom-left corner: the title, the road's name and the column heading on every
// page, one row 6 mm high for each line of the earthwork table (stations, kilometre sums and
// the road's total) with two decimals, then the note.
class EarthworkTable
{
public:
    static constexpr int RowHeight = 60;
    static constexpr int TableLeft = 200;
    static constexpr int TableRight = 4000;
    static constexpr int TableTop = 2720;
    static constexpr int HeadingFoot = 2600;
    static constexpr int LowestRule = 200;       // no row reaches below this
    static constexpr int RowsPerPage = (HeadingFoot - LowestRule) / RowHeight;
    static constexpr int ColumnCount = 10;
    // The left rule of each column and the table's right rule.
    static constexpr int ColumnRules[ColumnCount + 1] = {200, 760, 1120, 1480, 1840, 2200, 2560, 2920, 3280, 3640, 4000};
    static const QString NoteText;

    // The earthwork of a road that is computed (refusals are the caller's to report).
    EarthworkTable(const QString &roadName, const Earthwork &earthwork);

    // The texts of each row, a cell a column; the note's row is one cell across the table.
    const QList<QStringList> &lines() const { return m_lines; }
    int pageCount() const;
    // "道路名 - 路基土石方数量表", the document's name in a print queue and a PDF's title.
    QString docName() const;

    // One page, from 0, the viewport origin at the page's top-left corner.
    void drawPage(CDC &dc, int page) const;
    // Every page as one document, streamed page by page; a failure when the surface refused to
    // start or end the document or a page.
    Result print(CDC &dc) const;

private:
    void drawHeading(CDC &dc, int page) const;
    void drawLine(CDC &dc, const QStringList &line, int top) const;

    QString m_roadName;
    QList<QStringList> m_lines;
};
