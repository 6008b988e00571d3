/*
 * Puts a document's drawing pane and form pane side by side in a splitter and keeps track of which
 * one is active. Focus moves, pointer activation and the pane-switching commands all end in
 * SetActiveView, the one place that stores the active pane and signals the change. The caller
 * constructs the window first and then calls InitialUpdateFrame to fill the views and place the
 * focus. Closing passes through an optional guard that can veto it.
 */
#include "app/childframe.h"

#include "resources/vornresources.h"

#include "drawing/drawview.h"
#include "document/vorndoc.h"
#include "form/vornview.h"

#include <QApplication>
#include <QCloseEvent>

namespace {

constexpr int kDrawingWidth = 723;

// The control of a pane that last had the focus, or else the first one the Tab key reaches.
QWidget *focusTarget(QWidget *pane)
{
    // isVisibleTo asks only about hiding inside the pane, so the check also works before the
    // window itself is on screen.
    if (QWidget *last = pane->focusWidget(); last && pane->isAncestorOf(last) && last->isVisibleTo(pane))
        return last;
    QWidget *w = pane;
    do {
        if (w != pane && pane->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(pane))
            return w;
        // The focus chain is a ring that runs beyond this pane, so outside widgets are skipped and
        // the walk ends on returning to the pane.
        w = w->nextInFocusChain();
    } while (w && w != pane);
    return pane;
}

} // namespace

CChildFrame::CChildFrame(CVornDoc *doc, QWidget *parent)
    : QMdiSubWindow(parent), m_pDocument(doc)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(documentIcon());

    m_pDrawView = new CDrawView(doc, &m_wndSplitter);
    m_pFormView = new CVornView(doc, &m_wndSplitter);
    m_pDrawView->setMinimumWidth(1);
    m_pFormView->setMinimumWidth(1);
    m_wndSplitter.addWidget(m_pDrawView);
    m_wndSplitter.addWidget(m_pFormView);
    m_wndSplitter.setStretchFactor(0, 0);
    m_wndSplitter.setStretchFactor(1, 1);
    m_wndSplitter.SetColumnInfo(0, kDrawingWidth);
    // The form keeps the width of its template: the drawing scrolls, a cut-off form would hide fields.
    m_wndSplitter.SetColumnInfo(1, m_pFormView->sizeHint().width());
    setWidget(&m_wndSplitter);
    m_wndSplitter.RecalcLayout();

    connect(qApp, &QApplication::focusChanged, this, &CChildFrame::onFocusChanged);
    connect(m_pDrawView, &CDrawView::activatedByPointer, this, [this] { SetActiveView(Pane::Drawing); });
    connect(doc, &CDocument::titleChanged, this, &CChildFrame::updateTitle);
    updateTitle();
}

CChildFrame::~CChildFrame()
{
    // QObject's destructor would drop this connection only after the members are gone, and a focus
    // change during teardown would reach onFocusChanged too late.
    disconnect(qApp, nullptr, this, nullptr);
    // The splitter is a member: take it back before the subwindow deletes its widget.
    setWidget(nullptr);
}

void CChildFrame::SetActiveView(Pane pane)
{
    if (m_activePane == pane)
        return;
    m_activePane = pane;
    emit activeViewChanged();
}

void CChildFrame::InitialUpdateFrame()
{
    m_pDrawView->OnInitialUpdate();
    m_pFormView->OnInitialUpdate();
    showMaximized();
    // Set directly, because the focus change may arrive later or not at all if the window is not
    // active.
    SetActiveView(Pane::Form);
    focusTarget(m_pFormView)->setFocus(Qt::OtherFocusReason);
}

void CChildFrame::OnNextPane()
{
    if (m_activePane == Pane::Drawing) {
        // A form squeezed to zero width cannot usefully take the focus, so the drawing stays
        // active.
        if (m_pFormView->width() > 0 && m_pFormView->isVisible()) {
            SetActiveView(Pane::Form);
            focusTarget(m_pFormView)->setFocus(Qt::TabFocusReason);
        }
        return;
    }
    if (m_pDrawView->isHidden())
        return;
    SetActiveView(Pane::Drawing);
    m_pDrawView->setFocus(Qt::TabFocusReason);
}

void CChildFrame::OnPrevPane()
{
    // With two panes the previous one is the next one.
    OnNextPane();
}

void CChildFrame::setWindowNumber(int number)
{
    m_nWindow = number;
    updateTitle();
}

void CChildFrame::updateTitle()
{
    QString title = m_pDocument->GetTitle();
    if (m_nWindow > 0)
        title += QLatin1Char(':') + QString::number(m_nWindow);
    setWindowTitle(title);
}

void CChildFrame::closeEvent(QCloseEvent *event)
{
    // An ignored close event leaves the window open, so WA_DeleteOnClose does not delete it.
    if (m_closeGuard && !m_closeGuard(this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void CChildFrame::onFocusChanged(QWidget *, QWidget *now)
{
    // Null means no widget of the application has the focus, for instance after switching
    // programs. The active pane is kept then, and also when the focus goes to a widget outside
    // both panes.
    if (!now)
        return;
    if (now == m_pDrawView || m_pDrawView->isAncestorOf(now))
        SetActiveView(Pane::Drawing);
    else if (now == m_pFormView || m_pFormView->isAncestorOf(now))
        SetActiveView(Pane::Form);
}
