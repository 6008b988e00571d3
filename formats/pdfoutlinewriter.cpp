// The outline's writer proper: a module of its own, the only part of the program that links qpdf,
// loaded by appendPdfOutline (pdfoutline.cpp) when a book is first given an outline.
#include "formats/pdfoutline.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QList>

#include <qpdf/InputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Returned for each refusal that happens before the first byte is appended, so the PDF is
// unchanged when the user sees it.
QString unreadable()
{
    return QCoreApplication::translate("PdfOutline", "PDF 文件的结构无法识别，无法加入书签。");
}

QString writeFailed()
{
    return QCoreApplication::translate("PdfOutline", "PDF 文件的书签无法写入。");
}


// Lets qpdf read the book through its device a block at a time, so that the pages are read only
// where qpdf asks for an object and never held in memory.
class DeviceInputSource : public InputSource
{
public:
    explicit DeviceInputSource(QIODevice &device) : m_device(device), m_size(device.size()) {}

    // Returns the offset of the first end-of-line character and leaves the position after the
    // whole run of them. In "ab\r\n\ncd" read from 0 it returns 2 and stops at 5. With no line end
    // left, it returns the end of the input.
    qpdf_offset_t findAndSkipNextEOL() override
    {
        char c = 0;
        while (read(&c, 1) == 1) {
            if (c != '\r' && c != '\n')
                continue;
            const qpdf_offset_t eol = m_pos - 1;
            while (read(&c, 1) == 1) {
                if (c != '\r' && c != '\n') {
                    unreadCh(c);
                    break;
                }
            }
            return eol;
        }
        return m_pos;
    }
    std::string const &getName() const override { return m_name; }
    qpdf_offset_t tell() override { return m_pos; }
    void seek(qpdf_offset_t offset, int whence) override
    {
        // SEEK_SET falls through to a base of 0. A position past the end is accepted here; a read
        // from there simply returns 0 bytes.
        const qpdf_offset_t base = whence == SEEK_END ? m_size : whence == SEEK_CUR ? m_pos : 0;
        if (base + offset < 0)
            throw std::runtime_error("seek before the start of the book");
        m_pos = base + offset;
    }
    void rewind() override { m_pos = 0; }
    size_t read(char *into, size_t length) override
    {
        // InputSource hands this out as the offset of the last read, so it must be set before
        // m_pos moves.
        last_offset = m_pos;
        size_t done = 0;
        while (done < length && m_pos < m_size) {
            // True also before the first read, when the block is empty. A request that runs over
            // the end of a block goes round the loop again and loads the next one from m_pos.
            if (m_pos < m_blockAt || m_pos >= m_blockAt + m_block.size())
                fill();
            const qsizetype from = qsizetype(m_pos - m_blockAt);
            const size_t n = std::min(length - done, size_t(m_block.size() - from));
            std::memcpy(into + done, m_block.constData() + from, n);
            done += n;
            m_pos += qpdf_offset_t(n);
        }
        return done;
    }
    // The character itself is not needed because the device still holds it. If the step leads back
    // before the block, the next read loads a new one.
    void unreadCh(char) override { --m_pos; }

private:
    // Called only while m_pos is below m_size, so an empty block means a failed read and not the
    // end of the book. The exception ends up in readStructure's catch.
    void fill()
    {
        m_blockAt = m_pos;
        if (!m_device.seek(m_pos))
            throw std::runtime_error("the book cannot be sought");
        m_block = m_device.read(kBlockBytes);
        if (m_block.isEmpty())
            throw std::runtime_error("the book cannot be read");
    }

    static constexpr qint64 kBlockBytes = 64 * 1024;
    QIODevice &m_device;
    const qpdf_offset_t m_size;
    const std::string m_name = "book";
    qpdf_offset_t m_pos = 0;
    qpdf_offset_t m_blockAt = 0;
    QByteArray m_block;
};

// Takes the offset that the last "startxref" of the file gives, the way qpdf itself finds it.
class StartXrefFinder : public InputSource::Finder
{
public:
    // Must be given the same source that findLast searches: check() reads its tokens from wherever
    // the search has left that source's position.
    explicit StartXrefFinder(std::shared_ptr<InputSource> source) : m_source(std::move(source)) {}

    bool check() override
    {
        QPDFTokenizer tokenizer;
        if (!tokenizer.readToken(m_source, "startxref").isWord("startxref"))
            return false;
        const QPDFTokenizer::Token number = tokenizer.readToken(m_source, "startxref");
        if (!number.isInteger())
            return false;
        // Each match that passes overwrites the one before, so the last one in the file remains. A
        // number too large for stoll throws, which readStructure turns into a refusal.
        offset = std::stoll(number.getValue());
        return true;
    }

