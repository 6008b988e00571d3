#pragma once

#include "platform/document.h"

#include <QString>

// One road cross-section: its corner points in metres, its station, its two drawing scales
// (metres of section per centimetre of paper) and its area in square metres.
class CVornDoc : public CDocument
{
    Q_OBJECT
public:
    static constexpr int MaxPoints = 50;

    explicit CVornDoc(QObject *parent = nullptr);

    bool OnNewDocument() override;
    void Serialize(CArchive &ar) override;

    bool m_bCmGrid = true;
    double m_dArea = 0.0;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    double m_dX[MaxPoints] = {};
    double m_dY[MaxPoints] = {};
    // A copy of m_dY that each Draw takes. Nothing draws from it, but every file holds it in
    // each slot and loading reads it back, so it is kept to write files byte for byte.
    double m_dYCopy[MaxPoints] = {};
    qint32 m_nPoints = 0;
    QString m_strScaleX;
    QString m_strScaleY;
    QString m_strStation;

signals:
    // A scale or the grid switch changed: the drawings repaint, the forms are not refilled.
    void plotSettingsChanged();
};
