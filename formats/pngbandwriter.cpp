#include "formats/pngbandwriter.h"

#include "resources/strings.h"

#include <QImage>
#include <QSemaphore>
#include <QThreadPool>

#include <png.h>
#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qsizetype kBandBytes = qsizetype(8) << 20;
// An image of up to this many pixels (a page to about 350 dpi) keeps the numbers of its colours
// from counting them, a byte a pixel, and is drawn once; a larger one is drawn again to encode.
constexpr qint64 kKeptBytes = qint64(16) << 20;
constexpr int kPaletteColours = 256;
// Rows of a few colours in long runs: the fastest compression keeps most of what the default
// one gains, at a fraction of its time.
constexpr int kLevel = 1;

// The end of the run of pixels alike that starts at x.
int runEnd(const QRgb *row, int x, int width)
{
    const QRgb colour = row[x];
    int end = x + 1;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(int(colour));
    for (; end + 4 <= width; end += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + end));
        const unsigned alike = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi32(pixels, four)));
        if (alike != 0xffffu)
            return end + std::countr_one(alike) / 4;
    }
#endif
    while (end < width && row[end] == colour)
        ++end;
    return end;
}

// The colours of an image, each numbered in the order it first appears, with the pixels of
// each; then the palette they make. One colour more than a palette holds is let in, so that a
// grey can make room for it.
class Palette
{
public:
    static constexpr int kBeyondByte = kPaletteColours;     // the number no byte holds

    // The colour's number, or -1 when it would be one more than are let in.
    int numberOf(QRgb colour)
    {
        colour |= 0xff000000u;     // never 0, which marks a free slot
        unsigned slot = (colour * 2654435761u) >> (32 - kSlotBits);
        while (m_keys[slot] != colour) {
            if (m_keys[slot] == 0) {
                if (m_colours.size() == kMostColours)
                    return -1;
                m_keys[slot] = colour;
                m_numbers[slot] = short(m_colours.size());
                m_colours.push_back(colour);
                m_pixels.push_back(0);
                break;
            }
            slot = (slot + 1) & (kSlots - 1);
        }
        return m_numbers[slot];
    }

    // Counts the pixels of a row by colour; false at a colour beyond those let in. With numbers,
    // writes each pixel's number there, kBeyondByte as 0 and its place, from first on, to beyond.
    bool count(const QRgb *row, int width, uchar *numbers, quint32 first, std::vector<quint32> &beyond)
    {
        for (int x = 0; x < width;) {
            const int number = numberOf(row[x]);
            if (number < 0)
                return false;
            const int end = runEnd(row, x, width);
            m_pixels[size_t(number)] += quint64(end - x);
            if (numbers) {
                std::memset(numbers + x, number == kBeyondByte ? 0 : number, size_t(end - x));
                for (int place = x; number == kBeyondByte && place < end; ++place)
                    beyond.push_back(first + quint32(place));
            }
            x = end;
        }
        return true;
    }

