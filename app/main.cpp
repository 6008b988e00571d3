#include "app/vornapp.h"

#include "app/batchprogram.h"
#include "app/commandlineinfo.h"
#include "platform/messagebox.h"

#include <QApplication>

#include <cstdio>

namespace {

// Printing from the command line needs no screen: without a display it runs on the offscreen
// platform instead of aborting, unless a platform was asked for.
bool printsWithoutDisplay(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-platform" || arg.startsWith("-platform="))
            return false;
        arguments.append(QString::fromLocal8Bit(arg));
    }
    const CCommandLineInfo info = CCommandLineInfo::parse(arguments);
    return info.m_nShellCommand == CCommandLineInfo::FilePrint || info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> code = runBatchProgram(argc, argv))
        return *code;

    if (printsWithoutDisplay(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        CVornApp theApp;
        // No one could press OK on a box nobody sees: the messages go to the terminal.
        ScopedMessageAnswers answers;
        theApp.InitInstance(QCoreApplication::arguments().mid(1));
        for (const QString &text : answers.texts())
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return theApp.exitCode();
    }
    QApplication application(argc, argv);
    CVornApp theApp;
    if (!theApp.InitInstance(QCoreApplication::arguments().mid(1)))
        return theApp.exitCode();
    return QApplication::exec();
}
