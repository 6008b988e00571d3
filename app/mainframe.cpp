/*
 * Runs the main window: each row of the command table becomes an action, and menus and toolbar are
 * filled with these shared actions. LoadFrame() has to run before the window is used, since it
 * makes the document area, the actions and the bars. A change of active window or view leads to
 * UpdateCommandUI(), which picks the menu set, enables the commands and sets the title. A chosen
 * command comes back through onCommand(), which hands the row's handler a fresh context. Once
 * m_bClosing is set, these updates stop.
 */
#include "app/mainframe.h"

#include "app/childframe.h"
#include "app/commandtable.h"
#include "app/lockkeyindicators.h"
#include "app/resourceids.h"
#include "app/roadframe.h"
#include "app/vornapp.h"
#include "resources/vornresources.h"

#include "platform/messagebox.h"
#include "drawing/drawview.h"
#include "drawing/exportdialogs.h"
#include "volume/volumedlg.h"
#include "document/vorndoc.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProxyStyle>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

namespace {

const QString kTitle = QStringLiteral("Tervan");
QString idleMessage()
{
    return QCoreApplication::translate("CMainFrame", "就绪");
}

// Greyed menu items can be highlighted, as on the desktop the program was made for, so that the
// status bar shows their prompt too; they still cannot be chosen.
class MenuStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Menus take a single & as the mark of an Alt letter, so a file named "A&B" has to be passed as
// "A&&B".
QString escapeMnemonic(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Gives an empty list for null data, for data without addresses and for addresses that are not
// local; openDroppedFiles() then leaves the event alone.
QStringList localFiles(const QMimeData *mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

CMainFrame::CMainFrame(CVornApp &app, QWidget *parent)
    : QMainWindow(parent), m_app(app)
{
    setWindowTitle(kTitle);
    setWindowIcon(appIcon());
}

CMainFrame::~CMainFrame()
{
    // Deleting the document windows below still sends events, which must not pass through a window
    // that is being destroyed.
    qApp->removeEventFilter(this);
    m_bClosing = true;
    // The document windows go while this window is still whole, since they report to it.
    if (m_pMdiArea)
        disconnect(m_pMdiArea, nullptr, this, nullptr);
    delete m_pMdiArea;
}

// The order matters: the menus and the toolbar look their actions up in m_actions, so
// createActions() comes before them, and the first UpdateCommandUI() comes last because it needs
// the actions, the menu state and the document area.
void CMainFrame::LoadFrame()
{
    m_pMdiArea = new QMdiArea(this);
    setCentralWidget(m_pMdiArea);
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();

    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateCommandUI(); });
    connect(&m_app, &CVornApp::recentFilesChanged, this, &CMainFrame::updateRecentFileMenu);
    // A drop goes first to the widget under the pointer, so only a filter on the whole application
    // sees it before an entry field does.
    qApp->installEventFilter(this);
    updateRecentFileMenu();
    UpdateCommandUI();
}

void CMainFrame::createActions()
{
    for (const CommandInfo &info : commandTable()) {
        if (info.id == ID_FILE_MRU_FILE1)
            continue;
        auto *action = new QAction(menuItemText(info), this);
        action->setStatusTip(info.prompt);
        action->setToolTip(info.tooltip.isEmpty() ? info.prompt : info.tooltip);
        action->setShortcuts(info.keys);
        if (!info.icon.isEmpty())
            action->setIcon(toolbarIcon(info.icon));
        action->setCheckable(info.checkable);
        // A checkable command starts out ticked; for the others this sets nothing.
        action->setChecked(info.checkable);
        const int id = info.id;
        connect(action, &QAction::triggered, this, [this, id] { onCommand(id); });
        m_actions.insert(id, action);
        // A shortcut works only while its action belongs to a widget. Adding it to the window
        // itself keeps the keys working when the menu holding the command is not made yet or not
        // in the bar.
        addAction(action);
    }

    const CommandInfo *recent = findCommand(ID_FILE_MRU_FILE1);
    auto *placeholder = new QAction(menuItemText(*recent), this);
    placeholder->setEnabled(false);
    placeholder->setStatusTip(recent->prompt);
    m_actions.insert(ID_FILE_MRU_FILE1, placeholder);
    // A fixed number of actions is made once, hidden, and shared by the menu sets;
    // updateRecentFileMenu() only changes their text and visibility.
    for (int i = 0; i < CVornApp::RecentFileCount; ++i) {
        auto *action = new QAction(this);
        action->setStatusTip(recent->prompt);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, i] { m_app.OnOpenRecentFile(i); });
        m_recentActions.append(action);
    }
}

