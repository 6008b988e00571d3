#pragma once

#include "platform/filename.h"
#include "platform/result.h"

#include <QByteArray>

#include <functional>
#include <memory>

class QIODevice;

// How the bytes reach the temporary file, as write(2) does it: the count written, or -1 with
// errno set. Left empty, write(2) itself; a test hands one that fails or is interrupted part-way.
using FileWriter = std::function<qint64(int fd, const char *data, qint64 size)>;

// Writes the whole file through a temporary file in the same folder, which replaces the
// target only after its last byte is on disk; the folder is synced after the rename. The
// temporary file has no name until then where the file system allows (O_TMPFILE), so even a
// kill leaves nothing. On failure, or when the program is interrupted meanwhile, the target
// keeps its content and the temporary file is removed. A file replaced keeps its mode, and its
// owner and group as far as the process may give them; a link to a regular file is written
// through; a FIFO, a device, a folder or a link to nothing is refused.
Result writeFileAtomically(const FileName &name, const QByteArray &data, const FileWriter &writer = {});

// For a file another program has made and reads back through the handle it keeps (a file
// manager's thumbnailer): a target that exists as an empty regular file, or a link to one, is
// written in place, the same file, and left empty again on failure; any other is written
// atomically as above, so a file that holds something is never torn.
Result writeFileIntoEmptyTarget(const FileName &name, const QByteArray &data, const FileWriter &writer = {});

// The same atomic write for a file made in pieces, such as a book of many pages: the pieces go
// to the temporary file through device(), which can also be read and sought, and commit()
// puts it in the target's place. Until then, on a failure, or when the object goes away
// uncommitted, the target keeps its content and the temporary file is removed.
class AtomicFile
{
public:
    explicit AtomicFile(const FileName &name, const FileWriter &writer = {});
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Checks the target and makes the temporary file.
    Result open();
    // Open for reading and writing once open() succeeded; a failed write makes commit() fail.
    QIODevice &device();
    // The first failed write so far, told as commit() would tell it, for a writer of many
    // pieces to stop at; ok while every write went through.
    Result writeFailure() const;
    Result commit();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
