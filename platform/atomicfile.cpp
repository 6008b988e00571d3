#include "platform/atomicfile.h"

#include "platform/fileerror.h"

#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file of the write in progress, for the interrupt handler to remove.
char g_tempPath[PATH_MAX + 1];
volatile sig_atomic_t g_tempLive = 0;
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// The actions the interrupts had before the write, which the handler hands them back to.
struct sigaction g_savedActions[std::size(kInterrupts)];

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

} // namespace

// Named, not anonymous: AtomicFile::Private holds these.
namespace atomicwrite {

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
            if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN)
                continue;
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
        const int fd = ::mkstemp(tempName.data());
        if (fd >= 0 && tempName.size() < qsizetype(sizeof g_tempPath)) {
            std::memcpy(g_tempPath, tempName.constData(), size_t(tempName.size()) + 1);
            g_tempLive = 1;
        }
        return fd;
    }
    // Gives a temporary file made without a name (O_TMPFILE) the name of the template, with its
    // X's made unique, and registers it, with no interrupt between.
    int link(int fd, QByteArray &tempName)
    {
        const Blocked blocked;
        const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(fd);
        const qsizetype xs = tempName.size() - 6;
        static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            for (qsizetype i = xs; i < tempName.size(); ++i)
                tempName[i] = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
            if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, tempName.constData(), AT_SYMLINK_FOLLOW) == 0) {
                if (tempName.size() < qsizetype(sizeof g_tempPath)) {
                    std::memcpy(g_tempPath, tempName.constData(), size_t(tempName.size()) + 1);
                    g_tempLive = 1;
                }
                return 0;
            }
            if (errno != EEXIST)
                return -1;
        }
        return -1;
    }
    // Renames or removes the temporary file and forgets it, with no interrupt between.
    int finish(const QByteArray &tempName, const QByteArray *target)
    {
        const Blocked blocked;
        const int result = target ? ::rename(tempName.constData(), target->constData()) : ::unlink(tempName.constData());
        const int error = errno;
        if (result != 0 && target)
            ::unlink(tempName.constData());
        g_tempLive = 0;
        errno = error;
        return result;
    }

private:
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

} // namespace atomicwrite

namespace {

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
        while (cut > 0 && (static_cast<unsigned char>(base.at(cut)) & 0xC0) == 0x80)
            --cut;
        base.truncate(cut);
    }
    return target.left(slash + 1) + '.' + base + ".XXXXXX";
}

// A temporary file in the folder that has no name until it is linked, so that not even a kill
// leaves it behind; -1 where the file system or the kernel refuses one, or where it could not be
// linked through /proc.
int createUnnamed(const QByteArray &target)
{
    const int fd = ::open(folderOf(target).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::access(("/proc/self/fd/" + QByteArray::number(fd)).constData(), F_OK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The replacement belongs to whom the replaced file did, as far as the process may give it: root
// gives both, another user only a group of its own. Failing that it stays the writer's.
void keepOwner(int fd, const struct stat &replaced)
{
    if (::geteuid() == 0) {
        [[maybe_unused]] const int kept = ::fchown(fd, replaced.st_uid, replaced.st_gid);
    } else if (replaced.st_gid != ::getegid()) {
        [[maybe_unused]] const int kept = ::fchown(fd, uid_t(-1), replaced.st_gid);
    }
}

} // namespace

namespace atomicwrite {

// An open file as a device (the temporary file, or a target written in place): writes go
// through the writer, and the first failure is kept for the commit to report. Small writes (a
// PDF page comes in dozens of them) are gathered into one before they reach the file; reading,
// seeking, the size and the failure see them as written.
class FileDevice : public QIODevice
{
public:
    FileDevice(int fd, const FileWriter &writer) : m_fd(fd), m_writer(writer) {}

    // Writes out what is gathered; false when that or an earlier write failed.
    bool flushPending()
    {
        if (m_pending.isEmpty())
            return m_error == 0;
        const bool written = writeOut(m_pending.constData(), m_pending.size());
        m_pending.clear();
        return written;
    }
    int error()
    {
        flushPending();
        return m_error;
    }
    bool isSequential() const override { return false; }
    qint64 size() const override
    {
        struct stat st {};
        const qint64 onDisk = ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : 0;
        return std::max(onDisk, m_pendingAt + m_pending.size());
    }
    bool seek(qint64 pos) override
    {
        flushPending();
        QIODevice::seek(pos);
        return ::lseek(m_fd, off_t(pos), SEEK_SET) == off_t(pos);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!flushPending())
            return -1;
        for (;;) {
            const ssize_t n = ::read(m_fd, data, size_t(maxSize));
            if (n >= 0 || errno != EINTR)
                return n;
        }
    }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_error != 0)
            return -1;
        if (m_pending.isEmpty())
            m_pendingAt = pos();
        if (m_pending.size() + size <= kGathered) {
            m_pending.append(data, size);
            return size;
        }
        if (!flushPending())
            return -1;
        if (size < kGathered) {
            m_pendingAt = pos();
            m_pending.append(data, size);
            return size;
        }
        return writeOut(data, size) ? size : -1;
    }

private:
    static constexpr qsizetype kGathered = 64 * 1024;

    bool writeOut(const char *data, qint64 size)
    {
        if (m_error != 0)
            return false;
        qint64 done = 0;
        while (done < size) {
            const qint64 n = m_writer ? m_writer(m_fd, data + done, size - done)
                                      : qint64(::write(m_fd, data + done, size_t(size - done)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_error = n < 0 ? errno : ENOSPC;
                return false;
            }
            done += n;
        }
        return true;
    }

    int m_fd;
    FileWriter m_writer;
    int m_error = 0;
    QByteArray m_pending;
    qint64 m_pendingAt = 0;     // where in the file the gathered bytes go
};

} // namespace atomicwrite

