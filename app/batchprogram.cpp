#include "app/batchprogram.h"

#include "app/commandlineinfo.h"
#include "platform/commandline.h"
#include "platform/gbk.h"

#include <QGuiApplication>

std::optional<int> runBatchProgram(int &argc, char **argv)
{
    // The batch commands take file names as the bytes they were given: Qt decodes the
    // arguments as UTF-8, and a name that is not would come out naming another file.
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args.append(QByteArray(argv[i]));
    const BatchCommand *batch = CCommandLineInfo::batchCommand(args);
    if (!batch)
        return std::nullopt;
    // The batch commands write files and text only and must run where there is no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorn"));
    return runOnStandardStreams([&](QIODevice &out, QIODevice &err) {
        if (!gbk::isAvailable())
            return CommandStreams(out, err).fail(Result::failure(gbk::unavailableMessage()));
        return batch->run(args, out, err);
    });
}
