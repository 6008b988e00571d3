#pragma once

#include "app/helpviewer.h"
#include "drawing/sectionbook.h"

#include <QHash>
#include <QMainWindow>
#include <QMargins>

struct CommandContext;
class CChildFrame;
class CRoadFrame;
class CVornApp;
class LockKeyIndicators;
class QLabel;
class QMdiArea;
class QMenu;
class QStyle;
class QTextBrowser;
class QToolBar;

// The main window: menus (one set without a document window, one with), accelerators, the
// toolbar, the status bar with its prompts and lock-key panes, and the area of the document
// windows. It enables each command exactly when something can carry it out now, and writes
// the book of every open section.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrame(CVornApp &app, QWidget *parent = nullptr);
    ~CMainFrame() override;

    void LoadFrame();
    // Shows the window with the given outer size (frame included), centred on its screen.
    void showCentred(const QSize &outerSize);

    QMdiArea *mdiArea() const { return m_pMdiArea; }
    CChildFrame *activeChildFrame() const;
    CRoadFrame *activeRoadFrame() const;
    QAction *commandAction(int id) const { return m_actions.value(id); }
    QToolBar *toolBar() const { return m_wndToolBar; }
    // The top-level menus now in the menu bar (or that go there when the window is shown).
    QList<QMenu *> currentMenus();
    QString messagePaneText() const;
    QString indicatorText(int id) const;

    void UpdateCommandUI();
    void updateIndicators();
    // Hands "vrnhelp.chm" in the current folder to the desktop; without one, or where the
    // desktop cannot open it, shows the installed guide in a window of our own.
    void showHelp(const QString &programDir) { m_help.show(programDir); }
    const HelpViewer &help() const { return m_help; }
    // Every open section in window order, a page each, drawn as its first window's pane shows
    // it; another window on the same section adds no page.
    QList<BookSection> openSections() const;

public slots:
    void OnHelp();
    void OnVolume();
    void OnFileExportBook();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    CommandContext commandContext();
    void onCommand(int id);
    void showMenus(int set);
    void placeMenus();
    const QList<QMenu *> &menus(int set);
    void updateRecentFileMenu();
    void updateWindowMenu(QMenu *menu);
    void updateTitle();
    void fitOuterSize();
    bool openDroppedFiles(QEvent *event);

    CVornApp &m_app;
    QStatusBar *m_wndStatusBar = nullptr;
    QToolBar *m_wndToolBar = nullptr;
    QMdiArea *m_pMdiArea = nullptr;
    QHash<int, QAction *> m_actions;
    QList<QAction *> m_recentActions;
    // The menu bar's menus of each set: no document window, a section's, a road's.
    QHash<int, QList<QMenu *>> m_menuSets;
    QList<QAction *> m_windowListActions;
    int m_nMenuSet = 0;
    bool m_bMenusPlaced = false;
    QStyle *m_pMenuStyle = nullptr;
    QLabel *m_pMessagePane = nullptr;
    LockKeyIndicators *m_pIndicators = nullptr;
    QSize m_outerSize;
    QMargins m_appliedMargins;
    bool m_bClosing = false;
    HelpViewer m_help{this};
};
