#include "volume/volumecommand.h"

#include "document/sectioninputs.h"
#include "platform/commandline.h"
#include "resources/strings.h"
#include "platform/fileio.h"
#include "platform/numbers.h"
#include "platform/painterdc.h"
#include "volume/quantitytable.h"
#include "volume/sectionfiles.h"
#include "volume/volumeseries.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

const QString kNotPdf = QStringLiteral("不能写出 %1: --pdf 的文件扩展名须是 .pdf。");
const QString kLineTooLong = QStringLiteral("这一行超过 %1 个字节，不是桩号和断面积。");
const QString kNoRows = QStringLiteral("%1 中没有桩号和断面积的数据行。");
const QString kStdoutFailed = QStringLiteral("体积表无法写到标准输出。");

// A field of a spreadsheet's line: blanks around it and one pair of quotes are not part of it.
QString fieldText(QString field)
{
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        field = field.mid(1, field.size() - 2).trimmed();
    return field;
}

// The longest line taken: a station and an area with a spreadsheet's empty cells fit many
// times over, and a file that is not a table is refused at its first long line.
constexpr qsizetype kMaxLine = 4096;
constexpr qint64 kBlock = 64 * 1024;

// Hands out the lines of a file one at a time in UTF-8, reading it in blocks, so memory stays the
// same whatever the file holds. A line ends with a line feed, a carriage return or both; a file
// that starts with a byte-order mark of UTF-16 is read as UTF-16, and the mark at the start is no
// part of the first line.
class LineReader
{
public:
    enum class Status { Line, TooLong, End, Failed };

    explicit LineReader(QIODevice &in) : m_in(in) {}

    Status next(QByteArray &line)
    {
        for (;;) {
            const char *data = m_buffer.constData();
            const qsizetype size = m_buffer.size();
            const qsizetype end = std::find_if(data + m_pos, data + size, [](char c) { return c == '\n' || c == '\r'; }) - data;
            // A carriage return last in the buffer may be the first half of a CR LF.
            const bool found = end < size && (data[end] == '\n' || end + 1 < size || m_atEnd);
            if (found || m_atEnd) {
                if (!found && m_pos == size)
                    return Status::End;
                ++m_number;
                line = m_buffer.mid(m_pos, end - m_pos);
                m_pos = found ? end + 1 : end;
                if (found && data[end] == '\r' && m_pos < size && data[m_pos] == '\n')
                    ++m_pos;
                return line.size() > kMaxLine ? Status::TooLong : Status::Line;
            }
            if (size - m_pos > kMaxLine) {
                ++m_number;
                return Status::TooLong;
            }
            m_buffer.remove(0, m_pos);
            m_pos = 0;
            if (const Status read = readBlock(); read == Status::Failed)
                return read;
        }
    }
    qint64 lineNumber() const { return m_number; }

private:
    Status readBlock()
    {
        QByteArray block(kBlock, Qt::Uninitialized);
        const qint64 n = m_in.read(block.data(), kBlock);
        if (n < 0)
            return Status::Failed;
        block.truncate(n);
        m_atEnd = n == 0;
        if (m_first) {
            m_first = false;
            if (block.startsWith("\xFF\xFE") || block.startsWith("\xFE\xFF")) {
                m_utf16.emplace(block.startsWith("\xFF") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                                QStringConverter::Flag::ConvertInitialBom);
                block.remove(0, 2);
            } else if (block.startsWith("\xEF\xBB\xBF")) {
                block.remove(0, 3);
            }
        }
        m_buffer += m_utf16 ? QString((*m_utf16)(block)).toUtf8() : block;
        return Status::Line;
    }

    QIODevice &m_in;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qint64 m_number = 0;
    bool m_atEnd = false;
    bool m_first = true;
    std::optional<QStringDecoder> m_utf16;
};

