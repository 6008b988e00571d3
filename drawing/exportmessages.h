#pragma once

#include <QString>

// The sentences an export shows when it cannot make its file.
namespace exportMessages {
inline QString renderFailed() { return QStringLiteral("无法生成导出文件。"); }
inline QString outOfMemory() { return QStringLiteral("内存不足。"); }
}
