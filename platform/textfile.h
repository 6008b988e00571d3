#pragma once

#include "platform/fileio.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>

// The text of a file a spreadsheet, an instrument or a survey program wrote, its lines ended by
// line feeds whatever ended them in the file: UTF-16 or UTF-8 when it starts with that
// byte-order mark, UTF-8 when it is valid UTF-8 throughout, code page 936 otherwise. The mark is
// not part of the text; a mark further on is.
QString decodedText(const QByteArray &bytes);

// The decoded text of a file read whole (readWholeFile), refused with tooLarge (its %1 the file's
// name) when it holds more than maxBytes.
Expected<QString> readTextFile(const FileName &name, qint64 maxBytes, const QString &tooLarge);
