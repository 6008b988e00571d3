/*
 * Reads and replaces files, turning system errors into messages. A write goes through open, device
 * and commit: open settles the target and its mode and makes a temporary file beside it, the
 * device records the first write error, and commit syncs, closes and renames the file over the
 * target. Until that rename the old file stays as it was, and dropping the object before commit
 * removes the temporary one. The path and flag the signal handler reads and the saved signal
 * actions are globals with room for one write, so writes must not overlap.
 */
#include "platform/fileio.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int g_faultErrno = 0;
qint64 g_faultAfter = -1;
int g_faultSignal = 0;
qint64 g_signalAfter = -1;

// The temporary file of the write in progress, for the interrupt handler to remove.
char g_tempPath[PATH_MAX + 1];
// Of a type a signal handler may read; raised only after g_tempPath holds the whole path.
volatile sig_atomic_t g_tempLive = 0;
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

const QString kOutputIsInput = QStringLiteral("输出文件 %1 就是输入文件，不能写入。");
const QString kUnusableName = QStringLiteral("文件名 %1 中含有无法识别的字符。");

} // namespace

void setWriteFaultForTesting(int error, qint64 failAfterBytes)
{
    // A negative failAfterBytes turns the fault off, 0 fails the first write.
    g_faultErrno = error;
    g_faultAfter = failAfterBytes;
}

void setWriteSignalForTesting(int signal, qint64 afterBytes)
{
    g_faultSignal = signal;
    g_signalAfter = afterBytes;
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

FileName::FileName(const QString &path)
    : m_native(QFile::encodeName(path)), m_shown(path), m_decodedLossily(path.contains(QChar::ReplacementCharacter))
{
}

FileName FileName::fromNative(const QByteArray &bytes)
{
    FileName name;
    // The lossy mark stays off: the bytes are the real name, however badly they decode for
    // display.
    name.m_native = bytes;
    name.m_shown = QFile::decodeName(bytes);
    return name;
}

Result FileName::check() const
{
    return m_decodedLossily ? Result::failure(kUnusableName.arg(QDir::toNativeSeparators(m_shown))) : Result{};
}

namespace {

Result failure(FileError error, const FileName &name)
{
    return Result::failure(fileErrorMessage(error, name.shown()));
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The message for errno, telling a missing file (its folder exists) from a missing folder.
Result failureFromErrno(int error, const FileName &name)
{
    struct stat st {};
    if (error == ENOENT && !(::stat(folderOf(name.native()).constData(), &st) == 0 && S_ISDIR(st.st_mode)))
        return failure(FileError::BadPath, name);
    return failure(fileErrorFromErrno(error), name);
}

} // namespace

Result openForReading(const FileName &name, QFile &file)
{
    if (const Result usable = name.check(); !usable.ok)
        return usable;
    // O_NOCTTY keeps a terminal device from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    const int fd = ::open(name.native().constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failureFromErrno(errno, name);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return failureFromErrno(error, name);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failure(FileError::AccessDenied, name);
    }
    // A regular file never makes a read wait; the flag only kept the open from waiting.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success QFile owns the descriptor and closes it; when this open fails, closing it is
    // still up to us.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failure(FileError::Generic, name);
    }
    return {};
}

Result checkOutputIsNotInput(const FileName &output, const FileName &input)
{
    struct stat out {};
    struct stat in {};
    // Both must exist to be compared, so a new output passes. The inode alone would not do, since
    // numbers repeat across devices.
    if (::stat(output.native().constData(), &out) == 0 && ::stat(input.native().constData(), &in) == 0
        && out.st_dev == in.st_dev && out.st_ino == in.st_ino)
        return Result::failure(kOutputIsInput.arg(QDir::toNativeSeparators(output.shown())));
    return {};
}

