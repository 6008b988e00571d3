/*
 * Exercises atomic file replacement on real files in temporary folders, both for whole buffers and
 * for files written in pieces, along with the opening of files for reading. Faults come from
 * writer functions handed to the code under test, from signals raised in a forked child and from a
 * size limit on the process. A failed write is judged by its Result, by the bytes the target still
 * holds and by the folder listing, where a forgotten temporary file would show. Expected messages
 * carry %1, which each test replaces with the path it used.
 */
#include "platform/fileio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray contentOf(const QString &path)
{
    // The marker text keeps a file that cannot be opened apart from an empty one, so a comparison
    // with expected bytes fails visibly in both cases.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList entries(const QTemporaryDir &dir)
{
    // Hidden brings in names that start with a dot, and System brings in FIFOs and broken links,
    // so a leftover of such a kind cannot escape the listing. QDir sorts by name by default, which
    // lets tests compare against a fixed order.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A writer that writes limit bytes in all, then fails with error as a full disk or a failing
// drive does.
FileWriter failingAfter(qint64 limit, int error)
{
    // The count lives behind a shared pointer because the writer may be copied: copies go on
    // counting together, where a plain number would start again in each one.
    auto written = std::make_shared<qint64>(0);
    return [=](int fd, const char *data, qint64 size) -> qint64 {
        const qint64 room = limit - *written;
        if (room <= 0) {
            errno = error;
            return -1;
        }
        // The call that reaches the limit is a short write, not a failure. With limit 300 and a
        // request for 1000 bytes, the first call writes and returns 300; the next finds no room
        // and returns -1 with errno set. The caller must therefore come back for the rest.
        const qint64 n = ::write(fd, data, size_t(std::min(size, room)));
        *written += std::max<qint64>(n, 0);
        return n;
    };
}

// A writer that raises signal once after bytes are written, as an interrupt half-way would.
FileWriter interruptedAfter(qint64 after, int signal)
{
    auto written = std::make_shared<qint64>(0);
    return [=](int fd, const char *data, qint64 size) -> qint64 {
        if (*written >= after)
            ::raise(signal);
        // Stops the first piece exactly at the mark: with after at 1000 and 4000 bytes to write,
        // the first call writes 1000 and the second raises before writing. The floor of 1 keeps
        // the request above zero when the mark has been reached and the signal did not end the
        // process.
        const qint64 n = ::write(fd, data, size_t(std::min(size, std::max<qint64>(after - *written, 1))));
        *written += std::max<qint64>(n, 0);
        return n;
    };
}

// A writer that takes nothing, as a device that reports no room without an error.
qint64 writesNothing(int, const char *, qint64)
{
    // Zero is neither progress nor an error and errno stays as it was, so a caller that simply
    // tries again would loop for ever.
    return 0;
}

} // namespace

// Lets a FileWriter be stored as a column of test data and fetched again. The macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(FileWriter)

class tst_FileIo : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared. A slot ending in _data fills the rows for
    // the slot of the same name, which then runs once per row.
    void refusedTargets_data();
    void refusedTargets();
    void linkToAFileIsWrittenThrough();
    void interruptedWriteLeavesNoTemporaryFile_data();
    void interruptedWriteLeavesNoTemporaryFile();
    void fileSizeLimitIsADiskFull();
    void failedWritesAreTold_data();
    void failedWritesAreTold();
    void failuresKnowTheirFile();
    void nameThatLostItsBytesIsRefused();
    void fileInPiecesReplacesTheTargetOnlyOnCommit_data();
    void fileInPiecesReplacesTheTargetOnlyOnCommit();
    void writeInProgressHasNoName();
    void rewriteAsRootKeepsTheOwner();
};

void tst_FileIo::refusedTargets_data()
{
    // The kind decides what refusedTargets makes at the target path; a word it does not compare
    // against makes a folder.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("FIFO") << "fifo" << "对 %1 的存取被拒绝。";
    QTest::newRow("link to nothing") << "dangling" << "对 %1 的存取被拒绝。";
    QTest::newRow("link loop") << "loop" << "对 %1 的存取被拒绝。";
    QTest::newRow("folder") << "folder" << "对 %1 的存取被拒绝。";
}