struct AtomicFile::Private
{
    FileName name;
    FileWriter writer;
    QByteArray target;
    QByteArray tempName;
    mode_t mode = 0666;
    int fd = -1;
    // Whether the temporary file has a name in the folder yet (one made by O_TMPFILE has none
    // until the commit links it).
    bool named = false;
    std::unique_ptr<atomicwrite::InterruptCleanup> cleanup;
    std::unique_ptr<atomicwrite::FileDevice> device;

    // Closes and removes the temporary file; the target is left as it was.
    void discard()
    {
        if (fd < 0)
            return;
        device.reset();
        ::close(fd);
        fd = -1;
        if (named)
            cleanup->finish(tempName, nullptr);
        named = false;
        cleanup.reset();
    }
};

AtomicFile::AtomicFile(const FileName &name, const FileWriter &writer) : d(std::make_unique<Private>())
{
    d->name = name;
    d->writer = writer;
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
    bool replacing = false;
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0) {
        // Saving through a link writes the file it points to, and keeps the link.
        if (S_ISLNK(st.st_mode)) {
            char *resolved = ::realpath(target.constData(), nullptr);
            if (!resolved)
                return fileFailure(FileError::AccessDenied, name);
            target = resolved;
            std::free(resolved);
            if (::stat(target.constData(), &st) != 0)
                return fileFailureFromErrno(errno, name);
        }
        if (!S_ISREG(st.st_mode))
            return fileFailure(FileError::AccessDenied, name);
        if (::access(target.constData(), W_OK) != 0)
            return fileFailureFromErrno(errno, name);
        mode = st.st_mode & 07777;
        replacing = true;
    } else if (errno != ENOENT) {
        return fileFailureFromErrno(errno, name);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }

    d->cleanup = std::make_unique<atomicwrite::InterruptCleanup>();
    d->tempName = temporaryTemplate(target);
    d->fd = createUnnamed(target);
    if (d->fd < 0) {
        d->fd = d->cleanup->create(d->tempName);
        if (d->fd < 0) {
            const int error = errno;
            d->cleanup.reset();
            return fileFailureFromErrno(error == EEXIST ? EACCES : error, name);
        }
        d->named = true;
    }
    if (replacing)
        keepOwner(d->fd, st);
    // After the owner, whose change clears the set-user and set-group bits.
    if (::fchmod(d->fd, mode) != 0) {
        const int error = errno;
        d->discard();
        return fileFailureFromErrno(error, name);
    }
    d->target = target;
    d->mode = mode;
    d->device = std::make_unique<atomicwrite::FileDevice>(d->fd, d->writer);
    d->device->open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    return {};
}

QIODevice &AtomicFile::device()
{
    return *d->device;
}

Result AtomicFile::writeFailure() const
{
    const int error = d->device ? d->device->error() : 0;
    return error == 0 ? Result() : fileFailureFromErrno(error, d->name);
}

Result AtomicFile::commit()
{
    const FileName &name = d->name;
    if (d->fd < 0)
        return fileFailure(FileError::Generic, name);
    if (const int error = d->device->error(); error != 0) {
        d->discard();
        return fileFailureFromErrno(error, name);
    }
    if (::fsync(d->fd) != 0) {
        const int error = errno;
        d->discard();
        return fileFailureFromErrno(error, name);
    }
    if (!d->named) {
        if (d->cleanup->link(d->fd, d->tempName) != 0) {
            const int error = errno;
            d->discard();
            return fileFailureFromErrno(error, name);
        }
        d->named = true;
    }
    d->device.reset();
    const int closed = ::close(d->fd);
    const int closeError = errno;
    d->fd = -1;
    d->named = false;
    if (closed != 0) {
        d->cleanup->finish(d->tempName, nullptr);
        d->cleanup.reset();
        return fileFailureFromErrno(closeError, name);
    }
    const int renamed = d->cleanup->finish(d->tempName, &d->target);
    const int renameError = errno;
    d->cleanup.reset();
    if (renamed != 0)
        return fileFailureFromErrno(renameError, name);

    // The rename is on disk only once the folder is.
    const int folder = ::open(folderOf(d->target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        const int synced = ::fsync(folder);
        const int error = errno;
        ::close(folder);
        if (synced != 0 && error != EINVAL)
            return fileFailureFromErrno(error, name);
    }
    return {};
}

Result writeFileAtomically(const FileName &name, const QByteArray &data, const FileWriter &writer)
{
    AtomicFile file(name, writer);
    if (const Result opened = file.open(); !opened.ok)
        return opened;
    file.device().write(data);
    return file.commit();
}

Result writeFileIntoEmptyTarget(const FileName &name, const QByteArray &data, const FileWriter &writer)
{
    if (const Result usable = name.check(); !usable.ok)
        return usable;
    const QByteArray path = name.native();
    struct stat seen {};
    if (::stat(path.constData(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_size != 0)
        return writeFileAtomically(name, data, writer);
    ignoreFileSizeSignal();
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened {};
    // What was looked at may have been replaced meanwhile: only the same empty file is written.
    if (fd < 0 || ::fstat(fd, &opened) != 0 || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino
        || !S_ISREG(opened.st_mode) || opened.st_size != 0) {
        if (fd >= 0)
            ::close(fd);
        return writeFileAtomically(name, data, writer);
    }
    int error = 0;
    {
        atomicwrite::FileDevice device(fd, writer);
        device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        device.write(data);
        error = device.error();
    }
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    // What part of the bytes went in is taken back: the file is left as empty as it was found.
    [[maybe_unused]] const bool emptied = error == 0 || ::ftruncate(fd, 0) == 0;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? Result() : fileFailureFromErrno(error, name);
}
