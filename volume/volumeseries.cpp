/*
 * Builds a volume table of unlimited length one station at a time, borrowing its tests and
 * arithmetic from VolumeTable. Add computes the interval to the previous station at once and keeps
 * a running total, so no separate compute step is needed. The five columns grow together and
 * always have equal length.
 */
#include "volume/volumeseries.h"

void VolumeSeries::reserve(qsizetype stations)
{
    // A negative count would turn into a huge size_t, so it is taken as 0.
    const size_t n = size_t(std::max<qsizetype>(stations, 0));
    for (std::vector<double> *column : {&m_station, &m_area, &m_average, &m_distance, &m_volume})
        column->reserve(n);
}

Result VolumeSeries::Add(double station, double area)
{
    // Tested before anything is stored, so a refusal leaves the columns and the total untouched.
    if (const Result refusal = VolumeTable::appendRefusal(station, area, count(), lastStation()); !refusal.ok)
        return refusal;
    const double held = VolumeTable::heldStation(station);
    const double heldArea = VolumeTable::heldArea(area);
    double average = 0;
    double distance = 0;
    double volume = 0;
    if (!m_station.empty()) {
        average = VolumeTable::averageArea(m_area.back(), heldArea);
        distance = held - m_station.back();
        volume = VolumeTable::intervalVolume(distance, average);
        m_total += volume;
    }
    m_station.push_back(held);
    m_area.push_back(heldArea);
    m_average.push_back(average);
    m_distance.push_back(distance);
    m_volume.push_back(volume);
    return {};
}

void VolumeSeries::Clear()
{
    for (std::vector<double> *column : {&m_station, &m_area, &m_average, &m_distance, &m_volume})
        column->clear();
    m_total = 0;
}

VolumeColumns VolumeSeries::columns() const
{
    // The spans point into the vectors: a later Add may reallocate them, so fetch the columns
    // again after a change.
    return {m_station, m_area, m_average, m_distance, m_volume, m_total};
}

VolumeTable::Row VolumeSeries::row(qsizetype index) const
{
    const size_t i = size_t(index);
    return VolumeTable::computedRow(m_station.at(i), m_area.at(i), m_average.at(i), m_distance.at(i), m_volume.at(i),
                                    i == 0);
}
