/*
 * Gets the SVG paint device from a factory function looked up by name in a separate module,
 * turning a failed lookup into a translated message.
 */
#include "formats/svgsurface.h"

#include "platform/modules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPaintDevice>

namespace {

using NewSvgGenerator = QPaintDevice *(*)(QIODevice *, const QSize *, int, const QString *);

// Loaded once a process.
NewSvgGenerator svgGenerator()
{
    // The cast must match the exported function's signature by hand; a null result is kept too, so
    // a failed lookup isn't retried.
    static const auto entry = reinterpret_cast<NewSvgGenerator>(
        moduleEntry(QStringLiteral(VORN_SVGWRITER_RELATIVE_PATH), QStringLiteral(VORN_SVGWRITER_BUILD_PATH),
                    "vornNewSvgGenerator"));
    return entry;
}

} // namespace

Expected<std::unique_ptr<QPaintDevice>> newSvgSurface(QIODevice &out, QSize units, int resolution,
                                                      const QString &title)
{
    const NewSvgGenerator create = svgGenerator();
    if (!create)
        return Expected<std::unique_ptr<QPaintDevice>>::failure(
            QCoreApplication::translate("SvgSurface", "SVG 文件无法写入：找不到程序的组件 %1。")
                .arg(QFileInfo(QStringLiteral(VORN_SVGWRITER_BUILD_PATH)).fileName()));
    // The generator keeps the pointer to out, which must outlive the device.
    return {std::unique_ptr<QPaintDevice>(create(&out, &units, resolution, &title)), {}};
}
