#include "formats/pdfoutline.h"

#include <QIODevice>
#include <QList>
#include <QRegularExpression>

#include <optional>

namespace {

const QString kUnreadable = QStringLiteral("PDF 文件的结构无法识别，无法加入书签。");
const QString kWriteFailed = QStringLiteral("PDF 文件的书签无法写入。");

// A dictionary or a page list is never longer than this; a longer one is not a file we wrote.
constexpr qint64 kMaxObjectBytes = qint64(64) << 20;

struct Subsection
{
    qint64 first = 0;
    qint64 count = 0;
    qint64 entriesAt = 0;
};

// The parts of the file's last cross-reference section and trailer that the update needs.
struct Trailer
{
    qint64 xrefAt = 0;
    qint64 size = 0;
    qint64 root = 0;
    std::optional<qint64> info;
    QList<Subsection> subsections;
};

std::optional<qint64> toNumber(const QByteArray &digits)
{
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok && value >= 0 ? std::optional<qint64>(value) : std::nullopt;
}

// The number of "/Key N" or "/Key N 0 R" in a dictionary's text.
std::optional<qint64> keyNumber(const QByteArray &dict, const char *key)
{
    const QRegularExpression pattern(QStringLiteral("/%1\\s+(\\d{1,15})").arg(QLatin1String(key)));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(dict));
    return match.hasMatch() ? toNumber(match.captured(1).toLatin1()) : std::nullopt;
}

bool hasKey(const QByteArray &dict, const char *key)
{
    return QRegularExpression(QStringLiteral("/%1[\\s/<\\[(]").arg(QLatin1String(key)))
        .match(QString::fromLatin1(dict))
        .hasMatch();
}

// Reads from at up to and including the first occurrence of end, in steps, within the limit.
std::optional<QByteArray> readUntil(QIODevice &pdf, qint64 at, const QByteArray &end)
{
    if (!pdf.seek(at))
        return std::nullopt;
    QByteArray text;
    while (text.size() < kMaxObjectBytes) {
        const QByteArray chunk = pdf.read(64 * 1024);
        if (chunk.isEmpty())
            return std::nullopt;
        const qsizetype searchFrom = std::max<qsizetype>(0, text.size() - end.size());
        text += chunk;
        if (const qsizetype found = text.indexOf(end, searchFrom); found >= 0)
            return text.left(found + end.size());
    }
    return std::nullopt;
}

std::optional<Trailer> readTrailer(QIODevice &pdf)
{
    const qint64 size = pdf.size();
    const qint64 tailAt = std::max<qint64>(0, size - 1024);
    if (!pdf.seek(tailAt))
        return std::nullopt;
    const QByteArray tail = pdf.read(size - tailAt);
    const qsizetype keyword = tail.lastIndexOf("startxref");
    if (keyword < 0)
        return std::nullopt;
    Trailer t;
    const std::optional<qint64> xrefAt = toNumber(tail.mid(keyword + 9).trimmed().split('\n').value(0).trimmed());
    if (!xrefAt || *xrefAt >= size || !pdf.seek(*xrefAt))
        return std::nullopt;
    t.xrefAt = *xrefAt;
    if (pdf.readLine(64).trimmed() != "xref")
        return std::nullopt;
    for (;;) {
        const qint64 lineAt = pdf.pos();
        const QByteArray line = pdf.readLine(64).trimmed();
        if (line.startsWith("trailer")) {
            const std::optional<QByteArray> dict = readUntil(pdf, lineAt, ">>");
            if (!dict)
                return std::nullopt;
            // Only a file written in one go is known; an earlier update or encryption is not.
            if (hasKey(*dict, "Prev") || hasKey(*dict, "Encrypt"))
                return std::nullopt;
            const std::optional<qint64> objects = keyNumber(*dict, "Size");
            const std::optional<qint64> root = keyNumber(*dict, "Root");
            if (!objects || !root)
                return std::nullopt;
            t.size = *objects;
            t.root = *root;
            t.info = keyNumber(*dict, "Info");
            return t;
        }
        const QList<QByteArray> numbers = line.split(' ');
        const std::optional<qint64> first = toNumber(numbers.value(0));
        const std::optional<qint64> count = toNumber(numbers.value(1));
        if (numbers.size() != 2 || !first || !count || t.subsections.size() > 1024)
            return std::nullopt;
        // Each entry is exactly 20 bytes: ten digits, five digits, the kind and an end of line.
        const qint64 entriesAt = pdf.pos();
        t.subsections.append({*first, *count, entriesAt});
        if (!pdf.seek(entriesAt + *count * 20))
            return std::nullopt;
    }
}

std::optional<qint64> offsetOf(QIODevice &pdf, const Trailer &t, qint64 object)
{
    for (const Subsection &s : t.subsections) {
        if (object < s.first || object >= s.first + s.count)
            continue;
        if (!pdf.seek(s.entriesAt + (object - s.first) * 20))
            return std::nullopt;
        const QByteArray entry = pdf.read(20);
        if (entry.size() != 20 || entry.at(17) != 'n')
            return std::nullopt;
        return toNumber(entry.left(10));
    }
    return std::nullopt;
}

