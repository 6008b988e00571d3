#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

class QFile;

// A file's name: the bytes the system knows it by, and the text the user reads. A name from
// the command line or a folder's listing keeps its bytes whatever they are; a name from a
// dialog, a drop or the recent list arrives as text, and one that was decoded from bytes that
// are not UTF-8 holds U+FFFD: it names another file, so reading and writing refuse it.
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

// The folder of a path as bytes: "." for a bare name, "/" for a name in the root.
QByteArray folderOf(const QByteArray &path);

// Whether the name is a folder, or a link to one.
bool isFolder(const FileName &name);

// Opens a file for reading without waiting on it (a plain open of a FIFO blocks until a writer
// comes): anything but a regular file is refused with the access message. On success file is
// open on it, positioned at the start.
Result openForReading(const FileName &name, QFile &file);

// The whole of a file opened as above, refused unread when it holds more than maxBytes with the
// message tooLarge, whose %1 is the file's name.
Expected<QByteArray> readWholeFile(const FileName &name, qint64 maxBytes, const QString &tooLarge);

// Refuses an output that is the input under another name or through a link (the same device
// and inode): writing it would destroy what is being read.
Result checkOutputIsNotInput(const FileName &output, const FileName &input);