    // Makes the palette of the colours counted: all of them when they fit; for one too many, all
    // but the grey held by the fewest pixels that has a grey one level lighter or darker, which
    // its pixels take instead (never white, black or a colour of exact), a difference no eye
    // sees. False when they do not fit.
    bool fit(const std::vector<QRgb> &exact)
    {
        int merged = -1, into = -1;
        if (m_colours.size() > kPaletteColours) {
            const auto numberOfGrey = [this](int level) {
                const auto found = std::find(m_colours.cbegin(), m_colours.cend(), qRgb(level, level, level));
                return found == m_colours.cend() ? -1 : int(found - m_colours.cbegin());
            };
            const auto isExact = [&exact](QRgb colour) {
                return std::any_of(exact.cbegin(), exact.cend(), [colour](QRgb e) { return (e | 0xff000000u) == colour; });
            };
            for (int number = 0; number < int(m_colours.size()); ++number) {
                const QRgb colour = m_colours[size_t(number)];
                const int level = qRed(colour);
                if (qGreen(colour) != level || qBlue(colour) != level || level == 0 || level == 255 || isExact(colour)
                    || (merged >= 0 && m_pixels[size_t(number)] >= m_pixels[size_t(merged)]))
                    continue;
                const int darker = numberOfGrey(level - 1), lighter = numberOfGrey(level + 1);
                if (darker < 0 && lighter < 0)
                    continue;
                merged = number;
                // Into the more common of the two, whose pixels the eye takes as the shade there.
                into = lighter < 0 || (darker >= 0 && m_pixels[size_t(darker)] >= m_pixels[size_t(lighter)]) ? darker
                                                                                                            : lighter;
            }
            if (merged < 0)
                return false;
        }
        // Each colour is its own entry, but that the one beyond a byte takes the place of the
        // merged grey, so that only their pixels change.
        m_entries.assign(m_colours.begin(), m_colours.begin() + std::min<qsizetype>(m_colours.size(), kPaletteColours));
        m_toEntry.assign(m_colours.size(), 0);
        for (int number = 0; number < int(m_entries.size()); ++number)
            m_toEntry[size_t(number)] = png_byte(number);
        if (merged >= 0) {
            if (merged != kBeyondByte) {
                m_entries[size_t(merged)] = m_colours[size_t(kBeyondByte)];
                m_toEntry[size_t(kBeyondByte)] = png_byte(merged);
            }
            m_toEntry[size_t(merged)] = m_toEntry[size_t(into)];
        }
        return true;
    }

    // After fit(): the palette's entries; a row of pixels as their entries, false at a colour
    // that was not counted; the entry of each number.
    const std::vector<QRgb> &entries() const { return m_entries; }
    bool toEntries(const QRgb *row, int width, png_byte *entries)
    {
        for (int x = 0; x < width;) {
            const int number = numberOf(row[x]);
            if (number < 0 || size_t(number) >= m_toEntry.size())
                return false;
            const int end = runEnd(row, x, width);
            std::memset(entries + x, m_toEntry[size_t(number)], size_t(end - x));
            x = end;
        }
        return true;
    }
    png_byte entryOf(int number) const { return m_toEntry[size_t(number)]; }
    int colourCount() const { return int(m_colours.size()); }

private:
    static constexpr size_t kMostColours = kPaletteColours + 1;
    static constexpr int kSlotBits = 10;
    static constexpr unsigned kSlots = 1u << kSlotBits;
    QRgb m_keys[kSlots] = {};
    short m_numbers[kSlots] = {};
    std::vector<QRgb> m_colours;
    std::vector<quint64> m_pixels;
    std::vector<png_byte> m_toEntry;
    std::vector<QRgb> m_entries;
};

// The pixels of an image small enough, kept as the numbers of their colours from counting them,
// so that it is encoded without being drawn again; those numbered beyond a byte by place, a
// list that gives up keeping once it holds more than a sixteenth of the pixels.
struct Kept
{
    std::unique_ptr<uchar[]> numbers;     // none when the image is drawn again
    qint64 size = 0;
    std::vector<quint32> beyond;
    qint64 limit = 0;

    // Room for the image's numbers and the longest list, when it has no more pixels than are
    // kept and the memory is there; otherwise none.
    static Kept forImage(qint64 pixels, int width)
    {
        Kept kept;
        if (pixels > kKeptBytes)
            return kept;
        try {
            kept.limit = pixels / 16;
            kept.beyond.reserve(size_t(kept.limit + width));
            kept.numbers = std::make_unique_for_overwrite<uchar[]>(size_t(pixels));
            kept.size = pixels;
        } catch (const std::bad_alloc &) {
            kept = {};
        }
        return kept;
    }

    bool keeps() const { return numbers != nullptr; }
    // After Palette::fit(): the numbers become the palette's entries.
    void toEntries(const Palette &palette)
    {
        for (int number = 0; number < std::min(palette.colourCount(), kPaletteColours); ++number) {
            const png_byte entry = palette.entryOf(number);
            if (entry == number)
                continue;
            std::replace(numbers.get(), numbers.get() + size, uchar(number), entry);
        }
        if (!beyond.empty()) {
            const png_byte entry = palette.entryOf(Palette::kBeyondByte);
            for (const quint32 place : beyond)
                numbers[place] = entry;
        }
    }
};

// Where libpng's bytes go, and whether the last of them found no memory.
struct Output
{
    QByteArray *bytes;
    bool outOfMemory = false;
};

