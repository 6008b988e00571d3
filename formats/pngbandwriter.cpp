#include "formats/pngbandwriter.h"

#include "resources/strings.h"

#include <QImage>
#include <QSemaphore>
#include <QThreadPool>

#include <png.h>

#include <algorithm>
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
constexpr int kPaletteColours = 256;
// Rows of a few colours in long runs: the fastest compression without filtering keeps most of
// what the default one gains, at a fraction of its time.
constexpr int kLevel = 1;

// The colours of a palette image, each numbered in the order it first appears.
class Palette
{
public:
    // The colour's index, or -1 when it would be the 257th.
    int indexOf(QRgb colour)
    {
        colour |= 0xff000000u;     // never 0, which marks a free slot
        if (colour == m_last)
            return m_lastIndex;
        unsigned slot = (colour * 2654435761u) >> (32 - kSlotBits);
        while (m_keys[slot] != colour) {
            if (m_keys[slot] == 0) {
                if (m_colours.size() == kPaletteColours)
                    return -1;
                m_keys[slot] = colour;
                m_indices[slot] = static_cast<unsigned char>(m_colours.size());
                m_colours.push_back(colour);
                break;
            }
            slot = (slot + 1) & (kSlots - 1);
        }
        m_last = colour;
        m_lastIndex = m_indices[slot];
        return m_lastIndex;
    }
    const std::vector<QRgb> &colours() const { return m_colours; }

private:
    static constexpr int kSlotBits = 10;
    static constexpr unsigned kSlots = 1u << kSlotBits;
    QRgb m_keys[kSlots] = {};
    unsigned char m_indices[kSlots] = {};
    std::vector<QRgb> m_colours;
    QRgb m_last = 0;
    int m_lastIndex = 0;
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

struct Writer
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~Writer() { png_destroy_write_struct(&png, &info); }
};

// Drawing costs a small part of what compressing costs, so the bands are drawn once to learn
// whether their colours fit a palette: up to the first band that brings a 257th.
bool collectColours(const PngBands &bands, const PngBands::Draw &draw, QImage &band, Palette &palette, bool &fits)
{
    fits = true;
    const int rows = band.height() - 2 * bands.overlap;
    for (int top = 0; top < bands.size.height() && fits; top += rows) {
        if (!draw(band, top - bands.overlap))
            return false;
        const int count = std::min(rows, bands.size.height() - top);
        for (int y = 0; y < count && fits; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(band.constScanLine(bands.overlap + y));
            for (int x = 0; x < band.width() && fits; ++x)
                fits = palette.indexOf(line[x]) >= 0;
        }
    }
    return true;
}

bool encode(const PngBands &bands, const PngBands::Draw &draw, QImage &band, Palette *palette, Output &png)
{
    Writer writer;
    if (!writer.info)
        return false;
    const int width = bands.size.width(), height = bands.size.height();
    std::vector<png_byte> indices(palette ? size_t(width) : 0);
    Header header{writer.info, &bands, palette ? &palette->colours() : nullptr, &png};
    if (!guarded(writer.png, writeHeader, &header))
        return false;
    const int rows = band.height() - 2 * bands.overlap;
    for (int top = 0; top < height; top += rows) {
        if (!draw(band, top - bands.overlap))
            return false;
        const int count = std::min(rows, height - top);
        for (int y = 0; y < count; ++y) {
            const uchar *line = band.constScanLine(bands.overlap + y);
            void *row = const_cast<uchar *>(line);
            if (palette) {
                const auto *pixels = reinterpret_cast<const QRgb *>(line);
                for (int x = 0; x < width; ++x) {
                    const int index = palette->indexOf(pixels[x]);
                    if (index < 0)
                        return false;
                    indices[size_t(x)] = png_byte(index);
                }
                row = indices.data();
            }
            if (!guarded(writer.png, writeRow, row))
                return false;
        }
    }
    return guarded(writer.png, writeEnd, nullptr);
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
    const int rows = bands.rows > 0 ? bands.rows : int(std::max<qsizetype>(1, kBandBytes / (qsizetype(width) * 4)));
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
    if (!collectColours(bands, draw, band, palette, fits)
        || !encode(bands, draw, band, fits ? &palette : nullptr, output)) {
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
