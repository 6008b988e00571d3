/*
 * Keeps the user commands as rows of one table, with their texts, keys, places, target and action,
 * and answers the questions a shell asks of it. menuEntries() and toolbarEntries() pick rows by
 * place and hand slot and id pairs to withSeparators(), which orders and groups them;
 * findCommand() leads from an id back to its row. The actions use the context's pointers without
 * checking them, so isCommandAvailable() must be true for the same context before one is run.
 * Table and titles are translated once, on first use, so the translation has to be installed
 * before that.
 */
#include "app/commandtable.h"
#include "resources/strings.h"

#include "app/childframe.h"
#include "app/mainframe.h"
#include "app/resourceids.h"
#include "app/roadframe.h"
#include "app/vornapp.h"
#include "app/windowarrangement.h"

#include "drawing/drawview.h"
#include "document/vorndoc.h"
#include "drawing/roadoutput.h"
#include "form/vornview.h"
#include "road/roaddoc.h"
#include "road/roadview.h"

#include <QAction>
#include <QCoreApplication>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

// Null for a road window as well as for no window; commands that serve both kinds go through
// activeDocument().
CVornDoc *CommandContext::document() const
{
    return child ? child->GetDocument() : nullptr;
}

CDocument *CommandContext::activeDocument() const
{
    // A section window takes precedence should both pointers be set.
    if (child)
        return child->GetDocument();
    return road ? road->GetDocument() : nullptr;
}

// Undo, Redo and Copy use a null result here to tell that they should act on the form instead.
CRoadView *CommandContext::roadView() const
{
    return road ? road->roadView() : nullptr;
}

CDrawView *CommandContext::drawView() const
{
    // Null while the form is the active pane, although the window still has a drawing. That is
    // what disables the DrawingPane commands when the focus moves to the form.
    return child && child->activePane() == CChildFrame::Pane::Drawing ? child->drawView() : nullptr;
}

CVornView *CommandContext::formView() const
{
    // The counterpart of drawView(): at most one of the two is non-null, and with Pane::None
    // neither is. A command that needs the form whichever pane is active must use
    // child->formView().
    return child && child->activePane() == CChildFrame::Pane::Form ? child->formView() : nullptr;
}

// The context of the commands' names, prompts and tips in the translation.
struct CommandTable
{
    // Provides a static tr() without a QObject base, so the free functions below can translate
    // too.
    Q_DECLARE_TR_FUNCTIONS(CommandTable)
};

