// Feeds arbitrary bytes to the ground file readers, as .hdm, CSV and LandXML: each run refuses or
// accepts without crashing; what it accepts is a road's stations (at or above 0, strictly rising,
// two ground points or more in non-decreasing order of offset), and its LandXML reads back to the
// same stations and lines.
#include "fuzzinput.h"

#include "road/roadimport.h"

#include <cstdlib>

namespace {

void check(const std::vector<RoadStation> &stations)
{
    for (size_t i = 0; i < stations.size(); ++i) {
        const RoadStation &s = stations[i];
        if (s.station < 0 || (i > 0 && !(s.station > stations[i - 1].station)) || s.ground.size() < 2)
            std::abort();
        for (const std::vector<RoadPoint> *line : {&s.ground, &s.designLine}) {
            for (size_t p = 1; p < line->size(); ++p) {
                if ((*line)[p].offset < (*line)[p - 1].offset)
                    std::abort();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const char *extension : {".hdm", ".csv", ".xml"}) {
        const Expected<std::vector<RoadStation>> read =
            importGroundFile(FileName::fromNative(fuzzInputFile(data, size, extension)));
        if (!read.result.ok) {
            if (!read.value.empty() || read.result.message.isEmpty())
                std::abort();
            continue;
        }
        check(read.value);
        Road road;
        road.stations = read.value;
        const QByteArray xml = landXmlBytes(road);
        const Expected<std::vector<RoadStation>> back =
            importGroundFile(FileName::fromNative(fuzzInputFile(reinterpret_cast<const uint8_t *>(xml.constData()),
                                                                size_t(xml.size()), ".landxml.xml")));
        if (!back.result.ok || back.value.size() != read.value.size())
            std::abort();
        for (size_t i = 0; i < back.value.size(); ++i) {
            if (back.value[i].station != read.value[i].station || back.value[i].ground != read.value[i].ground)
                std::abort();
        }
    }
    return 0;
}
