// Feeds arbitrary bytes to the road file's reader: it must refuse or accept them without
// crashing; what it accepts must save to bytes that read back to the same road and save again to
// the same bytes, and its earthwork must be computed or refused station by station.
#include "road/earthwork.h"
#include "road/roadfile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Expected<Road> road = parseRoadFile(input);
    if (!road.result.ok) {
        if (road.result.message.isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray first = roadFileBytes(road.value);
    const Expected<Road> again = parseRoadFile(first);
    if (!again.result.ok || !(again.value == road.value) || roadFileBytes(again.value) != first)
        std::abort();
    const Earthwork earthwork = computeEarthwork(road.value);
    if (earthwork.ok() && earthwork.rows.size() != road.value.stations.size())
        std::abort();
    return 0;
}
