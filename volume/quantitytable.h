#pragma once

#include <QString>

class CDC;
class VolumeTable;

// The one-page quantity table of a volume table, drawn at fixed positions in 0.1 mm with y
// upward from the top-left corner of the printable area; every surface gets the same page.
class QuantityTable
{
public:
    static const QString DocName;

    explicit QuantityTable(const VolumeTable &table) : m_table(table) {}

    // A whole document of one page; false when the surface would not start it.
    bool print(CDC &dc) const;
    void drawPage(CDC &dc) const;

private:
    void drawHeadings(CDC &dc) const;
    void drawFigures(CDC &dc) const;
    static void drawGrid(CDC &dc);

    const VolumeTable &m_table;
};
