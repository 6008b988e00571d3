#include "vornapp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    CVornApp theApp;
    if (!theApp.InitInstance(QCoreApplication::arguments().mid(1)))
        return theApp.exitCode();
    return QApplication::exec();
}