// Called from inside libpng: an exception must not unwind through its C frames, so a failed
// allocation becomes libpng's own error, which jumps back to the guarded call.
void appendBytes(png_structp png, png_bytep data, size_t length)
{
    auto *output = static_cast<Output *>(png_get_io_ptr(png));
    bool failed = false;
    try {
        output->bytes->append(reinterpret_cast<const char *>(data), qsizetype(length));
    } catch (const std::bad_alloc &) {
        failed = true;
    }
    if (failed) {
        output->outOfMemory = true;
        png_error(png, "out of memory");
    }
}

void noFlush(png_structp)
{
}

[[noreturn]] void jumpBack(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp)
{
}

// libpng reports an error by jumping back to the last setjmp. Every call into it is made from
// this frame with a plain function, so the jump passes only frames that hold nothing to destroy.
bool guarded(png_structp png, void (*call)(png_structp, void *), void *argument)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    call(png, argument);
    return true;
}

struct Header
{
    png_infop info;
    const PngBands *bands;
    const std::vector<QRgb> *palette;     // none for an RGB image
    Output *out;
};

void writeHeader(png_structp png, void *argument)
{
    const auto *h = static_cast<const Header *>(argument);
    png_set_write_fn(png, h->out, appendBytes, noFlush);
    png_set_IHDR(png, h->info, png_uint_32(h->bands->size.width()), png_uint_32(h->bands->size.height()), 8,
                 h->palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (h->palette) {
        png_color colours[kPaletteColours] = {};
        const int count = int(h->palette->size());
        for (int i = 0; i < count; ++i)
            colours[i] = {png_byte(qRed((*h->palette)[i])), png_byte(qGreen((*h->palette)[i])),
                          png_byte(qBlue((*h->palette)[i]))};
        png_set_PLTE(png, h->info, colours, count);
    }
    if (h->bands->dotsPerMetre > 0)
        png_set_pHYs(png, h->info, png_uint_32(h->bands->dotsPerMetre), png_uint_32(h->bands->dotsPerMetre),
                     PNG_RESOLUTION_METER);
    // What libpng compresses is RGB; a palette image's data is compressed by EntryStream.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kLevel);
    png_write_info(png, h->info);
    // An RGB row is handed over as the band holds it, four bytes a pixel (0xffRRGGBB): libpng
    // drops the filler byte itself, where a conversion of the band would wait on Qt's threads.
    if (!h->palette) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    }
}

void writeRow(png_structp png, void *row)
{
    png_write_row(png, static_cast<png_const_bytep>(row));
}

void writeEnd(png_structp png, void *)
{
    png_write_end(png, nullptr);
}

struct Chunk
{
    const char *name;
    const QByteArray *data;     // none for an empty chunk
};

void writeChunk(png_structp png, void *argument)
{
    const auto *chunk = static_cast<const Chunk *>(argument);
    png_write_chunk(png, reinterpret_cast<png_const_bytep>(chunk->name),
                    chunk->data ? reinterpret_cast<png_const_bytep>(chunk->data->constData()) : nullptr,
                    chunk->data ? size_t(chunk->data->size()) : 0);
}

// Rows of palette entries, each after the filter byte as its difference from the row above (none
// above the image's first), compressed as deflate blocks that end on a whole byte (the image's
// last piece's as the final block); the checksum of the rows as filtered. Palette rows are runs
// of one entry, mostly repeating the row above: the difference is runs of zeros, which
// run-length matching alone finds, the fastest way and the smallest file.
struct Piece
{
    const uchar *rows = nullptr;
    int count = 0;
    const uchar *above = nullptr;
    bool final = false;
    QByteArray deflated;
    uLong adler = 0;
    bool ok = false;
};

