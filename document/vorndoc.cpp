/*
 * Resets a cross-section to an empty one and stores or loads it through an archive. The file has
 * no field names, so the loading half must read the same fields in the same order and types as the
 * storing half writes them.
 */
#include "document/vorndoc.h"

#include "platform/archive.h"

CVornDoc::CVornDoc(QObject *parent)
    : CDocument(parent)
{
}

bool CVornDoc::OnNewDocument()
{
    m_dArea = 0.0;
    m_dScaleX = 1.0;
    m_dScaleY = 1.0;
    // Every slot is cleared, not just those in use, because unused slots are saved too.
    for (int i = 0; i < MaxPoints; ++i) {
        m_dX[i] = 0.0;
        m_dY[i] = 0.0;
        m_dYCopy[i] = 0.0;
    }
    m_nPoints = 0;
    m_strScaleX = QStringLiteral("1:100");
    m_strScaleY = QStringLiteral("1:100");
    m_strStation = QStringLiteral(" ");
    return CDocument::OnNewDocument();
}

void CVornDoc::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar << m_strScaleX << m_strScaleY;
        ar << m_dArea << m_dScaleX << m_dScaleY;
        ar << m_nPoints;
        // Always 50 triples, 150 doubles, whatever m_nPoints says.
        for (int i = 0; i < MaxPoints; ++i)
            ar << m_dX[i] << m_dY[i] << m_dYCopy[i];
        ar << m_strStation;
        return;
    }
    ar >> m_strScaleX >> m_strScaleY;
    ar >> m_dArea >> m_dScaleX >> m_dScaleY;
    ar >> m_nPoints;
    for (int i = 0; i < MaxPoints; ++i)
        ar >> m_dX[i] >> m_dY[i] >> m_dYCopy[i];
    ar >> m_strStation;
    // The views read m_nPoints slots: a count outside the 50 slots is not a cross-section.
    if (ar.ok() && (m_nPoints < 0 || m_nPoints > MaxPoints))
        ar.fail(CArchive::Status::BadFormat);
}
