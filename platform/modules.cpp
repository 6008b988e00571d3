/*
 * Looks for a module's entry in two places in turn; a file that is missing, does not load or lacks
 * the symbol just passes the search on to the next.
 */
#include "platform/modules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

QFunctionPointer moduleEntry(const QString &relativePath, const QString &buildPath, const char *symbol)
{
    QStringList paths;
    // The program's folder is known only once the application object exists.
    if (QCoreApplication::instance())
        paths.append(QCoreApplication::applicationDirPath() + QLatin1Char('/') + relativePath);
    paths.append(buildPath);
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        // Destroying a QLibrary does not unload it, so the returned pointer stays valid.
        QLibrary module(path);
        if (!module.load())
            continue;
        if (const QFunctionPointer entry = module.resolve(symbol))
            return entry;
    }
    return nullptr;
}