    std::optional<qint64> offset;

private:
    std::shared_ptr<InputSource> m_source;
};

// What the update takes from the finished file, as qpdf reads it: any form of cross-reference
// (tables, streams, earlier updates) and any shape of page tree.
struct BookStructure
{
    qint64 lastXrefAt = 0;
    // The trailer's /Size, one above the highest object number in use, and so the first number
    // free for new objects.
    qint64 size = 0;
    QPDFObjGen root;
    // The catalogue's entries without the enclosing brackets and without /PageMode, ready for more
    // entries to be added behind them.
    QByteArray catalogEntries;
    QByteArray trailerEntries;
    QList<QByteArray> pages;
};

QByteArray toBytes(const std::string &text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The pages in page-tree order as "N G R", each parsed only long enough to see what it is: qpdf
// keeps every object it has parsed, and a book's page dictionaries are most of its objects.
std::optional<QList<QByteArray>> pageReferences(QPDF &pdf, QPDFObjectHandle tree)
{
    if (!tree.isIndirect() || !tree.isDictionaryOfType("/Pages"))
        return std::nullopt;
    QList<QByteArray> pages;
    std::set<QPDFObjGen> seen{tree.getObjGen()};
    // A stack of /Kids arrays, each with the index of its next child, replaces recursion. For
    // /Kids [A p3], where A holds p1 and p2, A's array is pushed, p1 and p2 are taken, it is
    // popped, and p3 follows.
    std::vector<std::pair<QPDFObjectHandle, int>> path{{tree.getKey("/Kids"), 0}};
    while (!path.empty()) {
        auto &[kids, next] = path.back();
        if (!kids.isArray())
            return std::nullopt;
        if (next >= kids.getArrayNItems()) {
            path.pop_back();
            continue;
        }
        QPDFObjectHandle kid = kids.getArrayItem(next++);
        const QPDFObjGen id = kid.getObjGen();
        // A node met twice would make a loop or a page with two entries.
        if (!kid.isIndirect() || !seen.insert(id).second)
            return std::nullopt;
        if (kid.isDictionaryOfType("/Pages")) {
            // Growing the vector may move its elements, so kids and next must not be used after
            // this line.
            path.emplace_back(kid.getKey("/Kids"), 0);
            continue;
        }
        if (!kid.isDictionaryOfType("/Page"))
            return std::nullopt;
        pages.append(toBytes(id.unparse(' ')) + " R");
        // Drops the parsed page from qpdf's memory. This changes only the QPDF object, never the
        // file, but the page can no longer be read through pdf afterwards.
        pdf.replaceObject(id, QPDFObjectHandle::newNull());
    }
    return pages;
}

std::optional<BookStructure> readStructure(QIODevice &device)
{
    try {
        const auto source = std::make_shared<DeviceInputSource>(device);
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // With recovery on, qpdf would rebuild a damaged cross-reference table by itself, and the
        // update's /Prev would then point to a table that does not describe the file.
        pdf.setAttemptRecovery(false);
        pdf.processInputSource(source);
        if (pdf.isEncrypted())
            return std::nullopt;

        BookStructure book;
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle size = trailer.getKey("/Size");
        QPDFObjectHandle root = pdf.getRoot();
        // A catalogue that already has /Outlines is refused, since a second such key would be
        // added below.
        if (!size.isInteger() || size.getIntValue() < 1 || root.hasKey("/Outlines"))
            return std::nullopt;
        book.size = size.getIntValue();
        book.root = root.getObjGen();
        // The copy is a direct object, so unparse gives the dictionary itself instead of a
        // reference, and removing the key leaves qpdf's own catalogue as it was.
        QPDFObjectHandle catalog = root.shallowCopy();
        catalog.removeKey("/PageMode");
        const QByteArray dictionary = toBytes(catalog.unparse());
        if (!dictionary.startsWith("<<") || !dictionary.endsWith(">>"))
            return std::nullopt;
        book.catalogEntries = dictionary.mid(2, dictionary.size() - 4).trimmed();
        // The newest trailer is the one readers go by, so these entries must be repeated in it. An
        // indirect value is written as its reference.
        for (const char *key : {"/Info", "/ID"}) {
            if (trailer.hasKey(key))
                book.trailerEntries += ' ' + QByteArray(key) + ' ' + toBytes(trailer.getKey(key).unparse());
        }

        const std::optional<QList<QByteArray>> pages = pageReferences(pdf, root.getKey("/Pages"));
        if (!pages)
            return std::nullopt;
        book.pages = *pages;

        StartXrefFinder finder(source);
        const qpdf_offset_t end = device.size();
        // Only the last 1054 bytes are searched, from offset 0 when the file is shorter; the
        // length 0 means up to the end.
        if (!source->findLast("startxref", std::max<qpdf_offset_t>(0, end - 1054), 0, finder) || !finder.offset)
            return std::nullopt;
        book.lastXrefAt = *finder.offset;
        // Asked last because qpdf parses objects on demand, so walking the page tree can still add
        // warnings.
        if (pdf.anyWarnings())
            return std::nullopt;
        return book;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// A title as a text string in UTF-16 with its byte-order mark, written in hex so that no
// character needs escaping.
QByteArray textString(const QString &text)
{
    QByteArray utf16("\xFE\xFF", 2);
    // Goes by UTF-16 units, high byte first, so a character outside the basic plane comes out as
    // its surrogate pair. "A" becomes <FEFF0041>.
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

// An entry must be exactly 20 bytes, as readers find entries by multiplication: 10 digits, a
// space, 5 digits, and the four bytes " n \n".
QByteArray xrefEntry(qint64 offset, int generation = 0)
{
    return QByteArray::number(offset).rightJustified(10, '0') + ' ' +
           QByteArray::number(generation).rightJustified(5, '0') + " n \n";
}

Result appendOutline(QIODevice &pdf, const QStringList &titles)
{
    const std::optional<BookStructure> book = readStructure(pdf);
    if (!book || book->pages.size() != titles.size() || titles.isEmpty())
        return Result::failure(unreadable());

    // Tracks the file offset of the next byte for the cross-references, so everything appended has
    // to go through write below. The seek is needed because qpdf's reads have moved the device.
    qint64 at = pdf.size();
    if (!pdf.seek(at))
        return Result::failure(writeFailed());
    bool written = true;
    const auto write = [&](const QByteArray &bytes) {
        // After the first short write nothing more is written, and the failure is reported once at
        // the end.
        written = written && pdf.write(bytes) == bytes.size();
        at += bytes.size();
    };
    write("\n");

    // New objects are numbered from the old /Size: with 120 and 3 titles, the outline is 120, its
    // entries 121 to 123, and the new /Size 124.
    const qint64 outlines = book->size;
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
        // Entry i is object outlines + 1 + i, so its neighbours are outlines + i and outlines + 2
        // + i; the first has no /Prev and the last no /Next.
        if (i > 0)
            item += " /Prev " + reference(outlines + i);
        if (i + 1 < count)
            item += " /Next " + reference(outlines + 2 + i);
        item += " /Dest [" + book->pages.at(i) + " /Fit] >>\nendobj\n";
        write(item);
    }
    const qint64 catalogAt = at;
    const QByteArray root = toBytes(book->root.unparse(' '));
    // The catalogue keeps its number and generation, so this later definition replaces the old one
    // and existing references to it still hold.
    write(root + " obj\n<< " + book->catalogEntries + "\n/Outlines " + reference(outlines) +
          "\n/PageMode /UseOutlines\n>>\nendobj\n");

    const qint64 xrefAt = at;
    // Two subsections: one for the catalogue alone, one for the outline and its entries, whose
    // numbers are consecutive and in the order of offsets.
    write("xref\n" + QByteArray::number(book->root.getObj()) + " 1\n" + xrefEntry(catalogAt, book->root.getGen()) +
          QByteArray::number(outlines) + ' ' + QByteArray::number(count + 1) + '\n');
    for (const qint64 offset : offsets)
        write(xrefEntry(offset));
    write("trailer\n<< /Size " + QByteArray::number(outlines + count + 1) +
          " /Root " + root + " R" + book->trailerEntries + " /Prev " + QByteArray::number(book->lastXrefAt) +
          " >>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n");
    return written ? Result{} : Result::failure(writeFailed());
}

} // namespace

// extern "C" keeps the name as the plain string that outlineWriter looks up. The signature must
// match AppendOutline there, because the cast hides any difference from the compiler. All three
// pointers must be valid.
extern "C" Q_DECL_EXPORT void vornAppendPdfOutline(QIODevice *pdf, const QStringList *titles, Result *result)
{
    *result = appendOutline(*pdf, *titles);
}
