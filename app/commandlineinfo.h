#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;
struct CommandSyntax;

// A command that runs without a window and ends the program: the syntax its arguments follow and
// the function that carries it out on them, writing to out and err, and returns the exit code.
struct BatchCommand
{
    // The command's word, which finds it before there is an application object; its syntax,
    // whose messages are translated, is made once the translation is installed.
    const char *name;
    const CommandSyntax &(*syntax)();
    int (*run)(const QList<QByteArray> &args, QIODevice &out, QIODevice &err);
};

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
    // The batch command the first argument names, or null when the window is to start. The
    // arguments are the program's own bytes, without the program's name.
    static const BatchCommand *batchCommand(const QList<QByteArray> &arguments);

    // What the window's arguments ask for before any application object exists: the first of
    // --help, --version and an option that is neither one of ours nor one Qt takes for itself
    // (-platform, -style …, with one dash or two, their values with them), or the window.
    // After "--" every word is a file.
    enum StartOption { StartWindow, ShowHelp, ShowVersion, UnknownOption };
    struct StartRequest
    {
        StartOption option = StartWindow;
        QByteArray argument;                // the unknown option
    };
    static StartRequest startRequest(const QList<QByteArray> &arguments);
    // The window's arguments parted into Qt's own switches with their values (as given, before
    // "--"), which alone Qt may read, and the rest, decoded, for parse().
    struct SplitArguments
    {
        QList<QByteArray> qt;
        QStringList own;
    };
    static SplitArguments splitArguments(const QList<QByteArray> &arguments);
    // Every command line the program takes, one a line after "用法:", for --help and usage errors.
    static QString usage();

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;
};