void compressPiece(int width, Piece &piece)
{
    z_stream z{};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) != Z_OK)
        return;
    piece.adler = adler32(0, nullptr, 0);
    bool ok = true;
    try {
        std::vector<Bytef> row(size_t(width) + 1);
        row[0] = PNG_FILTER_VALUE_UP;
        piece.deflated.resize(std::max<qsizetype>(4096, qsizetype(piece.count) * width / 64));
        qsizetype used = 0;
        for (int y = 0; y < piece.count && ok; ++y) {
            const uchar *line = piece.rows + qint64(y) * width;
            const uchar *above = y > 0 ? line - width : piece.above;
            for (int x = 0; x < width; ++x)
                row[size_t(x) + 1] = Bytef(above ? line[x] - above[x] : line[x]);
            piece.adler = adler32(piece.adler, row.data(), uInt(row.size()));
            const int flush = y + 1 < piece.count ? Z_NO_FLUSH : piece.final ? Z_FINISH : Z_SYNC_FLUSH;
            z.next_in = row.data();
            z.avail_in = uInt(row.size());
            do {
                if (used == piece.deflated.size())
                    piece.deflated.resize(used * 2);
                z.next_out = reinterpret_cast<Bytef *>(piece.deflated.data()) + used;
                z.avail_out = uInt(std::min<qsizetype>(piece.deflated.size() - used, 1 << 30));
                const int status = deflate(&z, flush);
                used = reinterpret_cast<char *>(z.next_out) - piece.deflated.data();
                ok = status == Z_OK || status == Z_BUF_ERROR || status == Z_STREAM_END;
            } while (ok && (z.avail_in > 0 || z.avail_out == 0));
        }
        piece.deflated.resize(used);
    } catch (const std::bad_alloc &) {
        ok = false;
    }
    deflateEnd(&z);
    piece.ok = ok;
}

// The image data of a palette image, written from its rows of entries as they come: each block
// of rows compressed in pieces at once on the raster threads, the pieces joined as one zlib
// stream. Run-length matching looks back one byte only, so no piece needs the one before it,
// as the filter needs only the row above.
class EntryStream
{
public:
    EntryStream(png_structp png, int width, int height) : m_png(png), m_width(width), m_height(height) {}

    // The next count rows, after the row above (none for the image's first).
    bool write(const uchar *rows, int count, const uchar *above)
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        const int pieceCount = std::clamp(count / 64, 1, std::max(1, pool->maxThreadCount()));
        std::vector<Piece> pieces(static_cast<size_t>(pieceCount));
        for (int i = 0; i < pieceCount; ++i) {
            Piece &piece = pieces[size_t(i)];
            const int first = int(qint64(count) * i / pieceCount);
            piece.rows = rows + qint64(first) * m_width;
            piece.count = int(qint64(count) * (i + 1) / pieceCount) - first;
            piece.above = first > 0 ? piece.rows - m_width : above;
        }
        const bool first = m_written == 0;
        m_written += count;
        pieces.back().final = m_written == m_height;
        QSemaphore done;
        for (int i = 1; i < pieceCount; ++i) {
            pool->start([&, i] {
                compressPiece(m_width, pieces[size_t(i)]);
                done.release();
            });
        }
        compressPiece(m_width, pieces.front());
        done.acquire(pieceCount - 1);
        try {
            // The zlib header of a window of 32 KB at the fastest level.
            if (first)
                pieces.front().deflated.prepend("\x78\x01", 2);
            for (int i = 0; i < pieceCount; ++i)
                m_adler = adler32_combine(m_adler, pieces[size_t(i)].adler, bytesOf(pieces[size_t(i)]));
            if (pieces.back().final) {
                const char checksum[4] = {char(m_adler >> 24), char(m_adler >> 16), char(m_adler >> 8), char(m_adler)};
                pieces.back().deflated.append(checksum, 4);
            }
        } catch (const std::bad_alloc &) {
            return false;
        }
        for (const Piece &piece : pieces) {
            Chunk idat{"IDAT", &piece.deflated};
            if (!piece.ok || !guarded(m_png, writeChunk, &idat))
                return false;
        }
        Chunk end{"IEND", nullptr};
        return !pieces.back().final || guarded(m_png, writeChunk, &end);
    }

private:
    z_off_t bytesOf(const Piece &piece) const { return z_off_t(piece.count) * (m_width + 1); }

    png_structp m_png;
    int m_width, m_height;
    int m_written = 0;
    uLong m_adler = adler32(0, nullptr, 0);
};

struct Writer
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~Writer() { png_destroy_write_struct(&png, &info); }
};

