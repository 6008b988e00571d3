#pragma once

#include "common/sectionbuilder.h"

// A road embankment as surveyors type it: ten points round the section at 1:200 across and
// 1:100 up, with station and area, on centimetre paper. Tests and benchmarks draw it.
inline void makeTypicalSection(CVornDoc &doc)
{
    setSection(doc,
               {{-14.25, 101.2}, {-10.5, 103.48}, {-3.75, 103.62}, {0.0, 103.7}, {3.75, 103.62}, {10.5, 103.48},
                {14.25, 101.05}, {9.8, 99.9}, {0.0, 99.35}, {-9.8, 99.9}},
               2.0);
    doc.m_strScaleX = QStringLiteral("1:200");
    doc.m_strStation = QStringLiteral("K12+345.67");
    doc.m_dArea = 98.765;
}
