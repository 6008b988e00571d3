// Prints the time and the peak memory of a batch volume table of 100,000 stations (or the count
// given as the only argument): adding and computing the stations, then printing the quantity table
// as a PDF streamed to a file in a temporary folder through the atomic file, as the batch command
// writes it.
#include "platform/atomicfile.h"
#include "platform/fonts.h"
#include "platform/painterdc.h"
#include "volume/quantitytable.h"
#include "volume/volumeseries.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installSongSubstitutes();
    const int stations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    std::printf("peak memory at start: %.1f MB\n", peakMegabytes());

    QElapsedTimer timer;
    timer.start();
    VolumeSeries series;
    for (int i = 0; i < stations; ++i) {
        // A section every 20 m with areas that vary as a road's do.
        const double area = 25.0 + 10.0 * ((i * 37) % 100) / 100.0;
        if (const Result refusal = series.Add(i * 20.0, area); !refusal.ok) {
            std::fprintf(stderr, "station %d refused: %s\n", i, qPrintable(refusal.message));
            return 1;
        }
    }
    const double computeMs = timer.nsecsElapsed() / 1e6;
    std::printf("%d stations added and computed: %.1f ms, total %.3f m3, peak memory %.1f MB\n", stations, computeMs,
                series.totalVolume(), peakMegabytes());

    timer.restart();
    QTemporaryDir dir;
    AtomicFile pdf(FileName(dir.filePath(QStringLiteral("table.pdf"))));
    if (!dir.isValid() || !pdf.open().ok) {
        std::fprintf(stderr, "the PDF could not be made\n");
        return 1;
    }
    int pages = 0;
    {
        QPdfWriter writer(&pdf.device());
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        const QuantityTable table(series);
        writer.setTitle(table.docName());
        CPainterDC dc(&writer);
        pages = table.pageCount();
        if (!table.print(dc)) {
            std::fprintf(stderr, "the PDF could not be started\n");
            return 1;
        }
    }
    const double pdfMegabytes = pdf.device().size() / 1048576.0;
    if (!pdf.commit().ok) {
        std::fprintf(stderr, "the PDF could not be written\n");
        return 1;
    }
    const double printMs = timer.nsecsElapsed() / 1e6;
    std::printf("quantity table of %d pages printed to PDF: %.1f ms, %.1f MB of PDF, peak memory %.1f MB\n", pages,
                printMs, pdfMegabytes, peakMegabytes());
    std::printf("together: %.1f ms\n", computeMs + printMs);
    return 0;
}
