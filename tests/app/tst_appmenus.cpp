/*
 * Drives the running main window and checks which menus it shows, which commands it enables and
 * where those commands act. Each test starts the program through the fixture, brings it into one
 * of four states (no document window, form pane active, drawing pane active, road window active)
 * and then compares menu texts, action states or the effect of a command. Focus, window closing
 * and enabling settle through the event loop, so the tests wait for them with the QTRY macros
 * before they rely on the new state. Expected texts are the Chinese ones, with their mnemonics and
 * shortcuts.
 */
#include "common/appfixture.h"

#include "app/commandtable.h"
#include "app/resourceids.h"
#include "drawing/drawview.h"
#include "form/formtemplate.h"
#include "form/vornview.h"
#include "platform/listctrl.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

#include <algorithm>
#include <iterator>

// The titles keep their "&", so the expected lists also fix the mnemonic letter of each menu.
static QStringList menuTexts(const QList<QMenu *> &menus)
{
    QStringList texts;
    for (QMenu *menu : menus)
        texts.append(menu->title());
    return texts;
}

// The menus the window's menu bar holds, in order.
static QList<QMenu *> barMenus(CMainFrame *frame)
{
    // The tests compare this list with currentMenus() by pointer, so the bar must hold the very
    // same menu objects in the same order, not just menus with equal titles.
    QList<QMenu *> menus;
    for (QAction *action : frame->menuBar()->actions())
        menus.append(action->menu());
    return menus;
}