// Drawing costs a small part of what compressing costs, so the bands are drawn once to count
// their colours, up to the first band that brings more than a palette can be made of.
bool collectColours(const PngBands &bands, const PngBands::Draw &draw, QImage &band, Palette &palette, Kept &kept,
                    bool &fits)
{
    fits = true;
    const int rows = band.height() - 2 * bands.overlap, width = band.width();
    for (int top = 0; top < bands.size.height() && fits; top += rows) {
        if (!draw(band, top - bands.overlap))
            return false;
        const int count = std::min(rows, bands.size.height() - top);
        for (int y = top; y < top + count && fits; ++y) {
            // Within 32 bits wherever numbers are kept.
            const quint32 first = quint32(qint64(y) * width);
            fits = palette.count(reinterpret_cast<const QRgb *>(band.constScanLine(bands.overlap + y - top)), width,
                                 kept.keeps() ? kept.numbers.get() + first : nullptr, first, kept.beyond);
            if (qint64(kept.beyond.size()) > kept.limit)
                kept = {};
        }
    }
    fits = fits && palette.fit(bands.exactColours);
    if (!fits)
        kept = {};
    else if (kept.keeps())
        kept.toEntries(palette);
    return true;
}

// Encodes the image as a palette image from the entries kept or, with no palette or none kept,
// from the bands drawn again.
bool encode(const PngBands &bands, const PngBands::Draw &draw, QImage &band, Palette *palette, const Kept &kept,
            Output &png)
{
    Writer writer;
    if (!writer.info)
        return false;
    const int width = bands.size.width(), height = bands.size.height();
    Header header{writer.info, &bands, palette ? &palette->entries() : nullptr, &png};
    if (!guarded(writer.png, writeHeader, &header))
        return false;
    if (palette && kept.keeps()) {
        band = QImage();     // not drawn again: its memory goes to the compression
        return EntryStream(writer.png, width, height).write(kept.numbers.get(), height, nullptr);
    }
    const int rows = band.height() - 2 * bands.overlap;
    std::vector<png_byte> entries, above;
    EntryStream stream(writer.png, width, height);
    if (palette) {
        try {
            entries.resize(size_t(std::min(rows, height)) * size_t(width));
            above.resize(size_t(width));
        } catch (const std::bad_alloc &) {
            return false;
        }
    }
    for (int top = 0; top < height; top += rows) {
        if (!draw(band, top - bands.overlap))
            return false;
        const int count = std::min(rows, height - top);
        if (palette) {
            for (int y = 0; y < count; ++y) {
                if (!palette->toEntries(reinterpret_cast<const QRgb *>(band.constScanLine(bands.overlap + y)), width,
                                        entries.data() + size_t(y) * size_t(width)))
                    return false;
            }
            if (!stream.write(entries.data(), count, top > 0 ? above.data() : nullptr))
                return false;
            std::memcpy(above.data(), entries.data() + size_t(count - 1) * size_t(width), size_t(width));
            continue;
        }
        for (int y = 0; y < count; ++y) {
            if (!guarded(writer.png, writeRow, const_cast<uchar *>(band.constScanLine(bands.overlap + y))))
                return false;
        }
    }
    return palette || guarded(writer.png, writeEnd, nullptr);
}

// A thread as the pool's will be: it allocates, so that the C library gives it an arena of its
// own, which the pool's next thread then takes over together with this one's stack.
void *allocateAndEnd(void *)
{
    // Through a volatile, which the compiler may not leave out as an allocation nobody uses.
    void *volatile block = std::malloc(64);
    std::free(block);
    return nullptr;
}

bool threadStarts(qsizetype stackSize)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    if (stackSize > 0)
        pthread_attr_setstacksize(&attributes, size_t(stackSize));
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, allocateAndEnd, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    if (started)
        pthread_join(thread, nullptr);
    return started;
}

// Bytes of address space the process holds now; -1 when unknown.
qint64 addressSpaceInUse()
{
    std::FILE *statm = std::fopen("/proc/self/statm", "re");
    long long pages = -1;
    if (statm) {
        if (std::fscanf(statm, "%lld", &pages) != 1)
            pages = -1;
        std::fclose(statm);
    }
    return pages < 0 ? -1 : pages * ::sysconf(_SC_PAGESIZE);
}

