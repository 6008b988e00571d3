#include "form/pointsfile.h"

#include "platform/gbk.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Fifty points with a header, comments of an instrument and a spreadsheet's empty cells fit many
// times over; a larger file is no list of points.
constexpr qint64 kMaxPointsFile = 1024 * 1024;

} // namespace

Expected<QString> readPointsFileText(const FileName &name)
{
    QFile file;
    if (const Result opened = openForReading(name, file); !opened.ok)
        return Expected<QString>::failure(opened);
    const QByteArray bytes = file.read(kMaxPointsFile + 1);
    if (file.error() != QFileDevice::NoError)
        return Expected<QString>::failure(fileErrorMessage(FileError::HardIO, name.shown()));
    if (bytes.size() > kMaxPointsFile)
        return Expected<QString>::failure(QStringLiteral("%1 超过 1 MB，不是坐标点文件。").arg(name.shown()));

    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError() || bytes.startsWith("\xEF\xBB\xBF"))
        return {text, {}};
    return {gbk::toUnicode(bytes), {}};
}
