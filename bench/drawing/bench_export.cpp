// Prints the median time, the peak memory and the file size of exporting one typical section as
// PDF, SVG, PNG at 254 and 1200 dpi, DXF and a thumbnail of 256 pixels, each a whole `vorn
// --export` (or `--thumbnail`) process as a user or a script runs it, and of pdftoppm rasterising
// the PDF vorn wrote at the same two resolutions, for comparison. The runs of all cases take turns,
// so that all see the same machine load.
// Usage: bench_export [RUNS [PROGRAM]]   (PROGRAM: the vorn to time, this build's by default)
#include "platform/fileio.h"
#include "document/vorndoc.h"
#include "common/typicalsection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Case
{
    const char *name;
    const char *file;        // written in the temporary folder
    bool pdftoppm = false;   // rasterises the PDF vorn wrote
    int dpi = 0;             // of a PNG page
    bool slow = false;       // runs in a third of the rounds
};

const Case kCases[] = {
    {"PDF", "section.pdf"},
    {"SVG", "section.svg"},
    {"PNG 254 dpi", "section254.png", false, 254},
    {"PNG 1200 dpi", "section1200.png", false, 1200, true},
    {"DXF", "section.dxf"},
    {"thumbnail 256", "thumbnail.png"},
    {"pdftoppm 254 dpi", "pdftoppm254", true, 254},
    {"pdftoppm 1200 dpi", "pdftoppm1200", true, 1200, true},
};

struct Run
{
    double ms = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

// Runs the program to its end with its output left out: its time from start to end and its peak
// resident size.
Run runProcess(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    Run run;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.ms = timer.nsecsElapsed() / 1.0e6;
            run.peakMegabytes = usage.ru_maxrss / 1024.0;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

std::string local(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

std::vector<std::string> commandFor(const Case &c, const std::string &program, const QDir &dir)
{
    const std::string out = local(dir.filePath(QString::fromLatin1(c.file)));
    const std::string in = local(dir.filePath(QStringLiteral("section.vrn")));
    if (c.pdftoppm)
        return {"/usr/bin/pdftoppm", "-png", "-singlefile", "-r", std::to_string(c.dpi),
                local(dir.filePath(QStringLiteral("section.pdf"))), out};
    if (std::string(c.file) == "thumbnail.png")
        return {program, "--thumbnail", in, out, "256"};
    if (c.dpi > 0)
        return {program, "--export", out, in, "--dpi", std::to_string(c.dpi)};
    return {program, "--export", out, in};
}

// What pdftoppm writes for OUT: OUT.png.
qint64 fileSize(const Case &c, const QDir &dir)
{
    const QString name = QString::fromLatin1(c.file) + (c.pdftoppm ? QStringLiteral(".png") : QString());
    return QFileInfo(dir.filePath(name)).size();
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

const char *missedUnless(bool met)
{
    return met ? "" : "  target missed";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const int runs = std::max(1, args.value(0, QStringLiteral("11")).toInt());
    const std::string program = local(args.value(1, QStringLiteral(VORN_PROGRAM)));
    if (!QFileInfo(QString::fromStdString(program)).isExecutable()) {
        std::fprintf(stderr, "missing %s: build the project first\n", program.c_str());
        return 1;
    }
    const bool havePdftoppm = QFileInfo(QStringLiteral("/usr/bin/pdftoppm")).isExecutable();

    QTemporaryDir temporary;
    const QDir dir(temporary.path());
    CVornDoc doc;
    makeTypicalSection(doc);
    if (!temporary.isValid() || !doc.OnSaveDocument(FileName(dir.filePath(QStringLiteral("section.vrn")))).ok) {
        std::fprintf(stderr, "the section could not be written\n");
        return 1;
    }

    constexpr int count = int(std::size(kCases));
    std::vector<std::vector<double>> times(count);
    std::vector<double> peaks(count, 0);
    // A warm-up run each (which also writes the PDF pdftoppm reads), then the rounds.
    for (int round = -1; round < runs; ++round) {
        for (int i = 0; i < count; ++i) {
            const Case &c = kCases[i];
            if ((c.pdftoppm && !havePdftoppm) || (round >= 0 && c.slow && round % 3 != 0))
                continue;
            const Run run = runProcess(commandFor(c, program, dir));
            if (!run.ok) {
                std::fprintf(stderr, "%s failed\n", c.name);
                return 1;
            }
            if (round >= 0) {
                times[size_t(i)].push_back(run.ms);
                peaks[size_t(i)] = std::max(peaks[size_t(i)], run.peakMegabytes);
            }
        }
    }

    std::printf("export of a typical section (10 points, ruled) as whole processes, median of %d runs "
                "(1200 dpi: of %d)\n", runs, (runs + 2) / 3);
    std::printf("  %-18s %10s %12s %12s\n", "case", "time", "peak", "file");
    std::vector<double> ms(count, 0);
    for (int i = 0; i < count; ++i) {
        if (times[size_t(i)].empty())
            continue;
        ms[size_t(i)] = median(times[size_t(i)]);
        std::printf("  %-18s %7.1f ms %9.1f MB %9.1f KB\n", kCases[i].name, ms[size_t(i)], peaks[size_t(i)],
                    fileSize(kCases[i], dir) / 1024.0);
    }
    const double ratio = ms[2] / ms[0];
    std::printf("PNG at 254 dpi / PDF: %.2f (goal: at most 2)%s\n", ratio, missedUnless(ratio <= 2));
    if (havePdftoppm) {
        for (const auto &[ours, theirs] : {std::pair{2, 6}, std::pair{3, 7}}) {
            const double size = fileSize(kCases[ours], dir) / 1024.0, reference = fileSize(kCases[theirs], dir) / 1024.0;
            std::printf("%s file / pdftoppm's: %.1f KB / %.1f KB = %.2f (goal: at most 1)%s\n", kCases[ours].name,
                        size, reference, size / reference, missedUnless(size <= reference));
        }
        for (const auto &[ours, theirs] : {std::pair{2, 6}, std::pair{3, 7}})
            std::printf("%s time / pdftoppm's: %.2f (for comparison, no goal)\n", kCases[ours].name,
                        ms[size_t(ours)] / ms[size_t(theirs)]);
    }
    return 0;
}
