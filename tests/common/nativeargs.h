#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>

// A command line as the program receives it: the bytes of each argument.
inline QList<QByteArray> nativeArgs(const QStringList &args)
{
    QList<QByteArray> bytes;
    for (const QString &arg : args)
        bytes.append(QFile::encodeName(arg));
    return bytes;
}
