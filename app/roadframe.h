#pragma once

#include <QMdiSubWindow>

#include <functional>

enum class RoadDrawing;
class CRoadDoc;
class CRoadView;

// The window of one road: its station table, section and design fields.
class CRoadFrame : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit CRoadFrame(CRoadDoc *doc, QWidget *parent = nullptr);
    ~CRoadFrame() override;

    CRoadDoc *GetDocument() const { return m_pDocument; }
    CRoadView *roadView() const { return m_pView; }

    // Shows the window maximised with the station table focused, ready for the arrow keys.
    void InitialUpdateFrame();
    void updateTitle();
    // The dialog that prints, previews and exports one of the road's drawings as it stands.
    void OnRoadDrawing(RoadDrawing drawing);

    // Asked before the window closes; returning false keeps it open.
    void setCloseGuard(std::function<bool(CRoadFrame *)> guard) { m_closeGuard = std::move(guard); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    CRoadDoc *m_pDocument;
    CRoadView *m_pView;
    std::function<bool(CRoadFrame *)> m_closeGuard;
};
