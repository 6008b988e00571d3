#include "vornresources.h"

#include <QDir>

// Outside any namespace: the resource initialiser is declared where this is written.
static void initResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(vorn);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

QIcon iconOfAllSizes(const QString &base)
{
    initResources();
    QIcon icon;
    const QDir dir(QStringLiteral(":/icons"));
    for (const QString &file : dir.entryList({base + QStringLiteral("-*.png")}))
        icon.addFile(dir.filePath(file));
    return icon;
}

} // namespace

QIcon appIcon()
{
    return iconOfAllSizes(QStringLiteral("vorn"));
}

QIcon documentIcon()
{
    return iconOfAllSizes(QStringLiteral("document"));
}

QIcon toolbarIcon(const QString &name)
{
    initResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/toolbar/%1.png").arg(name), QSize(16, 15));
    icon.addFile(QStringLiteral(":/toolbar/%1@2x.png").arg(name), QSize(32, 30));
    return icon;
}

QString helpGuideRelativePath()
{
    return QStringLiteral(VORN_HELP_RELATIVE_DIR "/index.html");
}
