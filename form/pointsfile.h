#pragma once

#include "platform/fileio.h"
#include "platform/result.h"

#include <QString>

// The text of a points file (CSV or plain text from a spreadsheet or an instrument), its lines
// ended by line feeds whatever ended them in the file: UTF-16 or UTF-8 when it starts with that
// byte-order mark, UTF-8 when it is valid UTF-8 throughout, code page 936 otherwise. The mark is
// not part of the text; a mark further on is. A file larger than any list of points could be is
// refused before it is read.
Expected<QString> readPointsFileText(const FileName &name);

// The same reading for any table a spreadsheet writes, refused when larger than maxBytes with
// the message tooLarge, whose %1 is the file's name.
Expected<QString> readSpreadsheetText(const FileName &name, qint64 maxBytes, const QString &tooLarge);
