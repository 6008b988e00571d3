#include "volume/volumecommand.h"

#include "document/sectioninputs.h"
#include "platform/commandline.h"
#include "resources/strings.h"
#include "platform/fileio.h"
#include "platform/numbers.h"
#include "platform/atomicfile.h"
#include "platform/pagedriver.h"
#include "platform/painterdc.h"
#include "volume/quantitytable.h"
#include "volume/sectionfiles.h"
#include "volume/volumeseries.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>

namespace {

QString notPdf()
{
    return QCoreApplication::translate("VolumeCommand", "不能写出 %1: --pdf 的文件扩展名须是 .pdf。");
}

QString lineTooLong()
{
    return QCoreApplication::translate("VolumeCommand", "这一行超过 %1 个字节，不是桩号和断面积。");
}

QString noRows()
{
    return QCoreApplication::translate("VolumeCommand", "%1 中没有桩号和断面积的数据行。");
}

QString stdoutFailed()
{
    return QCoreApplication::translate("VolumeCommand", "体积表无法写到标准输出。");
}


// A field of a spreadsheet's line: blanks around it and one pair of quotes are not part of it.
// Text is QStringView, or QLatin1String for a line of ASCII, which needs no decoding.
template <typename Text>
Text fieldText(Text field)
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

    // The line stays valid until the next call.
    Status next(QByteArrayView &line)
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
                line = QByteArrayView(m_buffer).sliced(m_pos, end - m_pos);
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

// The fields of a line up to the last that holds something (a spreadsheet writes empty cells to
// the right of the data as trailing separators), the first three of them kept: a third is
// already one too many.
template <typename Text>
struct Fields
{
    std::array<Text, 3> field;
    qsizetype count = 0;
};

template <typename Text>
Fields<Text> fieldsOf(Text line)
{
    Fields<Text> fields;
    qsizetype start = 0;
    for (qsizetype index = 0;; ++index) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), start);
        const Text field = fieldText(line.mid(start, comma < 0 ? line.size() - start : comma - start));
        if (index < qsizetype(fields.field.size()))
            fields.field[size_t(index)] = field;
        if (!field.isEmpty())
            fields.count = index + 1;
        if (comma < 0)
            return fields;
        start = comma + 1;
    }
}

template <typename Text>
bool isHeader(const Fields<Text> &fields)
{
    return fields.count == 2 && !numbers::parseField(fields.field[0]) && !numbers::parseField(fields.field[1]);
}

// What a line holds: nothing, the header (only the first line that holds something may be
// one), a station and its area, or something that is neither.
struct LineContent
{
    enum Kind { Empty, Header, Row, NotTwoFields, NotANumber } kind = Empty;
    double station = 0;
    double area = 0;
};

template <typename Text>
LineContent contentOf(Text line, bool first)
{
    const Fields<Text> fields = fieldsOf(line);
    if (fields.count == 0)
        return {};
    if (first && isHeader(fields))
        return {LineContent::Header};
    if (fields.count != 2)
        return {LineContent::NotTwoFields};
    const std::optional<double> station = numbers::parseField(fields.field[0]);
    const std::optional<double> area = numbers::parseField(fields.field[1]);
    if (!station || !area)
        return {LineContent::NotANumber};
    return {LineContent::Row, *station, *area};
}

LineContent contentOf(QByteArrayView line, bool first)
{
    if (std::all_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x80; }))
        return contentOf(QLatin1String(line.data(), line.size()), first);
    // A byte-order mark here is within the file, a character of this line that is no number.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = utf8(line);
    return contentOf(QStringView(text), first);
}

