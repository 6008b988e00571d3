#pragma once

#include "platform/filename.h"
#include "platform/result.h"

#include <QString>

// Why a file could not be read or written, and the sentence the user is shown for it.
enum class FileError {
    None, Generic, FileNotFound, BadPath, TooManyOpenFiles, AccessDenied, InvalidFile,
    RemoveCurrentDir, DirectoryFull, BadSeek, HardIO, SharingViolation, LockViolation,
    DiskFull, EndOfFile
};

FileError fileErrorFromErrno(int error);
QString fileErrorMessage(FileError error, const QString &path);

// The failure for the error, its message naming the file.
Result fileFailure(FileError error, const FileName &name);
// The same for errno, telling a missing file (its folder exists) from a missing folder.
Result fileFailureFromErrno(int error, const FileName &name);
