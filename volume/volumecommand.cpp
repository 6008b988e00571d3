#include "volume/volumecommand.h"

#include "platform/fileerror.h"
#include "platform/numbers.h"
#include "platform/painterdc.h"
#include "volume/quantitytable.h"
#include "volume/volumetable.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kUsage = QStringLiteral("用法: vorn --volume 输入.csv [--pdf 输出.pdf]\n");

void writeText(QIODevice &device, const QString &text)
{
    device.write(text.toUtf8());
}

// A field of a spreadsheet's line: blanks around it and one pair of quotes are not part of it.
QString fieldText(QString field)
{
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        field = field.mid(1, field.size() - 2).trimmed();
    return field;
}

// Reads the whole file as lines; false, with the message to show, when it cannot be read.
bool readLines(const QString &path, QList<QByteArray> &lines, QString &error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = fileErrorMessage(fileErrorFromErrno(errno), path);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = fileErrorMessage(FileError::AccessDenied, path);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = fileErrorMessage(FileError::Generic, path);
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = fileErrorMessage(FileError::HardIO, path);
        return false;
    }
    lines = data.split('\n');
    if (!lines.isEmpty() && lines.first().startsWith("\xEF\xBB\xBF"))
        lines.first().remove(0, 3);
    return true;
}

QStringList splitLine(const QByteArray &line)
{
    QStringList fields = QString::fromUtf8(line).split(QLatin1Char(','));
    for (QString &field : fields)
        field = fieldText(field);
    // A spreadsheet writes empty cells to the right of the data as trailing separators.
    while (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

bool isHeader(const QStringList &fields)
{
    for (const QString &field : fields)
        if (numbers::parseField(field))
            return false;
    return true;
}

// Adds every line of the file to the table with the checks of the dialog's Add.
bool fillTable(const QString &path, VolumeTable &table, QString &error)
{
    QList<QByteArray> lines;
    if (!readLines(path, lines, error))
        return false;
    bool first = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = splitLine(lines[i]);
        if (fields.isEmpty())
            continue;
        const bool header = first && isHeader(fields);
        first = false;
        if (header)
            continue;
        const QString where = QStringLiteral("%1:%2: ").arg(path).arg(i + 1);
        if (fields.size() != 2) {
            error = where + QStringLiteral("每行应为桩号和断面积两个数，以逗号分隔。");
            return false;
        }
        const std::optional<double> station = numbers::parseField(fields[0]);
        const std::optional<double> area = numbers::parseField(fields[1]);
        if (!station || !area) {
            error = where + QStringLiteral("请键入一个数。");
            return false;
        }
        table.m_dStationInput = *station;
        table.m_dAreaInput = *area;
        if (const QString refusal = table.Add(); !refusal.isEmpty()) {
            error = where + refusal;
            return false;
        }
    }
    return true;
}

// The quantity table page on A4, measured from the page's corner, written whole or not at all.
bool writePdf(const QString &path, const VolumeTable &table, QString &error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(QuantityTable::DocName);
        writer.setCreator(QStringLiteral("vorn"));
        CPainterDC dc(&writer);
        if (!QuantityTable(table).print(dc)) {
            error = fileErrorMessage(FileError::Generic, path);
            return false;
        }
    }
    if (const FileError failure = writeFileAtomically(path, buffer.data()); failure != FileError::None) {
        error = fileErrorMessage(failure, path);
        return false;
    }
    return true;
}

QString tableText(const VolumeTable &table)
{
    QStringList headings;
    for (int column = 0; column < VolumeTable::ColumnCount; ++column)
        headings.append(VolumeTable::heading(column));
    QString text = headings.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < VolumeTable::ColumnCount; ++column)
            cells.append(table.text(row, column));
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    text += QStringLiteral("总体积:\t") + numbers::formatG15(table.m_dTotalVolume) + QLatin1Char('\n');
    return text;
}

} // namespace

int runVolumeCommand(const QStringList &args, QIODevice &out, QIODevice &err)
{
    const bool withPdf = args.size() == 4 && args[2] == QLatin1String("--pdf");
    if (args.isEmpty() || args[0] != QLatin1String("--volume") || !(args.size() == 2 || withPdf)
        || args[1].isEmpty() || (withPdf && args[3].isEmpty())) {
        writeText(err, kUsage);
        return 2;
    }
    VolumeTable table;
    QString error;
    if (!fillTable(args[1], table, error)) {
        writeText(err, error + QLatin1Char('\n'));
        return 1;
    }
    table.Compute();
    if (withPdf && !writePdf(args[3], table, error)) {
        writeText(err, error + QLatin1Char('\n'));
        return 1;
    }
    writeText(out, tableText(table));
    return 0;
}

int runVolumeCommand(const QStringList &args)
{
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    const int code = runVolumeCommand(args, out, err);
    out.flush();
    err.flush();
    return code;
}
