/*
 * Runs start-up and teardown in nested scopes, so each closing brace destroys one layer, theApp
 * before QApplication, and the phase mark after it shows when that was done.
 */
#include "quitafterfirstpaint.h"

#include "app/mainframe.h"
#include "app/translation.h"
#include "app/vornapp.h"
#include "platform/fonts.h"

#include <QApplication>

// The program's start path, ending at its first painted main window.
int main(int argc, char *argv[])
{
    benchPhase("main");
    int code = 0;
    {
        FontConfigurationPreload fonts;
        QApplication application(argc, argv);
        installInterfaceTranslation();
        fonts.wait();
        benchPhase("application");
        {
            CVornApp theApp;
            if (!theApp.InitInstance({}))
                return theApp.exitCode();
            benchPhase("shown");
            // Installed before exec(), since its event filter is what ends the loop after the main
            // window's first paint.
            QuitAfterFirstPaint quit(theApp.mainFrame());
            code = QApplication::exec();
            benchPhase("quit");
        }
        benchPhase("windows-deleted");
    }
    benchPhase("application-deleted");
    return code;
}
