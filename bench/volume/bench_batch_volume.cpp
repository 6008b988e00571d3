// Runs the program's batch volume command as whole processes on generated input and prints each
// figure with its goal: the peak memory of 100,000 stations from CSV (or the first argument's
// count) without and with --pdf, the time of 1,000,000 stations (or the second argument's)
// against an awk script that prints the same table, and 1,000 section files in a folder. The
// input is written to a temporary folder first and not timed; every case runs several times,
// interleaved with the case it is compared with, and the median is shown. Time is the wall
// time from the start of the process to its end, peak memory the resident size the kernel
// reports for it when it ends.
#include "document/vorndoc.h"
#include "platform/fileio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

constexpr double kPdfGoalMegabytes = 10;
constexpr double kRowsGoalRatio = 1.5;
constexpr int kRuns = 3;

// The table the command prints, from the same CSV: the station cut to the centimetre and shown
// in the list's text, the area rounded to thousandths, and the intervals rounded as the table
// rounds them.
const char kAwkTable[] = R"(BEGIN { FS = ","; print "桩号\t断面面积\t平均面积\t间距\t体积" }
NR == 1 && $1 !~ /^[0-9]/ { next }
{
    s = $1 + 0
    k = int(s * 0.001); m = int(s - k * 1000)
    c = int((s - k * 1000 - m + (s > 1 ? s : 1) * 1e-14) * 100)
    text = k "K+" m
    if (c) text = text sprintf(".%02d", c)
    held = k * 1000 + (m * 100 + c) / 100
    area = sprintf("%.3f", $2) + 0
    if (n++) {
        average = int((last_area + area) * 500 + 0.5) * 0.001
        distance = held - last
        volume = int(distance * average * 1000 + 0.5) * 0.001
        total += volume
        printf "%s\t%.3f\t%.2f\t%.3f\t%.3f\n", text, area, average, distance, volume
    } else
        printf "%s\t%.3f\t\t\t\n", text, area
    last = held; last_area = area
}
END { printf "总体积:\t%.15g\n", total }
)";

// A section every 20 m with areas that vary as a road's do.
double areaAt(int i)
{
    return 25.0 + 10.0 * ((i * 37) % 100) / 100.0;
}

bool writeCsv(const QString &path, int stations)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "station,area\n";
    for (int i = 0; i < stations; ++i) {
        text += QByteArray::number(i * 20) + ',' + QByteArray::number(areaAt(i), 'f', 3) + '\n';
        if (text.size() > (1 << 20) || i + 1 == stations) {
            file.write(text);
            text.clear();
        }
    }
    return file.error() == QFileDevice::NoError;
}

bool writeSections(const QString &folder, int files)
{
    CVornDoc doc;
    doc.OnNewDocument();
    for (int i = 0; i < files; ++i) {
        doc.m_strStation = QStringLiteral("K%1+%2").arg(i * 20 / 1000).arg(i * 20 % 1000, 3, 10, QLatin1Char('0'));
        doc.m_dArea = areaAt(i);
        if (!doc.OnSaveDocument(FileName(QStringLiteral("%1/s%2.vrn").arg(folder).arg(i))).ok)
            return false;
    }
    return true;
}

struct Run
{
    bool ok = false;
    double seconds = 0;
    double peakMegabytes = 0;
};

// One process on its arguments, its standard output to the file named.
Run runProcess(const QStringList &arguments, const QString &output)
{
    std::vector<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, QFile::encodeName(output).constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Run run;
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

struct Figures
{
    std::vector<double> seconds, megabytes;

    void add(const Run &run)
    {
        seconds.push_back(run.seconds);
        megabytes.push_back(run.peakMegabytes);
    }
    static double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    }
    double time() const { return median(seconds); }
    double peak() const { return median(megabytes); }
};

