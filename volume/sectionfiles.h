#pragma once

#include "platform/fileio.h"
#include "platform/result.h"

#include <QList>

#include <functional>

// Adds cross-section files to a volume table: each file's station text read as a station, its
// area as the file holds it. The files are read first; the ones whose station reads are added
// in order of station, then any whose station does not. add is the table's Add, with its tests;
// the first file it refuses, or whose station does not read, is named in the failure and ends
// the adding, the sections added before it staying. A file that cannot be read is named before
// anything is added.
Result addSectionFiles(const QList<FileName> &files, const std::function<Result(double station, double area)> &add);
