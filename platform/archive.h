#pragma once

#include <QString>
#include <QtGlobal>

class QIODevice;

// A little-endian stream of doubles, 32-bit integers and counted strings over a device.
// Reading never throws: a value that runs past the end of the data sets the end-of-data
// condition, after which every read yields zero or an empty text.
class CArchive
{
public:
    enum Mode { store, load };
    enum class Status { Ok, EndOfData, BadFormat, TooLong, WriteFailed, NoConverter };
    static constexpr quint64 MaxStringBytes = 64u << 20;   // a longer text is refused, not allocated

    CArchive(QIODevice *device, Mode mode);

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    Status status() const { return m_status; }
    bool ok() const { return m_status == Status::Ok; }
    // Marks the data as not what the reader expects; the first failure is the one kept.
    void fail(Status status);

    CArchive &operator<<(double value);
    CArchive &operator<<(qint32 value);
    CArchive &operator<<(const QString &text);   // written as code page 936 with the shortest prefix
    CArchive &operator>>(double &value);
    CArchive &operator>>(qint32 &value);
    CArchive &operator>>(QString &text);         // all three prefixes and the wide-text marker

private:
    bool readBytes(char *dst, qint64 count);
    bool readLength(quint64 &length);
    void writeBytes(const char *src, qint64 count);

    QIODevice *m_device;
    Mode m_mode;
    Status m_status = Status::Ok;
};
