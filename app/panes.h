#pragma once

#include <QAbstractScrollArea>
#include <QDialog>
#include <QWidget>

class CVornDoc;
class QPrinter;

// TEMPORARY stand-ins for the drawing view, the point form and the volume dialog until their
// own classes are on main; each has the public shape the shell relies on, and nothing else.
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

class PendingVornView : public QWidget
{
    Q_OBJECT
public:
    explicit PendingVornView(CVornDoc *doc, QWidget *parent = nullptr);
    void OnInitialUpdate() {}
};

class PendingVolumeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit PendingVolumeDlg(QWidget *parent = nullptr);
};

using DrawPane = PendingDrawView;
using FormPane = PendingVornView;
using VolumeDialog = PendingVolumeDlg;

DrawPane *makeDrawingPane(CVornDoc *doc, QWidget *parent);
FormPane *makeFormPane(CVornDoc *doc, QWidget *parent);
// Prints the document's drawing on one page of the printer; false when the job cannot start.
bool printDrawing(CVornDoc *doc, QPrinter *printer);
