#pragma once

#include "platform/fileio.h"
#include "platform/result.h"
#include "road/road.h"

#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The design table: one row a station, its fields station, H, WL, WR, iL, iR, m_fill, m_cut,
// d and b, comma- or tab-separated, one header line skipped, stations strictly rising.

struct DesignRow
{
    double station = 0;
    DesignTemplate design;
    bool operator==(const DesignRow &) const = default;
};

// The rows of a whole text, or the reason it was refused naming its line.
Expected<std::vector<DesignRow>> parseDesignTable(QStringView text);
Expected<std::vector<DesignRow>> readDesignTableFile(const FileName &name);

// The design at a station: H, the widths and the cross slopes interpolated linearly between the
// rows around it; the slopes and the ditch from the row at or before it; none outside the table.
std::optional<DesignTemplate> designAt(const std::vector<DesignRow> &rows, double station);

// Gives every station of the road its design from the table, replacing what it had; the
// stations outside the table are left without one and told ("K2+340：没有设计数据。").
QStringList applyDesignTable(Road &road, const std::vector<DesignRow> &rows);
