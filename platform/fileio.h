#pragma once

#include "platform/result.h"

#include <QByteArray>

#include <memory>
#include <QString>

class QFile;
class QIODevice;

// Why a file could not be read or written, and the sentence the user is shown for it.
enum class FileError {
    None, Generic, FileNotFound, BadPath, TooManyOpenFiles, AccessDenied, InvalidFile,
    RemoveCurrentDir, DirectoryFull, BadSeek, HardIO, SharingViolation, LockViolation,
    DiskFull, EndOfFile
};

FileError fileErrorFromErrno(int error);
QString fileErrorMessage(FileError error, const QString &path);

// A file's name: the bytes the system knows it by, and the text the user reads. A name from
// the command line keeps its bytes whatever they are; a name from a dialog, a drop or the
// recent list arrives as text, and one that was decoded from bytes that are not UTF-8 holds
// U+FFFD: it names another file, so reading and writing refuse it.
class FileName
{
public:
    FileName() = default;
    FileName(const QString &path);
    FileName(const char *path) : FileName(QString::fromUtf8(path)) {}
    static FileName fromNative(const QByteArray &bytes);

    const QByteArray &native() const { return m_native; }
    const QString &shown() const { return m_shown; }
    // The message for a name that lost its bytes on the way here; ok otherwise.
    Result check() const;

private:
    QByteArray m_native;
    QString m_shown;
    bool m_decodedLossily = false;
};

// Opens a file for reading without waiting on it (a plain open of a FIFO blocks until a writer
// comes): anything but a regular file is refused with the access message. On success file is
// open on it, positioned at the start.
Result openForReading(const FileName &name, QFile &file);

// Refuses an output that is the input under another name or through a link (the same device
// and inode): writing it would destroy what is being read.
Result checkOutputIsNotInput(const FileName &output, const FileName &input);

// Writes the whole file through a temporary file in the same folder, which replaces the
// target only after its last byte is on disk; the folder is synced after the rename. On
// failure, or when the program is interrupted meanwhile, the target keeps its content and the
// temporary file is removed. A link to a regular file is written through and keeps its mode;
// a FIFO, a device, a folder or a link to nothing is refused.
Result writeFileAtomically(const FileName &name, const QByteArray &data);

// The same atomic write for a file made in pieces, such as a book of many pages: the pieces go
// to the temporary file through device(), which can also be read and sought, and commit()
// puts it in the target's place. Until then, on a failure, or when the object goes away
// uncommitted, the target keeps its content and the temporary file is removed.
class AtomicFile
{
public:
    explicit AtomicFile(const FileName &name);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Checks the target and makes the temporary file.
    Result open();
    // Open for reading and writing once open() succeeded; a failed write makes commit() fail.
    QIODevice &device();
    Result commit();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Fault seams for tests: the next atomic writes fail with this errno once this many bytes
// have been written (failAfterBytes < 0 removes the fault), or raise this signal there.
void setWriteFaultForTesting(int error, qint64 failAfterBytes);
void setWriteSignalForTesting(int signal, qint64 afterBytes);