void tst_FileIo::refusedTargets()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    const QByteArray native = QFile::encodeName(target);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else if (kind == QLatin1String("dangling"))
        QCOMPARE(::symlink("nowhere", native.constData()), 0);
    else if (kind == QLatin1String("loop"))
        QCOMPARE(::symlink("target", native.constData()), 0);
    else
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("target")));
    // lstat looks at the link itself. stat would follow it and fail for the dangling link and the
    // loop, and could not tell whether a link had been replaced by a file.
    struct stat before {};
    QCOMPARE(::lstat(native.constData(), &before), 0);

    ::alarm(5);
    // Opening a FIFO for writing can wait for a reader that never comes. The alarm around this
    // call ends such a wait after five seconds, and alarm(0) cancels it once the call returns.
    const Result r = writeFileAtomically(target, "data");
    ::alarm(0);

    QVERIFY(!r.ok);
    QCOMPARE(r.message, message.arg(target));
    struct stat after {};
    QCOMPARE(::lstat(native.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    // The target must still be the sole entry: a refusal may not leave a temporary file beside it.
    QCOMPARE(entries(dir), QStringList{QStringLiteral("target")});
}

void tst_FileIo::linkToAFileIsWrittenThrough()
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.vrn"));
    QFile file(real);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The link holds a relative name, which counts from the link's own folder and not from the
    // current directory of the process.
    QVERIFY(QFile::link(QStringLiteral("real.vrn"), dir.filePath(QStringLiteral("link.vrn"))));

    QVERIFY(writeFileAtomically(dir.filePath(QStringLiteral("link.vrn")), "new").ok);

    // Renaming a new file onto the link's path would turn the link into a regular file, while
    // real.vrn kept the old bytes. The checks from here on cover both halves, and the mode of the
    // replaced file too.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("link.vrn"))).isSymLink());
    QCOMPARE(contentOf(real), QByteArray("new"));
    // Qt reports the owner's rights a second time as the rights of the current user, so a file of
    // mode 0600 shows four flags although two were set.
    QCOMPARE(QFile::permissions(real), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                           | QFileDevice::WriteUser);
    QCOMPARE(entries(dir), (QStringList{QStringLiteral("link.vrn"), QStringLiteral("real.vrn")}));
}

void tst_FileIo::interruptedWriteLeavesNoTemporaryFile_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("interrupt") << SIGINT;
    QTest::newRow("termination") << SIGTERM;
    QTest::newRow("hang-up") << SIGHUP;
}

// The signal comes half-way through the write, in a child process, which it must end.
void tst_FileIo::interruptedWriteLeavesNoTemporaryFile()
{
    // This local hides the C function of the same name, which is why the child calls it as
    // ::signal.
    QFETCH(int, signal);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("table.pdf"));
    QFile earlier(target);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // As in the program, which leaves these signals to end it; the test runner catches them.
        ::signal(signal, SIG_DFL);
        // The first 1000 of 4000 bytes are written before the signal arrives. If the child
        // survives it, _exit ends the process without running destructors, since that of
        // QTemporaryDir would delete the folder the parent still checks.
        writeFileAtomically(target, QByteArray(4000, 'x'), interruptedAfter(1000, signal));
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // Catching the signal and exiting normally would fail here: the parent has to see a death by
    // that very signal.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), signal);
    QCOMPARE(contentOf(target), QByteArray("earlier"));
    QCOMPARE(entries(dir), QStringList{QStringLiteral("table.pdf")});
}

void tst_FileIo::fileSizeLimitIsADiskFull()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("big.pdf"));
    struct rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so that the process may raise the soft
    // one again without privileges.
    small.rlim_cur = 1000;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Passing this limit raises SIGXFSZ, whose default action ends the process; write fails with
    // EFBIG only where the signal is ignored or handled. The old limit is restored before the
    // checks because a failed check returns at once and would leave it in force for later tests.
    const Result r = writeFileAtomically(target, QByteArray(4000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);

    QVERIFY(!r.ok);
    QCOMPARE(r.message, QStringLiteral("在存取 %1 时磁盘已满。").arg(target));
    QCOMPARE(entries(dir), QStringList());
}

