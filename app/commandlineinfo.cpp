/*
 * Works out what a start of the program asks for from its argument list. batchCommand() looks at
 * the first word alone; startRequest() scans for help, version or an unknown option; for the
 * window, splitArguments() takes out Qt's switches and parse() turns the decoded rest into a shell
 * command with its file and printer names. startRequest() and splitArguments() both rely on
 * qtSwitchLength(), so they agree on which words belong to Qt. usage() and batchCommand() read the
 * same table, so a command added there is both found and listed.
 */
#include "app/commandlineinfo.h"

#include "platform/commandline.h"
#include "drawing/exportcommand.h"
#include "drawing/thumbnailcommand.h"
#include "form/pointscommand.h"
#include "road/earthworkcommand.h"
#include "road/roadimportcommand.h"
#include "volume/volumecommand.h"

#include <algorithm>

#include <QCoreApplication>

namespace {

// Every command that runs without a window; its switches are in its syntax.
const BatchCommand kBatchCommands[] = {
    {"--export", exportCommandSyntax, runExportCommand},
    {"--volume", volumeCommandSyntax, runVolumeCommand},
    {"--earthwork", earthworkCommandSyntax, runEarthworkCommand},
    {"--points", pointsCommandSyntax, runPointsCommand},
    {"--road-import", roadImportCommandSyntax, runRoadImportCommand},
    {"--thumbnail", thumbnailCommandSyntax, runThumbnailCommand},
};

// The options Qt 6 takes out of the arguments for itself (QGuiApplication, QApplication and the
// X11 platform), with one dash; Qt takes two as well.
const QByteArrayList kQtOptionsWithValue = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle", "-session", "-style", "-stylesheet", "-display", "-geometry", "-title", "-name", "-visual",
};
// These take no value, so each stands for one word.
const QByteArrayList kQtFlags = {"-reverse", "-widgetcount", "-testability", "-nograb", "-dograb"};
// Prefixes, since the value follows "=" in the same word.
const QByteArrayList kQtOptionsJoined = {"-qmljsdebugger=", "-style=", "-stylesheet="};

// Dash forms only: "/p" never reaches the unknown-option test, which asks for a leading dash.
// "--p" is not one of these, so startRequest() reports it as unknown.
bool isOurSwitch(const QByteArray &arg)
{
    return arg == "-p" || arg == "-pt" || arg == "-dde";
}

bool isQtFlag(const QByteArray &option)
{
    if (kQtFlags.contains(option))
        return true;
    // "-style=fusion" matches here and is one word, while a bare "-style" is in the list with
    // values and takes the next word with it.
    for (const QByteArray &joined : kQtOptionsJoined) {
        if (option.startsWith(joined))
            return true;
    }
    return false;
}

} // namespace

namespace {

// How many words from arguments[i] on are one of Qt's own switches with its value: 0 when it is
// none of them.
qsizetype qtSwitchLength(const QList<QByteArray> &arguments, qsizetype i)
{
    const QByteArray &arg = arguments.at(i);
    if (arg.size() < 2 || !arg.startsWith('-') || arg == "--" || isOurSwitch(arg))
        return 0;
    // One dash is dropped from "--platform", so a single spelling in the tables covers both forms.
    const QByteArray option = arg.startsWith("--") ? arg.mid(1) : arg;
    // Capped at the words left: "-platform" as the last of three arguments gives min(2, 3 - 2) =
    // 1, so callers do not step past the end.
    if (kQtOptionsWithValue.contains(option))
        return std::min<qsizetype>(2, arguments.size() - i);
    return isQtFlag(option) ? 1 : 0;
}

} // namespace

// The first match wins: "--help --bogus" shows the help, "--bogus --help" reports --bogus.
CCommandLineInfo::StartRequest CCommandLineInfo::startRequest(const QList<QByteArray> &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &arg = arguments.at(i);
        if (arg == "--")
            break;
        if (arg == "--help")
            return {ShowHelp, {}};
        if (arg == "--version")
            return {ShowVersion, {}};
        if (const qsizetype length = qtSwitchLength(arguments, i)) {
            // Steps over the value as well, so in "-platform --help" the second word is the
            // platform's value and no request for help. The loop's own ++i accounts for the
            // remaining 1.
            i += length - 1;
            continue;
        }
        // A word without a dash, "-" alone and "/p" are files or our switches.
        if (arg.size() >= 2 && arg.startsWith('-') && !isOurSwitch(arg))
            return {UnknownOption, arg};
    }
    return {};
}

