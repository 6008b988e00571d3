/*
 * Turns the point list's texts into the document's numbers and area, and words the messages that
 * go with it. drawnAreaIsFinite runs the same store on a scratch document, so its answer matches
 * what a real store would compute while the caller's document stays untouched. storeDrawnSection
 * itself refuses nothing and stores a non-finite area as it comes.
 */
#include "form/drawnsection.h"

#include "document/vorndoc.h"
#include "form/sectionarea.h"
#include "platform/gbk.h"
#include "platform/numbers.h"
#include "platform/showntext.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

QString selfCrossingWarning()
{
    return QCoreApplication::translate("DrawnSection", "断面线自相交，面积可能不正确。");
}

QString areaNotFiniteRefusal()
{
    return QCoreApplication::translate("DrawnSection", "面积无法计算：坐标过大。");
}

QString stationNotStoredWarning(const QString &station)
{
    const QString stored = gbk::asStored(station);
    if (stored == station)
        return {};
    return QCoreApplication::translate("DrawnSection", "桩号“%1”中有文件不能保存的字符，保存为“%2”。").arg(shownText(station), shownText(stored));
}

bool drawnAreaIsFinite(const QList<pointtext::RowTexts> &rows)
{
    CVornDoc doc;
    storeDrawnSection(doc, rows, QString());
    return std::isfinite(doc.m_dArea);
}

bool storeDrawnSection(CVornDoc &doc, const QList<pointtext::RowTexts> &rows, const QString &station)
{
    // Rows past MaxPoints are dropped, and the area and crossing test cover just the points
    // stored.
    const int n = int(std::min<qsizetype>(rows.size(), CVornDoc::MaxPoints));
    doc.m_nPoints = n;
    for (int i = 0; i < n; ++i) {
        doc.m_dX[i] = numbers::atofPrefix(rows[i].x);
        doc.m_dY[i] = numbers::atofPrefix(rows[i].y);
        doc.m_dYCopy[i] = doc.m_dY[i];
    }
    doc.m_dArea = sectionArea(doc.m_dX, doc.m_dY, n);
    doc.m_strStation = station;
    return outlineCrossesItself(doc.m_dX, doc.m_dY, n);
}
