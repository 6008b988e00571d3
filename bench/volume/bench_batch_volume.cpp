// Prints the time and the peak memory of the batch volume command on generated input: 100,000
// stations from a CSV file (or the count given as the only argument), without and with --pdf,
// and 1,000 section files in a folder. Each case runs in a process of its own, so that its peak
// memory is its own; the input is written to a temporary folder first and not timed.
#include "document/vorndoc.h"
#include "platform/fileio.h"
#include "volume/volumecommand.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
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
    file.write("station,area\n");
    for (int i = 0; i < stations; ++i)
        file.write(QByteArray::number(i * 20) + ',' + QByteArray::number(areaAt(i), 'f', 3) + '\n');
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

// One case, in this process: the command on its arguments, its output kept in memory.
int runCase(const QStringList &arguments)
{
    QList<QByteArray> args{"--volume"};
    for (const QString &argument : arguments)
        args.append(QFile::encodeName(argument));
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    QElapsedTimer timer;
    timer.start();
    const int code = runVolumeCommand(args, out, err);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (code != 0) {
        std::fprintf(stderr, "exit %d: %s", code, err.data().constData());
        return code;
    }
    std::printf("%.1f ms, peak memory %.1f MB, %.1f MB of table text\n", ms, peakMegabytes(),
                out.size() / 1048576.0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--case"))
        return runCase(args.mid(1));

    const int stations = args.isEmpty() ? 100000 : std::max(1, args.value(0).toInt());
    constexpr int kFiles = 1000;
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("stations.csv"));
    const QString folder = dir.filePath(QStringLiteral("sections"));
    if (!dir.isValid() || !writeCsv(csv, stations) || !QDir().mkpath(folder) || !writeSections(folder, kFiles)) {
        std::fprintf(stderr, "the input could not be written\n");
        return 1;
    }

    const struct
    {
        QString name;
        QStringList arguments;
    } cases[] = {
        {QStringLiteral("%1 stations from CSV").arg(stations), {csv}},
        {QStringLiteral("%1 stations from CSV with --pdf").arg(stations), {csv, "--pdf", dir.filePath("table.pdf")}},
        {QStringLiteral("%1 section files in a folder").arg(kFiles), {folder}},
    };
    for (const auto &c : cases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QStringList{"--case"} + c.arguments);
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "%s failed\n", qPrintable(c.name));
            return 1;
        }
        std::printf("%s: %s", qPrintable(c.name), child.readAllStandardOutput().constData());
        std::fflush(stdout);
    }
    return 0;
}
