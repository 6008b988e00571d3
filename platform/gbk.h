#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Conversion between Qt strings and code page 936 (GBK), the encoding of every text the system stores.
namespace gbk {

// Characters that code page 936 cannot hold become '?'.
QByteArray fromUnicode(const QString &text);
// Bytes that are not valid GBK become U+FFFD.
QString toUnicode(const QByteArray &bytes);

} // namespace gbk
