// Prints the median time and the peak memory of exporting one typical section as PDF, SVG, PNG
// at 254 and 1200 dpi, DXF and a thumbnail of 256 pixels read from its file, each written to a file in a temporary folder. Every format runs
// in a process of its own, so its peak resident size is its own; "above start" is that peak less
// what the process held before its first export.
#include "platform/fileio.h"
#include "drawing/outputformats.h"
#include "document/vorndoc.h"
#include "common/typicalsection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Case
{
    const char *name;
    const char *file;
    OutputFormat format;
    int dpi;                // of a PNG page; the size of a thumbnail
    int runs;
};

const Case kCases[] = {
    {"PDF", "section.pdf", OutputFormat::Pdf, OutputRequest::DefaultDpi, 20},
    {"SVG", "section.svg", OutputFormat::Svg, OutputRequest::DefaultDpi, 20},
    {"PNG 254 dpi", "section.png", OutputFormat::Png, 254, 20},
    {"PNG 1200 dpi", "section.png", OutputFormat::Png, 1200, 3},
    {"DXF", "section.dxf", OutputFormat::Dxf, 0, 20},
    {"thumbnail 256", "thumbnail.png", OutputFormat::Thumbnail, 256, 20},
};

// The section as it stands, or for a thumbnail as read from its file.
QString exportOnce(const Case &c, const CVornDoc &doc, const FileName &input, const FileName &path)
{
    OutputRequest request;
    request.path = path;
    request.format = c.format;
    const bool thumbnail = c.format == OutputFormat::Thumbnail;
    request.sections = {thumbnail ? BookSection{.file = input} : BookSection{.open = &doc}};
    if (thumbnail)
        request.size = c.dpi;
    else if (c.format == OutputFormat::Png)
        request.dpi = c.dpi;
    return writeOutput(request).result.message;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// One format, in this process: prints "median-ms peak-MB start-MB" or the message.
int runCase(const Case &c)
{
    CVornDoc doc;
    makeTypicalSection(doc);
    QTemporaryDir dir;
    const FileName path(dir.filePath(QString::fromLatin1(c.file)));
    const FileName input(dir.filePath(QStringLiteral("section.vrn")));
    if (const Result saved = doc.OnSaveDocument(input); !saved.ok) {
        std::printf("%s\n", qPrintable(saved.message));
        return 1;
    }
    const double start = peakMegabytes();
    std::vector<double> times;
    for (int run = 0; run < c.runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QString message = exportOnce(c, doc, input, path);
        times.push_back(timer.nsecsElapsed() / 1.0e6);
        if (!message.isEmpty()) {
            std::printf("%s\n", qPrintable(message));
            return 1;
        }
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    std::printf("%f %f %f\n", times[times.size() / 2], peakMegabytes(), start);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        QGuiApplication app(argc, argv);
        const int index = std::atoi(argv[2]);
        if (index < 0 || index >= int(std::size(kCases)))
            return 2;
        return runCase(kCases[index]);
    }

    QCoreApplication app(argc, argv);
    std::printf("export of a typical section (10 points, ruled), median time, peak memory of its own process\n");
    std::printf("  %-14s %10s %12s %12s\n", "format", "time", "peak", "above start");
    double pdfTime = 0, pngTime = 0;
    for (int i = 0; i < int(std::size(kCases)); ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--case"), QString::number(i)});
        child.waitForFinished(-1);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || figures.size() != 3) {
            std::printf("  %-14s failed: %s\n", kCases[i].name, figures.join(' ').constData());
            continue;
        }
        const double ms = figures[0].toDouble(), peak = figures[1].toDouble(), start = figures[2].toDouble();
        std::printf("  %-14s %7.1f ms %9.1f MB %9.1f MB\n", kCases[i].name, ms, peak, peak - start);
        if (kCases[i].format == OutputFormat::Pdf)
            pdfTime = ms;
        if (kCases[i].format == OutputFormat::Png && kCases[i].dpi == 254)
            pngTime = ms;
    }
    if (pdfTime > 0 && pngTime > 0)
        std::printf("PNG at 254 dpi / PDF: %.2f (target: within 2)\n", pngTime / pdfTime);
    return 0;
}
