#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

// The fuzzer's input as a file of this process, one for each extension, rewritten for each run
// and removed at exit, for readers that take a file's name.
inline QByteArray fuzzInputFile(const uint8_t *data, size_t size, const char *extension)
{
    struct Input
    {
        QString path;
        ~Input() { QFile::remove(path); }
    };
    static std::map<std::string, Input> inputs;
    Input &input = inputs[extension];
    if (input.path.isEmpty())
        input.path = QDir::tempPath() + QStringLiteral("/vorn-fuzz-%1").arg(::getpid()) + QLatin1String(extension);
    QFile file(input.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return QFile::encodeName(input.path);
}
