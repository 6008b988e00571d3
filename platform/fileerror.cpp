/*
 * Turns a failed system call into a Result the user can read. An errno value is first reduced to a
 * FileError, that picks a translated sentence, and the file's name is put into it. Callers that
 * hold an errno come in through fileFailureFromErrno, which looks at the folder as well; callers
 * that already know the kind of failure use fileFailure directly.
 */
#include "platform/fileerror.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <sys/stat.h>

// Several errno values share one kind where the user would be told the same thing: an exceeded
// quota, a full device and a file grown too large all become DiskFull. None, RemoveCurrentDir and
// EndOfFile never come from here, and an unlisted value, 0 included, becomes Generic.
FileError fileErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT: return FileError::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return FileError::BadPath;
    case EMFILE:
    case ENFILE: return FileError::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return FileError::AccessDenied;
    case EBADF: return FileError::InvalidFile;
    case EBUSY: return FileError::SharingViolation;
    case EDQUOT:
    case ENOSPC:
    case EFBIG: return FileError::DiskFull;
    case EMLINK: return FileError::DirectoryFull;
    case ESPIPE: return FileError::BadSeek;
    case EIO: return FileError::HardIO;
    case EAGAIN: return FileError::LockViolation;
    default: return FileError::Generic;
    }
}

QString fileErrorMessage(FileError error, const QString &path)
{
    // The name is inserted after translation, so a translated sentence may put %1 wherever its
    // grammar needs it.
    const QString p = QDir::toNativeSeparators(path);
    switch (error) {
    case FileError::None: return {};
    case FileError::FileNotFound: return QCoreApplication::translate("FileError", "没有找到 %1。").arg(p);
    case FileError::BadPath: return QCoreApplication::translate("FileError", "%1 中包含无效的路径。").arg(p);
    case FileError::TooManyOpenFiles: return QCoreApplication::translate("FileError", "无法打开 %1 因为太多文件已被打开。").arg(p);
    case FileError::AccessDenied: return QCoreApplication::translate("FileError", "对 %1 的存取被拒绝。").arg(p);
    case FileError::InvalidFile: return QCoreApplication::translate("FileError", "一个无效的文件柄与 %1 相关联。").arg(p);
    case FileError::RemoveCurrentDir: return QCoreApplication::translate("FileError", "无法删除 %1 因为它是当前目录。").arg(p);
    case FileError::DirectoryFull: return QCoreApplication::translate("FileError", "该目录已满，无法创建 %1。").arg(p);
    case FileError::BadSeek: return QCoreApplication::translate("FileError", "对 %1 进行查找失败。").arg(p);
    case FileError::HardIO: return QCoreApplication::translate("FileError", "在存取 %1 时一个硬件输入/输出错误被报告。").arg(p);
    case FileError::SharingViolation: return QCoreApplication::translate("FileError", "在存取 %1 时发生共享违例。").arg(p);
    case FileError::LockViolation: return QCoreApplication::translate("FileError", "在存取 %1 时发生锁违例。").arg(p);
    case FileError::DiskFull: return QCoreApplication::translate("FileError", "在存取 %1 时磁盘已满。").arg(p);
    case FileError::EndOfFile: return QCoreApplication::translate("FileError", "试图越过其尾端对 %1 进行读写。").arg(p);
    // Generic leaves the switch for the sentence below, which also serves a value outside the
    // enumeration.
    case FileError::Generic: break;
    }
    return QCoreApplication::translate("FileError", "在对 %1 进行访问时发生了一个不明错误。").arg(p);
}

Result fileFailure(FileError error, const FileName &name)
{
    // The name is given separately in the same native form that the message contains.
    return Result::failureNaming(QDir::toNativeSeparators(name.shown()), fileErrorMessage(error, name.shown()));
}

Result fileFailureFromErrno(int error, const FileName &name)
{
    struct stat st {};
    // ENOENT alone does not say which part of the path is missing. For /a/b.txt the folder /a is
    // examined: if it is a folder, the file is missing and FileNotFound follows; otherwise the
    // answer is BadPath. This stat may change errno, which does no harm because the value arrived
    // as a parameter.
    if (error == ENOENT && !(::stat(folderOf(name.native()).constData(), &st) == 0 && S_ISDIR(st.st_mode)))
        return fileFailure(FileError::BadPath, name);
    return fileFailure(fileErrorFromErrno(error), name);
}
