#include "resources/vornresources.h"

#include "resources/renderedimages.h"

#include <QHash>
#include <QImage>
#include <QPixmap>

namespace {

const RenderedImage *findImage(const QString &name)
{
    static const QHash<QString, const RenderedImage *> byName = [] {
        QHash<QString, const RenderedImage *> names;
        for (const RenderedImage &image : renderedImages())
            names.insert(QString::fromLatin1(image.name), &image);
        return names;
    }();
    return byName.value(name);
}

void addImage(QIcon &icon, const RenderedImage &image)
{
    // The pixels stay in the program; the pixmap takes its own copy for the screen.
    const QImage pixels(reinterpret_cast<const uchar *>(image.pixels), image.width, image.height, image.width * 4,
                        QImage::Format_ARGB32_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(pixels));
}

void addImage(QIcon &icon, const QString &name)
{
    if (const RenderedImage *image = findImage(name))
        addImage(icon, *image);
}

// Every size the build rendered the icon at ("icons/vorn-16" …): the sizes are listed once, where
// resources/CMakeLists.txt renders them.
QIcon iconOfAllSizes(const QString &base)
{
    QIcon icon;
    const QByteArray prefix = "icons/" + base.toLatin1() + '-';
    for (const RenderedImage &image : renderedImages()) {
        if (QByteArrayView(image.name).startsWith(prefix))
            addImage(icon, image);
    }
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
    QIcon icon;
    addImage(icon, QStringLiteral("toolbar/%1").arg(name));
    addImage(icon, QStringLiteral("toolbar/%1@2x").arg(name));
    return icon;
}

QString helpGuideRelativePath()
{
    return QStringLiteral(VORN_HELP_RELATIVE_DIR "/index.html");
}
