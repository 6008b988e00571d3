#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Conversion between Qt strings and code page 936 (GBK), the encoding of every text the system
// stores. Qt's own GBK converter is used because it keeps every two-byte code, the user-defined
// areas included, and the single byte 0xFF.
namespace gbk {

// Whether this Qt has the converter; without it no text can be read or written faithfully.
bool isAvailable();
// The message shown when it is missing.
QString unavailableMessage();

// Characters that code page 936 cannot hold become '?'.
QByteArray fromUnicode(const QString &text);
// Bytes that are not valid GBK become U+FFFD.
QString toUnicode(const QByteArray &bytes);
// The text as a file will hold it: what code page 936 cannot hold is '?'.
QString asStored(const QString &text);

} // namespace gbk
