#include "app/vornapp.h"

#include "app/batchprogram.h"
#include "app/commandlineinfo.h"
#include "app/translation.h"
#include "platform/fonts.h"
#include "platform/messagebox.h"

#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

// Printing from the command line needs no screen: without a display it runs on the offscreen
// platform instead of aborting, unless a platform was asked for.
bool printsWithoutDisplay(const CCommandLineInfo::SplitArguments &arguments)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    for (const QByteArray &arg : arguments.qt) {
        if (arg == "-platform" || arg == "--platform")
            return false;
    }
    const CCommandLineInfo info = CCommandLineInfo::parse(arguments.own);
    return info.m_nShellCommand == CCommandLineInfo::FilePrint || info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> code = runBatchProgram(argc, argv))
        return *code;

    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args.append(QByteArray(argv[i]));
    // Qt reads the program's name and its own switches only: a file named like one of them stays
    // a file. Both these and the count outlive the application object, which keeps them.
    CCommandLineInfo::SplitArguments split = CCommandLineInfo::splitArguments(args);
    std::vector<char *> qtArgv{argv[0]};
    for (QByteArray &arg : split.qt)
        qtArgv.push_back(arg.data());
    qtArgv.push_back(nullptr);
    int qtArgc = int(qtArgv.size()) - 1;

    // The fonts' configuration is read while Qt connects to the display.
    FontConfigurationPreload fonts;
    if (printsWithoutDisplay(split)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(qtArgc, qtArgv.data());
        installInterfaceTranslation();
        fonts.wait();
        CVornApp theApp;
        // No one could press OK on a box nobody sees: the messages go to the terminal.
        ScopedMessageAnswers answers;
        theApp.InitInstance(split.own);
        for (const QString &text : answers.texts())
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return theApp.exitCode();
    }
    QApplication application(qtArgc, qtArgv.data());
    installInterfaceTranslation();
    fonts.wait();
    CVornApp theApp;
    if (!theApp.InitInstance(split.own))
        return theApp.exitCode();
    return QApplication::exec();
}
