#include "app/batchprogram.h"

#include "app/commandlineinfo.h"
#include "app/translation.h"
#include "platform/commandline.h"
#include "platform/gbk.h"
#include "resources/strings.h"

#include <QFile>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <clocale>
#include <new>

namespace {

// --help, --version and an unknown option end the program here, before Qt reads the arguments
// (and opens a display for them); nothing when the window is to start.
std::optional<int> answerStartRequest(const QList<QByteArray> &args, char **argv)
{
    const CCommandLineInfo::StartRequest request = CCommandLineInfo::startRequest(args);
    if (request.option == CCommandLineInfo::StartWindow)
        return std::nullopt;
    // The console's encoding is the locale's; a core application, which opens no display, carries
    // the translation of the answer. It reads the program's name alone and keeps the count.
    std::setlocale(LC_ALL, "");
    int coreArgc = 1;
    QCoreApplication core(coreArgc, argv);
    installInterfaceTranslation();
    return runOnStandardStreams([&](QIODevice &out, QIODevice &err) {
        CommandStreams streams(out, err);
        if (request.option == CCommandLineInfo::UnknownOption) {
            streams.warn(strings::unknownOption().arg(QFile::decodeName(request.argument)));
            streams.warn(CCommandLineInfo::usage());
            return 2;
        }
        const QString text = request.option == CCommandLineInfo::ShowHelp ? CCommandLineInfo::usage()
                                                                           : QStringLiteral("vorn " VORN_VERSION);
        if (streams.print(text + QLatin1Char('\n')))
            return 0;
        streams.warn(QCoreApplication::translate("BatchProgram", "无法写到标准输出。"));
        return 1;
    });
}

} // namespace

std::optional<int> runBatchProgram(int &argc, char **argv)
{
    // The batch commands take file names as the bytes they were given: Qt decodes the
    // arguments as UTF-8, and a name that is not would come out naming another file.
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args.append(QByteArray(argv[i]));
    const BatchCommand *batch = CCommandLineInfo::batchCommand(args);
    if (!batch)
        return answerStartRequest(args, argv);
    // The batch commands write files and text only and must run where there is no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a runtime folder Qt would warn and make one of its own in the temporary folder,
    // which a thumbnailer's sandbox keeps after every run: a private one goes when the command ends.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace(QDir::tempPath() + QStringLiteral("/vorn-runtime-XXXXXX"));
        if (runtime->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    // Qt reads the program's name alone: a file named "-platform" is a file, not a switch to it.
    // The count outlives the application object, which keeps it.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorn"));
    installInterfaceTranslation();
    return runOnStandardStreams([&](QIODevice &out, QIODevice &err) {
        if (!gbk::isAvailable())
            return CommandStreams(out, err).fail(Result::failure(gbk::unavailableMessage()));
        // A command that runs out of memory has removed what it was writing on the way out.
        try {
            return batch->run(args, out, err);
        } catch (const std::bad_alloc &) {
        }
        return CommandStreams(out, err).fail(Result::failure(strings::outOfMemory()));
    });
}
