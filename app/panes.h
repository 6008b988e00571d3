#pragma once

#include "volumedlg.h"
#include "vornview.h"

#include <QAbstractScrollArea>

class CVornDoc;
class QPrinter;

// TEMPORARY stand-in for the drawing view until its own class is on main; it has the public
// shape the shell relies on, and nothing else.
class PendingDrawView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PendingDrawView(CVornDoc *doc, QWidget *parent = nullptr);
    void OnInitialUpdate() {}

    int m_nOffsetX = 0;
    int m_nOffsetY = 0;

public slots:
    void OnViewGridColor() {}
    void OnViewMoveLeft() { m_nOffsetX += 50; }
    void OnViewMoveRight() { m_nOffsetX -= 50; }
    void OnViewMoveUp() { m_nOffsetY -= 50; }
    void OnViewMoveDown() { m_nOffsetY += 50; }
    void OnFilePrint() {}
    void OnFilePrintPreview() {}
    void OnFileExport() {}

signals:
    void activatedByPointer();
};

using DrawPane = PendingDrawView;
using FormPane = CVornView;
using VolumeDialog = CVolumeDlg;

DrawPane *makeDrawingPane(CVornDoc *doc, QWidget *parent);
FormPane *makeFormPane(CVornDoc *doc, QWidget *parent);
// Prints the document's drawing on one page of the printer; false when the job cannot start.
bool printDrawing(CVornDoc *doc, QPrinter *printer);