// Under an address-space limit the threads may take half of what is left, the drawing the rest.
qint64 addressSpaceForThreads()
{
    rlimit limit{};
    const qint64 used = addressSpaceInUse();
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || used < 0)
        return std::numeric_limits<qint64>::max();
    return used + std::max<qint64>(0, (qint64(limit.rlim_cur) - used) / 2);
}

} // namespace

bool startRasterThreads()
{
    static const bool started = [] {
        QThreadPool *pool = QThreadPool::globalInstance();
        pool->setExpiryTimeout(-1);
        // Each waits until all have started, so the pool makes a thread for every one; they may
        // still be leaving the wait when this returns, so they share the semaphores' lifetime.
        struct Meeting
        {
            QSemaphore arrived, go;
        };
        const auto meeting = std::make_shared<Meeting>();
        const qint64 ceiling = addressSpaceForThreads();
        int count = 0;
        // One at a time, each after a thread like it has started and ended, whose stack and
        // arena it reuses: a pool thread that failed to start would leave every fill waiting.
        while (count < pool->maxThreadCount() && (count == 0 || addressSpaceInUse() < ceiling)
               && threadStarts(pool->stackSize())) {
            pool->start([meeting] {
                meeting->arrived.release();
                meeting->go.acquire();
            });
            ++count;
            if (!meeting->arrived.tryAcquire(1, 10000))
                return false;
        }
        meeting->go.release(count);
        if (count > 0)
            pool->setMaxThreadCount(count);
        return count > 0;
    }();
    return started;
}

Result writePngInBands(const PngBands &bands, const PngBands::Draw &draw, QByteArray &png)
{
    png.clear();
    // Four bytes a pixel of a row must fit one band; PNG's own limit is 2^31 - 1 rows and columns.
    constexpr int maxSide = std::numeric_limits<int>::max() / 4;
    const int width = bands.size.width(), height = bands.size.height();
    if (width < 1 || height < 1 || width > maxSide || bands.overlap < 0 || bands.overlap > maxSide)
        return Result::failure(strings::exportRenderFailed());
    if (!startRasterThreads())
        return Result::failure(strings::outOfMemory());
    Kept kept = Kept::forImage(qint64(width) * height, width);
    // An image that keeps its numbers is drawn in bands of half the size, which cost it no time
    // (it is small) and leave their memory to what it keeps.
    const qsizetype bandBytes = kept.keeps() ? kBandBytes / 2 : kBandBytes;
    const int rows = bands.rows > 0 ? bands.rows : int(std::max<qsizetype>(1, bandBytes / (qsizetype(width) * 4)));
    const qint64 drawn = qint64(std::min(rows, height)) + 2 * qint64(bands.overlap);
    if (drawn * width * 4 > std::numeric_limits<int>::max())
        return Result::failure(strings::outOfMemory());
    QImage band(width, int(drawn), QImage::Format_RGB32);
    if (band.isNull())
        return Result::failure(strings::outOfMemory());
    if (bands.dotsPerMetre > 0) {
        band.setDotsPerMeterX(bands.dotsPerMetre);
        band.setDotsPerMeterY(bands.dotsPerMetre);
    }
    Palette palette;
    bool fits = false;
    Output output{&png};
    if (!collectColours(bands, draw, band, palette, kept, fits)
        || !encode(bands, draw, band, fits ? &palette : nullptr, kept, output)) {
        png.clear();
        png.squeeze();
        return Result::failure(output.outOfMemory ? strings::outOfMemory() : strings::exportRenderFailed());
    }
    return {};
}

Result writePng(const QImage &image, QByteArray &png)
{
    const QImage source = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    if (source.isNull())
        return Result::failure(strings::outOfMemory());
    const PngBands bands{source.size(), source.dotsPerMeterX(), 0};
    const auto copy = [&source](QImage &band, int top) {
        const int count = std::min(band.height(), source.height() - top);
        for (int y = 0; y < count; ++y)
            std::memcpy(band.scanLine(y), source.constScanLine(top + y), size_t(source.width()) * 4);
        return Result();
    };
    return writePngInBands(bands, copy, png);
}