// Whether two files hold the same bytes, read a piece at a time: the bench's own memory stays
// small, since a process it starts counts the bench's peak as its own (posix_spawn shares the
// bench's memory until the program is loaded).
bool sameContents(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        if (first.read(1 << 16) != second.read(1 << 16))
            return false;
    }
    return true;
}

const char *missed(bool met)
{
    return met ? "" : ", target missed";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const int pdfStations = args.size() > 0 ? std::max(1, args.value(0).toInt()) : 100000;
    const int rowStations = args.size() > 1 ? std::max(1, args.value(1).toInt()) : 1000000;
    constexpr int kFiles = 1000;
    const QString vorn = QStringLiteral(VORN_PROGRAM);

    QTemporaryDir dir;
    const QString pdfCsv = dir.filePath(QStringLiteral("pdf.csv"));
    const QString rowCsv = dir.filePath(QStringLiteral("rows.csv"));
    const QString folder = dir.filePath(QStringLiteral("sections"));
    const QString script = dir.filePath(QStringLiteral("table.awk"));
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    const QString awkOut = dir.filePath(QStringLiteral("awk.txt"));
    QFile awkScript(script);
    if (!dir.isValid() || !writeCsv(pdfCsv, pdfStations) || !writeCsv(rowCsv, rowStations) || !QDir().mkpath(folder)
        || !writeSections(folder, kFiles) || !awkScript.open(QIODevice::WriteOnly)
        || awkScript.write(kAwkTable) != qint64(sizeof kAwkTable - 1) || !awkScript.flush()) {
        std::fprintf(stderr, "the input could not be written\n");
        return 1;
    }
    const auto failed = [](const char *what) {
        std::fprintf(stderr, "%s failed\n", what);
        return 1;
    };

    Figures plain, withPdf;
    for (int run = 0; run < kRuns; ++run) {
        const Run a = runProcess({vorn, "--volume", pdfCsv}, out);
        const Run b = runProcess({vorn, "--volume", pdfCsv, "--pdf", pdf}, out);
        if (!a.ok || !b.ok)
            return failed("the table of stations");
        plain.add(a);
        withPdf.add(b);
    }
    const double above = withPdf.peak() - plain.peak();
    std::printf("%d stations from CSV: %.2f s, peak memory %.1f MB\n", pdfStations, plain.time(), plain.peak());
    std::printf("%d stations from CSV with --pdf (%.1f MB of PDF): %.2f s, peak memory %.1f MB, %.1f MB above the "
                "table alone (goal: at most %.0f MB%s)\n",
                pdfStations, QFile(pdf).size() / 1048576.0, withPdf.time(), withPdf.peak(), above, kPdfGoalMegabytes,
                missed(above <= kPdfGoalMegabytes));
    std::fflush(stdout);

    Figures rows, awk;
    for (int run = 0; run < kRuns; ++run) {
        const Run a = runProcess({vorn, "--volume", rowCsv}, out);
        const Run b = runProcess({"awk", "-f", script, rowCsv}, awkOut);
        if (!a.ok || !b.ok)
            return failed("the table of a million stations");
        rows.add(a);
        awk.add(b);
    }
    const bool same = sameContents(out, awkOut);
    const double ratio = rows.time() / awk.time();
    std::printf("%d stations from CSV, the table printed: %.2f s, peak memory %.1f MB; awk printing %s: %.2f s; "
                "%.2fx (goal: at most %.1fx%s)\n",
                rowStations, rows.time(), rows.peak(), same ? "the same table" : "A TABLE THAT DIFFERS", awk.time(),
                ratio, kRowsGoalRatio, missed(same && ratio <= kRowsGoalRatio));
    std::fflush(stdout);

    Figures sections;
    for (int run = 0; run < kRuns; ++run) {
        const Run a = runProcess({vorn, "--volume", folder}, out);
        if (!a.ok)
            return failed("the folder of sections");
        sections.add(a);
    }
    std::printf("%d section files in a folder: %.2f s, peak memory %.1f MB\n", kFiles, sections.time(),
                sections.peak());
    return 0;
}
