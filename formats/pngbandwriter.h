#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QRgb>
#include <QSize>

#include <functional>
#include <vector>

class QImage;

// Encodes a PNG from rows drawn one band at a time, so memory holds one band, the compressed
// file and at most a byte a pixel of an image of up to 16 million pixels, whatever the image's
// size. The bands are drawn first to count the colours, as an 8-bit palette image when they fit
// in 256 (each row filtered against the one above and compressed by run-length matching),
// otherwise as RGB (compressed fast without filtering). An image of 257 colours, as antialiased
// black work in every grey on a ruling of another colour, is a palette image too: the grey held
// by the fewest pixels takes the grey one level beside it; otherwise the file reads back exactly
// as drawn. A palette image is compressed in pieces on the raster threads at once: one of up to
// 16 million pixels from the colours counted, a larger one, like an RGB one, drawn a second time.
struct PngBands
{
    QSize size;
    int dotsPerMetre = 0;      // written as the file's resolution when above 0
    int rows = 0;              // rows of one band; 0 chooses 4 to 8 MB of pixels a band
    // Rows drawn above and below each band and not written from it, so that whatever reaches
    // the band's rows and is no taller than this lies whole in what is drawn: the raster engine
    // draws a glyph cut by the image's edge a little differently.
    int overlap = 0;
    // Colours drawn by a pen, which a palette keeps as they are (as it does white and black).
    std::vector<QRgb> exactColours;

    // Draws rows top to top + band.height() - 1 of the image into band, an RGB32 image of the
    // full width whose content is undefined (top is negative and the last row beyond the image's
    // where the overlap reaches past its edges); false stops the encoding.
    using Draw = std::function<Result(QImage &band, int top)>;
};

// Qt's raster engine splits a large fill among the threads of its global pool and waits for
// them, forever when one could not start (under an address-space limit). This starts the pool's
// threads once, as many as can run at once now, and keeps them while the process lives, so no
// fill waits on a thread that is not there; false when not even one can start. Whatever draws a
// raster image from a batch command calls it first; writePngInBands does.
bool startRasterThreads();

Result writePngInBands(const PngBands &bands, const PngBands::Draw &draw, QByteArray &png);
// The whole image at once, through the same encoder.
Result writePng(const QImage &image, QByteArray &png);
