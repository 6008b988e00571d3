#pragma once

#include "platform/fileio.h"
#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QIODevice;

// One switch of a batch command: a word alone ("--no-grid"), or a word and the argument after
// it ("--dpi 300").
struct CommandOption
{
    QByteArray name;
    bool takesValue = false;
    // A value given, not empty, that the option cannot take; null takes any.
    bool (*accepts)(const QByteArray &value) = nullptr;
    // Told before the usage when the value is missing, empty or not taken; empty: the usage alone.
    QString badValue;
    // A second use is a usage error instead of replacing the first.
    bool once = false;
};

// What a batch command takes: the word that names it, its switches, how many file names, and
// the texts of its usage errors. A new command or switch is one more of these entries.
struct CommandSyntax
{
    QByteArray command;
    QString usage;                             // one line, without its line end
    QList<CommandOption> options;
    int minFiles = 0;
    int maxFiles = 0;                          // -1: no limit
    QString unknownOption;                     // %1 is the option; empty: the usage alone
    QString repeatedOption;                    // %1 is the option; empty: the usage alone
    // %1 is the option, given an empty value and no badValue of its own; empty: the usage alone.
    QString emptyValue;
    QString wrongFileCount;                    // empty: the usage alone
};

// A batch command's arguments sorted out: the file names in order and the switches given.
struct ParsedCommand
{
    // A failure is a usage error; its message (when there is one) is told before the usage.
    Result result;
    QList<FileName> files;
    QList<QPair<QByteArray, QByteArray>> options;

    bool has(const QByteArray &option) const;
    // The last value given to the option.
    QByteArray value(const QByteArray &option) const;
};

// args[0] is the command's word. Arguments are the program's own bytes, so a file name need not
// be UTF-8. "--" ends the switches; after it every argument is a file name. Before it, an
// argument that starts with "--" and is none of the switches is refused.
ParsedCommand parseCommand(const CommandSyntax &syntax, const QList<QByteArray> &args);

// The text encoding of everything the batch commands write: the locale's character set when it
// names one Qt can write other than ASCII, UTF-8 otherwise (the C locale's ASCII cannot hold
// Chinese, and a terminal left at it is nearly always UTF-8).
QByteArray consoleEncodingFor(const QByteArray &codeset);
QByteArray consoleEncoding();

// Where a batch command writes: its output and its messages, both in one encoding (the
// console's unless told another).
class CommandStreams
{
public:
    CommandStreams(QIODevice &out, QIODevice &err, const QByteArray &encoding = consoleEncoding())
        : m_out(out), m_err(err), m_encoding(encoding)
    {
    }

    // False when not all of the text could be written.
    bool print(const QString &text);
    // Tells the failure's message on its own line; returns the exit code 1.
    int fail(const Result &failure);
    // Tells a warning on its own line among the messages; the command goes on.
    void warn(const QString &message);
    // Tells the message (when there is one), then the usage; returns the exit code 2.
    int usageError(const CommandSyntax &syntax, const QString &message = QString());

private:
    QByteArray encoded(const QString &text) const;

    QIODevice &m_out;
    QIODevice &m_err;
    QByteArray m_encoding;
};

// Runs a batch command on the process's standard output and standard error and returns its
// exit code.
int runOnStandardStreams(const std::function<int(QIODevice &out, QIODevice &err)> &command);
