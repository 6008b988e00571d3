#include "platform/fileerror.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int g_faultErrno = 0;
qint64 g_faultAfter = -1;
}

void setWriteFaultForTesting(int error, qint64 failAfterBytes)
{
    g_faultErrno = error;
    g_faultAfter = failAfterBytes;
}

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
    case ENOSPC: return FileError::DiskFull;
    case EMLINK: return FileError::DirectoryFull;
    case ESPIPE: return FileError::BadSeek;
    case EIO: return FileError::HardIO;
    case EAGAIN: return FileError::LockViolation;
    case EFBIG: return FileError::EndOfFile;
    default: return FileError::Generic;
    }
}

FileError fileErrorFromErrno(int error, const QString &path)
{
    if (error == ENOENT && !QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return FileError::BadPath;
    return fileErrorFromErrno(error);
}

QString fileErrorMessage(FileError error, const QString &path)
{
    const QString p = QDir::toNativeSeparators(path);
    switch (error) {
    case FileError::None: return {};
    case FileError::FileNotFound: return QStringLiteral("没有找到 %1。").arg(p);
    case FileError::BadPath: return QStringLiteral("%1 中包含无效的路径。").arg(p);
    case FileError::TooManyOpenFiles: return QStringLiteral("无法打开 %1 因为太多文件已被打开。").arg(p);
    case FileError::AccessDenied: return QStringLiteral("对 %1 的存取被拒绝。").arg(p);
    case FileError::InvalidFile: return QStringLiteral("一个无效的文件柄与 %1 相关联。").arg(p);
    case FileError::RemoveCurrentDir: return QStringLiteral("无法删除 %1 因为它是当前目录。").arg(p);
    case FileError::DirectoryFull: return QStringLiteral("该目录已满，无法创建 %1。").arg(p);
    case FileError::BadSeek: return QStringLiteral("对 %1 进行查找失败。").arg(p);
    case FileError::HardIO: return QStringLiteral("在存取 %1 时一个硬件输入/输出错误被报告。").arg(p);
    case FileError::SharingViolation: return QStringLiteral("在存取 %1 时发生共享违例。").arg(p);
    case FileError::LockViolation: return QStringLiteral("在存取 %1 时发生锁违例。").arg(p);
    case FileError::DiskFull: return QStringLiteral("在存取 %1 时磁盘已满。").arg(p);
    case FileError::EndOfFile: return QStringLiteral("试图越过其尾端对 %1 进行读写。").arg(p);
    case FileError::Generic: break;
    }
    return QStringLiteral("在对 %1 进行访问时发生了一个不明错误。").arg(p);
}

namespace {

// write(2) with the test fault applied.
ssize_t writeSome(int fd, const char *data, size_t size, qint64 written)
{
    if (g_faultAfter >= 0) {
        const qint64 room = g_faultAfter - written;
        if (room <= 0) {
            errno = g_faultErrno;
            return -1;
        }
        size = std::min(size, static_cast<size_t>(room));
    }
    return ::write(fd, data, size);
}

} // namespace

FileError writeFileAtomically(const QString &path, const QByteArray &data)
{
    QFileInfo info(path);
    // Saving through a link writes the file it points to, and keeps the link.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray targetName = QFile::encodeName(target);

    mode_t mode = 0666;
    struct stat st {};
    if (::stat(targetName.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return FileError::AccessDenied;
        if (::access(targetName.constData(), W_OK) != 0)
            return fileErrorFromErrno(errno);
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }

    QByteArray tempName = QFile::encodeName(QFileInfo(target).absolutePath()) + "/."
                          + QFile::encodeName(QFileInfo(target).fileName()) + ".XXXXXX";
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        return fileErrorFromErrno(errno == EEXIST ? EACCES : errno, target);

    const auto failWith = [&](int error) {
        ::close(fd);
        ::unlink(tempName.constData());
        return fileErrorFromErrno(error, target);
    };

    if (::fchmod(fd, mode) != 0)
        return failWith(errno);
    qint64 written = 0;
    while (written < data.size()) {
        const ssize_t n = writeSome(fd, data.constData() + written, static_cast<size_t>(data.size() - written), written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failWith(errno);
        }
        if (n == 0)
            return failWith(ENOSPC);
        written += n;
    }
    if (::fsync(fd) != 0)
        return failWith(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tempName.constData());
        return fileErrorFromErrno(error);
    }
    if (::rename(tempName.constData(), targetName.constData()) != 0) {
        const int error = errno;
        ::unlink(tempName.constData());
        return fileErrorFromErrno(error);
    }
    return FileError::None;
}
