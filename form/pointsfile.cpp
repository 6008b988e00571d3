#include "form/pointsfile.h"

#include "platform/textfile.h"

#include <QCoreApplication>

namespace {

// Fifty points with a header, comments of an instrument and a spreadsheet's empty cells fit many
// times over; a larger file is no list of points.
constexpr qint64 kMaxPointsFile = 1024 * 1024;

} // namespace

Expected<QString> readSpreadsheetText(const FileName &name, qint64 maxBytes, const QString &tooLarge)
{
    return readTextFile(name, maxBytes, tooLarge);
}

Expected<QString> readPointsFileText(const FileName &name)
{
    return readTextFile(name, kMaxPointsFile, QCoreApplication::translate("PointsFile", "%1 超过 1 MB，不是坐标点文件。"));
}