namespace {

// Whether each command is enabled with no document window, in a section window whose form pane
// is active, in one whose drawing pane is active, and in a road window.
struct Enabling
{
    // The id finds the action; the name is the same constant spelled out, so that a failure prints
    // something more readable than a number.
    int id;
    const char *name;
    bool noWindow;
    bool formPane;
    bool drawingPane;
    bool roadWindow;
};

// One row for each entry of commandTable(), checked by commandEnabling, so a new command needs a
// row here before that test passes again. Commands false in all four columns are still listed:
// Cut, and the recent-file placeholder while no file has been opened. Compute Volume is true
// throughout, even with no document window, while Undo and Redo are false in the drawing pane
// although its form could take them.
const Enabling commandsEnabled[] = {
    {ID_FILE_NEW, "ID_FILE_NEW", true, true, true, true},
    {ID_FILE_NEW_ROAD, "ID_FILE_NEW_ROAD", true, true, true, true},
    {ID_FILE_OPEN, "ID_FILE_OPEN", true, true, true, true},
    {ID_FILE_CLOSE, "ID_FILE_CLOSE", false, true, true, true},
    {ID_FILE_SAVE, "ID_FILE_SAVE", false, true, true, true},
    {ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS", false, true, true, true},
    {ID_FILE_EXPORT, "ID_FILE_EXPORT", false, false, true, false},
    {ID_FILE_EXPORT_BOOK, "ID_FILE_EXPORT_BOOK", false, true, true, false},
    {ID_FILE_IMPORT_POINTS, "ID_FILE_IMPORT_POINTS", false, true, true, false},
    {ID_FILE_PRINT, "ID_FILE_PRINT", false, false, true, false},
    {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW", false, false, true, false},
    {ID_FILE_PRINT_SETUP, "ID_FILE_PRINT_SETUP", true, true, true, true},
    {ID_FILE_MRU_FILE1, "ID_FILE_MRU_FILE1", false, false, false, false},
    {ID_APP_EXIT, "ID_APP_EXIT", true, true, true, true},
    {ID_EDIT_UNDO, "ID_EDIT_UNDO", false, true, false, true},
    {ID_EDIT_REDO, "ID_EDIT_REDO", false, true, false, true},
    {ID_EDIT_CUT, "ID_EDIT_CUT", false, false, false, false},
    {ID_EDIT_COPY, "ID_EDIT_COPY", false, true, false, true},
    {ID_EDIT_PASTE, "ID_EDIT_PASTE", false, true, false, false},
    {ID_EDIT_PASTE_POINTS, "ID_EDIT_PASTE_POINTS", false, true, true, false},
    {ID_EDIT_COPY_ALL_POINTS, "ID_EDIT_COPY_ALL_POINTS", false, true, true, false},
    {ID_VIEW_TOOLBAR, "ID_VIEW_TOOLBAR", true, true, true, true},
    {ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR", true, true, true, true},
    {ID_VIEW_GRID_COLOR, "ID_VIEW_GRID_COLOR", false, false, true, false},
    {ID_VIEW_MOVE_LEFT, "ID_VIEW_MOVE_LEFT", false, false, true, false},
    {ID_VIEW_MOVE_RIGHT, "ID_VIEW_MOVE_RIGHT", false, false, true, false},
    {ID_VIEW_MOVE_UP, "ID_VIEW_MOVE_UP", false, false, true, false},
    {ID_VIEW_MOVE_DOWN, "ID_VIEW_MOVE_DOWN", false, false, true, false},
    {ID_VOLUME_COMPUTE, "ID_VOLUME_COMPUTE", true, true, true, true},
    {ID_WINDOW_NEW, "ID_WINDOW_NEW", false, true, true, false},
    {ID_WINDOW_CASCADE, "ID_WINDOW_CASCADE", false, true, true, true},
    {ID_WINDOW_TILE_HORZ, "ID_WINDOW_TILE_HORZ", false, true, true, true},
    {ID_WINDOW_ARRANGE, "ID_WINDOW_ARRANGE", false, true, true, true},
    {ID_HELP, "ID_HELP", true, true, true, true},
    {ID_FORM_DRAW, "ID_FORM_DRAW", false, true, true, false},
    {ID_NEXT_PANE, "ID_NEXT_PANE", false, true, true, false},
    {ID_PREV_PANE, "ID_PREV_PANE", false, true, true, false},
    {ID_ROAD_IMPORT_GROUND, "ID_ROAD_IMPORT_GROUND", false, false, false, true},
    {ID_ROAD_IMPORT_DESIGN, "ID_ROAD_IMPORT_DESIGN", false, false, false, true},
    {ID_ROAD_PASTE_DESIGN, "ID_ROAD_PASTE_DESIGN", false, false, false, true},
    {ID_ROAD_VOLUME_SETTINGS, "ID_ROAD_VOLUME_SETTINGS", false, false, false, true},
    {ID_ROAD_SHEETS, "ID_ROAD_SHEETS", false, false, false, true},
    {ID_ROAD_EARTHWORK_TABLE, "ID_ROAD_EARTHWORK_TABLE", false, false, false, true},
    {ID_ROAD_MASS_HAUL, "ID_ROAD_MASS_HAUL", false, false, false, true},
};

} // namespace

// Qt Test pairs a slot ending in _data with the slot of the same name and runs the test once for
// each row, so the two must be renamed together.
class tst_AppMenus : public AppTestCase
{
    Q_OBJECT
private slots:
    void imagesAreThereAtEverySize();
    void menuWithoutDocumentWindow();
    void menusOfARoadWindow();
    void commandEnabling_data();
    void commandEnabling();
    void editKeysStillWorkInEntryFields();
    void editCommandsActOnTheFocusedControl_data();
    void editCommandsActOnTheFocusedControl();
    void drawHasAKeyOfItsOwn_data();
    void drawHasAKeyOfItsOwn();
    void statusBarShowsPromptsAndIdles();
    void highlightedMenuItemShowsItsPrompt_data();
    void highlightedMenuItemShowsItsPrompt();
};

// Looks at the pixels as well as the listed sizes, since an icon can announce a size and still
// come out empty.
void tst_AppMenus::imagesAreThereAtEverySize()
{
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    // QIcon does not enlarge a picture beyond its own size, so a missing large image comes back
    // smaller than asked and fails the size test.
    const auto drawn = [](const QIcon &icon, const QSize &size) {
        const QImage image = icon.pixmap(size).toImage();
        if (image.size() != size)
            return false;
        // A pixel counts as ink when its alpha is above 128 and as clear otherwise. Both counts
        // must be above zero, which turns down a fully transparent image as well as a solid block
        // without a transparent background.
        int ink = 0, clear = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                (qAlpha(image.pixel(x, y)) > 128 ? ink : clear) += 1;
        return ink > 0 && clear > 0;
    };
    const QList<QAction *> buttons = frame->findChild<QToolBar *>(QStringLiteral("toolbar128"))->actions();
    int images = 0;
    for (const QAction *action : buttons) {
        if (action->isSeparator())
            continue;
        ++images;
        const QList<QSize> sizes = action->icon().availableSizes();
        QVERIFY2(sizes.contains(QSize(16, 15)) && sizes.contains(QSize(32, 30)), qPrintable(action->text()));
        QVERIFY2(drawn(action->icon(), QSize(16, 15)), qPrintable(action->text()));
        QVERIFY2(drawn(action->icon(), QSize(32, 30)), qPrintable(action->text()));
    }
    // Guards against the loop passing on an empty or shortened toolbar; separators are not in the
    // count.
    QCOMPARE(images, 15);
    const QList<QSize> iconSizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    // The main window and the document window each carry an icon of their own, and both must offer
    // exactly these sizes, in this order.
    for (const QIcon &icon : {frame->windowIcon(), activeFrame()->windowIcon()}) {
        QCOMPARE(icon.availableSizes(), iconSizes);
        for (const QSize &size : iconSizes)
            QVERIFY(drawn(icon, size));
    }
}

// Goes from a document window to none and back, because the menus are replaced at both changes and
// the bar has to follow each time.
void tst_AppMenus::menuWithoutDocumentWindow()
{
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    QCOMPARE(menuTexts(frame->currentMenus()),
             (QStringList{"文件(&F)", "编辑(&E)", "查看(&V)", "体积(&T)", "窗口(&W)", "帮助(&H)"}));
    // The menus are made when first needed: the bar holds them all the same.
    QCOMPARE(barMenus(frame), frame->currentMenus());

    // The window that start() opened is the only one, so closing it leads to the state without
    // documents. The wait lets the event loop finish the closing before the menus are read.
    activeFrame()->close();
    QTRY_VERIFY(windows().isEmpty());
    QCOMPARE(menuTexts(frame->currentMenus()), (QStringList{"文件(&F)", "查看(&V)"}));
    QCOMPARE(barMenus(frame), frame->currentMenus());
    QCOMPARE(itemTexts(frame->currentMenus().at(0)),
             (QStringList{"新建(&N)\tCtrl+N", "新建道路(&R)", "打开(&O)...\tCtrl+O", "-", "打印设置(&R)...", "-",
                          "最近文件", "-", "退出(&X)"}));
    // The placeholder keeps its place in the menu while there is no recent file, but it must not
    // be clickable.
    QVERIFY(!frame->commandAction(ID_FILE_MRU_FILE1)->isEnabled());
    QCOMPARE(itemTexts(frame->currentMenus().at(1)), (QStringList{"工具栏(&T)", "状态栏(&S)"}));
    QCOMPARE(frame->windowTitle(), QStringLiteral("Tervan"));
    // Help and Volume stay on the toolbar and stay available.
    QVERIFY(frame->commandAction(ID_HELP)->isEnabled());
    QVERIFY(frame->commandAction(ID_VOLUME_COMPUTE)->isEnabled());

    // A new document must bring back the full set of six menus, with the contents checked one by
    // one below.
    frame->commandAction(ID_FILE_NEW)->trigger();
    QCOMPARE(menuTexts(frame->currentMenus()).size(), 6);
    QCOMPARE(barMenus(frame), frame->currentMenus());
    QCOMPARE(itemTexts(frame->currentMenus().at(0)),
             (QStringList{"新建(&N)\tCtrl+N", "新建道路(&R)", "打开(&O)...\tCtrl+O", "关闭(&C)", "保存(&S)\tCtrl+S", "另存为(&A)...",
                          "导出图形(&E)...", "导出全部断面(&B)...", "导入坐标点(&M)...", "-", "打印(&P)...\tCtrl+P", "打印预览(&V)", "打印设置(&R)...", "-",
                          "最近文件", "-", "退出(&X)"}));
    QCOMPARE(itemTexts(frame->currentMenus().at(1)),
             (QStringList{"撤消(&U)\tCtrl+Z", "重做(&R)\tCtrl+Y", "-", "剪切(&T)\tCtrl+X", "复制(&C)\tCtrl+C",
                          "粘贴(&P)\tCtrl+V", "-", "粘贴坐标点(&L)", "复制全部坐标点(&A)"}));
    QCOMPARE(itemTexts(frame->currentMenus().at(2)),
             (QStringList{"工具栏(&T)", "状态栏(&S)", "-", "厘米纸颜色(&C)", "-", "图形左移(&L)", "图形右移(&R)",
                          "图形上移(&U)", "图形下移(&D)"}));
    QCOMPARE(itemTexts(frame->currentMenus().at(4)),
             (QStringList{"新建窗口(&N)", "层叠(&C)", "平铺(&T)", "排列图标(&A)"}));
    QStringList buttons;
    for (QAction *action : frame->toolBar()->actions())
        buttons.append(action->isSeparator() ? QStringLiteral("-") : action->toolTip());
    QCOMPARE(buttons, (QStringList{"新建", "打开", "保存", "-", "剪切", "复制", "粘贴", "-", "图形左移", "图形右移",
                                   "图形上移", "图形下移", "-", "打印预览", "打印", "-", "计算体积", "厘米纸颜色",
                                   "帮助"}));
}

// A road window has its own menu set: 道路 stands where 体积 stands in a section window, and the
// export, print, cut, paste and point commands are left out.
void tst_AppMenus::menusOfARoadWindow()
{
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    frame->commandAction(ID_FILE_NEW_ROAD)->trigger();
    QVERIFY(frame->activeRoadFrame());
    QCOMPARE(menuTexts(frame->currentMenus()),
             (QStringList{"文件(&F)", "编辑(&E)", "查看(&V)", "道路(&R)", "窗口(&W)", "帮助(&H)"}));
    QCOMPARE(itemTexts(frame->currentMenus().at(0)),
             (QStringList{"新建(&N)\tCtrl+N", "新建道路(&R)", "打开(&O)...\tCtrl+O", "关闭(&C)", "保存(&S)\tCtrl+S",
                          "另存为(&A)...", "-", "打印设置(&R)...", "-", "最近文件", "-", "退出(&X)"}));
    QCOMPARE(itemTexts(frame->currentMenus().at(1)),
             (QStringList{"撤消(&U)\tCtrl+Z", "重做(&R)\tCtrl+Y", "-", "复制(&C)\tCtrl+C"}));
    QCOMPARE(itemTexts(frame->currentMenus().at(3)),
             (QStringList{"导入地面线(&G)...", "导入设计表(&D)...", "粘贴设计表(&P)...", "-", "土方设置(&S)...", "-",
                          "横断面图(&X)...", "土石方数量表(&T)...", "土方累积曲线(&M)..."}));
    QCOMPARE(itemTexts(frame->currentMenus().at(4)), (QStringList{"层叠(&C)", "平铺(&T)", "排列图标(&A)"}));
    // Back in the section window the section's menus return.
    frame->mdiArea()->activateNextSubWindow();
    // Only two windows are open, so the next one after the road window is the section window.
    QTRY_VERIFY(activeFrame());
    QCOMPARE(menuTexts(frame->currentMenus()).size(), 6);
    // Both kinds of window show six menus, so the count above cannot tell them apart; the absence
    // of the road menu can.
    QVERIFY(!menuTexts(frame->currentMenus()).contains(QStringLiteral("道路(&R)")));
}

void tst_AppMenus::commandEnabling_data()
{
    // The state picks the column of commandsEnabled to compare with: 0 noWindow, 1 formPane, 2
    // drawingPane, 3 roadWindow.
    QTest::addColumn<int>("state");

    QTest::newRow("no document window: only the application's commands") << 0;
    QTest::newRow("form active: document and form commands, no drawing commands") << 1;
    QTest::newRow("drawing active: drawing commands, no form commands") << 2;
    QTest::newRow("road window active: the road's commands, no section's") << 3;
}

void tst_AppMenus::commandEnabling()
{
    QFETCH(int, state);

    QVERIFY(start());
    // Keyboard focus exists only in an active window, and the form and drawing states below are
    // told apart by focus.
    activate();
    CMainFrame *frame = m_app->mainFrame();
    if (state == 0) {
        activeFrame()->close();
        QTRY_VERIFY(windows().isEmpty());
    } else if (state == 3) {
        frame->commandAction(ID_FILE_NEW_ROAD)->trigger();
        QVERIFY(frame->activeRoadFrame());
    } else if (state == 2) {
        // The focus reason is the one a click in the drawing would give. The wait matters because
        // the commands are compared right after it.
        activeFrame()->drawView()->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(activeFrame()->isDrawingActive());
    } else {
        // The form state needs no action, only the wait until the focus has arrived somewhere
        // inside the form.
        QTRY_VERIFY(activeFrame()->formView()->isAncestorOf(QApplication::focusWidget()));
    }

    // Every command has its line above.
    QCOMPARE(qsizetype(std::size(commandsEnabled)), commandTable().size());
    // Together with the equal sizes this makes the match complete: if each command has a row and
    // there are no more rows than commands, no row is doubled or left over from a removed command,
    // as long as the ids in the table differ.
    for (const CommandInfo &info : commandTable())
        QVERIFY2(std::any_of(std::begin(commandsEnabled), std::end(commandsEnabled),
                             [&](const Enabling &e) { return e.id == info.id; }),
                 qPrintable(info.prompt));
    for (const Enabling &expected : commandsEnabled) {
        QAction *action = frame->commandAction(expected.id);
        QVERIFY2(action, expected.name);
        const bool enabled = state == 0   ? expected.noWindow
                             : state == 1 ? expected.formPane
                             : state == 2 ? expected.drawingPane
                                          : expected.roadWindow;
        QVERIFY2(action->isEnabled() == enabled, expected.name);
    }

    // Only the direct entries of the toolbar and the current menus are collected; a command placed
    // in a submenu would not be found here.
    QList<QAction *> reachable = frame->toolBar()->actions();
    for (QMenu *menu : frame->currentMenus())
        reachable += menu->actions();
    for (const CommandInfo &info : commandTable()) {
        QAction *action = frame->commandAction(info.id);
        const QString name = info.prompt + QString::number(info.id);
        QVERIFY2(action, qPrintable(name));
        // widgetForAction gives null for a command that has no toolbar button, and such a command
        // has nothing to compare.
        if (QWidget *button = frame->toolBar()->widgetForAction(action))
            QCOMPARE(button->isEnabled(), action->isEnabled());
        // Every command the user can give is on a menu, on the toolbar or on a key.
        if (info.handler && action->isEnabled())
            QVERIFY2(reachable.contains(action) || !info.keys.isEmpty(), qPrintable(name));
    }

    if (state == 2) {
        // Typing in the form again takes the drawing commands away.
        activeFrame()->formView()->findChild<QLineEdit *>()->setFocus();
        // One drawing command stands for the group here; the wait allows for the enabling to
        // follow the focus change.
        QTRY_VERIFY(!frame->commandAction(ID_VIEW_MOVE_LEFT)->isEnabled());
    }
}

void tst_AppMenus::editKeysStillWorkInEntryFields()
{
    // The Edit commands act on the point list too, yet their keys must not be lost to the fields.
    QVERIFY(start());
    activate();
    QLineEdit *x = activeFrame()->formView()->m_editX;
    x->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), x);
    // The point of the test: while the Paste command is enabled its Ctrl+V is live in the main
    // window, and could take the key before the field sees it.
    QVERIFY(m_app->mainFrame()->commandAction(ID_EDIT_PASTE)->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("12.345"));
    // Selecting all makes the paste replace what the field held, so the text can be compared
    // exactly.
    x->selectAll();
    QTest::keyClick(x, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(x->text(), QStringLiteral("12.345"));
    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(x->text() != QStringLiteral("12.345"));
    // Neither key may have reached the point list: with the focus in the field, the paste must not
    // also add a point.
    QCOMPARE(activeFrame()->formView()->m_listPoints->GetItemCount(), 0);
}

void tst_AppMenus::editCommandsActOnTheFocusedControl_data()
{
    // The first three columns set the scene: the control with the focus, text to type into X
    // beforehand (empty for none), and the command. The last three are the outcome: the text of X,
    // the number of points and the clipboard.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("clipboard");

    const int paste = ID_EDIT_PASTE, copy = ID_EDIT_COPY, undo = ID_EDIT_UNDO, redo = ID_EDIT_REDO;
    // Read as a point, "7 8" adds one row, from 2 to 3; pasted into X it stays plain text. It is
    // also what the clipboard holds beforehand, so rows that expect it unchanged show that the
    // command did not copy anything.
    const QString pasted = QStringLiteral("7 8");
    QTest::newRow("Paste in X pastes into the field") << "x" << "" << paste << "7 8" << 2 << pasted;
    QTest::newRow("Paste in the list appends the points") << "list" << "" << paste << "0" << 3 << pasted;
    QTest::newRow("Paste in the read-only number appends the points") << "number" << "" << paste << "0" << 3 << pasted;
    QTest::newRow("Copy in X copies its selected text") << "x" << "3.25" << copy << "3.25" << 2 << "3.25";
    // The first point, entered as 1 and 2, is copied with three decimals, a tab between the values
    // and a newline at the end.
    QTest::newRow("Copy in the list copies the selected row") << "list" << "" << copy << "0" << 2 << "1.000\t2.000\n";
    QTest::newRow("Copy all points copies every row, a row selected or not")
        << "list" << "" << int(ID_EDIT_COPY_ALL_POINTS) << "0" << 2 << "1.000\t2.000\n3.000\t4.000\n";
    // This row and the next share the focus and differ only in typing. Untouched, X has nothing to
    // undo, so the last Add goes and 2 points become 1; after typing 3.25, only the text goes back
    // to "0" and both points stay.
    QTest::newRow("Undo in an untouched X undoes the last Add") << "x" << "" << undo << "0" << 1 << pasted;
    QTest::newRow("Undo in a typed X undoes the typing") << "x" << "3.25" << undo << "0" << 2 << pasted;
    QTest::newRow("Undo then Redo from Delete puts the Add back") << "delete" << "" << redo << "0" << 2 << pasted;
}

void tst_AppMenus::editCommandsActOnTheFocusedControl()
{
    QFETCH(QString, focus);
    QFETCH(QString, typed);
    QFETCH(int, command);
    QFETCH(QString, field);
    QFETCH(int, rows);
    QFETCH(QString, clipboard);

    QVERIFY(start());
    activate();
    CVornView *form = activeFrame()->formView();
    QLineEdit *x = form->m_editX;
    auto *y = static_cast<QLineEdit *>(form->GetDlgItem(IDC_EDIT_Y));
    // Gives each row the same start: the points (1, 2) and (3, 4), added as two separate steps so
    // that one Undo takes back only the second.
    for (const auto &[px, py] : {std::pair("1", "2"), std::pair("3", "4")}) {
        x->setText(px);
        y->setText(py);
        form->OnButtonAdd();
    }
    // One selected row makes Copy in the list distinguishable from Copy all points, which must
    // take both rows regardless.
    form->m_listPoints->SelectItem(0);
    QWidget *target = focus == QLatin1String("x")        ? x
                      : focus == QLatin1String("list")   ? form->m_listPoints
                      : focus == QLatin1String("number") ? form->GetDlgItem(IDC_EDIT_POINTNO)
                                                         : form->GetDlgItem(IDC_BUTTON_DELETE);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    // The first selectAll lets the typing replace the old text; the second leaves the new text
    // selected, which Copy needs.
    if (!typed.isEmpty()) {
        x->selectAll();
        QTest::keyClicks(x, typed);
        x->selectAll();
    }
    // Set after the points are entered and just before the command, so that whatever the clipboard
    // holds afterwards is the command's doing or this text.
    QApplication::clipboard()->setText(QStringLiteral("7 8"));
    CMainFrame *frame = m_app->mainFrame();
    // Redo needs an undone step. The points go from 2 to 1 here and back to 2 by the command under
    // test.
    if (command == ID_EDIT_REDO)
        frame->commandAction(ID_EDIT_UNDO)->trigger();
    QVERIFY(frame->commandAction(command)->isEnabled());
    frame->commandAction(command)->trigger();

    QCOMPARE(x->text(), field);
    QCOMPARE(form->m_listPoints->GetItemCount(), rows);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // A command given from a menu or the toolbar must leave the focus where it was, or the next
    // Edit command would act on another control.
    QCOMPARE(QApplication::focusWidget(), target);
}

void tst_AppMenus::drawHasAKeyOfItsOwn_data()
{
    QTest::addColumn<bool>("fromDrawing");
    QTest::newRow("F9 in the X field") << false;
    QTest::newRow("F9 in the drawing pane") << true;
}

// F9 must draw from either pane, so the key is sent to the X field in one row and to the drawing
// in the other, with the same result expected.
void tst_AppMenus::drawHasAKeyOfItsOwn()
{
    QFETCH(bool, fromDrawing);

    QVERIFY(start());
    activate();
    CVornView *form = activeFrame()->formView();
    QCOMPARE(form->GetDlgItem(IDC_BUTTON_DRAW)->toolTip(), QStringLiteral("绘制断面 (F9)"));
    // The three points form a right triangle with legs 10 and 5, so its area is 10 * 5 / 2 = 25,
    // the value expected in the document below.
    QVERIFY(form->appendPoints(QStringLiteral("0 0\n10 0\n10 -5\n")).ok);
    QWidget *keys = form->m_editX;
    if (fromDrawing) {
        keys = activeFrame()->drawView();
        keys->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(activeFrame()->isDrawingActive());
    } else {
        keys->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), keys);
    }
    QTest::keyClick(keys, Qt::Key_F9);
    QCOMPARE(activeFrame()->GetDocument()->m_nPoints, 3);
    QCOMPARE(activeFrame()->GetDocument()->m_dArea, 25.0);
}

