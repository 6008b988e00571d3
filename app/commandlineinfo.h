#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for at start-up: a new document, a file to open, a file to
// print (on the default printer or on a named one), or a start without a document.
class CCommandLineInfo
{
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE };

    // Switches are "p", "pt" and "dde" after "/" or "-", in lower case; other words after "-"
    // are ignored, and "--" ends the switches. The first other word is the file; after "pt"
    // come printer, driver and port.
    static CCommandLineInfo parse(const QStringList &arguments);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;
};
