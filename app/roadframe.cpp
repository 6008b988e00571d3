/*
 * Ties one road document to one MDI window: the view fills it, the title follows the document's
 * signal, and a guard set from outside can refuse a close.
 */
#include "app/roadframe.h"

#include "drawing/roaddrawingdialog.h"

#include "resources/vornresources.h"
#include "road/roaddoc.h"
#include "road/roadview.h"

#include <QFileInfo>

#include <QCloseEvent>
#include <QTableView>

CRoadFrame::CRoadFrame(CRoadDoc *doc, QWidget *parent)
    : QMdiSubWindow(parent), m_pDocument(doc), m_pView(new CRoadView(doc, this))
{
    // An accepted close deletes the frame instead of hiding it, so pointers to it must not be kept
    // beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(documentIcon());
    setWidget(m_pView);
    connect(doc, &CDocument::titleChanged, this, &CRoadFrame::updateTitle);
    // The signal reports only later changes, so the first title is set here.
    updateTitle();
}

CRoadFrame::~CRoadFrame() = default;

void CRoadFrame::InitialUpdateFrame()
{
    showMaximized();
    m_pView->table()->setFocus(Qt::OtherFocusReason);
}

void CRoadFrame::updateTitle()
{
    setWindowTitle(m_pDocument->GetTitle());
}

void CRoadFrame::closeEvent(QCloseEvent *event)
{
    if (m_closeGuard && !m_closeGuard(this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void CRoadFrame::OnRoadDrawing(RoadDrawing drawing)
{
    const QString path = m_pDocument->GetPathName();
    RoadDrawingDialog dialog(m_pDocument->road(), drawing, path.isEmpty() ? QString() : QFileInfo(path).absolutePath(),
                             this);
    dialog.exec();
}