void tst_AppMenus::statusBarShowsPromptsAndIdles()
{
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    QCOMPARE(frame->messagePaneText(), QStringLiteral("就绪"));
    QAction *save = frame->commandAction(ID_FILE_SAVE);
    QCOMPARE(save->toolTip(), QStringLiteral("保存"));
    // Sends the frame the same status tip event that pointing at the action would, without
    // depending on where the button lies.
    save->showStatusText(frame);
    QCOMPARE(frame->messagePaneText(), QStringLiteral("保存活动文档"));
    // Qt sends an empty tip when the pointer leaves an action. The frame must answer it with its
    // idle text and not with a blank pane.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(frame, &leave);
    QCOMPARE(frame->messagePaneText(), QStringLiteral("就绪"));
}

void tst_AppMenus::highlightedMenuItemShowsItsPrompt_data()
{
    // The index counts the menus of a section window from the left: 0 is 文件 and 1 is 编辑. The
    // greyed rows matter as much as the others, since a disabled item has to show its prompt too.
    QTest::addColumn<int>("menuIndex");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("Undo while the form is active") << 1 << int(ID_EDIT_UNDO) << true << QStringLiteral("撤消最后一步操作");
    QTest::newRow("greyed Cut") << 1 << int(ID_EDIT_CUT) << false << QStringLiteral("剪切被选对象并将其置于剪贴板上");
    QTest::newRow("Copy while the form is active") << 1 << int(ID_EDIT_COPY) << true
                                                   << QStringLiteral("复制被选对象并将其置于剪贴板上");
    QTest::newRow("Paste while the form is active") << 1 << int(ID_EDIT_PASTE) << true << QStringLiteral("插入剪贴板内容");
    QTest::newRow("greyed recent-file placeholder") << 0 << int(ID_FILE_MRU_FILE1) << false << QStringLiteral("打开该文档");
    QTest::newRow("greyed Print while the form is active") << 0 << int(ID_FILE_PRINT) << false
                                                          << QStringLiteral("打印活动文档");
    QTest::newRow("enabled Save") << 0 << int(ID_FILE_SAVE) << true << QStringLiteral("保存活动文档");
}