CCommandLineInfo::SplitArguments CCommandLineInfo::splitArguments(const QList<QByteArray> &arguments)
{
    SplitArguments split;
    qsizetype i = 0;
    // Stops at "--" without consuming it. The second loop then copies it with all that follows,
    // because parse() needs to see it to know where the switches end.
    for (; i < arguments.size() && arguments.at(i) != "--"; ++i) {
        if (const qsizetype length = qtSwitchLength(arguments, i)) {
            split.qt += arguments.mid(i, length);
            i += length - 1;
        } else {
            split.own.append(QString::fromLocal8Bit(arguments.at(i)));
        }
    }
    for (; i < arguments.size(); ++i)
        split.own.append(QString::fromLocal8Bit(arguments.at(i)));
    return split;
}

// The first line is the heading; joining with a line break and two spaces indents every command
// line below it.
QString CCommandLineInfo::usage()
{
    QStringList lines{
        QCoreApplication::translate("CommandLine", "用法:"),
        QCoreApplication::translate("CommandLine", "vorn [文件.vrn]"),
        QCoreApplication::translate("CommandLine", "vorn -p 文件.vrn"),
        QCoreApplication::translate("CommandLine", "vorn -pt 文件.vrn 打印机"),
        QCoreApplication::translate("CommandLine", "vorn -dde [文件.vrn]"),
    };
    // Each batch command's own usage line, after its "用法: ".
    for (const BatchCommand &command : kBatchCommands) {
        const QString line = command.syntax().usage;
        // Cutting from "vorn " drops the heading whatever its translation, so a command's usage
        // line has to contain that text.
        lines << line.mid(line.indexOf(QLatin1String("vorn ")));
    }
    lines << QStringLiteral("vorn --help") << QStringLiteral("vorn --version");
    return lines.join(QStringLiteral("\n  "));
}

const BatchCommand *CCommandLineInfo::batchCommand(const QList<QByteArray> &arguments)
{
    // With no arguments value(0) is an empty array, which equals none of the names, so the result
    // is null. A match points into the static table and stays valid while the program runs.
    for (const BatchCommand &command : kBatchCommands) {
        if (arguments.value(0) == command.name)
            return &command;
    }
    return nullptr;
}

// Words are read in order and a switch affects only those after it: "-pt a.vrn HP" gives file
// a.vrn and printer HP, but in "a.vrn HP -pt" HP is dropped, as printing to a named printer was
// not yet asked for. Of several known switches the last one counts.
CCommandLineInfo CCommandLineInfo::parse(const QStringList &arguments)
{
    CCommandLineInfo info;
    bool switchesEnded = false;
    for (const QString &arg : arguments) {
        if (!switchesEnded && arg == QLatin1String("--")) {
            switchesEnded = true;
            continue;
        }
        // "/" also begins every absolute path here, so only the three known words count as
        // switches after it; after "-" any word is a switch, and unknown ones are ignored.
        const QString name = arg.mid(1);
        const bool known = name == QLatin1String("p") || name == QLatin1String("pt") || name == QLatin1String("dde");
        // A lone "-" is too short to be a switch and is taken as a name. "/data/a.vrn" is a name
        // too, since "data/a.vrn" is not a known word.
        const bool isSwitch = !switchesEnded && arg.size() > 1
            && (arg.startsWith(QLatin1Char('-')) || (arg.startsWith(QLatin1Char('/')) && known));
        if (isSwitch) {
            if (name == QLatin1String("pt"))
                info.m_nShellCommand = FilePrintTo;
            else if (name == QLatin1String("p"))
                info.m_nShellCommand = FilePrint;
            else if (name == QLatin1String("dde"))
                info.m_nShellCommand = FileDDE;
            continue;
        }
        // An empty field marks the next place to fill, so an empty argument leaves its place open
        // for the following word.
        if (info.m_strFileName.isEmpty())
            info.m_strFileName = arg;
        else if (info.m_nShellCommand == FilePrintTo && info.m_strPrinterName.isEmpty())
            info.m_strPrinterName = arg;
        else if (info.m_nShellCommand == FilePrintTo && info.m_strDriverName.isEmpty())
            info.m_strDriverName = arg;
        else if (info.m_nShellCommand == FilePrintTo && info.m_strPortName.isEmpty())
            info.m_strPortName = arg;
    }
    // A name alone means opening it. With "-dde a.vrn" the command stays FileDDE and the name is
    // kept beside it.
    if (info.m_nShellCommand == FileNew && !info.m_strFileName.isEmpty())
        info.m_nShellCommand = FileOpen;
    return info;
}
