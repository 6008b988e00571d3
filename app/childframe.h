#pragma once

#include "app/splitterwnd.h"

#include <QMdiSubWindow>

#include <functional>

class CDrawView;
class CVornDoc;
class CVornView;

// One document window: the drawing (723 px) on the left and the point form on the right of a
// static splitter, the drawing giving up width first when the window is narrow. It remembers
// which of the two panes is the active view.
class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT
public:
    enum class Pane { None, Drawing, Form };

    explicit CChildFrame(CVornDoc *doc, QWidget *parent = nullptr);
    ~CChildFrame() override;

    CVornDoc *GetDocument() const { return m_pDocument; }
    CDrawView *drawView() const { return m_pDrawView; }
    CVornView *formView() const { return m_pFormView; }
    CSplitterWnd &splitter() { return m_wndSplitter; }

    Pane activePane() const { return m_activePane; }
    bool isDrawingActive() const { return m_activePane == Pane::Drawing; }
    void SetActiveView(Pane pane);

    // Fills both views from the document, shows the window maximised and puts the focus in
    // the form, ready for typing.
    void InitialUpdateFrame();
    void OnNextPane();
    void OnPrevPane();

    // "横断面1", or "横断面1:2" while the document has several windows.
    void setWindowNumber(int number);
    void updateTitle();

    // Asked before the window closes; returning false keeps it open.
    void setCloseGuard(std::function<bool(CChildFrame *)> guard) { m_closeGuard = std::move(guard); }

signals:
    void activeViewChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void onFocusChanged(QWidget *old, QWidget *now);

    CVornDoc *m_pDocument;
    CSplitterWnd m_wndSplitter;
    CDrawView *m_pDrawView = nullptr;
    CVornView *m_pFormView = nullptr;
    Pane m_activePane = Pane::None;
    int m_nWindow = 0;
    std::function<bool(CChildFrame *)> m_closeGuard;
};
