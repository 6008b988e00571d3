#pragma once

#include "document/sectioninputs.h"
#include "platform/fileio.h"
#include "drawing/sectionplot.h"

#include <QList>
#include <QString>

#include <optional>

class CVornDoc;

// One page of a book: a section file, read only when its page comes, or a section open in a
// window, drawn as it stands.
struct BookSection
{
    FileName file;
    const CVornDoc *open = nullptr;
    PlotState state;
};

struct BookOptions
{
    QString title;                   // the PDF's document title
    bool sortByStation = false;      // pages by station; ties keep the order given
    std::optional<bool> cmGrid;      // for files: ruled or plain whatever each file says
};

// The file names a book's arguments stand for: a file as given, a folder as its section files
// by the rule of sectionFilesOf. Fails naming the folder that cannot be listed or holds none.
Expected<SectionInputs> bookInputs(const QList<FileName> &arguments);

// The outline's name for a page: its station, two spaces and the section's file name, or the
// name alone when the station is blank.
QString bookEntryTitle(const QString &station, const QString &name);

// Writes one 290 mm page per section into one PDF with an outline entry for each, atomically.
// Pages stream out one at a time: one section is in memory at once, whatever the number of
// pages. The first section that cannot be read (or whose station cannot be read, when sorting)
// stops it with the message naming its file, and leaves no book.
Result writeSectionBook(const FileName &path, const QList<BookSection> &sections, const BookOptions &options);