void tst_FileIo::failedWritesAreTold_data()
{
    QTest::addColumn<FileWriter>("writer");
    QTest::addColumn<QString>("message");
    // Each row's writer carries its own count and is used up by one failed write. A limit of 300
    // fails on the second call, a limit of 0 on the first.
    QTest::newRow("disk full half-way") << failingAfter(300, ENOSPC) << "在存取 %1 时磁盘已满。";
    QTest::newRow("drive error at the first byte") << failingAfter(0, EIO) << "在存取 %1 时一个硬件输入/输出错误被报告。";
    // The conversion is spelled out because the row has to be given the column's exact type, not a
    // function pointer.
    QTest::newRow("no byte taken, no error given") << FileWriter(writesNothing) << "在存取 %1 时磁盘已满。";
}

// Whatever stops the write, the target keeps what it held and no temporary file is left.
void tst_FileIo::failedWritesAreTold()
{
    QFETCH(FileWriter, writer);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("section.vrn"));
    // The first version goes through the default writer, so the fault can strike only the
    // replacement.
    QVERIFY(writeFileAtomically(target, "earlier").ok);

    const Result r = writeFileAtomically(target, QByteArray(1000, 'x'), writer);

    QVERIFY(!r.ok);
    QCOMPARE(r.message, message.arg(target));
    QCOMPARE(r.file, target);
    QCOMPARE(contentOf(target), QByteArray("earlier"));
    QCOMPARE(entries(dir), QStringList{QStringLiteral("section.vrn")});
}

// A failure among many files is told as "FILE: message" unless its message names the file.
void tst_FileIo::failuresKnowTheirFile()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.vrn"));
    QFile file;
    const Result notFound = openForReading(missing, file);
    QCOMPARE(notFound.file, missing);
    // The Result already carries its file, so about leaves it alone and does not put other.vrn in
    // front.
    QCOMPARE(notFound.about(QStringLiteral("other.vrn")), notFound);

    const Result refused = Result::failure(QStringLiteral("非预期的文件格式。"));
    QCOMPARE(refused.file, QString());
    const Result named = refused.about(QStringLiteral("a.vrn"));
    QCOMPARE(named.message, QStringLiteral("a.vrn: 非预期的文件格式。"));
    QCOMPARE(named.file, QStringLiteral("a.vrn"));
    QVERIFY(!named.ok);
    // Naming a file happens once: a second about, from a caller further out, changes neither the
    // text nor the file.
    QCOMPARE(named.about(QStringLiteral("b.vrn")), named);
    // A message holding %1 or %2 must come through untouched. Filling it in with chained arg calls
    // would take those marks for places to fill.
    QCOMPARE(fileMessage(QStringLiteral("a.vrn"), QStringLiteral("%1 %2")), QStringLiteral("a.vrn: %1 %2"));

    // A success has no message to prefix and stays equal to a default Result.
    QCOMPARE(Result().about(QStringLiteral("a.vrn")), Result());
}

// A dialog or a drop hands over a name decoded from bytes that were not UTF-8 with U+FFFD in
// place of the bytes; encoded again it would name another file, which must not be touched.
void tst_FileIo::nameThatLostItsBytesIsRefused()
{
    QTemporaryDir dir;
    // U+FFFD can itself be encoded as UTF-8, so this file really exists and would open normally.
    // Only a check of the name can refuse it.
    const QString lossy = dir.filePath(QStringLiteral("\uFFFD.vrn"));
    QFile other(lossy);
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("another file");
    other.close();
    const QString message = QStringLiteral("文件名 %1 中含有无法识别的字符。").arg(lossy);

    const Result written = writeFileAtomically(lossy, "new");
    QVERIFY(!written.ok);
    QCOMPARE(written.message, message);
    QCOMPARE(contentOf(lossy), QByteArray("another file"));

    QFile file;
    const Result read = openForReading(lossy, file);
    QVERIFY(!read.ok);
    QCOMPARE(read.message, message);
    QVERIFY(!file.isOpen());
}

void tst_FileIo::fileInPiecesReplacesTheTargetOnlyOnCommit_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("committed: the pieces, with what was written over") << "commit";
    QTest::newRow("given up: target and folder as they were") << "abandon";
    QTest::newRow("disk full half way: commit fails, target as it was") << "full";
}

