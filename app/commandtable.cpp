#include "app/commandtable.h"

#include "app/resourceids.h"

namespace {

QKeySequence key(QKeyCombination combination)
{
    return QKeySequence(combination);
}

QList<CommandInfo> buildTable()
{
    const auto toolbar = [](const char *name) { return QString::fromLatin1(name); };
    return {
        {ID_FILE_NEW, QStringLiteral("新建(&N)\tCtrl+N"), QStringLiteral("建立新文档"), QStringLiteral("新建"),
         {key(Qt::CTRL | Qt::Key_N)}, toolbar("new")},
        {ID_FILE_OPEN, QStringLiteral("打开(&O)...\tCtrl+O"), QStringLiteral("打开一个现有文档"), QStringLiteral("打开"),
         {key(Qt::CTRL | Qt::Key_O)}, toolbar("open")},
        {ID_FILE_CLOSE, QStringLiteral("关闭(&C)"), QStringLiteral("关闭活动文档"), QStringLiteral("关闭"), {}, {}},
        {ID_FILE_SAVE, QStringLiteral("保存(&S)\tCtrl+S"), QStringLiteral("保存活动文档"), QStringLiteral("保存"),
         {key(Qt::CTRL | Qt::Key_S)}, toolbar("save")},
        {ID_FILE_SAVE_AS, QStringLiteral("另存为(&A)..."), QStringLiteral("将活动文档以一个新文件名保存"),
         QStringLiteral("另存为"), {}, {}},
        {ID_FILE_EXPORT, QStringLiteral("导出图形(&E)..."), QStringLiteral("将图形导出为 PDF、SVG 或 PNG 文件"),
         QStringLiteral("导出图形"), {}, {}},
        {ID_FILE_PRINT, QStringLiteral("打印(&P)...\tCtrl+P"), QStringLiteral("打印活动文档"), QStringLiteral("打印"),
         {key(Qt::CTRL | Qt::Key_P)}, toolbar("print")},
        {ID_FILE_PRINT_PREVIEW, QStringLiteral("打印预览(&V)"), QStringLiteral("显示整页"), QStringLiteral("打印预览"),
         {}, toolbar("preview")},
        {ID_FILE_PRINT_SETUP, QStringLiteral("打印设置(&R)..."), QStringLiteral("改变打印机及打印选项"),
         QStringLiteral("打印设置"), {}, {}},
        {ID_FILE_MRU_FILE1, QStringLiteral("最近文件"), QStringLiteral("打开该文档"), {}, {}, {}},
        {ID_APP_EXIT, QStringLiteral("退出(&X)"), QStringLiteral("退出应用程序；提示保存文档"), QStringLiteral("退出"),
         {}, {}},
        {ID_EDIT_UNDO, QStringLiteral("撤消(&U)\tCtrl+Z"), QStringLiteral("撤消最后一步操作"), QStringLiteral("撤消"),
         {key(Qt::CTRL | Qt::Key_Z), key(Qt::ALT | Qt::Key_Backspace)}, {}},
        {ID_EDIT_CUT, QStringLiteral("剪切(&T)\tCtrl+X"), QStringLiteral("剪切被选对象并将其置于剪贴板上"),
         QStringLiteral("剪切"), {key(Qt::CTRL | Qt::Key_X), key(Qt::SHIFT | Qt::Key_Delete)}, toolbar("cut")},
        {ID_EDIT_COPY, QStringLiteral("复制(&C)\tCtrl+C"), QStringLiteral("复制被选对象并将其置于剪贴板上"),
         QStringLiteral("复制"), {key(Qt::CTRL | Qt::Key_C), key(Qt::CTRL | Qt::Key_Insert)}, toolbar("copy")},
        {ID_EDIT_PASTE, QStringLiteral("粘贴(&P)\tCtrl+V"), QStringLiteral("插入剪贴板内容"), QStringLiteral("粘贴"),
         {key(Qt::CTRL | Qt::Key_V), key(Qt::SHIFT | Qt::Key_Insert)}, toolbar("paste")},
        {ID_VIEW_TOOLBAR, QStringLiteral("工具栏(&T)"), QStringLiteral("显示或隐藏工具栏"), QStringLiteral("显隐工具栏"),
         {}, {}},
        {ID_VIEW_STATUS_BAR, QStringLiteral("状态栏(&S)"), QStringLiteral("显示或隐藏状态栏"),
         QStringLiteral("显隐状态栏"), {}, {}},
        {ID_VIEW_GRID_COLOR, QStringLiteral("厘米纸颜色(&C)"), QStringLiteral("选择厘米纸格子颜色"),
         QStringLiteral("厘米纸颜色"), {}, toolbar("gridcolor")},
        {ID_VIEW_MOVE_LEFT, QStringLiteral("图形左移(&L)"), QStringLiteral("图形左移"), QStringLiteral("图形左移"), {},
         toolbar("left")},
        {ID_VIEW_MOVE_RIGHT, QStringLiteral("图形右移(&R)"), QStringLiteral("图形右移"), QStringLiteral("图形右移"), {},
         toolbar("right")},
        {ID_VIEW_MOVE_UP, QStringLiteral("图形上移(&U)"), QStringLiteral("图形上移"), QStringLiteral("图形上移"), {},
         toolbar("up")},
        {ID_VIEW_MOVE_DOWN, QStringLiteral("图形下移(&D)"), QStringLiteral("图形下移"), QStringLiteral("图形下移"), {},
         toolbar("down")},
        {ID_VOLUME_COMPUTE, QStringLiteral("计算体积(&J)"), QStringLiteral("计算体积"), QStringLiteral("计算体积"), {},
         toolbar("volume")},
        {ID_WINDOW_NEW, QStringLiteral("新建窗口(&N)"), QStringLiteral("为活动文档打开另一个窗口"),
         QStringLiteral("新建窗口"), {}, {}},
        {ID_WINDOW_CASCADE, QStringLiteral("层叠(&C)"), QStringLiteral("排列窗口成相互重叠"), QStringLiteral("层叠窗口"),
         {}, {}},
        {ID_WINDOW_TILE_HORZ, QStringLiteral("平铺(&T)"), QStringLiteral("排列窗口成互不重叠"), QStringLiteral("平铺窗口"),
         {}, {}},
        {ID_WINDOW_ARRANGE, QStringLiteral("排列图标(&A)"), QStringLiteral("将图标排列在窗口底部"),
         QStringLiteral("排列图标"), {}, {}},
        {ID_HELP, QStringLiteral("帮助(&H)"), QStringLiteral("软件使用说明"), QStringLiteral("帮助"), {}, toolbar("help")},
        {ID_NEXT_PANE, {}, QStringLiteral("切换到下一个窗格"), QStringLiteral("下一窗格"), {key(QKeyCombination(Qt::Key_F6))}, {}},
        {ID_PREV_PANE, {}, QStringLiteral("切换回前一个窗格"), QStringLiteral("前一窗格"),
         {key(Qt::SHIFT | Qt::Key_F6)}, {}},
    };
}

} // namespace

const QList<CommandInfo> &commandTable()
{
    static const QList<CommandInfo> table = buildTable();
    return table;
}

const CommandInfo *findCommand(int id)
{
    for (const CommandInfo &info : commandTable()) {
        if (info.id == id)
            return &info;
    }
    return nullptr;
}
