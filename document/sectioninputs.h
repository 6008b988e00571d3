#pragma once

#include "platform/fileio.h"
#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The section files a list of inputs stands for, and how many hidden section files the folders
// among them held, which are left out.
struct SectionInputs
{
    QList<FileName> files;
    int hiddenSkipped = 0;
};

// A section file's name ends in ".vrn", in any case ("a.VRN" too).
bool isSectionFileName(const QByteArray &name);

// A file as given; a folder as every section file directly in it, in the byte order of their
// names, each name kept as its bytes whatever they are. Left out of a folder: its sub-folders,
// and its hidden files (a leading dot), which are counted. The first input whose name lost its
// bytes, or folder that cannot be listed, fails with the file message; a folder without a
// section file fails with emptyFolder, its %1 the folder's name.
Expected<SectionInputs> sectionFilesOf(const QList<FileName> &inputs, const QString &emptyFolder);

// Told after the sections were taken from folders that held hidden section files.
QString skippedHiddenFiles(int count);
