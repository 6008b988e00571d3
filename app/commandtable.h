#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class CChildFrame;
class CDrawView;
class CDocument;
class CMainFrame;
class CRoadFrame;
class CRoadView;
class CVornApp;
class CVornDoc;
class CVornView;

// Who carries a command out; a command is available exactly while its target exists.
enum class CommandTarget {
    Application,    // always
    DocumentWindow, // while a section's window is active
    AnyWindow,      // while a section's or a road's window is active
    RoadWindow,     // while a road's window is active
    Editing,        // while the active section window's form pane or a road window is active
    DrawingPane,    // while the active window's drawing pane is the active view
    FormPane,       // while the active window's form pane is the active view
    Nowhere,        // no part of the program handles it: always greyed
};

// The top-level menus, in menu-bar order.
enum class MenuId { None, File, Edit, View, Road, Volume, Window, Help };

// The sets of menus the menu bar shows: while no document window is active, while a section's
// window is, and while a road's window is.
enum MenuSet : int { NoWindowMenus = 1, SectionMenus = 2, RoadMenus = 4 };

// What a handler may reach; the pointers are null where the target does not exist.
struct CommandContext
{
    CVornApp &app;
    CMainFrame &frame;
    CChildFrame *child = nullptr;
    CRoadFrame *road = nullptr;

    CVornDoc *document() const;
    CDocument *activeDocument() const;      // the section's or the road's
    CRoadView *roadView() const;
    CDrawView *drawView() const;
    CVornView *formView() const;
};

using CommandHandler = void (*)(const CommandContext &);

// A place in a menu or on the toolbar. Places are numbered in tens: items of one ten stand
// together, and a separator comes between tens.
struct CommandPlace
{
    MenuId menu = MenuId::None;
    int menuSlot = 0;
    int sets = SectionMenus;      // the menu sets it is in
    int toolbarSlot = 0;          // 0: not on the toolbar
};

// Everything about one command: what the user sees of it, where it stands, who carries it
// out and what it does.
struct CommandInfo
{
    int id = 0;
    QString menuText; // the name with its Alt letter; the menu adds the first key
    QString prompt;
    QString tooltip;
    QList<QKeySequence> keys;
    QString icon; // toolbar image name, empty for none
    CommandPlace place;
    CommandTarget target = CommandTarget::Nowhere;
    CommandHandler handler = nullptr; // null for the recent-file slot, whose items the shell makes
    bool checkable = false;
};

// The text of a command's menu item: its name and, after a tab, its first key as the menu shows
// it ("新建(&N)\tCtrl+N"); the keys are listed only in the row's keys.
QString menuItemText(const CommandInfo &info);
// Every command of the menus, accelerators and toolbar, in resource order.
const QList<CommandInfo> &commandTable();
// The entry of a command, or null for a number that names none.
const CommandInfo *findCommand(int id);

struct MenuTitle
{
    MenuId menu;
    QString title;
};
// The titles of the top-level menus, in menu-bar order.
const QList<MenuTitle> &menuTitles();

// One entry of a menu or of the toolbar: a command, or a separator (id 0).
struct MenuEntry
{
    int id = 0;
    bool isSeparator() const { return id == 0; }
};
// The entries of one menu in one set of menus, derived from the places.
QList<MenuEntry> menuEntries(MenuId menu, MenuSet set);
// The toolbar's buttons and separators, derived from the places.
QList<MenuEntry> toolbarEntries();

// Whether a command's target exists in this context.
bool isCommandAvailable(const CommandInfo &info, const CommandContext &context);
