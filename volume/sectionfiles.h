#pragma once

#include "platform/fileio.h"
#include "platform/result.h"

#include <QList>

#include <functional>

// What adding section files came to, how many files were added (before the one refused, on a
// failure), and how many hidden section files the folders held, which were left out.
struct AddedSections
{
    Result result;
    int hiddenSkipped = 0;
    int added = 0;
};

// Adds cross-section files to a volume table: a file as given, a folder as the section files
// in it (sectionFilesOf), each file's station text read as a station, its area as the file
// holds it. Every file and its station are read first, in the order given: the first file that
// cannot be read, or whose station does not read, is named in the failure and nothing is
// added. Then they are added in order of station, ties in the order given; add is the table's
// Add, with its tests, and the first file it refuses is named in the failure and ends the
// adding, the sections added before it staying.
AddedSections addSectionFiles(const QList<FileName> &inputs, const std::function<Result(double station, double area)> &add);
