#pragma once

#include "document/vorndoc.h"
#include "platform/fileio.h"

#include <QString>

// Saves a cross-section file holding this station and area, as the form would after Draw.
inline void writeSectionFile(const QString &path, const QString &station, double area)
{
    CVornDoc doc;
    doc.OnNewDocument();
    doc.m_strStation = station;
    doc.m_dArea = area;
    if (!doc.OnSaveDocument(FileName(path)).ok)
        qFatal("cannot write the section file");
}
