#include "commandline.h"
#include "commandlineinfo.h"
#include "vornapp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The batch commands take file names as the bytes they were given: Qt decodes the
    // arguments as UTF-8, and a name that is not would come out naming another file.
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args.append(QByteArray(argv[i]));
    if (const BatchCommand *batch = CCommandLineInfo::batchCommand(args)) {
        // The batch commands write files and text only and must run where there is no screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("vorn"));
        return runOnStandardStreams([&](QIODevice &out, QIODevice &err) { return batch->run(args, out, err); });
    }

    QApplication application(argc, argv);
    CVornApp theApp;
    if (!theApp.InitInstance(QCoreApplication::arguments().mid(1)))
        return theApp.exitCode();
    return QApplication::exec();
}
