#pragma once

#include "document/vorndoc.h"

// A road embankment as surveyors type it: ten points round the section at 1:200 across and
// 1:100 up, with station and area, on centimetre paper. Tests and benchmarks draw it.
inline void makeTypicalSection(CVornDoc &doc)
{
    doc.OnNewDocument();
    const double points[][2] = {{-14.25, 101.2}, {-10.5, 103.48}, {-3.75, 103.62}, {0.0, 103.7},
                                {3.75, 103.62}, {10.5, 103.48}, {14.25, 101.05}, {9.8, 99.9},
                                {0.0, 99.35}, {-9.8, 99.9}};
    doc.m_nPoints = 10;
    for (int i = 0; i < doc.m_nPoints; ++i) {
        doc.m_dX[i] = points[i][0];
        doc.m_dY[i] = doc.m_dYCopy[i] = points[i][1];
    }
    doc.m_strScaleX = QStringLiteral("1:200");
    doc.m_dScaleX = 2.0;
    doc.m_strStation = QStringLiteral("K12+345.67");
    doc.m_dArea = 98.765;
}
