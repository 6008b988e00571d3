// Prints the time and the peak memory of the road's drawings as PDF: the cross-section sheets of
// a generated road of 100 and of 2,000 stations (or the count given as the only argument), each
// in a process of its own, per section and in peak memory against the short road; then the
// earthwork quantity table and the mass-haul diagram of the long road; then the DXF of every
// section, as sheets and in metres, the same way as the sheets.
#include "platform/painterdc.h"
#include "road/earthwork.h"
#include "road/earthworktable.h"
#include "road/masshaul.h"
#include "road/roaddxf.h"
#include "road/roadpage.h"
#include "road/roadsection.h"
#include "road/roadsheets.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

constexpr double kSectionGoalMs = 5;
constexpr double kGrowthGoalMb = 50;
constexpr double kPageGoalMs = 500;
constexpr int kShortRoad = 100;

// Rolling ground 50 m across in 40 points, the formation now in cut and now in fill.
Road rollingRoad(int stations)
{
    Road road;
    road.name = QStringLiteral("基准路");
    road.stations.reserve(std::size_t(stations));
    for (int i = 0; i < stations; ++i) {
        RoadStation station;
        station.station = i * 20.0;
        const double centre = 100 + 6 * std::sin(i / 30.0), across = 0.1 * std::cos(i / 13.0);
        for (int p = 0; p < 40; ++p) {
            const double offset = -25 + 50.0 * p / 39;
            station.ground.push_back({roundToMillimetre(offset),
                                      roundToMillimetre(centre + across * offset + 0.3 * std::cos(offset / 2 + i))});
        }
        station.design = DesignTemplate{.centreElevation = 100, .leftWidth = 6, .rightWidth = 6, .leftSlope = 2,
                                        .rightSlope = 2, .ditchDepth = 0.6, .ditchBottom = 0.4};
        road.stations.push_back(std::move(station));
    }
    return road;
}

QString verdict(double value, double goal)
{
    return value <= goal ? QString() : QStringLiteral("  target missed");
}

// Milliseconds to print a document to a PDF in a temporary folder; negative when it failed.
double printedMs(const QString &title, const std::function<Result(CDC &)> &print)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("out.pdf")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
        return -1;
    QElapsedTimer timer;
    timer.start();
    {
        QPdfWriter pdf(&file);
        roadpage::setUpPdf(pdf, title);
        CPainterDC dc(&pdf);
        const Result printed = print(dc);
        if (!printed.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(printed.message));
            return -1;
        }
    }
    return timer.nsecsElapsed() / 1e6;
}

// The DXF of every section written to a file in a temporary folder, its size in MB printed;
// false when it failed.
bool wroteDxf(const Road &road, bool metres)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.dxf"));
    if (const Result written = writeRoadDxf(path, road, {.metres = metres}); !dir.isValid() || !written.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(written.message));
        return false;
    }
    std::printf("%.1f ", QFile(path).size() / 1e6);
    return true;
}

// One case in this process: "sheets N", "table N", "haul N", "dxf N" or "dxf-metres N"; prints
// what it made (pages, or MB of DXF), the milliseconds it took and its own peak memory in MB.
int runCase(const QString &what, int stations)
{
    const Road road = rollingRoad(stations);
    QElapsedTimer timer;
    timer.start();
    double ms = -1;
    if (what.startsWith(QLatin1String("dxf"))) {
        if (!wroteDxf(road, what == QLatin1String("dxf-metres")))
            return 1;
        ms = 0;
    } else if (what == QLatin1String("sheets")) {
        const RoadSheets sheets(road);
        if (!sheets.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(sheets.refusals().join('\n')));
            return 1;
        }
        ms = printedMs(sheets.docName(), [&](CDC &dc) { return sheets.print(dc); });
        std::printf("%d pages ", sheets.pageCount());
    } else {
        const Earthwork earthwork = computeEarthwork(road);
        if (what == QLatin1String("table")) {
            const EarthworkTable table(road.name, earthwork);
            ms = printedMs(table.docName(), [&](CDC &dc) { return table.print(dc); });
            std::printf("%d pages ", table.pageCount());
        } else {
            const MassHaulDiagram diagram(road.name, earthwork);
            ms = printedMs(diagram.docName(), [&](CDC &dc) { return diagram.print(dc); });
        }
    }
    if (ms < 0)
        return 1;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.3f %.1f\n", timer.nsecsElapsed() / 1e6, usage.ru_maxrss / 1024.0);
    return 0;
}

