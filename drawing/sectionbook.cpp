/*
 * Writes many sections into one PDF, a page and an outline entry for each. The page order is
 * settled first, then each section is handed in turn to the drawing code, its title being noted on
 * the way, and the outline is added once the PDF is finished. Files are loaded through one helper
 * that holds a single document at a time. Any failure returns before the commit at the end.
 */
#include "drawing/sectionbook.h"

#include "platform/painterdc.h"
#include "platform/pagedriver.h"
#include "formats/pdfoutline.h"
#include "platform/showntext.h"
#include "platform/stationtext.h"
#include "document/sectioninputs.h"
#include "resources/strings.h"
#include "drawing/sectionpdf.h"
#include "document/vorndoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

QString noSections()
{
    return QCoreApplication::translate("SectionBook", "没有要导出的断面。");
}

QString emptyFolder()
{
    return QCoreApplication::translate("SectionBook", "%1 中没有断面文件（.vrn）。");
}


QString shownName(const BookSection &section)
{
    return section.open ? section.open->GetTitle() : QDir::toNativeSeparators(section.file.shown());
}

// Hands the section to use: the open one as it stands, or the file read into a document that
// lives only for this call.
Result withSection(const BookSection &section, const BookOptions &options,
                   const std::function<Result(const CVornDoc &doc, const QString &name)> &use)
{
    if (section.open)
        return use(*section.open, section.open->GetTitle());
    // The document dies on return, so use must take what it needs and keep no reference to it.
    CVornDoc doc;
    if (const Result opened = doc.OnOpenDocument(section.file); !opened.ok)
        return opened.about(shownName(section));
    // Reached only for files: an open section has returned above and keeps its own grid switch.
    if (options.cmGrid)
        doc.m_bCmGrid = *options.cmGrid;
    // The outline gets the bare file name, while error messages give the whole path through
    // shownName.
    return use(doc, QFileInfo(section.file.shown()).fileName());
}

// Page order: as given, or by station with ties in the order given.
Result pageOrder(const QList<BookSection> &sections, const BookOptions &options, QList<qsizetype> &order)
{
    if (!options.sortByStation) {
        order.resize(sections.size());
        std::iota(order.begin(), order.end(), 0);
        return {};
    }
    // Sorting loads each file here for its station and again later for its page, which keeps one
    // document in memory at the cost of a second read. An unreadable file is thus found before the
    // book is opened.
    StationOrder stations;
    stations.reserve(sections.size());
    for (const BookSection &section : sections) {
        const Result read = withSection(section, options, [&](const CVornDoc &doc, const QString &) {
            return stations.add(doc.m_strStation, shownName(section));
        });
        if (!read.ok)
            return read;
    }
    order = stations.order();
    return {};
}

} // namespace

Expected<SectionInputs> bookInputs(const QList<FileName> &arguments)
{
    return sectionFilesOf(arguments, emptyFolder());
}

QString bookEntryTitle(const QString &station, const QString &name)
{
    const QString shown = shownTitle(station.trimmed());
    // Both values go into one arg() call, so a station holding "%2" is kept as typed instead of
    // being filled with the name.
    return shown.isEmpty() ? name : QStringLiteral("%1  %2").arg(shown, name);
}

Result writeSectionBook(const FileName &path, const QList<BookSection> &sections, const BookOptions &options)
{
    if (sections.isEmpty())
        return Result::failure(noSections());
    QList<qsizetype> order;
    if (const Result ordered = pageOrder(sections, options, order); !ordered.ok)
        return ordered;

    AtomicFile book(path);
    if (const Result opened = book.open(); !opened.ok)
        return opened;
    // A write that failed (a full disk) is what went wrong, whatever the step it failed under
    // says: the book stops there rather than draw the rest for nothing.
    const auto writtenOr = [&book](const Result &step) {
        const Result written = book.writeFailure();
        return written.ok ? step : written;
    };
    QStringList titles;
    titles.reserve(sections.size());
    {
        QPdfWriter pdf(&book.device());
        setUpSectionPdf(pdf, options.title);
        CPainterDC dc(&pdf);
        PageDriver driver(dc, strings::exportRenderFailed());
        if (const Result started = writtenOr(driver.startDoc(options.title)); !started.ok)
            return started;
        for (const qsizetype index : order) {
            const Result drawn = withSection(sections[index], options, [&](const CVornDoc &doc, const QString &name) {
                // Titles are added as pages are drawn, so they follow the page order: with order
                // 2, 0, 1 the first title is that of sections[2].
                titles.append(bookEntryTitle(doc.m_strStation, name));
                const PlotState &state = sections[index].state;
                // drawOnPage, not drawPage, because drawPage runs a print document of its own, and
                // here one document spans all the pages.
                return driver.page([&](CDC &page) { SectionPlot(doc).drawOnPage(page, state); });
            });
            if (const Result written = writtenOr(drawn); !written.ok)
                return written;
        }
        if (const Result ended = writtenOr(driver.endDoc()); !ended.ok)
            return ended;
    }
    // Must come after the block above, whose end destroys the PDF writer: the outline is appended
    // to a file nothing else is writing.
    if (const Result outlined = writtenOr(appendPdfOutline(book.device(), titles)); !outlined.ok)
        return outlined;
    return book.commit();
}
