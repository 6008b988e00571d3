#pragma once

#include "volume/volumetable.h"

#include <QList>
#include <QPair>

// A volume table with these stations and areas added as the dialog's Add adds them; a row the
// table refuses stops the test, since the fixture is wrong.
inline VolumeTable volumeTableOf(const QList<QPair<double, double>> &sections)
{
    VolumeTable table;
    for (const auto &[station, area] : sections) {
        table.m_dStationInput = station;
        table.m_dAreaInput = area;
        if (const Result refusal = table.Add(); !refusal.ok)
            qFatal("fixture row refused: %s", qPrintable(refusal.message));
    }
    return table;
}