// Each set of menus is made when it is first shown: a program started with a document never
// makes the set without one until its last window closes.
void CMainFrame::createMenus()
{
    // Made from the style's name, the proxy gets a base style of its own and does not take over
    // the application's. Menus do not own a style set on them, so the window becomes its parent.
    m_pMenuStyle = new MenuStyle(QApplication::style()->name());
    m_pMenuStyle->setParent(this);
    m_nMenuSet = NoWindowMenus;
    m_bMenusPlaced = false;
}

// Makes the menus of one set on the first call and returns the same ones afterwards. A menu
// without entries in the set is left out.
const QList<QMenu *> &CMainFrame::menus(int set)
{
    QList<QMenu *> &made = m_menuSets[set];
    if (!made.isEmpty())
        return made;
    for (const MenuTitle &title : menuTitles()) {
        const QList<MenuEntry> entries = menuEntries(title.menu, MenuSet(set));
        if (entries.isEmpty())
            continue;
        auto *menu = new QMenu(title.title, this);
        menu->setStyle(m_pMenuStyle);
        for (const MenuEntry &entry : entries) {
            if (entry.isSeparator())
                menu->addSeparator();
            else
                menu->addAction(m_actions.value(entry.id));
            // The recent files stand right after their placeholder, so whichever of them is
            // visible takes the same place in the menu.
            if (entry.id == ID_FILE_MRU_FILE1)
                menu->addActions(m_recentActions);
        }
        made.append(menu);
        if (title.menu == MenuId::Window)
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateWindowMenu(menu); });
    }
    return made;
}

