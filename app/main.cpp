#include "vornapp.h"

#include "exportcommand.h"
#include "volumecommand.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const QByteArray command = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (command == "--export" || command == "--volume") {
        // The batch commands write files and text only and must run where there is no screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("vorn"));
        const QStringList args = QCoreApplication::arguments().mid(1);
        return command == "--export" ? runExportCommand(args) : runVolumeCommand(args);
    }

    QApplication application(argc, argv);
    CVornApp theApp;
    if (!theApp.InitInstance(QCoreApplication::arguments().mid(1)))
        return theApp.exitCode();
    return QApplication::exec();
}
