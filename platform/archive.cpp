/*
 * Converts doubles, 32-bit integers and counted texts to and from little-endian bytes on a device.
 * Every transfer goes through writeBytes or readBytes, which do nothing once the shared status has
 * left Ok, so a caller can chain many operators and check ok() once at the end. A text is a length
 * prefix of one, three or seven bytes followed by its code page 936 bytes; reading also takes
 * UTF-16 text behind a marker.
 */
#include "platform/archive.h"

#include "platform/gbk.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>

CArchive::CArchive(QIODevice *device, Mode mode)
    : m_device(device), m_mode(mode)
{
}

void CArchive::fail(Status status)
{
    // Later failures are mostly consequences of the first, so only the first is kept.
    if (m_status == Status::Ok)
        m_status = status;
}

void CArchive::writeBytes(const char *src, qint64 count)
{
    if (!ok())
        return;
    if (m_device->write(src, count) != count)
        fail(Status::WriteFailed);
}

bool CArchive::readBytes(char *dst, qint64 count)
{
    if (!ok())
        return false;
    if (m_device->read(dst, count) != count) {
        fail(Status::EndOfData);
        return false;
    }
    return true;
}

CArchive &CArchive::operator<<(double value)
{
    // The bits are copied through an integer of the same size because byte order can only be
    // swapped on an integer; the value itself is not converted.
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    const quint64 le = qToLittleEndian(bits);
    writeBytes(reinterpret_cast<const char *>(&le), 8);
    return *this;
}

CArchive &CArchive::operator<<(qint32 value)
{
    const qint32 le = qToLittleEndian(value);
    writeBytes(reinterpret_cast<const char *>(&le), 4);
    return *this;
}

CArchive &CArchive::operator<<(const QString &text)
{
    // Without the converter every text would be written empty: the save fails instead.
    if (!gbk::isAvailable())
        fail(Status::NoConverter);
    if (!ok())
        return *this;
    const QByteArray bytes = gbk::fromUnicode(text);
    const quint64 n = static_cast<quint64>(bytes.size());
    QByteArray prefix;
    // The length counts encoded bytes, not characters. 254 is the longest for one byte, as 0xFF
    // announces a wider length: 300 is written FF 2C 01. Lengths from 0xFFFE up take four bytes,
    // because 0xFFFE in the two-byte field would read back as the wide-text marker and 0xFFFF as
    // the sign of a four-byte length.
    if (n < 0xFF) {
        prefix.append(static_cast<char>(n));
    } else if (n < 0xFFFE) {
        prefix.append('\xFF');
        const quint16 w = qToLittleEndian(static_cast<quint16>(n));
        prefix.append(reinterpret_cast<const char *>(&w), 2);
    } else {
        prefix.append("\xFF\xFF\xFF", 3);
        const quint32 d = qToLittleEndian(static_cast<quint32>(n));
        prefix.append(reinterpret_cast<const char *>(&d), 4);
    }
    writeBytes(prefix.constData(), prefix.size());
    writeBytes(bytes.constData(), bytes.size());
    return *this;
}

CArchive &CArchive::operator>>(double &value)
{
    // Starting from zero is what makes a read after an earlier failure yield 0, since readBytes
    // then leaves the buffer untouched.
    quint64 le = 0;
    readBytes(reinterpret_cast<char *>(&le), 8);
    const quint64 bits = qFromLittleEndian(le);
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive &CArchive::operator>>(qint32 &value)
{
    qint32 le = 0;
    readBytes(reinterpret_cast<char *>(&le), 4);
    value = qFromLittleEndian(le);
    return *this;
}

bool CArchive::readLength(quint64 &length)
{
    quint8 b = 0;
    if (!readBytes(reinterpret_cast<char *>(&b), 1))
        return false;
    if (b < 0xFF) {
        length = b;
        return true;
    }
    quint16 w = 0;
    if (!readBytes(reinterpret_cast<char *>(&w), 2))
        return false;
    w = qFromLittleEndian(w);
    if (w == 0xFFFE) {
        fail(Status::BadFormat);   // the caller handles the marker; a marker here is a second one
        return false;
    }
    if (w < 0xFFFF) {
        length = w;
        return true;
    }
    quint32 d = 0;
    if (!readBytes(reinterpret_cast<char *>(&d), 4))
        return false;
    length = qFromLittleEndian(d);
    return true;
}

CArchive &CArchive::operator>>(QString &text)
{
    text.clear();
    if (!gbk::isAvailable())
        fail(Status::NoConverter);
    if (!ok())
        return *this;

    // Looks ahead for the marker FF FE FF. If it is there, the device stays just past it and the
    // ordinary prefix follows; if not, the seek back lets readLength take the prefix from its
    // first byte. The device must therefore be able to seek.
    bool wide = false;
    quint64 length = 0;
    const qint64 start = m_device->pos();
    quint8 b = 0;
    quint16 w = 0;
    if (!readBytes(reinterpret_cast<char *>(&b), 1))
        return *this;
    if (b == 0xFF) {
        if (!readBytes(reinterpret_cast<char *>(&w), 2))
            return *this;
        wide = qFromLittleEndian(w) == 0xFFFE;
    }
    if (!wide) {
        m_device->seek(start);
        if (!readLength(length))
            return *this;
    } else if (!readLength(length)) {
        return *this;
    }

    // The wide length counts 16-bit units, so 3 means 6 bytes. It came from at most 32 bits, so
    // doubling cannot overflow 64.
    const quint64 byteCount = wide ? length * 2 : length;
    if (byteCount == 0)
        return *this;
    // Never trust a prefix beyond what the data holds: refuse before allocating.
    const qint64 remaining = m_device->size() - m_device->pos();
    if (remaining < 0 || byteCount > static_cast<quint64>(remaining)) {
        fail(Status::EndOfData);
        return *this;
    }
    if (byteCount > MaxStringBytes) {
        fail(Status::TooLong);
        return *this;
    }
    QByteArray bytes(static_cast<qsizetype>(byteCount), Qt::Uninitialized);
    if (!readBytes(bytes.data(), bytes.size()))
        return *this;
    if (wide) {
        QString utf16(static_cast<qsizetype>(length), Qt::Uninitialized);
        for (quint64 i = 0; i < length; ++i) {
            const auto *p = reinterpret_cast<const uchar *>(bytes.constData()) + 2 * i;
            // The low byte comes first: 41 00 gives 0x0041. Joining bytes by hand works on any
            // host byte order and needs no alignment.
            utf16[static_cast<qsizetype>(i)] = QChar(static_cast<char16_t>(p[0] | (p[1] << 8)));
        }
        // The text is held as code page 936 would hold it: what that cannot represent is '?'.
        text = gbk::asStored(utf16);
    } else {
        text = gbk::toUnicode(bytes);
    }
    return *this;
}
