#include "quitafterfirstpaint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// The controls of a section window's panes, placed as the program places them: a scroll area
// larger than its pane on the left (both scroll bars shown), and on the right the point list with
// its header, two group boxes, labels, fields, a check box, two scale boxes and five buttons.
void addControls(QSplitter *splitter)
{
    auto *scroll = new QScrollArea;
    auto *page = new QWidget;
    page->setFixedSize(1100, 1100);
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Base);
    scroll->setWidget(page);
    splitter->addWidget(scroll);

    auto *form = new QWidget;
    auto *list = new QTreeWidget(form);
    list->setHeaderLabels({QStringLiteral("点号"), QStringLiteral("X坐标(m)"), QStringLiteral("Y坐标(m)")});
    list->setRootIsDecorated(false);
    list->setColumnWidth(0, 38);
    list->setColumnWidth(1, 95);
    list->setGeometry(9, 11, 232, 253);
    const auto label = [&](const QString &text, int x, int y) { (new QLabel(text, form))->move(x, y); };
    const auto field = [&](int x, int y) { (new QLineEdit(QStringLiteral("0"), form))->setGeometry(x, y, 77, 20); };
    const auto button = [&](const QString &text, int x, int y) { (new QPushButton(text, form))->setGeometry(x, y, 88, 25); };
    label(QStringLiteral("桩号:"), 18, 278);
    field(53, 275);
    (new QCheckBox(QStringLiteral("厘米格子线"), form))->move(142, 277);
    (new QGroupBox(QStringLiteral("输入坐标(m):"), form))->setGeometry(9, 300, 232, 127);
    label(QStringLiteral("点号:"), 18, 325);
    label(QStringLiteral("Ｘ＝"), 18, 353);
    label(QStringLiteral("Ｙ＝"), 18, 381);
    field(53, 322);
    field(53, 350);
    field(53, 378);
    button(QStringLiteral("添加(&A)"), 142, 322);
    button(QStringLiteral("删除(&D)"), 142, 347);
    button(QStringLiteral("插入(&I)"), 142, 372);
    label(QStringLiteral("请按顺时针或逆时针方向连续输入各点"), 18, 405);
    (new QGroupBox(QStringLiteral("比例尺："), form))->setGeometry(9, 433, 232, 80);
    label(QStringLiteral("X轴(水平方向)比例尺:"), 18, 457);
    label(QStringLiteral("Y轴(垂直方向)比例尺:"), 18, 485);
    for (const int y : {453, 481}) {
        auto *scale = new QComboBox(form);
        scale->addItems({QStringLiteral("1: 100"), QStringLiteral("1: 200")});
        scale->setGeometry(153, y, 77, 22);
    }
    button(QStringLiteral("清空数据(&C)"), 21, 522);
    button(QStringLiteral("Tervan(&D)"), 135, 522);
    splitter->addWidget(form);
}

// Shows the window, runs until its first frame is on the screen, and deletes it.
int runWindow()
{
    const bool chinese = QCoreApplication::arguments().contains(QStringLiteral("--chinese"));
    const bool controls = QCoreApplication::arguments().contains(QStringLiteral("--controls"));
    const QStringList titles = chinese
        ? QStringList{QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"), QStringLiteral("查看(&V)"),
                      QStringLiteral("窗口(&W)"), QStringLiteral("帮助(&H)")}
        : QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                      QStringLiteral("&Window"), QStringLiteral("&Help")};
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    for (const QString &title : titles) {
        QMenu *menu = window.menuBar()->addMenu(title);
        for (int i = 0; i < 6; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    QToolBar *toolbar = window.addToolBar(QStringLiteral("Tools"));
    for (int i = 0; i < 15; ++i)
        toolbar->addAction(QStringLiteral("T%1").arg(i));
    window.statusBar()->addWidget(new QLabel(chinese ? QStringLiteral("就绪") : QStringLiteral("Ready")), 1);

    auto *area = new QMdiArea;
    window.setCentralWidget(area);
    auto *splitter = new QSplitter;
    if (controls) {
        addControls(splitter);
    } else {
        splitter->addWidget(new QWidget);
        auto *form = new QWidget;
        new QLineEdit(form);
        splitter->addWidget(form);
    }
    QMdiSubWindow *sub = area->addSubWindow(splitter);
    sub->showMaximized();
    splitter->setSizes({723, 241});

    window.resize(1020, 700);
    window.show();
    benchPhase("shown");
    QuitAfterFirstPaint quit(&window);
    const int code = QApplication::exec();
    benchPhase("quit");
    return code;
}

} // namespace

// A plain Qt main window with a menu bar, a toolbar, a status bar and an MDI area holding one
// maximised split subwindow: what any program of this shape costs to start. With "--chinese"
// its texts are Chinese, so it also pays for finding and loading a Chinese font; with
// "--controls" as well, its panes hold the controls of the program's section window (Qt's own
// widgets, nothing of the program's), so that what Qt takes to lay out and first paint them is
// told apart from what the program adds.
int main(int argc, char *argv[])
{
    benchPhase("main");
    int code = 0;
    {
        QApplication application(argc, argv);
        benchPhase("application");
        code = runWindow();
        benchPhase("windows-deleted");
    }
    benchPhase("application-deleted");
    return code;
}
