#pragma once

#include <QCoreApplication>
#include <QString>

// The texts the program shows in more than one place, each written once here. The framework
// layer's own messages (data exchange, files, printing) stay with it in platform/.
namespace strings {

// The caption of every information and question box.
inline QString promptCaption() { return QCoreApplication::translate("strings", "提示"); }
// Asked before the form's point list or the volume table is emptied.
inline QString clearTableQuestion() { return QCoreApplication::translate("strings", "确实要删除表格中全部数据吗?"); }
inline QString tooManyPoints() { return QCoreApplication::translate("strings", "坐标点数量最多50个点!"); }
inline QString importPointsTitle() { return QCoreApplication::translate("strings", "导入坐标点"); }
inline QString drawTip() { return QCoreApplication::translate("strings", "绘制断面"); }
// Where the settings are kept: the recent files, the point columns last chosen.
inline QString settingsCompany() { return QStringLiteral("Local AppWizard-Generated Applications"); }
inline QString settingsProduct() { return QStringLiteral("vorn"); }

// The sentences an export shows when it cannot make its file.
inline QString exportRenderFailed() { return QCoreApplication::translate("strings", "无法生成导出文件。"); }
inline QString outOfMemory() { return QCoreApplication::translate("strings", "内存不足。"); }

// The batch commands' usage errors.
inline QString unknownOption() { return QCoreApplication::translate("strings", "未知的选项 %1。"); }
inline QString repeatedOption() { return QCoreApplication::translate("strings", "%1 只能给一次。"); }
inline QString emptyValue() { return QCoreApplication::translate("strings", "%1 不能为空。"); }
inline QString thumbnailSizeRange(int min, int max)
{
    return QCoreApplication::translate("strings", "缩略图大小须在 %1 到 %2 之间。").arg(min).arg(max);
}

} // namespace strings
