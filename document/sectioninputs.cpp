/*
 * Turns a mixed list of files and folders into the flat list of section files they stand for.
 * sectionFilesOf takes the inputs in the order given: a file passes through as it is, while a
 * folder is read by listSectionFiles and its names are joined to the folder's path as raw bytes.
 * The first input that fails ends the call, so a caller gets the full list or a failure.
 */
#include "document/sectioninputs.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct FolderListing
{
    QList<QByteArray> names;
    int hidden = 0;
};

// The section files directly in an open folder: not its sub-folders, nor its hidden files,
// which are counted.
FolderListing listSectionFiles(DIR *dir)
{
    FolderListing listing;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isSectionFileName(name))
            continue;
        // With flags of 0 fstatat follows symbolic links, so a link to a folder is left out like a
        // folder; a name whose stat fails stays in.
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode))
            continue;
        if (name.startsWith('.'))
            ++listing.hidden;
        else
            listing.names.append(name);
    }
    // readdir gives names in no set order; sorting keeps the result the same from run to run.
    std::sort(listing.names.begin(), listing.names.end());
    return listing;
}

} // namespace

bool isSectionFileName(const QByteArray &name)
{
    // "a.vrn" has five bytes and passes; a bare ".vrn" has four and does not.
    return name.size() > 4 && name.right(4).toLower() == ".vrn";
}

Expected<SectionInputs> sectionFilesOf(const QList<FileName> &inputs, const QString &emptyFolder)
{
    SectionInputs sections;
    for (const FileName &input : inputs) {
        if (const Result usable = input.check(); !usable.ok)
            return Expected<SectionInputs>::failure(usable);
        if (!isFolder(input)) {
            sections.files.append(input);
            continue;
        }
        DIR *dir = ::opendir(input.native().constData());
        if (!dir)
            return Expected<SectionInputs>::failure(fileFailure(fileErrorFromErrno(errno), input));
        const FolderListing listing = listSectionFiles(dir);
        ::closedir(dir);
        // A folder holding only hidden section files fails here too.
        if (listing.names.isEmpty()) {
            const QString shown = QDir::toNativeSeparators(input.shown());
            return Expected<SectionInputs>::failure(Result::failureNaming(shown, emptyFolder.arg(shown)));
        }
        QByteArray prefix = input.native();
        if (!prefix.endsWith('/'))
            prefix += '/';
        for (const QByteArray &name : listing.names)
            sections.files.append(FileName::fromNative(prefix + name));
        sections.hiddenSkipped += listing.hidden;
    }
    return {sections, {}};
}

QString skippedHiddenFiles(int count)
{
    return QCoreApplication::translate("SectionInputs", "已跳过 %1 个隐藏文件。").arg(count);
}