struct Measured
{
    QString pages;
    double ms = -1;
    double peakMb = 0;
};

Measured inChild(const QString &what, int stations)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--case"), what, QString::number(stations)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return {};
    const QStringList out = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (out.size() < 2)
        return {};
    return {out.size() > 2 ? out.front() : QStringLiteral("1"), out.at(out.size() - 2).toDouble(), out.back().toDouble()};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--case"))
        return runCase(args.value(1), args.value(2).toInt());
    const int stations = args.isEmpty() ? 2000 : std::max(kShortRoad, args.value(0).toInt());

    const Measured small = inChild(QStringLiteral("sheets"), kShortRoad);
    const Measured large = inChild(QStringLiteral("sheets"), stations);
    if (small.ms < 0 || large.ms < 0) {
        std::fprintf(stderr, "the sheets could not be printed\n");
        return 1;
    }
    const double perSection = large.ms / stations, growth = large.peakMb - small.peakMb;
    std::printf("sheets of %d stations as PDF (%s pages): %.1f ms, %.3f ms a section (goal %.0f ms)%s\n", stations,
                qPrintable(large.pages), large.ms, perSection, kSectionGoalMs,
                qPrintable(verdict(perSection, kSectionGoalMs)));
    std::printf("peak memory %.1f MB against %.1f MB for %d stations: %.1f MB more (goal %.0f MB)%s\n", large.peakMb,
                small.peakMb, kShortRoad, growth, kGrowthGoalMb, qPrintable(verdict(growth, kGrowthGoalMb)));
    for (const auto &[what, name] : {std::pair{"table", "earthwork quantity table"}, std::pair{"haul", "mass-haul diagram"}}) {
        const Measured m = inChild(QString::fromLatin1(what), stations);
        if (m.ms < 0) {
            std::fprintf(stderr, "the %s could not be printed\n", name);
            return 1;
        }
        std::printf("%s of %d stations as PDF (%s pages), computed and printed: %.1f ms (goal %.0f ms)%s\n", name,
                    stations, qPrintable(m.pages), m.ms, kPageGoalMs, qPrintable(verdict(m.ms, kPageGoalMs)));
    }
    // The DXF writer holds every entity of the drawing until it writes the file, so its memory
    // grows with the file; the sections are computed one at a time.
    for (const auto &[what, name] : {std::pair{"dxf", "sheets"}, std::pair{"dxf-metres", "sections in metres"}}) {
        const Measured shortDxf = inChild(QString::fromLatin1(what), kShortRoad);
        const Measured longDxf = inChild(QString::fromLatin1(what), stations);
        if (shortDxf.ms < 0 || longDxf.ms < 0) {
            std::fprintf(stderr, "the DXF of the %s could not be written\n", name);
            return 1;
        }
        const double each = longDxf.ms / stations, more = longDxf.peakMb - shortDxf.peakMb;
        std::printf("DXF of the %s of %d stations (%s MB): %.1f ms, %.3f ms a section (goal %.0f ms)%s\n", name,
                    stations, qPrintable(longDxf.pages), longDxf.ms, each, kSectionGoalMs,
                    qPrintable(verdict(each, kSectionGoalMs)));
        std::printf("peak memory %.1f MB against %.1f MB for %d stations: %.1f MB more (goal %.0f MB)%s\n",
                    longDxf.peakMb, shortDxf.peakMb, kShortRoad, more, kGrowthGoalMb,
                    qPrintable(verdict(more, kGrowthGoalMb)));
    }
    return 0;
}