void tst_FileIo::fileInPiecesReplacesTheTargetOnlyOnCommit()
{
    QFETCH(QString, ending);
    const bool full = ending == QLatin1String("full");
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("book.pdf"));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old book");
    }
    QByteArray expected;
    {
        // The inner block matters: the object is destroyed before the folder is listed, and for
        // the abandon row that destruction alone has to discard the pieces. The empty FileWriter
        // leaves the writing to the default way.
        AtomicFile file(target, full ? failingAfter(300, ENOSPC) : FileWriter());
        QVERIFY(file.open().ok);
        QIODevice &device = file.device();
        for (int i = 0; i < 1000; ++i) {
            expected += QByteArray::number(i % 10);
            // Even in the full row all 1000 one-byte writes report success, although the writer
            // behind them takes only 300 bytes.
            QCOMPARE(device.write(QByteArray::number(i % 10)), 1);
        }
        // Small writes are gathered; the failure is told once they reach the disk, and every
        // write after it fails.
        QCOMPARE(file.writeFailure().ok, !full);
        QCOMPARE(device.write("1"), full ? -1 : 1);
        if (!full)
            expected += '1';
        if (!full) {
            // A writer may read back what it wrote and write over part of it.
            QVERIFY(device.seek(10));
            // The bytes are the digits 0 to 9 over and over, so offset 10 starts again at 0 and
            // three bytes read 012. The read moves the position, hence the seek before writing
            // over byte 0; the size stays at 1000 + 1.
            QCOMPARE(device.read(3), QByteArray("012"));
            QVERIFY(device.seek(0));
            QCOMPARE(device.write("X"), 1);
            expected[0] = 'X';
            QCOMPARE(device.size(), 1001);
        }
        if (ending != QLatin1String("abandon")) {
            const Result result = file.commit();
            QCOMPARE(result.ok, !full);
            if (full)
                QCOMPARE(result.message, QStringLiteral("在存取 %1 时磁盘已满。").arg(QDir::toNativeSeparators(target)));
        }
    }
    QCOMPARE(entries(dir), QStringList{QStringLiteral("book.pdf")});
    QCOMPARE(contentOf(target), ending == QLatin1String("commit") ? expected : QByteArray("old book"));
}

// The file system here makes files without a name (O_TMPFILE): until the commit, the folder
// shows nothing of the write, so that a kill, which cannot be caught, leaves nothing behind.
void tst_FileIo::writeInProgressHasNoName()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("book.pdf"));
    AtomicFile file(target);
    QVERIFY(file.open().ok);
    QCOMPARE(file.device().write(QByteArray(5000, 'x')), 5000);
    // The 5000 bytes are already written to the device, yet the listing is empty until commit
    // gives the file its name.
    QCOMPARE(entries(dir), QStringList());
    QVERIFY(file.commit().ok);
    QCOMPARE(entries(dir), QStringList{QStringLiteral("book.pdf")});
    QCOMPARE(contentOf(target), QByteArray(5000, 'x'));
}

// Root rewriting another user's file gives the new one back to that user, set-id bits and all.
void tst_FileIo::rewriteAsRootKeepsTheOwner()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("section.vrn"));
    QVERIFY(writeFileAtomically(target, "earlier").ok);
    const QByteArray native = QFile::encodeName(target);
    // The order matters: chown can clear the set-user-id and set-group-id bits, so the mode is set
    // after the owner.
    QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(native.constData(), 06754), 0);

    QVERIFY(writeFileAtomically(target, "new").ok);

    struct stat st {};
    QCOMPARE(::stat(native.constData(), &st), 0);
    QCOMPARE(st.st_uid, uid_t(65534));
    QCOMPARE(st.st_gid, gid_t(65534));
    // The mask drops the file type and keeps the set-id, sticky and permission bits, so 06754 is
    // compared in full.
    QCOMPARE(st.st_mode & 07777, mode_t(06754));
    QCOMPARE(contentOf(target), QByteArray("new"));
}

QTEST_GUILESS_MAIN(tst_FileIo)
#include "tst_fileio.moc"
