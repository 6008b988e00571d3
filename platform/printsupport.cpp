/*
 * Looks up the printing module's entry function, calls it for the table of print operations, and
 * words the message for when there is none.
 */
#include "platform/printsupport.h"

#include "platform/modules.h"

#include <QCoreApplication>
#include <QFileInfo>

const PrintSupport *printSupport()
{
    using Entry = const PrintSupport *(*)();
    // The initialiser runs once, so a failed load stays nullptr until the program restarts.
    static const PrintSupport *const support = [] {
        const auto entry = reinterpret_cast<Entry>(moduleEntry(QStringLiteral(VORN_PRINTING_RELATIVE_PATH),
                                                               QStringLiteral(VORN_PRINTING_BUILD_PATH), "vornPrintSupport"));
        return entry ? entry() : nullptr;
    }();
    return support;
}

QString printSupportMissing()
{
    return QCoreApplication::translate("PrintSupport", "无法打印：找不到程序的组件 %1。")
        .arg(QFileInfo(QStringLiteral(VORN_PRINTING_BUILD_PATH)).fileName());
}