namespace {

// write(2) with the test faults applied.
ssize_t writeSome(int fd, const char *data, size_t size, qint64 written)
{
    if (g_faultSignal != 0 && written >= g_signalAfter)
        ::raise(g_faultSignal);
    if (g_faultAfter >= 0) {
        // With a fault after 10 bytes, a 16-byte write is cut to 10 and can succeed; the next call
        // finds no room and fails with the set errno.
        const qint64 room = g_faultAfter - written;
        if (room <= 0) {
            errno = g_faultErrno;
            return -1;
        }
        size = std::min(size, static_cast<size_t>(room));
    }
    // Ends the write at the signal's offset, so the next call raises it there.
    if (g_faultSignal != 0 && g_signalAfter > written)
        size = std::min(size, static_cast<size_t>(g_signalAfter - written));
    return ::write(fd, data, size);
}

// The actions the interrupts had before the write, which the handler hands them back to.
struct sigaction g_savedActions[std::size(kInterrupts)];

// Runs as a signal handler, so it keeps to calls allowed there: unlink, sigaction and raise. The
// old action is put back before the signal is raised again; the signal is held while its own
// handler runs, so it is delivered on return and meets that old action.
extern "C" void removeTemporaryAndStop(int signal)
{
    if (g_tempLive)
        ::unlink(g_tempPath);
    for (size_t i = 0; i < std::size(kInterrupts); ++i) {
        if (kInterrupts[i] == signal)
            ::sigaction(signal, &g_savedActions[i], nullptr);
    }
    ::raise(signal);
}

// While it lives, an interrupt, a termination or a hang-up first removes the temporary file of
// the write in progress and then goes where it would have gone (ending the program, unless it
// was handled). A signal the program ignores is left alone.
class InterruptCleanup
{
public:
    InterruptCleanup()
    {
        for (size_t i = 0; i < std::size(kInterrupts); ++i) {
            struct sigaction current {};
            ::sigaction(kInterrupts[i], nullptr, &current);
            // sa_handler is meaningful only without SA_SIGINFO, as the two handler fields may
            // share storage.
            if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN)
                continue;
            // Saved before the handler goes in, since a signal may come right after.
            g_savedActions[i] = current;
            struct sigaction cleanup {};
            cleanup.sa_handler = removeTemporaryAndStop;
            sigemptyset(&cleanup.sa_mask);
            ::sigaction(kInterrupts[i], &cleanup, nullptr);
            m_installed[i] = true;
        }
    }
    ~InterruptCleanup()
    {
        for (size_t i = 0; i < std::size(kInterrupts); ++i) {
            if (m_installed[i])
                ::sigaction(kInterrupts[i], &g_savedActions[i], nullptr);
        }
    }
    InterruptCleanup(const InterruptCleanup &) = delete;
    InterruptCleanup &operator=(const InterruptCleanup &) = delete;

    // Creates the temporary file from the template and registers it, with no interrupt between.
    int create(QByteArray &tempName)
    {
        const Blocked blocked;
        // mkstemp writes the chosen name over the X's in tempName, which later serves the rename.
        const int fd = ::mkstemp(tempName.data());
        if (fd >= 0 && tempName.size() < qsizetype(sizeof g_tempPath)) {
            std::memcpy(g_tempPath, tempName.constData(), size_t(tempName.size()) + 1);
            g_tempLive = 1;
        }
        return fd;
    }
    // Renames or removes the temporary file and forgets it, with no interrupt between.
    int finish(const QByteArray &tempName, const QByteArray *target)
    {
        const Blocked blocked;
        const int result = target ? ::rename(tempName.constData(), target->constData()) : ::unlink(tempName.constData());
        // The first call's errno is what the caller reports, so the unlink below must not replace
        // it.
        const int error = errno;
        // A failed rename leaves the temporary file in place, so it is removed here and the target
        // keeps its old contents.
        if (result != 0 && target)
            ::unlink(tempName.constData());
        g_tempLive = 0;
        errno = error;
        return result;
    }

private:
    // Holds back the listed signals in the calling thread for a scope; one that comes meanwhile
    // stays pending until the old mask returns.
    class Blocked
    {
    public:
        Blocked()
        {
            sigset_t set;
            sigemptyset(&set);
            for (int signal : kInterrupts)
                sigaddset(&set, signal);
            ::pthread_sigmask(SIG_BLOCK, &set, &m_old);
        }
        ~Blocked() { ::pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }

