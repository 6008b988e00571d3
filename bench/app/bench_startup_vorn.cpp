#include "quitafterfirstpaint.h"

#include "app/mainframe.h"
#include "app/vornapp.h"
#include "platform/fonts.h"

#include <QApplication>

// The program's start path, ending at its first painted main window.
int main(int argc, char *argv[])
{
    FontConfigurationPreload fonts;
    QApplication application(argc, argv);
    fonts.wait();
    CVornApp theApp;
    if (!theApp.InitInstance({}))
        return theApp.exitCode();
    QuitAfterFirstPaint quit(theApp.mainFrame());
    return QApplication::exec();
}
