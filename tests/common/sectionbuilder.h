#pragma once

#include "document/vorndoc.h"

#include <QList>
#include <QPointF>

// A new section holding these points as a Draw stores them (the Y copy too), at scale value 1
// (1:100) across and up unless given.
inline void setSection(CVornDoc &doc, const QList<QPointF> &points, double scaleX = 1.0, double scaleY = 1.0)
{
    doc.OnNewDocument();
    doc.m_nPoints = int(points.size());
    for (int i = 0; i < doc.m_nPoints; ++i) {
        doc.m_dX[i] = points[i].x();
        doc.m_dY[i] = doc.m_dYCopy[i] = points[i].y();
    }
    doc.m_dScaleX = scaleX;
    doc.m_dScaleY = scaleY;
}
