// Feeds arbitrary bytes to --volume as a table of stations and areas: each run ends as a table
// printed or a refusal told, never as a usage error, and prints nothing when it refuses.
#include "fuzzinput.h"

#include "volume/volumecommand.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray path = fuzzInputFile(data, size, ".csv");
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int code = runVolumeCommand({"--volume", path}, out, err);
    const bool printed = code == 0 && !out.data().isEmpty() && err.data().isEmpty();
    const bool refused = code == 1 && out.data().isEmpty() && !err.data().isEmpty();
    if (!printed && !refused)
        std::abort();
    return 0;
}