    private:
        sigset_t m_old;
    };

    bool m_installed[std::size(kInterrupts)] {};
};

// A file-size limit sends SIGXFSZ, which ends the program; ignored, the write fails with
// EFBIG and the user is told the disk is full.
void ignoreFileSizeSignal()
{
    static std::once_flag once;
    std::call_once(once, [] { ::signal(SIGXFSZ, SIG_IGN); });
}

// "." + the target's name + ".XXXXXX", the name cut short to keep within the 255-byte limit of
// one name, at a character's start.
QByteArray temporaryTemplate(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray base = target.mid(slash + 1);
    constexpr qsizetype kRoom = NAME_MAX - 8;
    if (base.size() > kRoom) {
        qsizetype cut = kRoom;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. With 300 bytes of three-byte
        // characters, the cut at 247 falls inside one that starts at 246, so it moves there.
        while (cut > 0 && (static_cast<unsigned char>(base.at(cut)) & 0xC0) == 0x80)
            --cut;
        base.truncate(cut);
    }
    // In the same folder as the target, because rename does not cross file systems.
    return target.left(slash + 1) + '.' + base + ".XXXXXX";
}

} // namespace

namespace {

// The temporary file as a device: writes go through the test faults, and the first failure is
// kept for the commit to report.
class TemporaryDevice : public QIODevice
{
public:
    explicit TemporaryDevice(int fd) : m_fd(fd) {}

    int error() const { return m_error; }
    bool isSequential() const override { return false; }
    qint64 size() const override
    {
        struct stat st {};
        return ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : 0;
    }
    bool seek(qint64 pos) override
    {
        // Moves QIODevice's own position along with the descriptor's, which the raw reads and
        // writes use.
        QIODevice::seek(pos);
        return ::lseek(m_fd, off_t(pos), SEEK_SET) == off_t(pos);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        for (;;) {
            const ssize_t n = ::read(m_fd, data, size_t(maxSize));
            if (n >= 0 || errno != EINTR)
                return n;
        }
    }
    qint64 writeData(const char *data, qint64 size) override
    {
        // After one failure further writes are refused, so nothing is written past a gap and the
        // first cause is kept.
        if (m_error != 0)
            return -1;
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = writeSome(m_fd, data + done, size_t(size - done), m_written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // A write of 0 bytes sets no errno; taken as a full disk, it also ends the loop.
                m_error = n < 0 ? errno : ENOSPC;
                return -1;
            }
            done += n;
            m_written += n;
        }
        return done;
    }

private:
    int m_fd;
    int m_error = 0;
    qint64 m_written = 0;
};

} // namespace

// fd is the state: -1 before open and after commit or discard, otherwise a temporary file exists
// and cleanup watches over it.
struct AtomicFile::Private
{
    FileName name;
    QByteArray target;
    QByteArray tempName;
    mode_t mode = 0666;
    int fd = -1;
    std::unique_ptr<InterruptCleanup> cleanup;
    std::unique_ptr<TemporaryDevice> device;

    // Closes and removes the temporary file; the target is left as it was.
    void discard()
    {
        // Lets the destructor run after a commit, or after an open that failed, without touching
        // anything.
        if (fd < 0)
            return;
        device.reset();
        ::close(fd);
        fd = -1;
        // finish needs the cleanup object, so that goes last; its end gives the signals back their
        // old actions.
        cleanup->finish(tempName, nullptr);
        cleanup.reset();
    }
};

AtomicFile::AtomicFile(const FileName &name) : d(std::make_unique<Private>())
{
    d->name = name;
}

AtomicFile::~AtomicFile()
{
    d->discard();
}

