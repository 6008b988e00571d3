#pragma once

#include "common/nativeargs.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// What a batch command did: its exit code and what it wrote to its output and its messages.
struct BatchRun
{
    int code;
    QByteArray out;
    QByteArray err;
};

template <typename Command>
BatchRun runBatch(Command command, const QStringList &args)
{
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int code = command(nativeArgs(args), out, err);
    return {code, out.data(), err.data()};
}

// Writes the input file of a test into its folder and returns its path.
inline QString writeInputFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write the test file");
    return path;
}