// The dictionary of object number at its offset: from its "<<" to the ">>" before "endobj".
std::optional<QByteArray> objectDictionary(QIODevice &pdf, const Trailer &t, qint64 object)
{
    const std::optional<qint64> at = offsetOf(pdf, t, object);
    if (!at)
        return std::nullopt;
    const std::optional<QByteArray> text = readUntil(pdf, *at, "endobj");
    if (!text || !text->startsWith(QByteArray::number(object) + " 0 obj"))
        return std::nullopt;
    const qsizetype open = text->indexOf("<<");
    const qsizetype close = text->lastIndexOf(">>");
    if (open < 0 || close < open)
        return std::nullopt;
    return text->mid(open, close + 2 - open);
}

// The page objects in the order of the page list, which holds pages only.
std::optional<QList<qint64>> pageObjects(const QByteArray &pages)
{
    const qsizetype kids = pages.indexOf("/Kids");
    const qsizetype open = pages.indexOf('[', kids);
    const qsizetype close = pages.indexOf(']', open);
    if (kids < 0 || open < 0 || close < 0)
        return std::nullopt;
    const QList<QByteArray> words = pages.mid(open + 1, close - open - 1).simplified().split(' ');
    if (words.size() % 3 != 0)
        return std::nullopt;
    QList<qint64> objects;
    for (qsizetype i = 0; i < words.size(); i += 3) {
        const std::optional<qint64> object = toNumber(words.at(i));
        if (!object || words.at(i + 1) != "0" || words.at(i + 2) != "R")
            return std::nullopt;
        objects.append(*object);
    }
    return objects;
}

// A title as a text string in UTF-16 with its byte-order mark, written in hex so that no
// character needs escaping.
QByteArray textString(const QString &text)
{
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

QByteArray reference(qint64 object)
{
    return QByteArray::number(object) + " 0 R";
}

QByteArray xrefEntry(qint64 offset)
{
    return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
}

} // namespace

Result appendPdfOutline(QIODevice &pdf, const QStringList &titles)
{
    const std::optional<Trailer> trailer = readTrailer(pdf);
    if (!trailer)
        return Result::failure(kUnreadable);
    const std::optional<QByteArray> catalog = objectDictionary(pdf, *trailer, trailer->root);
    if (!catalog || hasKey(*catalog, "Outlines"))
        return Result::failure(kUnreadable);
    const std::optional<qint64> pagesObject = keyNumber(*catalog, "Pages");
    const std::optional<QByteArray> pages =
        pagesObject ? objectDictionary(pdf, *trailer, *pagesObject) : std::nullopt;
    const std::optional<QList<qint64>> kids = pages ? pageObjects(*pages) : std::nullopt;
    if (!kids || kids->size() != titles.size() || titles.isEmpty())
        return Result::failure(kUnreadable);

    qint64 at = pdf.size();
    if (!pdf.seek(at))
        return Result::failure(kWriteFailed);
    bool written = true;
    const auto write = [&](const QByteArray &bytes) {
        written = written && pdf.write(bytes) == bytes.size();
        at += bytes.size();
    };
    write("\n");

    const qint64 outlines = trailer->size;
    const qint64 count = titles.size();
    QList<qint64> offsets;
    offsets.reserve(count + 1);
    offsets.append(at);
    write(QByteArray::number(outlines) + " 0 obj\n<< /Type /Outlines /First " + reference(outlines + 1) + " /Last " +
          reference(outlines + count) + " /Count " + QByteArray::number(count) + " >>\nendobj\n");
    for (qint64 i = 0; i < count; ++i) {
        offsets.append(at);
        QByteArray item = QByteArray::number(outlines + 1 + i) + " 0 obj\n<< /Title " + textString(titles.at(i)) +
                          " /Parent " + reference(outlines);
        if (i > 0)
            item += " /Prev " + reference(outlines + i);
        if (i + 1 < count)
            item += " /Next " + reference(outlines + 2 + i);
        item += " /Dest [" + reference(kids->at(i)) + " /Fit] >>\nendobj\n";
        write(item);
    }
    const qint64 catalogAt = at;
    write(QByteArray::number(trailer->root) + " 0 obj\n" + catalog->chopped(2) + "/Outlines " + reference(outlines) +
          "\n/PageMode /UseOutlines\n>>\nendobj\n");

    const qint64 xrefAt = at;
    QByteArray xref = "xref\n" + QByteArray::number(trailer->root) + " 1\n" + xrefEntry(catalogAt) +
                      QByteArray::number(outlines) + ' ' + QByteArray::number(count + 1) + '\n';
    write(xref);
    for (const qint64 offset : offsets)
        write(xrefEntry(offset));
    QByteArray end = "trailer\n<< /Size " + QByteArray::number(outlines + count + 1) + " /Root " +
                     reference(trailer->root);
    if (trailer->info)
        end += " /Info " + reference(*trailer->info);
    end += " /Prev " + QByteArray::number(trailer->xrefAt) + " >>\nstartxref\n" + QByteArray::number(xrefAt) +
           "\n%%EOF\n";
    write(end);
    return written ? Result{} : Result::failure(kWriteFailed);
}
