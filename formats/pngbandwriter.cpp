#include "formats/pngbandwriter.h"

#include "resources/strings.h"

#include <QImage>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <vector>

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

void appendBytes(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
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
    QByteArray *out;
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

bool encode(const PngBands &bands, const PngBands::Draw &draw, QImage &band, Palette *palette, QByteArray &png)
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
        const QImage rgb = palette ? QImage()
                                   : QImage(band.constScanLine(bands.overlap), width, count, band.bytesPerLine(),
                                            QImage::Format_RGB32).convertToFormat(QImage::Format_RGB888);
        if (!palette && rgb.isNull())
            return false;
        for (int y = 0; y < count; ++y) {
            void *row = nullptr;
            if (palette) {
                const auto *line = reinterpret_cast<const QRgb *>(band.constScanLine(bands.overlap + y));
                for (int x = 0; x < width; ++x) {
                    const int index = palette->indexOf(line[x]);
                    if (index < 0)
                        return false;
                    indices[size_t(x)] = png_byte(index);
                }
                row = indices.data();
            } else {
                row = const_cast<uchar *>(rgb.constScanLine(y));
            }
            if (!guarded(writer.png, writeRow, row))
                return false;
        }
    }
    return guarded(writer.png, writeEnd, nullptr);
}

} // namespace

Result writePngInBands(const PngBands &bands, const PngBands::Draw &draw, QByteArray &png)
{
    png.clear();
    // Four bytes a pixel of a row must fit one band; PNG's own limit is 2^31 - 1 rows and columns.
    constexpr int maxSide = std::numeric_limits<int>::max() / 4;
    const int width = bands.size.width(), height = bands.size.height();
    if (width < 1 || height < 1 || width > maxSide || bands.overlap < 0 || bands.overlap > maxSide)
        return Result::failure(strings::exportRenderFailed());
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
    if (!collectColours(bands, draw, band, palette, fits) || !encode(bands, draw, band, fits ? &palette : nullptr, png)) {
        png.clear();
        return Result::failure(strings::exportRenderFailed());
    }
    return {};
}

Result writePng(const QImage &image, QByteArray &png)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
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
