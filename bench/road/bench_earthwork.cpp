// Prints the time and the peak memory of the earthwork of a generated road of 2,000 stations
// with 40 ground points each (or the count given as the only argument): the batch command read,
// computed and printed its table in a process of its own, timed from its start to its end, and
// the recomputation of one station after an edit. The road is written first and not timed.
#include "road/earthwork.h"
#include "road/earthworkcommand.h"
#include "road/roadfile.h"
#include "road/roadsection.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr double kCommandGoalMs = 500;
constexpr double kCommandGoalMb = 100;
constexpr double kStationGoalMs = 1;

// Hilly ground across a wide strip, a formation now in cut and now in fill, a ditch in cut.
Road generatedRoad(int stations, int points)
{
    Road road;
    road.name = QStringLiteral("基准路");
    road.stations.reserve(std::size_t(stations));
    for (int i = 0; i < stations; ++i) {
        RoadStation station;
        station.station = i * 20.0;
        const double centre = 100 + 8 * std::sin(i / 40.0);
        const double across = 0.15 * std::sin(i / 17.0);
        for (int p = 0; p < points; ++p) {
            const double offset = -40 + 80.0 * p / (points - 1);
            const double hills = 0.4 * std::sin(offset / 3 + i);
            station.ground.push_back({roundToMillimetre(offset), roundToMillimetre(centre + across * offset + hills)});
        }
        station.design = DesignTemplate{.centreElevation = 100 + 3 * std::sin(i / 55.0),
                                        .leftWidth = 6.5,
                                        .rightWidth = 6.5,
                                        .leftSlope = 2,
                                        .rightSlope = 2,
                                        .fillSlope = 1.5,
                                        .cutSlope = 1,
                                        .ditchDepth = 0.6,
                                        .ditchBottom = 0.4};
        road.stations.push_back(std::move(station));
    }
    return road;
}

QString verdict(double value, double goal)
{
    return value <= goal ? QString() : QStringLiteral("  target missed");
}

// The batch command in this process, its table kept in memory.
int runCase(const QString &road)
{
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int code = runEarthworkCommand({"--earthwork", QFile::encodeName(road)}, out, err);
    if (code != 0) {
        std::fprintf(stderr, "exit %d: %s", code, err.data().constData());
        return code;
    }
    std::printf("%lld bytes of table\n", static_cast<long long>(out.size()));
    return 0;
}

double childPeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--case"))
        return runCase(args.value(1));

    const int stations = args.isEmpty() ? 2000 : std::max(2, args.value(0).toInt());
    constexpr int kPoints = 40;
    const Road road = generatedRoad(stations, kPoints);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("road.vrd"));
    if (const Result written = writeRoadFile(path, road); !dir.isValid() || !written.ok) {
        std::fprintf(stderr, "the road could not be written: %s\n", qPrintable(written.message));
        return 1;
    }
    std::printf("road of %d stations, %d ground points each: %.1f MB of file\n", stations, kPoints,
                QFile(path).size() / 1048576.0);

    QElapsedTimer timer;
    timer.start();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--case"), path});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "the earthwork command failed\n");
        return 1;
    }
    const double commandMs = timer.nsecsElapsed() / 1e6;
    const double commandMb = childPeakMegabytes();
    std::printf("--earthwork, read, computed and printed as a whole process: %.1f ms (goal %.0f ms)%s, "
                "peak memory %.1f MB (goal %.0f MB)%s; %s",
                commandMs, kCommandGoalMs, qPrintable(verdict(commandMs, kCommandGoalMs)), commandMb, kCommandGoalMb,
                qPrintable(verdict(commandMb, kCommandGoalMb)), child.readAllStandardOutput().constData());

    timer.restart();
    const Earthwork earthwork = computeEarthwork(road);
    const double computeMs = timer.nsecsElapsed() / 1e6;
    std::printf("the earthwork computed in memory: %.1f ms, total cut %.3f m3, fill %.3f m3\n", computeMs,
                earthwork.total.cut, earthwork.total.fill);

    // One station after an edit, each of the road's in turn: the slowest and the mean.
    double slowest = 0;
    double sum = 0;
    for (const RoadStation &station : road.stations) {
        timer.restart();
        const SectionEarthwork section = computeSection(station);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!section.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(section.refusal));
            return 1;
        }
        slowest = std::max(slowest, ms);
        sum += ms;
    }
    std::printf("one station recomputed: mean %.4f ms, slowest %.4f ms (goal %.0f ms)%s\n", sum / stations, slowest,
                kStationGoalMs, qPrintable(verdict(slowest, kStationGoalMs)));
    return 0;
}