Result AtomicFile::open()
{
    const FileName &name = d->name;
    if (const Result usable = name.check(); !usable.ok)
        return usable;
    ignoreFileSizeSignal();

    QByteArray target = name.native();
    mode_t mode = 0666;
    struct stat st {};
    // lstat looks at the link itself, where stat would already have followed it.
    if (::lstat(target.constData(), &st) == 0) {
        // Saving through a link writes the file it points to, and keeps the link.
        if (S_ISLNK(st.st_mode)) {
            // A link that leads nowhere has no resolved path and is refused. realpath allocates
            // its result, hence the free.
            char *resolved = ::realpath(target.constData(), nullptr);
            if (!resolved)
                return failure(FileError::AccessDenied, name);
            target = resolved;
            std::free(resolved);
            if (::stat(target.constData(), &st) != 0)
                return failureFromErrno(errno, name);
        }
        if (!S_ISREG(st.st_mode))
            return failure(FileError::AccessDenied, name);
        // The rename needs rights on the folder alone and could replace a read-only file, so the
        // file's own permission is asked for.
        if (::access(target.constData(), W_OK) != 0)
            return failureFromErrno(errno, name);
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return failureFromErrno(errno, name);
    } else {
        // The mask can be read here only by setting it, so it is put straight back. A mask of 022
        // turns 0666 into 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }

    d->cleanup = std::make_unique<InterruptCleanup>();
    d->tempName = temporaryTemplate(target);
    d->fd = d->cleanup->create(d->tempName);
    if (d->fd < 0) {
        const int error = errno;
        d->cleanup.reset();
        // mkstemp gives EEXIST when it finds no free name; unmapped, that would show the general
        // message.
        return failureFromErrno(error == EEXIST ? EACCES : error, name);
    }
    // mkstemp makes the file with mode 0600, so the wanted mode is set explicitly.
    if (::fchmod(d->fd, mode) != 0) {
        const int error = errno;
        d->discard();
        return failureFromErrno(error, name);
    }
    d->target = target;
    d->mode = mode;
    d->device = std::make_unique<TemporaryDevice>(d->fd);
    // Unbuffered, each write reaches writeData at once, so its error is known when commit asks.
    d->device->open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    return {};
}

QIODevice &AtomicFile::device()
{
    // Needs a successful open before it, and the reference ends with commit, which destroys the
    // device.
    return *d->device;
}

Result AtomicFile::commit()
{
    const FileName &name = d->name;
    // No open, a failed open or an earlier commit all end here.
    if (d->fd < 0)
        return failure(FileError::Generic, name);
    if (const int error = d->device->error(); error != 0) {
        d->discard();
        return failureFromErrno(error, name);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on an incomplete file.
    if (::fsync(d->fd) != 0) {
        const int error = errno;
        d->discard();
        return failureFromErrno(error, name);
    }
    d->device.reset();
    const int closed = ::close(d->fd);
    const int closeError = errno;
    // discard does nothing from here on, so the steps below call finish themselves.
    d->fd = -1;
    if (closed != 0) {
        d->cleanup->finish(d->tempName, nullptr);
        d->cleanup.reset();
        return failureFromErrno(closeError, name);
    }
    const int renamed = d->cleanup->finish(d->tempName, &d->target);
    const int renameError = errno;
    d->cleanup.reset();
    if (renamed != 0)
        return failureFromErrno(renameError, name);

    // The rename is on disk only once the folder is.
    const int folder = ::open(folderOf(d->target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is passed over: the file is already in place.
    if (folder >= 0) {
        const int synced = ::fsync(folder);
        const int error = errno;
        ::close(folder);
        // EINVAL comes from file systems that cannot sync a folder, and is let pass.
        if (synced != 0 && error != EINVAL)
            return failureFromErrno(error, name);
    }
    return {};
}

Result writeFileAtomically(const FileName &name, const QByteArray &data)
{
    AtomicFile file(name);
    if (const Result opened = file.open(); !opened.ok)
        return opened;
    // The result is not needed: the device remembers a failure and commit returns it.
    file.device().write(data);
    return file.commit();
}