void tst_AppMenus::highlightedMenuItemShowsItsPrompt()
{
    QFETCH(int, menuIndex);
    QFETCH(int, id);
    QFETCH(bool, enabled);
    QFETCH(QString, prompt);

    QVERIFY(start());
    activate();
    CMainFrame *frame = m_app->mainFrame();
    QAction *action = frame->commandAction(id);
    // Confirms that the row really tests the greyed or the enabled case before the menu is opened.
    QCOMPARE(action->isEnabled(), enabled);
    QMenu *menu = frame->currentMenus().at(menuIndex);
    QMenuBar *bar = frame->menuBar();
    // The menu is opened by a click on the bar and the item highlighted by moving the mouse, so
    // the prompt arrives by the same path as for a user.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseMove(menu, menu->actionGeometry(action).center());
    // Waiting for the highlight first separates a mouse move that missed the item from a prompt
    // that was not shown.
    QTRY_COMPARE(menu->activeAction(), action);
    QTRY_COMPARE(frame->messagePaneText(), prompt);
    menu->close();
    // Closing the menu without choosing anything must also clear the prompt and bring back the
    // idle text.
    QTRY_COMPARE(frame->messagePaneText(), QStringLiteral("就绪"));
}

QTEST_MAIN(tst_AppMenus)
#include "tst_appmenus.moc"
