/*
 * Places the boxes in one greedy pass: a box goes on top of the open column or opens a new column
 * or page, and earlier columns are not revisited. Page and bottom are settled at once, but the
 * centre waits until the column closes, because a later, wider box can still move the shared
 * centre line. Refused boxes keep page -1 and take no room.
 */
#include "road/sheetlayout.h"

#include <QtGlobal>

#include <algorithm>

namespace {

constexpr int kAreaWidth = sheet::AreaRight - sheet::AreaLeft;
constexpr int kAreaHeight = sheet::AreaTop - sheet::AreaBottom;

} // namespace

SheetLayout layOutSheets(const std::vector<SheetBox> &boxes)
{
    SheetLayout layout;
    layout.places.resize(boxes.size());
    std::vector<size_t> column;     // the boxes of the open column
    int columnLeft = sheet::AreaLeft, reachLeft = 0, reachRight = 0, nextBottom = sheet::AreaBottom;
    const auto closeColumn = [&] {
        for (size_t i : column)
            layout.places[i].centre = columnLeft + reachLeft;
        column.clear();
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        const SheetBox &b = boxes[i];
        // The widths are added in 64 bits so that two huge reaches cannot overflow and pass as a
        // small sum.
        if (b.left < 0 || b.right < 0 || b.height < 0 || qint64(b.left) + b.right > kAreaWidth
            || b.height > kAreaHeight) {
            layout.refused.push_back(i);
            continue;
        }
        const int wideLeft = std::max(reachLeft, b.left), wideRight = std::max(reachRight, b.right);
        const bool fitsColumn = !column.empty() && nextBottom + b.height <= sheet::AreaTop
                                && columnLeft + wideLeft + wideRight <= sheet::AreaRight;
        if (!fitsColumn) {
            // With reaches 300 and 400 in a column at 200, the next column starts at 200 + 300 +
            // 400 + 100 = 1000.
            const int nextLeft = columnLeft + reachLeft + reachRight + sheet::Gap;
            const bool newPage = layout.pageCount == 0 || nextLeft + b.left + b.right > sheet::AreaRight;
            // Must run before columnLeft and the reaches change, since it reads them for the old
            // column's centre line.
            closeColumn();
            columnLeft = newPage ? sheet::AreaLeft : nextLeft;
            if (newPage)
                ++layout.pageCount;
            reachLeft = reachRight = 0;
            nextBottom = sheet::AreaBottom;
        }
        column.push_back(i);
        reachLeft = std::max(reachLeft, b.left);
        reachRight = std::max(reachRight, b.right);
        layout.places[i].page = layout.pageCount - 1;
        layout.places[i].bottom = nextBottom;
        nextBottom += b.height + sheet::Gap;
    }
    closeColumn();
    return layout;
}