QStringList splitLine(const QByteArray &line)
{
    // A byte-order mark here is within the file, a character of this line that is no number.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QStringList fields = QString(utf8(line)).split(QLatin1Char(','));
    for (QString &field : fields)
        field = fieldText(field);
    // A spreadsheet writes empty cells to the right of the data as trailing separators.
    while (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

bool isHeader(const QStringList &fields)
{
    if (fields.size() != 2)
        return false;
    for (const QString &field : fields)
        if (numbers::parseField(field))
            return false;
    return true;
}

// Adds every line of the file to the table with the checks of the dialog's Add; the first
// refusal ends the reading.
Result fillTable(const FileName &name, VolumeSeries &table)
{
    QFile file;
    if (const Result opened = openForReading(name, file); !opened.ok)
        return opened;
    LineReader lines(file);
    QByteArray line;
    bool first = true;
    int rows = 0;
    for (;;) {
        const LineReader::Status status = lines.next(line);
        if (status == LineReader::Status::End)
            break;
        if (status == LineReader::Status::Failed)
            return Result::failure(fileErrorMessage(FileError::HardIO, name.shown()));
        const auto where = [&] { return QStringLiteral("%1:%2: ").arg(name.shown(), QString::number(lines.lineNumber())); };
        if (status == LineReader::Status::TooLong)
            return Result::failure(where() + kLineTooLong.arg(kMaxLine));
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = splitLine(line);
        if (fields.isEmpty())
            continue;
        const bool header = first && isHeader(fields);
        first = false;
        if (header)
            continue;
        if (fields.size() != 2)
            return Result::failure(where() + QStringLiteral("每行应为桩号和断面积两个数，以逗号分隔。"));
        const std::optional<double> station = numbers::parseField(fields[0]);
        const std::optional<double> area = numbers::parseField(fields[1]);
        if (!station || !area)
            return Result::failure(where() + numbers::notANumberMessage());
        if (const Result refusal = table.Add(*station, *area); !refusal.ok)
            return Result::failure(where() + refusal.message);
        ++rows;
    }
    if (rows == 0)
        return Result::failure(kNoRows.arg(name.shown()));
    if (file.error() != QFileDevice::NoError)
        return Result::failure(fileErrorMessage(FileError::HardIO, name.shown()));
    return {};
}

// The quantity table page on A4, measured from the page's corner, written whole or not at all.
Result writePdf(const FileName &name, const VolumeSeries &table)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        const QuantityTable quantities(table);
        writer.setTitle(quantities.docName());
        writer.setCreator(QStringLiteral("vorn"));
        CPainterDC dc(&writer);
        if (!quantities.print(dc))
            return Result::failure(fileErrorMessage(FileError::Generic, name.shown()));
    }
    return writeFileAtomically(name, buffer.data());
}

// The table as the dialog's list shows it after Compute, handed to the output in pieces so that
// a long table is never held as one text.
bool printTable(CommandStreams &streams, const VolumeSeries &table)
{
    QStringList headings;
    for (int column = 0; column < VolumeTable::ColumnCount; ++column)
        headings.append(VolumeTable::heading(column));
    QString text = headings.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (qsizetype row = 0; row < table.count(); ++row) {
        const VolumeTable::Row cells = table.row(row);
        for (int column = 0; column < VolumeTable::ColumnCount; ++column)
            text += cells[column] + QLatin1Char(column + 1 < VolumeTable::ColumnCount ? '\t' : '\n');
        if (text.size() > 64 * 1024) {
            if (!streams.print(text))
                return false;
            text.clear();
        }
    }
    text += QStringLiteral("总体积:\t") + numbers::formatG15(table.totalVolume()) + QLatin1Char('\n');
    return streams.print(text);
}

// The sections named on the command line: .vrn files as given and every .vrn of each folder;
// the hidden files the folders held are told among the messages.
Result fillFromSections(const QList<FileName> &inputs, VolumeSeries &table, CommandStreams &streams)
{
    const AddedSections added
        = addSectionFiles(inputs, [&table](double station, double area) { return table.Add(station, area); });
    if (added.hiddenSkipped > 0)
        streams.warn(skippedHiddenFiles(added.hiddenSkipped));
    return added.result;
}

} // namespace

const CommandSyntax &volumeCommandSyntax()
{
    static const CommandSyntax syntax{
        .command = "--volume",
        .usage = QStringLiteral("用法: vorn --volume 输入.csv|断面.vrn...|文件夹... [--pdf 输出.pdf]"),
        .options = {{.name = "--pdf", .takesValue = true, .once = true}},
        .minFiles = 1,
        .maxFiles = -1,
        .repeatedOption = strings::repeatedOption(),
        .emptyValue = strings::emptyValue(),
    };
    return syntax;
}

int runVolumeCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err)
{
    CommandStreams streams(out, err);
    const CommandSyntax &syntax = volumeCommandSyntax();
    const ParsedCommand parsed = parseCommand(syntax, args);
    if (!parsed.result.ok)
        return streams.usageError(syntax, parsed.result.message);
    const QList<FileName> &inputs = parsed.files;
    const bool sections = std::all_of(inputs.begin(), inputs.end(), [](const FileName &input) {
        return isSectionFileName(input.native()) || isFolder(input);
    });
    const bool oneTable = inputs.size() == 1 && !sections;
    if ((!sections && !oneTable) || std::any_of(inputs.begin(), inputs.end(), [](const FileName &input) {
            return input.native().isEmpty();
        }))
        return streams.usageError(syntax);
    const std::optional<FileName> pdf = parsed.has("--pdf") ? std::optional(FileName::fromNative(parsed.value("--pdf")))
                                                            : std::nullopt;
    if (pdf && !pdf->shown().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return streams.usageError(syntax, kNotPdf.arg(pdf->shown()));
    if (pdf) {
        for (const FileName &input : inputs)
            if (const Result distinct = checkOutputIsNotInput(*pdf, input); !distinct.ok)
                return streams.fail(distinct);
    }
    VolumeSeries table;
    if (const Result filled = oneTable ? fillTable(inputs.at(0), table) : fillFromSections(inputs, table, streams); !filled.ok)
        return streams.fail(filled);
    if (pdf) {
        if (const Result written = writePdf(*pdf, table); !written.ok)
            return streams.fail(written);
    }
    if (!printTable(streams, table))
        return streams.fail(Result::failure(kStdoutFailed));
    return 0;
}
