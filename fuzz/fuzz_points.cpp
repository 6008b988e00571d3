// Feeds arbitrary bytes to a points file's reading and the point text's parsing, with and without
// chosen columns: each run refuses or accepts without crashing, and what it accepts holds at
// least one point and no more than a section does.
#include "fuzzinput.h"

#include "document/vorndoc.h"
#include "form/pointsfile.h"
#include "form/pointtext.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Expected<QString> text = readPointsFileText(FileName::fromNative(fuzzInputFile(data, size, ".csv")));
    if (!text.result.ok)
        return 0;
    const std::optional<pointtext::Columns> chosen[] = {std::nullopt, pointtext::Columns{2, 0}};
    for (const std::optional<pointtext::Columns> &columns : chosen) {
        const pointtext::Reading reading = pointtext::parse(text.value, 0, columns);
        if (reading.ok() && (reading.points.isEmpty() || reading.points.size() > CVornDoc::MaxPoints))
            std::abort();
        if (!reading.columnNames.isEmpty() && reading.ok())
            std::abort();
    }
    return 0;
}
