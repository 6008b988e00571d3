// Prints the time and the peak memory of importing the ground lines of a road of 2,000 stations
// (or the count given as the only argument) with 40 points each from a .hdm file, of giving them
// their designs from a table and computing the earthwork, and of the same road's LandXML written
// and read back. The import is the first part of the road's goal: import, compute and print the
// earthwork table in under 0.5 s and under 100 MB.
#include "platform/fileio.h"
#include "road/designtable.h"
#include "road/earthwork.h"
#include "road/roadimport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

constexpr double kGoalMs = 500;
constexpr double kGoalMb = 100;

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void report(const char *what, double ms, double goalMs)
{
    const double mb = peakMegabytes();
    std::printf("%s: %.1f ms (goal %.0f ms), peak memory %.1f MB (goal %.0f MB)%s\n", what, ms, goalMs, mb, kGoalMb,
                ms > goalMs || mb > kGoalMb ? "  target missed" : "");
}

// A hillside surveyed every 20 m, 40 points from 30 m left to 30 m right, the slope changing along
// the road.
QByteArray groundFile(int stations)
{
    QByteArray text;
    text.reserve(qsizetype(stations) * 40 * 20);
    for (int i = 0; i < stations; ++i) {
        text += "BEGIN," + QByteArray::number(i * 20.0, 'f', 3) + ':' + QByteArray::number(i + 1) + '\n';
        const double centre = 100 + 5 * std::sin(i / 50.0);
        const double slope = 0.2 * std::cos(i / 30.0);
        for (int p = 0; p < 40; ++p) {
            const double offset = -30 + p * 60.0 / 39;
            const double elevation = centre + slope * offset + 0.05 * ((p * 7 + i) % 5);
            text += QByteArray::number(offset, 'f', 3) + ',' + QByteArray::number(elevation, 'f', 3) + '\n';
        }
    }
    return text;
}

bool writeInput(const QString &path, const QByteArray &bytes)
{
    return writeFileAtomically(path, bytes).ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int stations = argc > 1 ? std::max(2, std::atoi(argv[1])) : 2000;
    QTemporaryDir dir;
    const QString hdm = dir.filePath(QStringLiteral("road.hdm"));
    const QString table = dir.filePath(QStringLiteral("design.csv"));
    const QByteArray ground = groundFile(stations);
    const QByteArray design = "桩号,H,WL,WR,iL,iR,m填,m挖,d,b\n0,99,6,6,2,2,1.5,1,0.6,0.4\n"
        + QByteArray::number((stations - 1) * 20.0, 'f', 3) + ",99,6,6,2,2,1.5,1,0.6,0.4\n";
    if (!dir.isValid() || !writeInput(hdm, ground) || !writeInput(table, design)) {
        std::fprintf(stderr, "cannot write the input files\n");
        return 1;
    }
    std::printf("%d stations of 40 points, %.1f MB of .hdm; peak memory at start: %.1f MB\n", stations,
                ground.size() / 1048576.0, peakMegabytes());

    QElapsedTimer timer;
    timer.start();
    Expected<std::vector<RoadStation>> read = importGroundFile(hdm);
    const double importMs = timer.nsecsElapsed() / 1e6;
    if (!read.result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(read.result.message));
        return 1;
    }
    report(".hdm imported", importMs, kGoalMs);

    timer.restart();
    Road road;
    road.stations = std::move(read.value);
    const Expected<std::vector<DesignRow>> rows = readDesignTableFile(table);
    if (!rows.result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(rows.result.message));
        return 1;
    }
    applyDesignTable(road, rows.value);
    const Earthwork earthwork = computeEarthwork(road);
    const double computeMs = timer.nsecsElapsed() / 1e6;
    std::printf("designs applied and earthwork computed: %.1f ms, %lld stations refused\n", computeMs,
                static_cast<long long>(earthwork.refusals.size()));
    report("import and compute together", importMs + computeMs, kGoalMs);

    timer.restart();
    const QByteArray xml = landXmlBytes(road);
    const double exportMs = timer.nsecsElapsed() / 1e6;
    const QString xmlPath = dir.filePath(QStringLiteral("road.xml"));
    if (!writeInput(xmlPath, xml)) {
        std::fprintf(stderr, "cannot write the LandXML file\n");
        return 1;
    }
    timer.restart();
    const Expected<std::vector<RoadStation>> back = importGroundFile(xmlPath);
    const double xmlImportMs = timer.nsecsElapsed() / 1e6;
    std::printf("LandXML written: %.1f ms, %.1f MB\n", exportMs, xml.size() / 1048576.0);
    if (!back.result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(back.result.message));
        return 1;
    }
    report("LandXML imported", xmlImportMs, kGoalMs);
    return 0;
}
