#include "quitafterfirstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Shows the window, runs until its first frame is on the screen, and deletes it.
int runWindow()
{
    const bool chinese = QCoreApplication::arguments().contains(QStringLiteral("--chinese"));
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
    splitter->addWidget(new QWidget);
    auto *form = new QWidget;
    new QLineEdit(form);
    splitter->addWidget(form);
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
// its texts are Chinese, so it also pays for finding and loading a Chinese font.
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
