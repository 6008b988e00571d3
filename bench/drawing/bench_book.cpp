// Prints the time per page and the peak memory of writing a PDF book of 100, 300 and 1,000
// typical sections read from their files, the same path as "vorn --export BOOK.pdf FOLDER",
// each figure with its goal.
// The books run from the smallest up, so a peak that grew with the pages would show as a
// larger figure at each size.
#include "drawing/sectionbook.h"
#include "document/vorndoc.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sys/resource.h>

namespace {

constexpr int kSizes[] = {100, 300, 1000};
constexpr int kPoints = 12;
constexpr double kPageGoalMs = 1.0;
// Peak memory is flat when the largest book's peak is within this of the smallest book's.
constexpr double kPeakGrowthGoalMb = 5.0;

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// A road cut of twelve corners whose depth changes from one station to the next.
bool writeSection(const QString &path, int number)
{
    CVornDoc doc;
    doc.OnNewDocument();
    doc.m_nPoints = kPoints;
    const double depth = 2.0 + std::fmod(number * 0.37, 3.0);
    for (int i = 0; i < kPoints; ++i) {
        const double t = double(i) / (kPoints - 1);
        doc.m_dX[i] = -12.0 + 24.0 * t;
        doc.m_dY[i] = (i == 0 || i == kPoints - 1) ? 0.0 : -depth * std::sin(t * std::numbers::pi);
    }
    doc.m_dArea = 40.0 + number % 17;
    doc.m_strStation = QStringLiteral("K%1+%2").arg(number / 50).arg(number % 50 * 20, 3, 10, QLatin1Char('0'));
    return doc.OnSaveDocument(path).ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const int most = kSizes[std::size(kSizes) - 1];
    QList<FileName> files;
    for (int i = 0; i < most; ++i) {
        const QString path = dir.filePath(QStringLiteral("s%1.vrn").arg(i, 4, 10, QLatin1Char('0')));
        if (!writeSection(path, i))
            return 1;
        files.append(FileName(path));
    }
    std::printf("book of typical sections (%d points) sorted by station, each file read twice, to a PDF file\n",
                kPoints);
    std::printf("peak RSS before the first book: %.1f MB\n", peakMegabytes());
    // The program's one-time costs (the font database, the Song font, the outline module) come
    // with the first book of a run, whatever its size: a book of ten pages pays them first, and
    // its time is shown, so that the figures below are the pages' own.
    {
        QList<BookSection> sections;
        for (int i = 0; i < 10; ++i)
            sections.append({.file = files.at(i)});
        BookOptions options;
        options.title = QStringLiteral("book");
        options.sortByStation = true;
        QElapsedTimer timer;
        timer.start();
        if (!writeSectionBook(dir.filePath(QStringLiteral("first.pdf")), sections, options).ok)
            return 1;
        std::printf("first book of the run, 10 pages, with the one-time loading: %.1f ms\n", timer.nsecsElapsed() / 1e6);
    }
    std::printf("%8s %10s %12s %12s %14s\n", "pages", "total ms", "ms a page", "book KB", "peak RSS MB");
    double firstPeak = 0;
    for (const int pages : kSizes) {
        QList<BookSection> sections;
        for (int i = 0; i < pages; ++i)
            sections.append({.file = files.at(i)});
        const QString book = dir.filePath(QStringLiteral("book%1.pdf").arg(pages));
        BookOptions options;
        options.title = QStringLiteral("book");
        options.sortByStation = true;
        QElapsedTimer timer;
        timer.start();
        const Result written = writeSectionBook(book, sections, options);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!written.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(written.message));
            return 1;
        }
        const double peak = peakMegabytes();
        if (firstPeak == 0)
            firstPeak = peak;
        std::printf("%8d %10.1f %12.3f %12.0f %14.1f   (target: a page under %.0f ms)%s\n", pages, ms, ms / pages,
                    QFileInfo(book).size() / 1024.0, peak, kPageGoalMs,
                    ms / pages < kPageGoalMs ? "" : "  target missed");
    }
    const double growth = peakMegabytes() - firstPeak;
    std::printf("peak RSS from the smallest book to the largest: %+.1f MB (target: within %.0f MB, flat in the "
                "number of pages)%s\n",
                growth, kPeakGrowthGoalMb, growth <= kPeakGrowthGoalMb ? "" : "  target missed");
    return 0;
}