void CMainFrame::createToolBar()
{
    m_wndToolBar = new QToolBar(tr("工具栏"), this);
    m_wndToolBar->setObjectName(QStringLiteral("toolbar128"));
    m_wndToolBar->setIconSize(QSize(16, 15));
    m_wndToolBar->setMovable(true);
    m_wndToolBar->setFloatable(true);
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (const MenuEntry &entry : toolbarEntries()) {
        if (entry.isSeparator())
            m_wndToolBar->addSeparator();
        else
            m_wndToolBar->addAction(m_actions.value(entry.id));
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    // The toolbar also becomes invisible when the whole window is hidden. Such changes are passed
    // over, so that the command's tick tells only whether the toolbar is shown within a visible
    // window.
    connect(m_wndToolBar, &QToolBar::visibilityChanged, this, [this](bool visible) {
        if (!m_bClosing && isVisible())
            m_actions.value(ID_VIEW_TOOLBAR)->setChecked(visible);
    });
}

void CMainFrame::createStatusBar()
{
    m_wndStatusBar = new QStatusBar(this);
    setStatusBar(m_wndStatusBar);
    m_pMessagePane = new QLabel(idleMessage(), m_wndStatusBar);
    m_wndStatusBar->addWidget(m_pMessagePane, 1);
    m_pIndicators = new LockKeyIndicators(*m_wndStatusBar);
}

// Does nothing when the set is already in the bar, so it can be called on every update without
// rebuilding the bar.
void CMainFrame::showMenus(int set)
{
    if (set == m_nMenuSet && m_bMenusPlaced)
        return;
    m_nMenuSet = set;
    m_bMenusPlaced = false;
    // Until the window is shown only the choice is kept: the bar is filled once, on showing.
    if (isVisible())
        placeMenus();
}

void CMainFrame::placeMenus()
{
    if (m_bMenusPlaced)
        return;
    m_bMenusPlaced = true;
    QMenuBar *bar = menuBar();
    // Clearing takes the menus out of the bar without deleting them: they belong to the window and
    // are used again when their set returns.
    bar->clear();
    for (QMenu *menu : menus(m_nMenuSet))
        bar->addMenu(menu);
}

QList<QMenu *> CMainFrame::currentMenus()
{
    return menus(m_nMenuSet);
}

CChildFrame *CMainFrame::activeChildFrame() const
{
    // The current subwindow, unlike the active one, stays set while another program has the focus,
    // so commands do not grey out then. A window of another kind gives null.
    return m_pMdiArea ? qobject_cast<CChildFrame *>(m_pMdiArea->currentSubWindow()) : nullptr;
}

CRoadFrame *CMainFrame::activeRoadFrame() const
{
    return m_pMdiArea ? qobject_cast<CRoadFrame *>(m_pMdiArea->currentSubWindow()) : nullptr;
}

void CMainFrame::UpdateCommandUI()
{
    if (m_bClosing || !m_pMdiArea)
        return;
    const CommandContext context = commandContext();
    showMenus(context.child ? SectionMenus : context.road ? RoadMenus : NoWindowMenus);
    for (const CommandInfo &info : commandTable())
        m_actions.value(info.id)->setEnabled(isCommandAvailable(info, context));

    // Each window reports a change of its active view; only the active window's counts.
    for (QMdiSubWindow *sub : m_pMdiArea->subWindowList()) {
        if (auto *child = qobject_cast<CChildFrame *>(sub))
            connect(child, &CChildFrame::activeViewChanged, this, &CMainFrame::UpdateCommandUI, Qt::UniqueConnection);
        // This loop runs on every update. The unique connection keeps a window met twenty times
        // from being connected twenty times, and it needs a member function, since lambdas cannot
        // be compared.
        connect(sub, &QWidget::windowTitleChanged, this, &CMainFrame::updateTitle, Qt::UniqueConnection);
        // After the subwindow has put back or bracketed the title on a state change.
        connect(sub, &QMdiSubWindow::windowStateChanged, this, &CMainFrame::updateTitle,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    updateTitle();
}

void CMainFrame::updateTitle()
{
    if (m_bClosing)
        return;
    // A maximised document window adds " - [its title]" to this window's title itself.
    QMdiSubWindow *frame = m_pMdiArea->currentSubWindow();
    if (frame && !frame->isMaximized())
        setWindowTitle(kTitle + QStringLiteral(" - ") + frame->windowTitle());
    else
        setWindowTitle(kTitle);
}

CommandContext CMainFrame::commandContext()
{
    return CommandContext{m_app, *this, activeChildFrame(), activeRoadFrame()};
}

void CMainFrame::onCommand(int id)
{
    const CommandInfo *info = findCommand(id);
    const CommandContext context = commandContext();
    // A key can arrive before the enabling has caught up with a change of pane.
    if (info && info->handler && isCommandAvailable(*info, context))
        info->handler(context);
}

void CMainFrame::updateRecentFileMenu()
{
    const CRecentFileList &list = m_app.recentFiles();
    const QString currentDir = QDir::currentPath();
    for (int i = 0; i < m_recentActions.size(); ++i) {
        QAction *action = m_recentActions.at(i);
        if (i < list.count()) {
            // The first entry reads "&1 name". The name is filled in last, so a "%1" within a file
            // name is not taken for a place to fill.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(escapeMnemonic(list.GetDisplayName(i, currentDir))));
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    m_actions.value(ID_FILE_MRU_FILE1)->setVisible(list.count() == 0);
}

void CMainFrame::updateWindowMenu(QMenu *menu)
{
    // Deleting an action also takes it out of the menu, so the list of the previous opening,
    // separator included, is gone before the new one is added.
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<QMdiSubWindow *> windows = m_pMdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowListActions.append(menu->addSeparator());
    QMdiSubWindow *current = m_pMdiArea->currentSubWindow();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows.at(i);
        // Only nine windows get a digit to press: index 8 gives "&9 ", while index 9 shows its
        // title alone.
        const QString number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QString();
        QAction *action = menu->addAction(number + escapeMnemonic(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == current);
        action->setStatusTip(tr("激活此窗口"));
        connect(action, &QAction::triggered, this, [this, window] { m_pMdiArea->setActiveSubWindow(window); });
        m_windowListActions.append(action);
    }
}

QString CMainFrame::messagePaneText() const
{
    // Prompts appear as temporary messages that cover the pane, so a message, if there is one, is
    // what the user sees.
    const QString message = m_wndStatusBar->currentMessage();
    return message.isEmpty() ? m_pMessagePane->text() : message;
}

QString CMainFrame::indicatorText(int id) const
{
    return m_pIndicators ? m_pIndicators->text(id) : QString();
}

void CMainFrame::updateIndicators()
{
    if (m_pIndicators)
        m_pIndicators->update();
}

void CMainFrame::OnHelp()
{
    showHelp(QCoreApplication::applicationDirPath());
}

void CMainFrame::OnVolume()
{
    CVolumeDlg dialog(this);
    dialog.exec();
}

QList<BookSection> CMainFrame::openSections() const
{
    QList<BookSection> sections;
    QList<const CVornDoc *> seen;
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto *child = qobject_cast<CChildFrame *>(window);
        // A document shown in several windows counts once, with the plot state of the window
        // created first: two windows on A and one on B give two sections.
        if (!child || seen.contains(child->GetDocument()))
            continue;
        seen.append(child->GetDocument());
        sections.append({.open = child->GetDocument(), .state = child->drawView()->plotState()});
    }
    return sections;
}

// The book dialog starts by the active section's file.
void CMainFrame::OnFileExportBook()
{
    // Stays empty when no section is active or the active one has no file yet.
    QString folder;
    if (CChildFrame *child = activeChildFrame(); child && !child->GetDocument()->GetPathName().isEmpty())
        folder = QFileInfo(child->GetDocument()->GetPathName()).absolutePath();
    runBookDialog(this, folder, openSections());
}

void CMainFrame::showCentred(const QSize &outerSize)
{
    m_outerSize = outerSize;
    // No real frame has margins of -1, so the first fitOuterSize() goes through even when the
    // frame is still unknown and its margins read as zero.
    m_appliedMargins = QMargins(-1, -1, -1, -1);
    fitOuterSize();
    placeMenus();
    show();
    raise();
    activateWindow();
}

// Sizes the window so that its frame comes out at m_outerSize: 1000 by 700 with margins of 1 left,
// right and below and 30 above leaves 998 by 669 inside. An empty m_outerSize means there is
// nothing left to fit.
void CMainFrame::fitOuterSize()
{
    if (m_outerSize.isEmpty())
        return;
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (margins == m_appliedMargins)
        return;
    // Noted before resizing, because resize() and move() can come back here through their events
    // and must then find nothing to do.
    m_appliedMargins = margins;
    const QSize inner = m_outerSize - QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    resize(inner);
    if (QScreen *s = screen()) {
        // On an area 1920 wide, a window of 1000 starts 460 from the left; one of 2000 would start
        // at -40 and is held at 0.
        const QRect available = s->availableGeometry();
        // A window larger than the screen keeps its title bar on it.
        move(available.left() + qMax(0, (available.width() - m_outerSize.width()) / 2),
             available.top() + qMax(0, (available.height() - m_outerSize.height()) / 2));
    }
    // Once the window manager's frame is known the window keeps the size it was given.
    if (!margins.isNull())
        m_outerSize = QSize();
}

// However the window comes to be shown, its menus are in the bar.
void CMainFrame::showEvent(QShowEvent *event)
{
    placeMenus();
    QMainWindow::showEvent(event);
}

void CMainFrame::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The frame's margins may become known only after showing, and a move or resize is the
    // occasion to look again. After the fit is finished this does nothing, so the user's own
    // sizing stands.
    fitOuterSize();
}

void CMainFrame::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    fitOuterSize();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // Asked before anything is closed: on false the window stays open with its documents, and
    // m_bClosing is still unset, so updates go on.
    if (!m_app.SaveAllModified()) {
        event->ignore();
        return;
    }
    // The window is going: its menus, commands and title are not brought up to date for the
    // document windows closing with it.
    m_bClosing = true;
    m_app.CloseAllDocuments();
    m_app.ExitInstance();
    event->accept();
}

bool CMainFrame::openDroppedFiles(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The drag-enter event derives from the drag-move event, so the one cast serves both
        // cases.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (localFiles(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // Without a local file, as when text is dragged, false lets the widget under the pointer
        // deal with the drop itself.
        const QStringList files = localFiles(drop->mimeData());
        if (files.isEmpty())
            return false;
        drop->acceptProposedAction();
        activateWindow();
        for (const QString &file : files)
            m_app.OpenDocumentFile(file);
        return true;
    }
    default:
        return false;
    }
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Files dropped anywhere on the window open as documents, even over an entry field.
        auto *widget = qobject_cast<QWidget *>(watched);
        // Dialogs are windows of their own, so drops on them are not taken. Returning true ends
        // the event here; otherwise the entry field would receive it as well.
        if (widget && widget->window() == this && openDroppedFiles(event))
            return true;
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
