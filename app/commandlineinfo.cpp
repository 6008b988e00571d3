#include "app/commandlineinfo.h"

#include "platform/commandline.h"
#include "drawing/exportcommand.h"
#include "drawing/thumbnailcommand.h"
#include "form/pointscommand.h"
#include "volume/volumecommand.h"

namespace {

// Every command that runs without a window; its switches are in its syntax.
const BatchCommand kBatchCommands[] = {
    {exportCommandSyntax, runExportCommand},
    {volumeCommandSyntax, runVolumeCommand},
    {pointsCommandSyntax, runPointsCommand},
    {thumbnailCommandSyntax, runThumbnailCommand},
};

} // namespace

const BatchCommand *CCommandLineInfo::batchCommand(const QList<QByteArray> &arguments)
{
    for (const BatchCommand &command : kBatchCommands) {
        if (arguments.value(0) == command.syntax().command)
            return &command;
    }
    return nullptr;
}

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
        if (info.m_strFileName.isEmpty())
            info.m_strFileName = arg;
        else if (info.m_nShellCommand == FilePrintTo && info.m_strPrinterName.isEmpty())
            info.m_strPrinterName = arg;
        else if (info.m_nShellCommand == FilePrintTo && info.m_strDriverName.isEmpty())
            info.m_strDriverName = arg;
        else if (info.m_nShellCommand == FilePrintTo && info.m_strPortName.isEmpty())
            info.m_strPortName = arg;
    }
    if (info.m_nShellCommand == FileNew && !info.m_strFileName.isEmpty())
        info.m_nShellCommand = FileOpen;
    return info;
}
