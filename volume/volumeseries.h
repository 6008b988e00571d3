#pragma once

#include "volume/volumetable.h"

#include <vector>

// A table of stations and section areas of any length, for the batch path: each station goes
// through the tests of the dialog's Add and is held as a dialog row holds it, and the intervals
// are computed as the dialog computes them, in the same order, so the figures and the total
// agree to the last digit. Five doubles a station.
class VolumeSeries
{
public:
    void reserve(qsizetype stations);
    // Appends a section after the last, or fails with the refusal of the dialog's Add.
    Result Add(double station, double area);
    void Clear();

    qsizetype count() const { return qsizetype(m_station.size()); }
    double lastStation() const { return m_station.empty() ? 0.0 : m_station.back(); }
    double totalVolume() const { return m_total; }
    VolumeColumns columns() const;
    // A row's texts as the dialog's list shows them after Compute.
    VolumeTable::Row row(qsizetype index) const;
    // The same texts in ASCII, handed to cell(column, text) one by one.
    template <typename Cell>
    void cells(qsizetype index, Cell &&cell) const
    {
        const size_t i = size_t(index);
        VolumeTable::computedCells(m_station.at(i), m_area.at(i), m_average.at(i), m_distance.at(i), m_volume.at(i),
                                   i == 0, cell);
    }

private:
    std::vector<double> m_station;
    std::vector<double> m_area;
    std::vector<double> m_average;
    std::vector<double> m_distance;
    std::vector<double> m_volume;
    double m_total = 0;
};