// Adds every line of the file to the table with the checks of the dialog's Add; the first
// refusal ends the reading.
Result fillTable(const FileName &name, VolumeSeries &table)
{
    QFile file;
    if (const Result opened = openForReading(name, file); !opened.ok)
        return opened;
    LineReader lines(file);
    QByteArrayView line;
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
            return Result::failure(where() + lineTooLong().arg(kMaxLine));
        const LineContent content = contentOf(line, first);
        if (content.kind == LineContent::Empty)
            continue;
        first = false;
        if (content.kind == LineContent::Header)
            continue;
        if (content.kind == LineContent::NotTwoFields)
            return Result::failure(where() + QCoreApplication::translate("VolumeCommand", "每行应为桩号和断面积两个数，以逗号分隔。"));
        if (content.kind == LineContent::NotANumber)
            return Result::failure(where() + numbers::notANumberMessage());
        if (const Result refusal = table.Add(content.station, content.area); !refusal.ok)
            return Result::failure(where() + refusal.message);
        ++rows;
    }
    if (rows == 0)
        return Result::failure(noRows().arg(name.shown()));
    if (file.error() != QFileDevice::NoError)
        return Result::failure(fileErrorMessage(FileError::HardIO, name.shown()));
    return {};
}

// The quantity table's pages on A4, measured from the page's corner, streamed to the file as each
// is drawn and put in the target's place only when the last is written: of a table of any length
// only the page being drawn is held in memory.
Result writePdf(const FileName &name, const VolumeSeries &table)
{
    AtomicFile file(name);
    if (const Result opened = file.open(); !opened.ok)
        return opened;
    {
        QPdfWriter writer(&file.device());
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        const QuantityTable quantities(table);
        writer.setTitle(quantities.docName());
        writer.setCreator(QStringLiteral("vorn"));
        CPainterDC dc(&writer);
        // A write that failed (a full disk) is what went wrong, whatever the step it failed
        // under says, and the pages stop there.
        const auto writtenOr = [&file](const Result &step) {
            const Result written = file.writeFailure();
            return written.ok ? step : written;
        };
        PageDriver driver(dc, fileErrorMessage(FileError::Generic, name.shown()));
        if (const Result started = writtenOr(driver.startDoc(quantities.docName())); !started.ok)
            return started;
        for (int page = 0; page < quantities.pageCount(); ++page) {
            const Result drawn = driver.page([&](CDC &surface) { quantities.drawPage(surface, page); });
            if (const Result written = writtenOr(drawn); !written.ok)
                return written;
        }
        if (const Result ended = writtenOr(driver.endDoc()); !ended.ok)
            return ended;
    }
    return file.commit();
}

// The table as the dialog's list shows it after Compute, handed to the output in pieces so that
// a long table is never held as one text. The rows are made as ASCII bytes, not a QString a cell.
// Its headings and total are in Chinese in every language, as programs that read it expect.
bool printTable(CommandStreams &streams, const VolumeSeries &table)
{
    QStringList headings;
    for (int column = 0; column < VolumeTable::ColumnCount; ++column)
        headings.append(VolumeTable::heading(column));
    if (!streams.print(headings.join(QLatin1Char('\t')) + QLatin1Char('\n')))
        return false;
    constexpr qsizetype kPiece = 64 * 1024;
    QByteArray rows;
    rows.reserve(kPiece + 1024);
    const auto cell = [&rows](int column, QLatin1String text) {
        rows.append(text.data(), text.size());
        rows.append(column + 1 < VolumeTable::ColumnCount ? '\t' : '\n');
    };
    for (qsizetype row = 0; row < table.count(); ++row) {
        table.cells(row, cell);
        if (rows.size() > kPiece) {
            if (!streams.print(QString::fromLatin1(rows)))
                return false;
            rows.resize(0);
        }
    }
    return streams.print(QString::fromLatin1(rows) + QStringLiteral("总体积:\t") + numbers::formatG15(table.totalVolume())
                         + QLatin1Char('\n'));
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
        .usage = QCoreApplication::translate("VolumeCommand", "用法: vorn --volume 输入.csv|断面.vrn...|文件夹... [--pdf 输出.pdf]"),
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
        return streams.usageError(syntax, notPdf().arg(pdf->shown()));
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
        return streams.fail(Result::failure(stdoutFailed()));
    return 0;
}
