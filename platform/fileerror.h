#pragma once

#include <QByteArray>
#include <QString>

// Why a file could not be read or written, and the sentence the user is shown for it.
enum class FileError {
    None, Generic, FileNotFound, BadPath, TooManyOpenFiles, AccessDenied, InvalidFile,
    RemoveCurrentDir, DirectoryFull, BadSeek, HardIO, SharingViolation, LockViolation,
    DiskFull, EndOfFile
};

FileError fileErrorFromErrno(int error);
// As above, telling a missing file (its folder exists) from a missing folder.
FileError fileErrorFromErrno(int error, const QString &path);
QString fileErrorMessage(FileError error, const QString &path);

// Writes the whole file through a temporary file in the same folder, which replaces the
// target only after its last byte is on disk. On failure the target keeps its content and
// the temporary file is removed.
FileError writeFileAtomically(const QString &path, const QByteArray &data);

// A fault seam for tests: the next atomic writes fail with this errno once this many bytes
// have been written. failAfterBytes < 0 removes the fault.
void setWriteFaultForTesting(int error, qint64 failAfterBytes);
