#pragma once

#include "platform/fileio.h"
#include "platform/result.h"

#include <QString>

// The text of a points file (CSV or plain text from a spreadsheet or an instrument): UTF-8 when it
// starts with a byte-order mark or is valid UTF-8 throughout, code page 936 otherwise. A file
// larger than any list of points could be is refused before it is read.
Expected<QString> readPointsFileText(const FileName &name);