namespace {

// In Qt 6 a modifier joined to a key with | is a QKeyCombination, so rows can pass Qt::CTRL |
// Qt::Key_N straight in.
QKeySequence key(QKeyCombination combination)
{
    return QKeySequence(combination);
}

// A place in a section window's menus.
CommandPlace menu(MenuId id, int slot, int toolbarSlot = 0)
{
    // Toolbar slot 0 means no button, as toolbarEntries() takes only slots above 0.
    return {id, slot, SectionMenus, toolbarSlot};
}

// A place in a menu that is there with or without a document window.
CommandPlace menuAlways(MenuId id, int slot, int toolbarSlot = 0)
{
    // The sets are bits, so one row can appear in several menu sets.
    return {id, slot, NoWindowMenus | SectionMenus | RoadMenus, toolbarSlot};
}

// A place in the menus of either kind of document window.
CommandPlace windowMenu(MenuId id, int slot, int toolbarSlot = 0)
{
    // Leaves out NoWindowMenus, so Save and Close are absent from the menus while no window is
    // open.
    return {id, slot, SectionMenus | RoadMenus, toolbarSlot};
}

// A place in a road window's menus.
CommandPlace roadMenu(MenuId id, int slot)
{
    // Road commands placed this way have no toolbar button.
    return {id, slot, RoadMenus, 0};
}

// Position in a menu comes from the slot, not from the order of rows here, and the tens of a slot
// form a group: a File command in slot 19 would join the group of New and Open, one in slot 23 the
// printing group. An action may use only the pointers its target guarantees, so changing a row's
// target means checking its action against isCommandAvailable().
QList<CommandInfo> buildTable()
{
    using T = CommandTarget;
    using M = MenuId;
    const auto image = [](const char *name) { return QString::fromLatin1(name); };
    return {
        {ID_FILE_NEW, CommandTable::tr("新建(&N)"), CommandTable::tr("建立新文档"), CommandTable::tr("新建"),
         {key(Qt::CTRL | Qt::Key_N)}, image("new"), menuAlways(M::File, 10, 10), T::Application,
         [](const CommandContext &c) { c.app.OnFileNew(); }},
        {ID_FILE_NEW_ROAD, CommandTable::tr("新建道路(&R)"), CommandTable::tr("建立一条新道路：桩号的地面线、设计和土方"),
         CommandTable::tr("新建道路"), {}, {}, menuAlways(M::File, 11), T::Application,
         [](const CommandContext &c) { c.app.OnFileNewRoad(); }},
        {ID_FILE_OPEN, CommandTable::tr("打开(&O)..."), CommandTable::tr("打开一个现有文档"), CommandTable::tr("打开"),
         {key(Qt::CTRL | Qt::Key_O)}, image("open"), menuAlways(M::File, 12, 11), T::Application,
         [](const CommandContext &c) { c.app.OnFileOpen(); }},
        {ID_FILE_CLOSE, CommandTable::tr("关闭(&C)"), CommandTable::tr("关闭活动文档"), CommandTable::tr("关闭"), {}, {},
         windowMenu(M::File, 13), T::AnyWindow, [](const CommandContext &c) { c.app.OnFileClose(c.activeDocument()); }},
        {ID_FILE_SAVE, CommandTable::tr("保存(&S)"), CommandTable::tr("保存活动文档"), CommandTable::tr("保存"),
         {key(Qt::CTRL | Qt::Key_S)}, image("save"), windowMenu(M::File, 14, 12), T::AnyWindow,
         [](const CommandContext &c) { c.app.OnFileSave(c.activeDocument()); }},
        {ID_FILE_SAVE_AS, CommandTable::tr("另存为(&A)..."), CommandTable::tr("将活动文档以一个新文件名保存"),
         CommandTable::tr("另存为"), {}, {}, windowMenu(M::File, 15), T::AnyWindow,
         [](const CommandContext &c) { c.app.OnFileSaveAs(c.activeDocument()); }},
        {ID_FILE_EXPORT, CommandTable::tr("导出图形(&E)..."), CommandTable::tr("将图形导出为 PDF、SVG、PNG 或 DXF 文件"),
         CommandTable::tr("导出图形"), {}, {}, menu(M::File, 16), T::DrawingPane,
         [](const CommandContext &c) { c.drawView()->OnFileExport(); }},
        {ID_FILE_EXPORT_BOOK, CommandTable::tr("导出全部断面(&B)..."), CommandTable::tr("将所有打开的断面导出为一个 PDF 图册，每个断面一页"),
         CommandTable::tr("导出全部断面"), {}, {}, menu(M::File, 17), T::DocumentWindow,
         [](const CommandContext &c) { c.frame.OnFileExportBook(); }},
        // Points go into the window's form whichever pane is active.
        {ID_FILE_IMPORT_POINTS, CommandTable::tr("导入坐标点(&M)..."),
         CommandTable::tr("从 CSV 或文本文件把坐标点添加到点表"), strings::importPointsTitle(), {}, {},
         menu(M::File, 18), T::DocumentWindow, [](const CommandContext &c) { c.child->formView()->OnFileImportPoints(); }},
        {ID_FILE_PRINT, CommandTable::tr("打印(&P)..."), CommandTable::tr("打印活动文档"), CommandTable::tr("打印"),
         {key(Qt::CTRL | Qt::Key_P)}, image("print"), menu(M::File, 20, 41), T::DrawingPane,
         [](const CommandContext &c) { c.drawView()->OnFilePrint(); }},
        {ID_FILE_PRINT_PREVIEW, CommandTable::tr("打印预览(&V)"), CommandTable::tr("显示整页"), CommandTable::tr("打印预览"),
         {}, image("preview"), menu(M::File, 21, 40), T::DrawingPane,
         [](const CommandContext &c) { c.drawView()->OnFilePrintPreview(); }},
        {ID_FILE_PRINT_SETUP, CommandTable::tr("打印设置(&R)..."), CommandTable::tr("改变打印机及打印选项"),
         CommandTable::tr("打印设置"), {}, {}, menuAlways(M::File, 22), T::Application,
         [](const CommandContext &c) { c.app.OnFilePrintSetup(); }},
        // The recent files' own items are made by the shell from the list; this row is their
        // place and the greyed text shown while the list is empty.
        {ID_FILE_MRU_FILE1, CommandTable::tr("最近文件"), CommandTable::tr("打开该文档"), {}, {}, {},
         menuAlways(M::File, 30), T::Nowhere, nullptr},
        {ID_APP_EXIT, CommandTable::tr("退出(&X)"), CommandTable::tr("退出应用程序；提示保存文档"), CommandTable::tr("退出"),
         {}, {}, menuAlways(M::File, 40), T::Application, [](const CommandContext &c) { c.app.OnAppExit(); }},
        // The edit commands act on the focused field's text while it has something to do, otherwise
        // on the point list, or on a road's history of edits.
        {ID_EDIT_UNDO, CommandTable::tr("撤消(&U)"), CommandTable::tr("撤消最后一步操作"), CommandTable::tr("撤消"),
         {key(Qt::CTRL | Qt::Key_Z), key(Qt::ALT | Qt::Key_Backspace)}, {}, windowMenu(M::Edit, 10), T::Editing,
         [](const CommandContext &c) {
             // Editing is available with a road window or an active form, so when there is no road
             // the form view can be used unchecked.
             if (c.roadView())
                 c.roadView()->OnEditUndo();
             else
                 c.formView()->OnEditKey(EditKey::Undo);
         }},
        {ID_EDIT_REDO, CommandTable::tr("重做(&R)"), CommandTable::tr("重做上次撤消的操作"), CommandTable::tr("重做"),
         {key(Qt::CTRL | Qt::Key_Y), key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, {}, windowMenu(M::Edit, 11), T::Editing,
         [](const CommandContext &c) {
             // Needs the same choice as Undo, so that both work on the same history of edits.
             if (c.roadView())
                 c.roadView()->OnEditRedo();
             else
                 c.formView()->OnEditKey(EditKey::Redo);
         }},
        {ID_EDIT_CUT, CommandTable::tr("剪切(&T)"), CommandTable::tr("剪切被选对象并将其置于剪贴板上"),
         CommandTable::tr("剪切"), {key(Qt::CTRL | Qt::Key_X), key(Qt::SHIFT | Qt::Key_Delete)}, image("cut"),
         menu(M::Edit, 20, 20), T::Nowhere, nullptr},
        {ID_EDIT_COPY, CommandTable::tr("复制(&C)"), CommandTable::tr("复制被选对象并将其置于剪贴板上"),
         CommandTable::tr("复制"), {key(Qt::CTRL | Qt::Key_C), key(Qt::CTRL | Qt::Key_Insert)}, image("copy"),
         windowMenu(M::Edit, 21, 21), T::Editing,
         [](const CommandContext &c) {
             // Copy is offered in road windows too, hence the choice. Paste has the target
             // FormPane and can go to the form directly.
             if (c.roadView())
                 c.roadView()->OnEditCopy();
             else
                 c.formView()->OnEditKey(EditKey::Copy);
         }},
        {ID_EDIT_PASTE, CommandTable::tr("粘贴(&P)"), CommandTable::tr("插入剪贴板内容"), CommandTable::tr("粘贴"),
         {key(Qt::CTRL | Qt::Key_V), key(Qt::SHIFT | Qt::Key_Insert)}, image("paste"), menu(M::Edit, 22, 22),
         T::FormPane, [](const CommandContext &c) { c.formView()->OnEditKey(EditKey::Paste); }},
        {ID_EDIT_PASTE_POINTS, CommandTable::tr("粘贴坐标点(&L)"), CommandTable::tr("把剪贴板中的坐标点添加到点表"),
         CommandTable::tr("粘贴坐标点"), {}, {}, menu(M::Edit, 30), T::DocumentWindow,
         [](const CommandContext &c) { c.child->formView()->OnEditPastePoints(); }},
        {ID_EDIT_COPY_ALL_POINTS, CommandTable::tr("复制全部坐标点(&A)"), CommandTable::tr("把点表中的全部坐标点复制到剪贴板"),
         CommandTable::tr("复制全部坐标点"), {}, {}, menu(M::Edit, 31), T::DocumentWindow,
         [](const CommandContext &c) { c.child->formView()->OnEditCopyAllPoints(); }},
        {ID_VIEW_TOOLBAR, CommandTable::tr("工具栏(&T)"), CommandTable::tr("显示或隐藏工具栏"), CommandTable::tr("显隐工具栏"),
         {}, {}, menuAlways(M::View, 10), T::Application,
         [](const CommandContext &c) {
             // Visibility is set from the check mark rather than flipped, so mark and bar agree
             // after the command even if the bar was shown or hidden by other means.
             c.frame.toolBar()->setVisible(c.frame.commandAction(ID_VIEW_TOOLBAR)->isChecked());
         },
         true},
        {ID_VIEW_STATUS_BAR, CommandTable::tr("状态栏(&S)"), CommandTable::tr("显示或隐藏状态栏"),
         CommandTable::tr("显隐状态栏"), {}, {}, menuAlways(M::View, 11), T::Application,
         [](const CommandContext &c) {
             // The action is looked up through the context at run time, because the table is built
             // once and holds no pointer into a frame.
             c.frame.statusBar()->setVisible(c.frame.commandAction(ID_VIEW_STATUS_BAR)->isChecked());
         },
         true},
        {ID_VIEW_GRID_COLOR, CommandTable::tr("厘米纸颜色(&C)"), CommandTable::tr("选择厘米纸格子颜色"),
         CommandTable::tr("厘米纸颜色"), {}, image("gridcolor"), menu(M::View, 20, 51), T::DrawingPane,
         [](const CommandContext &c) { c.drawView()->OnViewGridColor(); }},
        {ID_VIEW_MOVE_LEFT, CommandTable::tr("图形左移(&L)"), CommandTable::tr("图形左移"), CommandTable::tr("图形左移"), {},
         image("left"), menu(M::View, 30, 30), T::DrawingPane,
         [](const CommandContext &c) { c.drawView()->OnViewMoveLeft(); }},
        {ID_VIEW_MOVE_RIGHT, CommandTable::tr("图形右移(&R)"), CommandTable::tr("图形右移"), CommandTable::tr("图形右移"), {},
         image("right"), menu(M::View, 31, 31), T::DrawingPane,
         [](const CommandContext &c) { c.drawView()->OnViewMoveRight(); }},
        {ID_VIEW_MOVE_UP, CommandTable::tr("图形上移(&U)"), CommandTable::tr("图形上移"), CommandTable::tr("图形上移"), {},
         image("up"), menu(M::View, 32, 32), T::DrawingPane,
         [](const CommandContext &c) { c.drawView()->OnViewMoveUp(); }},
        {ID_VIEW_MOVE_DOWN, CommandTable::tr("图形下移(&D)"), CommandTable::tr("图形下移"), CommandTable::tr("图形下移"), {},
         image("down"), menu(M::View, 33, 33), T::DrawingPane,
         [](const CommandContext &c) { c.drawView()->OnViewMoveDown(); }},
        {ID_ROAD_IMPORT_GROUND, CommandTable::tr("导入地面线(&G)..."),
         CommandTable::tr("从 .hdm、CSV 或 LandXML 文件导入各桩号的地面线"), CommandTable::tr("导入地面线"), {}, {},
         roadMenu(M::Road, 10), T::RoadWindow, [](const CommandContext &c) { c.roadView()->OnImportGround(); }},
        {ID_ROAD_IMPORT_DESIGN, CommandTable::tr("导入设计表(&D)..."),
         CommandTable::tr("从 CSV 或制表符分隔的文件导入各桩号的设计"), CommandTable::tr("导入设计表"), {}, {},
         roadMenu(M::Road, 11), T::RoadWindow, [](const CommandContext &c) { c.roadView()->OnImportDesignTable(); }},
        {ID_ROAD_PASTE_DESIGN, CommandTable::tr("粘贴设计表(&P)..."), CommandTable::tr("把复制的设计表粘贴进来用于各桩号"),
         CommandTable::tr("粘贴设计表"), {}, {}, roadMenu(M::Road, 12), T::RoadWindow,
         [](const CommandContext &c) { c.roadView()->OnPasteDesignTable(); }},
        {ID_ROAD_VOLUME_SETTINGS, CommandTable::tr("土方设置(&S)..."),
         CommandTable::tr("选择土方体积的计算方法和填方换算系数"), CommandTable::tr("土方设置"), {}, {},
         roadMenu(M::Road, 20), T::RoadWindow, [](const CommandContext &c) { c.roadView()->OnVolumeSettings(); }},
        {ID_ROAD_SHEETS, CommandTable::tr("横断面图(&X)..."), CommandTable::tr("打印、预览或导出各桩号的路基横断面设计图"),
         CommandTable::tr("横断面图"), {}, {}, roadMenu(M::Road, 30), T::RoadWindow,
         [](const CommandContext &c) { c.road->OnRoadDrawing(RoadDrawing::Sheets); }},
        {ID_ROAD_EARTHWORK_TABLE, CommandTable::tr("土石方数量表(&T)..."), CommandTable::tr("打印、预览或导出路基土石方数量表"),
         CommandTable::tr("土石方数量表"), {}, {}, roadMenu(M::Road, 31), T::RoadWindow,
         [](const CommandContext &c) { c.road->OnRoadDrawing(RoadDrawing::EarthworkTable); }},
        {ID_ROAD_MASS_HAUL, CommandTable::tr("土方累积曲线(&M)..."), CommandTable::tr("打印、预览或导出土方累积曲线"),
         CommandTable::tr("土方累积曲线"), {}, {}, roadMenu(M::Road, 32), T::RoadWindow,
         [](const CommandContext &c) { c.road->OnRoadDrawing(RoadDrawing::MassHaul); }},
        // The volume tool needs no section, so the toolbar offers it even without a document window.
        {ID_VOLUME_COMPUTE, CommandTable::tr("计算体积(&J)"), CommandTable::tr("计算体积"), CommandTable::tr("计算体积"), {},
         image("volume"), menu(M::Volume, 10, 50), T::Application, [](const CommandContext &c) { c.frame.OnVolume(); }},
        {ID_WINDOW_NEW, CommandTable::tr("新建窗口(&N)"), CommandTable::tr("为活动文档打开另一个窗口"),
         CommandTable::tr("新建窗口"), {}, {}, menu(M::Window, 10), T::DocumentWindow,
         [](const CommandContext &c) { c.app.CreateNewFrame(c.document()); }},
        {ID_WINDOW_CASCADE, CommandTable::tr("层叠(&C)"), CommandTable::tr("排列窗口成相互重叠"), CommandTable::tr("层叠窗口"),
         {}, {}, windowMenu(M::Window, 11), T::AnyWindow,
         [](const CommandContext &c) { cascadeWindows(*c.frame.mdiArea()); }},
        {ID_WINDOW_TILE_HORZ, CommandTable::tr("平铺(&T)"), CommandTable::tr("排列窗口成互不重叠"), CommandTable::tr("平铺窗口"),
         {}, {}, windowMenu(M::Window, 12), T::AnyWindow,
         [](const CommandContext &c) { tileWindowsHorizontally(*c.frame.mdiArea()); }},
        {ID_WINDOW_ARRANGE, CommandTable::tr("排列图标(&A)"), CommandTable::tr("将图标排列在窗口底部"),
         CommandTable::tr("排列图标"), {}, {}, windowMenu(M::Window, 13), T::AnyWindow,
         [](const CommandContext &c) { arrangeIconicWindows(*c.frame.mdiArea()); }},
        {ID_HELP, CommandTable::tr("帮助(&H)"), CommandTable::tr("软件使用说明"), CommandTable::tr("帮助"), {}, image("help"),
         windowMenu(M::Help, 10, 52), T::Application, [](const CommandContext &c) { c.frame.OnHelp(); }},
        // Draw has a key of its own, since its Alt letter is Delete's too.
        {ID_FORM_DRAW, {}, CommandTable::tr("按点表绘制断面"), strings::drawTip(), {CVornView::drawKey()}, {}, {},
         T::DocumentWindow, [](const CommandContext &c) { c.child->formView()->OnButtonDraw(); }},
        {ID_NEXT_PANE, {}, CommandTable::tr("切换到下一个窗格"), CommandTable::tr("下一窗格"),
         {key(QKeyCombination(Qt::Key_F6))}, {}, {}, T::DocumentWindow,
         [](const CommandContext &c) { c.child->OnNextPane(); }},
        {ID_PREV_PANE, {}, CommandTable::tr("切换回前一个窗格"), CommandTable::tr("前一窗格"),
         {key(Qt::SHIFT | Qt::Key_F6)}, {}, {}, T::DocumentWindow,
         [](const CommandContext &c) { c.child->OnPrevPane(); }},
    };
}

// Turns (slot, id) pairs into ordered entries with a default MenuEntry as separator wherever the
// tens change. Slots 12, 20, 10 come out as 10, 12, separator, 20. An empty list stays empty, and
// no separator stands first or last. The list is taken by value because it is sorted in place.
QList<MenuEntry> withSeparators(QList<std::pair<int, int>> slotsAndIds)
{
    // Stable, so commands sharing a slot keep their order in the table.
    std::stable_sort(slotsAndIds.begin(), slotsAndIds.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<MenuEntry> entries;
    // -1 stands for "no entry yet" and keeps a separator from being put before the first one.
    int ten = -1;
    for (const auto &[slot, id] : slotsAndIds) {
        // Integer division gives the group: 18 / 10 = 1 and 20 / 10 = 2 differ, so a separator
        // goes between them. Skipped tens still give just one, as from 22 to 40.
        if (ten >= 0 && slot / 10 != ten)
            entries.append(MenuEntry{});
        ten = slot / 10;
        entries.append(MenuEntry{id});
    }
    return entries;
}

} // namespace

// The list is never changed after it is built, so references to it and pointers to its rows stay
// valid. Its texts keep the language in force at the first call.
const QList<CommandInfo> &commandTable()
{
    static const QList<CommandInfo> table = buildTable();
    return table;
}

// Null for an id without a row, so callers must check. If two rows had the same id, the first
// would be found and the other never reached.
const CommandInfo *findCommand(int id)
{
    const QList<CommandInfo> &table = commandTable();
    const auto it = std::find_if(table.begin(), table.end(), [id](const CommandInfo &info) { return info.id == id; });
    return it == table.end() ? nullptr : &*it;
}

// A title does not mean its menu has entries in every set: the Road rows are all in RoadMenus, so
// menuEntries() gives an empty list for that menu with SectionMenus.
const QList<MenuTitle> &menuTitles()
{
    static const QList<MenuTitle> titles{
        {MenuId::File, CommandTable::tr("文件(&F)")},   {MenuId::Edit, CommandTable::tr("编辑(&E)")},
        {MenuId::View, CommandTable::tr("查看(&V)")},   {MenuId::Road, CommandTable::tr("道路(&R)")},
        {MenuId::Volume, CommandTable::tr("体积(&T)")},
        {MenuId::Window, CommandTable::tr("窗口(&W)")}, {MenuId::Help, CommandTable::tr("帮助(&H)")},
    };
    return titles;
}

// For File with NoWindowMenus the slots 10, 11, 12, 22, 30 and 40 remain, which gives six commands
// and three separators. Separators are worked out after the selection, so a group whose rows are
// all left out leaves no stray line.
QList<MenuEntry> menuEntries(MenuId menu, MenuSet set)
{
    QList<std::pair<int, int>> items;
    for (const CommandInfo &info : commandTable()) {
        // A bit test, since a row's sets may combine several menu sets.
        if (info.place.menu == menu && (info.place.sets & set))
            items.append({info.place.menuSlot, info.id});
    }
    return withSeparators(items);
}

// Unlike the menus, the toolbar has no sets: its buttons are the same for any kind of window, and
// availability is a separate question for isCommandAvailable(). Its slots are also independent of
// the menu's: Preview (40) stands before Print (41) here, while the File menu has Print (20)
// before Preview (21).
QList<MenuEntry> toolbarEntries()
{
    QList<std::pair<int, int>> items;
    for (const CommandInfo &info : commandTable()) {
        if (info.place.toolbarSlot > 0)
            items.append({info.place.toolbarSlot, info.id});
    }
    return withSeparators(items);
}

// The part after the tab is what Qt menus show in the shortcut column: New becomes its menu text,
// a tab and "Ctrl+N".
QString menuItemText(const CommandInfo &info)
{
    // Draw and the pane commands have keys but no menu text; they must stay empty rather than
    // become a tab and a key.
    if (info.menuText.isEmpty() || info.keys.isEmpty())
        return info.menuText;
    // Only the first key is shown, so Undo reads Ctrl+Z and not Alt+Backspace; the key meant for
    // display has to come first in the row. Portable text keeps the same spelling on every
    // platform.
    return info.menuText + QLatin1Char('\t') + info.keys.constFirst().toString(QKeySequence::PortableText);
}

// Each case tests the pointers that the actions with that target go on to use, so loosening a case
// can let an action dereference null.
bool isCommandAvailable(const CommandInfo &info, const CommandContext &context)
{
    switch (info.target) {
    // These actions use only the context's app and frame, so they need no window.
    case CommandTarget::Application: return true;
    case CommandTarget::DocumentWindow: return context.child != nullptr;
    // Actions here go through activeDocument() or the window area, which work for both kinds of
    // window.
    case CommandTarget::AnyWindow: return context.child != nullptr || context.road != nullptr;
    case CommandTarget::RoadWindow: return context.road != nullptr;
    // A road window is enough by itself, but a section window counts only while its form is the
    // active pane, because the action falls back to formView().
    case CommandTarget::Editing: return context.formView() != nullptr || context.road != nullptr;
    // Printing and moving the drawing are therefore unavailable while the form is active, whereas
    // exporting all sections needs just a section window.
    case CommandTarget::DrawingPane: return context.drawView() != nullptr;
    case CommandTarget::FormPane: return context.formView() != nullptr;
    // Rows with this target have a null action, so a caller that asks here first never tries to
    // run it.
    case CommandTarget::Nowhere: return false;
    }
    // Reached only by a value that is none of the enumerators. With no default in the switch,
    // compilers can warn when a new target lacks a case.
    return false;
}
