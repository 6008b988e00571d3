/*
 * Keeps a file's system bytes beside its readable text, and opens, reads and compares files by
 * those bytes. The text serves only for messages. Reading goes through openForReading, which
 * checks the name and then the opened descriptor before handing it to a QFile; readWholeFile adds
 * a size limit on top.
 */
#include "platform/filename.h"

#include "platform/fileerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString outputIsInput()
{
    return QCoreApplication::translate("FileName", "输出文件 %1 就是输入文件，不能写入。");
}

QString unusableName()
{
    return QCoreApplication::translate("FileName", "文件名 %1 中含有无法识别的字符。");
}

} // namespace

// The replacement character is looked for in the text itself, so a name that really contains
// U+FFFD is refused by check too when it arrives as text.
FileName::FileName(const QString &path)
    : m_native(QFile::encodeName(path)), m_shown(path), m_decodedLossily(path.contains(QChar::ReplacementCharacter))
{
}

FileName FileName::fromNative(const QByteArray &bytes)
{
    // The lossy flag stays false even if decoding puts U+FFFD into the shown text: the original
    // bytes are kept, so the name still reaches the right file.
    FileName name;
    name.m_native = bytes;
    name.m_shown = QFile::decodeName(bytes);
    return name;
}

Result FileName::check() const
{
    const QString shown = QDir::toNativeSeparators(m_shown);
    return m_decodedLossily ? Result::failureNaming(shown, unusableName().arg(shown)) : Result{};
}

QByteArray folderOf(const QByteArray &path)
{
    // "a/b" gives "a", "/b" gives "/" and "b" gives ".", so the result is never empty for a path
    // without a folder part.
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

bool isFolder(const FileName &name)
{
    struct stat st {};
    return ::stat(name.native().constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

Result openForReading(const FileName &name, QFile &file)
{
    if (const Result usable = name.check(); !usable.ok)
        return usable;
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC keeps
    // the descriptor out of programs started later.
    const int fd = ::open(name.native().constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fileFailureFromErrno(errno, name);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return fileFailureFromErrno(error, name);
    }
    // The type is taken from the open descriptor, not from the name, so it describes the very file
    // that will be read even if the name is replaced meanwhile. A folder can be opened read-only
    // and is turned away here.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fileFailure(FileError::AccessDenied, name);
    }
    // A regular file never makes a read wait; the flag only kept the open from waiting.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // AutoCloseHandle passes the descriptor to the QFile, which closes it from then on; until this
    // succeeds, each failure path must close it.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fileFailure(FileError::Generic, name);
    }
    return {};
}

Expected<QByteArray> readWholeFile(const FileName &name, qint64 maxBytes, const QString &tooLarge)
{
    QFile file;
    if (const Result opened = openForReading(name, file); !opened.ok)
        return Expected<QByteArray>::failure(opened);
    // Read as far as the file goes, a byte past the limit at most: the buffer grows with what is
    // there, not with the limit, and a file that grows meanwhile is still caught.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::clamp<qint64>(file.size(), 0, maxBytes) + 1));
    char chunk[65536];
    while (bytes.size() <= maxBytes) {
        // With a limit of 100000, a longer file gives 65536 bytes and then at most 34465, which
        // makes 100001 and is refused below. A file of exactly 100000 bytes ends with a read of 0
        // and is accepted.
        const qint64 n = file.read(chunk, std::min<qint64>(sizeof chunk, maxBytes + 1 - bytes.size()));
        if (n < 0)
            return Expected<QByteArray>::failure(fileErrorMessage(FileError::HardIO, name.shown()));
        if (n == 0)
            break;
        bytes.append(chunk, qsizetype(n));
    }
    if (bytes.size() > maxBytes)
        return Expected<QByteArray>::failure(tooLarge.arg(name.shown()));
    return {std::move(bytes), {}};
}

Result checkOutputIsNotInput(const FileName &output, const FileName &input)
{
    struct stat out {};
    struct stat in {};
    // If either stat fails the check passes: an output that does not exist yet cannot be the
    // input.
    if (::stat(output.native().constData(), &out) == 0 && ::stat(input.native().constData(), &in) == 0
        && out.st_dev == in.st_dev && out.st_ino == in.st_ino) {
        const QString shown = QDir::toNativeSeparators(output.shown());
        return Result::failureNaming(shown, outputIsInput().arg(shown));
    }
    return {};
}
