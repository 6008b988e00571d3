// Hostile inputs, names and outputs through the batch commands: each ends at once with its exit
// code and message, and no file but the one named ever changes. The window program and the batch
// start alone run the commands alike.
#include "app/commandlineinfo.h"
#include "drawing/exportcommand.h"
#include "platform/fileio.h"
#include "common/filesizelimit.h"
#include "road/roadfile.h"
#include "volume/volumecommand.h"
#include "document/vorndoc.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <limits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// AddressSanitizer reserves far more address space than any limit a row sets.
#if defined(__SANITIZE_ADDRESS__)
#define VORN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in its own nested condition because a compiler without __has_feature
// cannot parse the call, even behind a defined() check on the same line.
#define VORN_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// What can be seen of each entry of a folder, by its name's bytes.
using Snapshot = QMap<QByteArray, QByteArray>;

// Lists with opendir and readdir so that a name keeps its exact bytes. Each entry becomes one
// string: mode in octal, inode, then the SHA-1 of a regular file or the target of a link, so a
// plain 0644 file begins with 100644. A FIFO is never opened here, since opening one without a
// writer would block. A subfolder is recorded by mode and inode alone; a change to a file inside
// it does not show.
Snapshot snapshot(const QByteArray &folder)
{
    Snapshot entries;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        qFatal("cannot list the test folder");
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        // lstat looks at the link itself. With stat, dangling.pdf would give an error and link.pdf
        // would be recorded as t.csv.
        struct stat st {};
        ::lstat(path.constData(), &st);
        // The inode is part of the record so that a file replaced by another with the same bytes
        // still counts as changed.
        QByteArray seen = QByteArray::number(st.st_mode, 8) + ' ' + QByteArray::number(qint64(st.st_ino));
        if (S_ISREG(st.st_mode)) {
            QCryptographicHash hash(QCryptographicHash::Sha1);
            const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            char block[65536];
            // A file that cannot be opened skips the loop and gets the hash of no data; end of
            // file and a read error both end the loop.
            for (ssize_t n; fd >= 0 && (n = ::read(fd, block, sizeof block)) > 0;)
                hash.addData(QByteArrayView(block, n));
            ::close(fd);
            seen += ' ' + hash.result().toHex();
        } else if (S_ISLNK(st.st_mode)) {
            char target[4096];
            // readlink adds no terminating zero, so the returned count sets the length. Its -1 on
            // failure is raised to 0, which gives an empty target.
            const ssize_t n = ::readlink(path.constData(), target, sizeof target);
            seen += ' ' + QByteArray(target, int(std::max<ssize_t>(n, 0)));
        }
        entries.insert(name, seen);
    }
    ::closedir(dir);
    return entries;
}

// The first pass finds new and altered names, the second finds those that vanished. A name cannot
// come up twice, since the second pass takes just the names missing from after. The order is the
// map's byte order within each pass, and rows that expect several names would have to follow it.
QList<QByteArray> changedNames(const Snapshot &before, const Snapshot &after)
{
    QList<QByteArray> changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // For a new name value() gives an empty array, which differs from any record because a
        // record holds at least a mode and an inode.
        if (before.value(it.key()) != it.value())
            changed << it.key();
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            changed << it.key();
    }
    return changed;
}

// By the name's bytes: QFile would decode a name that is not UTF-8 into another one.
void writeFile(const QByteArray &name, const QByteArray &content)
{
    // An existing file is emptied and keeps its inode. The content goes out in a single write, and
    // a short count is treated as failure; empty content passes as 0 == 0.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, content.constData(), size_t(content.size())) != content.size())
        qFatal("cannot write a test file");
    ::close(fd);
}

// The bytes of the section file doc saves at path.
QByteArray savedSection(CVornDoc &doc, const QString &path)
{
    // The file is opened after the save has succeeded, as || runs left to right, so the bytes read
    // are the new ones. The saved file stays at path.
    QFile saved(path);
    if (!doc.OnSaveDocument(path).ok || !saved.open(QIODevice::ReadOnly))
        qFatal("cannot write a test section");
    return saved.readAll();
}

// A start where there is no display and no platform is asked for.
QProcessEnvironment withoutDisplay()
{
    // Starts from the suite's own environment, so whatever else the program needs to start is
    // kept, and takes out just the three variables that would lead it to a display or a platform.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// Whether the process holds a regular file with something in it that is (or was, before it lost
// its name) directly in the folder.
bool writesInto(qint64 pid, const QByteArray &folder)
{
    // On Linux each entry of /proc/PID/fd is a link to what the descriptor holds. The folder must
    // be an absolute path without a final slash, since it is compared with those link targets as
    // text.
    const QByteArray fds = "/proc/" + QByteArray::number(pid) + "/fd";
    DIR *dir = ::opendir(fds.constData());
    // The process may already be gone; that counts as not writing.
    if (!dir)
        return false;
    bool writing = false;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray path = fds + '/' + entry->d_name;
        char target[4096];
        // The entries "." and ".." are no links, so readlink fails on them and the empty result
        // matches no folder.
        const ssize_t n = ::readlink(path.constData(), target, sizeof target);
        const QByteArray held(target, int(std::max<ssize_t>(n, 0)));
        struct stat st {};
        // For the folder /tmp/row, the target "/tmp/row/#12 (deleted)" counts, while
        // "/tmp/row/many/3.vrn" has a further slash and does not, which keeps open input files
        // out. stat goes through the descriptor's link and so reaches a file that has no name. A
        // size above 0 shows that writing has really begun.
        if (held.startsWith(folder + '/') && !held.mid(folder.size() + 1).contains('/')
            && ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
            writing = true;
    }
    ::closedir(dir);
    return writing;
}

// Its volume by average end areas is (10.5 + 12.3) / 2 * 20 = 228, the total hostileInputs looks
// for after a --volume command that succeeds.
const QByteArray kTable = "0,10.5\n20,12.3\n";

// The end of every whole PNG: its IEND chunk.
const QByteArray kPngEnd = QByteArray::fromHex("0000000049454e44ae426082");

// A start of the program as "ulimit -v KB; vorn ARGS..." would make it, in the current folder.
struct LimitedRun
{
    // Stays -1 when the program hung, did not start or died by a signal, so none of these can pass
    // for an exit code a row expects.
    int exitCode = -1;
    QByteArray err;
};

// Uses a child process because the limit would otherwise fall on the test program itself and stay
// there for later rows. The arguments are decoded as Latin-1, which suits the ASCII names these
// rows use.
LimitedRun runUnderMemoryLimit(const QList<QByteArray> &args, rlim_t kilobytes)
{
    QStringList arguments;
    for (const QByteArray &arg : args)
        arguments << QString::fromLatin1(arg);
    QProcessEnvironment environment = withoutDisplay();
    // The message is later compared as UTF-8 bytes, so the locale is fixed here and not taken from
    // whoever runs the suite.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // Runs in the child between fork and exec, so the parent keeps its address space. Soft and
    // hard limit are equal, so the program cannot raise it again. The limit is in bytes: 500000 KB
    // becomes 512000000.
    process.setChildProcessModifier([kilobytes] {
        const rlimit limit{kilobytes * 1024, kilobytes * 1024};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    process.start(QStringLiteral(VORN_PROGRAM), arguments);
    // A run that exceeds a minute is killed and then waited for, so that no process outlives the
    // row. The default result, -1 with no text, makes the row fail.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // After a crash exitCode() has no meaning, so a signal death is reported as -1 and cannot be
    // mistaken for the accepted exit 1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardError()};
}

// Where a command's standard output goes: into memory, where it can be checked, or to /dev/full,
// where each write fails as on a full disk.
enum class Stdout { Buffer, Full };

} // namespace

// Lets Stdout serve as a test data column. The macro specialises a template of the global
// namespace, so it has to stand outside the unnamed one.
Q_DECLARE_METATYPE(Stdout)

class tst_BatchCommands : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name: initTestCase runs once, init and cleanup run around each
    // row, and a function ending in _data supplies the rows of the test it is named after.
    void initTestCase();
    void init();
    void cleanup();
    void hostileInputs_data();
    void hostileInputs();
    void thumbnailerReadsThroughItsHandle_data();
    void thumbnailerReadsThroughItsHandle();
    void programStartRunsTheCommand_data();
    void programStartRunsTheCommand();
    void killedBookLeavesNoFile();

private:
    // Holds the row folders, the documents saved by initTestCase and big.vrn; it lives as long as
    // the test object.
    QTemporaryDir m_root;
    // The folder of the running row. It is the current folder from init to cleanup and must be
    // left before it is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The folder the suite was started in, to which cleanup returns after each row.
    QString m_home;
    // Bytes of a freshly made document. The sections are kept in memory because init writes them
    // out again for each row.
    QByteArray m_section;
    // A section with a valid station whose area is not a number.
    QByteArray m_nanSection;
    // A section whose station ends in the control character U+0001, which XML 1.0 cannot hold.
    QByteArray m_controlSection;
    // A section whose station is a terminal's clear-screen sequence.
    QByteArray m_escapedStation;
    // A section whose station is 1048576 letters X.
    QByteArray m_hugeStation;
};

// Makes the sections once, through the program's own save, and keeps their bytes for init. One
// document is used throughout and each step alters it, so a field set for one section must be set
// back before the next where it would matter.
void tst_BatchCommands::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_home = QDir::currentPath();
    CVornDoc doc;
    doc.OnNewDocument();
    QVERIFY(doc.OnSaveDocument(m_root.filePath(QStringLiteral("s.vrn"))).ok);
    QFile savedFile(m_root.filePath(QStringLiteral("s.vrn")));
    QVERIFY(savedFile.open(QIODevice::ReadOnly));
    m_section = savedFile.readAll();
    // Failure comes back as an empty array, because QVERIFY returns without a value and so cannot
    // stand in a function that gives one. The three arrays are checked together below.
    const auto saved = [&](const QString &station) {
        doc.m_strStation = station;
        const QString path = m_root.filePath(QStringLiteral("saved.vrn"));
        QFile file(path);
        return doc.OnSaveDocument(path).ok && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    m_escapedStation = saved(QStringLiteral("\x1b[2J"));
    m_hugeStation = saved(QString(1 << 20, QLatin1Char('X')));
    QVERIFY(!m_section.isEmpty() && !m_escapedStation.isEmpty() && !m_hugeStation.isEmpty());
    // The station is made valid again, so that nan.vrn can be refused for its area and not for its
    // station.
    doc.m_strStation = QStringLiteral("K0+020");
    doc.m_dArea = std::numeric_limits<double>::quiet_NaN();
    m_nanSection = savedSection(doc, m_root.filePath(QStringLiteral("nan.vrn")));
    doc.m_strStation = QStringLiteral("K1+200\x01");
    // Takes the NaN back out, so that the control character is what sets this section apart.
    doc.m_dArea = 0;
    m_controlSection = savedSection(doc, m_root.filePath(QStringLiteral("control.vrn")));
    // A station of 64 MiB, beside the rows' folders: its SVG needs more than a small limit gives.
    doc.m_strStation = QString(64 << 20, QLatin1Char('K'));
    // Saved beside the row folders, so the rows reach it as ../big.vrn and no snapshot has to hash
    // its 67108864 letters.
    QVERIFY(doc.OnSaveDocument(m_root.filePath(QStringLiteral("big.vrn"))).ok);
}

// Each row gets a fresh folder, the current one, holding the files the rows name.
void tst_BatchCommands::init()
{
    // cleanup has already released the previous folder, so just one row folder exists at a time.
    // QTemporaryDir replaces the six X with letters of its own.
    m_dir = std::make_unique<QTemporaryDir>(m_root.filePath(QStringLiteral("row-XXXXXX")));
    QVERIFY(m_dir->isValid());
    // The rows use relative names, so the expected messages can quote them without knowing the
    // temporary path.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    writeFile("s.vrn", m_section);
    // The same section under a .pdf name: an input that is also acceptable as an output name,
    // needed for the export onto itself.
    writeFile("s.pdf", m_section);
    writeFile("t.csv", kTable);
    // A table named like an option. It can be reached after "--" and is refused as an option
    // without it.
    writeFile("--x", kTable);
    writeFile("-platform", m_section);
    writeFile("escape.vrn", m_escapedStation);
    writeFile("huge.vrn", m_hugeStation);
    writeFile("-style", kTable);
    // The byte FE never occurs in UTF-8, so a decoder turns this name into U+FFFD followed by
    // .csv.
    writeFile("\xfe.csv", kTable);
    // EF BF BD is U+FFFD in UTF-8. If an output named FE.pdf were decoded and encoded again on its
    // way to the disk, it would land on this file and the snapshot would show it.
    writeFile("\xef\xbf\xbd.pdf", "an unrelated file");
    writeFile("long.csv", "0,10.5\n20," + QByteArray(1 << 20, '1') + "\n");
    writeFile("semicolon.csv", "0;10.5\n");
    // The name holds %2, which QString::arg would take for a place marker if the name were filled
    // in before another argument.
    writeFile("a%2.csv", "0;10.5\n");
    // A triangle with legs of 10 and 10, so its area is 50: a plain section for the rows that test
    // something else about --points.
    writeFile("p.csv", "0 0\n10 0\n10 -10\n");
    // A heading and an empty line, with no data after them.
    writeFile("header.csv", "station,area\n\n");
    writeFile("nan.vrn", m_nanSection);
    // The escape byte is in the file's name and U+0001 is in its station, so one export meets both
    // kinds of text.
    writeFile("c\x1b.vrn", m_controlSection);
    // Written out, this is 1e-331, below the smallest double of about 4.9e-324, so it can only be
    // read as 0. It has no exponent to give its size away.
    const QByteArray underflow = "0." + QByteArray(330, '0') + "1";
    writeFile("underflow.csv", underflow + ",10.5\n20,12.3\n");
    // Each coordinate fits a double, whose largest value is about 1.8e308, but the products an
    // area needs do not.
    writeFile("overflow-points.csv", "0 0\n1e308 1e308\n1e308 0\n");
    // With the tiny number read as 0, these are the same three corners as in p.csv.
    writeFile("underflow-points.csv", "0 0\n10 " + underflow + "\n10 -10\n");
    // One station with ground on both sides and a point at offset 0, but no design line. It can be
    // imported, with a note that the design is missing.
    writeFile("g.hdm", "BEGIN,0:1\n-10,100\n0,100.5\n10,100\n");
    // The semicolon in the fourth line is the fault, hence the 4 in the expected message.
    writeFile("bad.hdm", "BEGIN,0:1\n-10,100\n10,100\n-10;100\n");
    Road road;
    // Two stations 20 apart, with the ground at 1 and the design at 0 from offset -1 to 1. Both
    // lines span the centre, so the road can be computed and drawn.
    road.stations = {{.station = 0, .ground = {{-1, 1}, {1, 1}}, .designLine = {{-1, 0}, {1, 0}}},
                     {.station = 20, .ground = {{-1, 1}, {1, 1}}, .designLine = {{-1, 0}, {1, 0}}}};
    writeFile("r.vrd", roadFileBytes(road));
    // Exactly 100 bytes are kept, so the JSON breaks off and the fault is reported at byte 101.
    writeFile("damaged.vrd", roadFileBytes(road).left(100));
    // Gives each station its own fault: the one at 20 loses its design, and the ground of the one
    // at 0 now starts at offset 1 and misses the centre. The file itself is still well formed, so
    // it is refused when the road is used and not when it is read.
    road.stations[1].designLine.clear();
    road.stations[0].ground = {{1, 1}, {2, 1}};
    writeFile("refused.vrd", roadFileBytes(road));
    // Nobody holds the other end of these FIFOs, so a plain open of one would wait for ever. There
    // is one for each extension the rows need, so that the name alone gives no ground for refusal.
    QCOMPARE(::mkfifo("fifo.vrn", 0600), 0);
    QCOMPARE(::mkfifo("fifo.csv", 0600), 0);
    QCOMPARE(::mkfifo("fifo.pdf", 0600), 0);
    QCOMPARE(::mkfifo("fifo.vrd", 0600), 0);
    QCOMPARE(::mkfifo("fifo.hdm", 0600), 0);
    // The target does not exist. A command that wrote through the link would create nowhere.pdf,
    // which the snapshot would show as a new name.
    QCOMPARE(::symlink("nowhere.pdf", "dangling.pdf"), 0);
    // An output name that leads to an input file, for the check that sees through links.
    QCOMPARE(::symlink("t.csv", "link.pdf"), 0);
}

// Runs after a failed row too. Names are removed by their bytes first; a subfolder such as many is
// not touched by unlink and goes with the temporary folder.
void tst_BatchCommands::cleanup()
{
    // QTemporaryDir cannot name what is not UTF-8.
    for (const QByteArray &name : snapshot(".").keys())
        ::unlink(name.constData());
    // The row's folder must not be the current one when it is deleted, and the next init needs a
    // folder that exists.
    QDir::setCurrent(m_home);
    m_dir.reset();
}

// In these rows exit code 2 comes with a usage line in the message and code 1 without one. The
// message is the whole error output, and changed is the full list of names that may differ
// afterwards, so an empty list means that the folder is exactly as before.
void tst_BatchCommands::hostileInputs_data()
{
    QTest::addColumn<QList<QByteArray>>("args");
    // The size in bytes at which writing is to fail as on a full disk; -1 stands for a row without
    // such a limit.
    QTest::addColumn<int>("diskFullAfter");
    QTest::addColumn<Stdout>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<QByteArray>>("changed");

    // 244 + 4 = 248 bytes. Linux file systems commonly allow 255 in a name, which leaves 7 for
    // anything a writer might add for a temporary file.
    const QByteArray name248 = QByteArray(244, 'a') + ".pdf";
    // Each character takes 3 bytes in UTF-8, so the name is 83 * 3 + 4 = 253 bytes long although
    // it has just 87 characters.
    const QByteArray chinese83 = QString(83, QChar(0x65AD)).toUtf8() + ".pdf";
    const QString denied = QStringLiteral("对 %1 的存取被拒绝。\n");
    const QString badPath = QStringLiteral("%1 中包含无效的路径。\n");
    const QString exportUsage = QStringLiteral(
        "用法: vorn --export 输出文件(.pdf|.svg|.png|.dxf|.xml) 输入文件.vrn|道路.vrd|文件夹 ... [--no-grid] [--dpi N] "
        "[--metres] [--sort] [--sheets [--scale 1:N] [--page N] | --earthwork-table | --mass-haul]\n");
    using L = QList<QByteArray>;

    QTest::newRow("export of a FIFO") << L{"--export", "o.pdf", "fifo.vrn"} << -1 << Stdout::Buffer << 1
                                      << denied.arg("fifo.vrn") << L{};
    QTest::newRow("volume of a FIFO") << L{"--volume", "fifo.csv"} << -1 << Stdout::Buffer << 1
                                      << denied.arg("fifo.csv") << L{};
    // /dev/zero never ends and never holds a line break, so reading to the end, or even to the end
    // of a line, would not finish.
    QTest::newRow("volume of /dev/zero") << L{"--volume", "/dev/zero"} << -1 << Stdout::Buffer << 1
                                         << denied.arg("/dev/zero") << L{};
    QTest::newRow("points from a FIFO") << L{"--points", "fifo.csv", "o.vrn"} << -1 << Stdout::Buffer << 1
                                        << denied.arg("fifo.csv") << L{};
    QTest::newRow("points from /dev/zero") << L{"--points", "/dev/zero", "o.vrn"} << -1 << Stdout::Buffer << 1
                                           << denied.arg("/dev/zero") << L{};
    QTest::newRow("points onto a FIFO") << L{"--points", "p.csv", "fifo.vrn"} << -1 << Stdout::Buffer << 1
                                        << denied.arg("fifo.vrn") << L{};
    // The output is also the input here, yet the answer is about the extension, so that check
    // comes first.
    QTest::newRow("points onto a name not .vrn") << L{"--points", "p.csv", "p.csv"} << -1 << Stdout::Buffer << 2
        << QStringLiteral("不能写出 p.csv: 输出文件的扩展名须是 .vrn。\n用法: vorn --points 输入.csv 输出.vrn [--station 桩号] "
                          "[--scale-x 1:N] [--scale-y 1:N] [--columns X,Y]\n")
        << L{};
    // The section is longer than 100 bytes, so the write breaks off. The empty list asks that no
    // partial o.vrn stays behind.
    QTest::newRow("points onto a full disk") << L{"--points", "p.csv", "o.vrn"} << 100 << Stdout::Buffer << 1
                                             << QStringLiteral("在存取 o.vrn 时磁盘已满。\n") << L{};
    QTest::newRow("road from a FIFO") << L{"--road-import", "o.vrd", "fifo.hdm"} << -1 << Stdout::Buffer << 1
                                      << denied.arg("fifo.hdm") << L{};
    QTest::newRow("road from a damaged file") << L{"--road-import", "o.vrd", "bad.hdm"} << -1 << Stdout::Buffer << 1
                                              << QStringLiteral("bad.hdm:4: 这一行既不是“BEGIN,桩号”也不是“偏距,高程”。\n")
                                              << L{};
    // The folder exists and the file does not. A missing folder gets another message, as in the
    // rows that read from none/.
    QTest::newRow("road from a missing file") << L{"--road-import", "o.vrd", "none.hdm"} << -1 << Stdout::Buffer << 1
                                              << QStringLiteral("没有找到 none.hdm。\n") << L{};
    QTest::newRow("road with a design table from a FIFO")
        << L{"--road-import", "o.vrd", "g.hdm", "--design", "fifo.csv"} << -1 << Stdout::Buffer << 1
        << denied.arg("fifo.csv") << L{};
    QTest::newRow("road onto a name not .vrd") << L{"--road-import", "o.vrn", "g.hdm"} << -1 << Stdout::Buffer << 2
        << QStringLiteral("不能写出 o.vrn: 输出文件的扩展名须是 .vrd。\n用法: vorn --road-import 输出.vrd 地面线.hdm|.csv|.xml "
                          "[--design 设计表.csv] [--name 路名]\n")
        << L{};
    QTest::newRow("road onto a full disk") << L{"--road-import", "o.vrd", "g.hdm"} << 100 << Stdout::Buffer << 1
                                           << QStringLiteral("在存取 o.vrd 时磁盘已满。\n") << L{};
    // Text on the error output does not always mean failure: here it is a note, the exit code is 0
    // and the road is written.
    QTest::newRow("road written, its station without a design told")
        << L{"--road-import", "o.vrd", "g.hdm"} << -1 << Stdout::Buffer << 0 << QStringLiteral("K0+000：没有设计数据。\n")
        << L{"o.vrd"};
    // init makes no g.vrd, so this answer has to come from the arguments, before the input is
    // looked for.
    QTest::newRow("a road's drawing not named") << L{"--export", "o.pdf", "g.vrd"} << -1 << Stdout::Buffer << 2
        << QStringLiteral("道路导出为 .pdf 文件须指明哪张图（--sheets、--earthwork-table 或 --mass-haul）；"
                          "道路本身导出为 LandXML（.xml）。\n") + exportUsage
        << L{};
    QTest::newRow("export of /dev/zero") << L{"--export", "o.pdf", "/dev/zero"} << -1 << Stdout::Buffer << 1
                                         << denied.arg("/dev/zero") << L{};
    QTest::newRow("a megabyte on one line") << L{"--volume", "long.csv"} << -1 << Stdout::Buffer << 1
                                            << QStringLiteral("long.csv:2: 这一行超过 4096 个字节，不是桩号和断面积。\n") << L{};
    QTest::newRow("output name not UTF-8 writes that name")
        << L{"--export", "\xfe.pdf", "s.vrn"} << -1 << Stdout::Buffer << 0 << QString() << L{"\xfe.pdf"};
    QTest::newRow("input name not UTF-8 is found")
        << L{"--volume", "\xfe.csv", "--pdf", "\xfe.pdf"} << -1 << Stdout::Buffer << 0 << QString() << L{"\xfe.pdf"};
    // Input and output are the same name. The file must keep both its bytes and its inode.
    QTest::newRow("export onto its input") << L{"--export", "s.pdf", "s.pdf"} << -1 << Stdout::Buffer << 1
                                           << QStringLiteral("输出文件 s.pdf 就是输入文件，不能写入。\n") << L{};
    // The names differ, but link.pdf leads to t.csv, so comparing names alone would not be enough.
    QTest::newRow("volume onto a link to its input")
        << L{"--volume", "t.csv", "--pdf", "link.pdf"} << -1 << Stdout::Buffer << 1
        << QStringLiteral("输出文件 link.pdf 就是输入文件，不能写入。\n") << L{};
    QTest::newRow("--pdf without .pdf") << L{"--volume", "t.csv", "--pdf", "t.csv"} << -1 << Stdout::Buffer << 2
                                        << QStringLiteral("不能写出 t.csv: --pdf 的文件扩展名须是 .pdf。\n用法: vorn --volume 输入.csv|断面.vrn...|文件夹... [--pdf 输出.pdf]\n")
                                        << L{};
    QTest::newRow("a name of 248 bytes") << L{"--export", name248, "s.vrn"} << -1 << Stdout::Buffer << 0 << QString()
                                         << L{name248};
    QTest::newRow("a name of 83 Chinese characters")
        << L{"--volume", "t.csv", "--pdf", chinese83} << -1 << Stdout::Buffer << 0 << QString() << L{chinese83};
    QTest::newRow("export onto a full disk") << L{"--export", "o.pdf", "s.vrn"} << 100 << Stdout::Buffer << 1
                                             << QStringLiteral("在存取 o.pdf 时磁盘已满。\n") << L{};
    QTest::newRow("volume onto a full disk") << L{"--volume", "t.csv", "--pdf", "o.pdf"} << 100 << Stdout::Buffer << 1
                                             << QStringLiteral("在存取 o.pdf 时磁盘已满。\n") << L{};
    // Neither may the link be replaced nor its target be created; either would appear in the list
    // of changed names.
    QTest::newRow("export onto a dangling link") << L{"--export", "dangling.pdf", "s.vrn"} << -1 << Stdout::Buffer << 1
                                                 << denied.arg("dangling.pdf") << L{};
    QTest::newRow("volume onto a FIFO") << L{"--volume", "t.csv", "--pdf", "fifo.pdf"} << -1 << Stdout::Buffer << 1
                                        << denied.arg("fifo.pdf") << L{};
    QTest::newRow("volume from a missing folder") << L{"--volume", "none/t.csv"} << -1 << Stdout::Buffer << 1
                                                  << badPath.arg("none/t.csv") << L{};
    QTest::newRow("export from a missing folder") << L{"--export", "o.pdf", "none/s.vrn"} << -1 << Stdout::Buffer << 1
                                                  << badPath.arg("none/s.vrn") << L{};
    // The message has to show the escape byte as the four characters \x1b, so that a terminal
    // prints the name and does not obey it.
    QTest::newRow("an escape sequence in a file name") << L{"--volume", "none/c\x1b[2J.csv"} << -1 << Stdout::Buffer
                                                       << 1 << badPath.arg("none/c\\x1b[2J.csv") << L{};
    QTest::newRow("an escape sequence in a station")
        << L{"--volume", "escape.vrn"} << -1 << Stdout::Buffer << 1
        << QStringLiteral("escape.vrn: 桩号“\\x1b[2J”无法识别。\n") << L{};
    // The message quotes the first 80 letters and an ellipsis, so a megabyte of input does not
    // become a megabyte of output.
    QTest::newRow("a megabyte station") << L{"--volume", "huge.vrn"} << -1 << Stdout::Buffer << 1
                                        << QStringLiteral("huge.vrn: 桩号“%1…”无法识别。\n").arg(QString(80, QLatin1Char('X')))
                                        << L{};
    // A heading may come first, as in header.csv, but this line starts with a number and must be
    // reported, not skipped as a heading.
    QTest::newRow("a data line is not a header") << L{"--volume", "semicolon.csv"} << -1 << Stdout::Buffer << 1
                                                 << QStringLiteral("semicolon.csv:1: 每行应为桩号和断面积两个数，以逗号分隔。\n")
                                                 << L{};
    QTest::newRow("a file name holding %2 is named as it is")
        << L{"--volume", "a%2.csv"} << -1 << Stdout::Buffer << 1
        << QStringLiteral("a%2.csv:1: 每行应为桩号和断面积两个数，以逗号分隔。\n") << L{};
    QTest::newRow("no data rows") << L{"--volume", "header.csv"} << -1 << Stdout::Buffer << 1
                                  << QStringLiteral("header.csv 中没有桩号和断面积的数据行。\n") << L{};
    QTest::newRow("table onto a full standard output") << L{"--volume", "t.csv"} << -1 << Stdout::Full << 1
                                                       << QStringLiteral("体积表无法写到标准输出。\n") << L{};
    QTest::newRow("thumbnail written") << L{"--thumbnail", "s.vrn", "t.png", "128"} << -1 << Stdout::Buffer << 0
                                       << QString() << L{"t.png"};
    QTest::newRow("thumbnail of a FIFO") << L{"--thumbnail", "fifo.vrn", "t.png", "128"} << -1 << Stdout::Buffer << 1
                                         << denied.arg("fifo.vrn") << L{};
    QTest::newRow("thumbnail onto its input") << L{"--thumbnail", "s.vrn", "s.vrn", "128"} << -1 << Stdout::Buffer
                                              << 1 << QStringLiteral("输出文件 s.vrn 就是输入文件，不能写入。\n") << L{};
    QTest::newRow("thumbnail onto a full disk") << L{"--thumbnail", "s.vrn", "t.png", "128"} << 100 << Stdout::Buffer
                                                << 1 << QStringLiteral("在存取 t.png 时磁盘已满。\n") << L{};
    // 0 and 2049 lie just outside the range from 1 to 2048, "big" is no number, and "-5" must be
    // judged as a size and not as an unknown option.
    for (const char *size : {"0", "2049", "big", "-5"}) {
        QTest::addRow("thumbnail of size %s", size)
            << L{"--thumbnail", "s.vrn", "t.png", size} << -1 << Stdout::Buffer << 2
            << QStringLiteral("缩略图大小须在 1 到 2048 之间。\n用法: vorn --thumbnail 输入文件.vrn 输出文件.png 大小\n")
            << L{};
    }
    // The file holds kTable, so success also means that the total of 228 is printed.
    QTest::newRow("-- ends the options") << L{"--volume", "--", "--x"} << -1 << Stdout::Buffer << 0 << QString() << L{};
    QTest::newRow("an option-like name without --") << L{"--volume", "--x"} << -1 << Stdout::Buffer << 2
                                                    << QStringLiteral("用法: vorn --volume 输入.csv|断面.vrn...|文件夹... [--pdf 输出.pdf]\n") << L{};
    // The FIFO after the pages is refused if it is ever reached: the book must stop before it.
    QTest::newRow("book onto a full disk stops at the failed write")
        << L{"--export", "o.pdf", "s.vrn", "s.vrn", "s.vrn", "fifo.vrn"} << 100 << Stdout::Buffer << 1
        << QStringLiteral("在存取 o.pdf 时磁盘已满。\n") << L{};
    // With 3000 bytes in place of 100 the writer can get further before it fails, and still
    // nothing may remain.
    QTest::newRow("book onto a full disk") << L{"--export", "o.pdf", "s.vrn", "s.vrn"} << 3000 << Stdout::Buffer << 1
                                           << QStringLiteral("在存取 o.pdf 时磁盘已满。\n") << L{};
    const QString earthworkUsage
        = QStringLiteral("用法: vorn --earthwork 道路.vrd [--method average|frustum] [--factor K] [--csv 输出.csv]\n");
    QTest::newRow("earthwork written as CSV") << L{"--earthwork", "r.vrd", "--csv", "o.csv"} << -1 << Stdout::Buffer << 0
                                              << QString() << L{"o.csv"};
    QTest::newRow("earthwork of a FIFO") << L{"--earthwork", "fifo.vrd"} << -1 << Stdout::Buffer << 1
                                         << denied.arg("fifo.vrd") << L{};
    QTest::newRow("earthwork of /dev/zero") << L{"--earthwork", "/dev/zero"} << -1 << Stdout::Buffer << 1
                                            << denied.arg("/dev/zero") << L{};
    QTest::newRow("earthwork of a missing road") << L{"--earthwork", "none/r.vrd"} << -1 << Stdout::Buffer << 1
                                                 << badPath.arg("none/r.vrd") << L{};
    // damaged.vrd holds 100 bytes, so the fault lies at the one that would follow.
    QTest::newRow("earthwork of a damaged road")
        << L{"--earthwork", "damaged.vrd"} << -1 << Stdout::Buffer << 1
        << QStringLiteral("damaged.vrd: 已损坏，或不是 vorn 的道路文件。第 101 个字节处不是正确的 JSON。\n") << L{};
    QTest::newRow("earthwork of a section file") << L{"--earthwork", "s.vrn"} << -1 << Stdout::Buffer << 1
                                                 << QStringLiteral("s.vrn: 已损坏，或不是 vorn 的道路文件。第 1 个字节处不是正确的 JSON。\n")
                                                 << L{};
    // Both stations are named, each on a line of its own with the file in front, so one run tells
    // all there is to mend. The CSV is not begun while any station is refused.
    QTest::newRow("earthwork with refused stations writes nothing")
        << L{"--earthwork", "refused.vrd", "--csv", "o.csv"} << -1 << Stdout::Buffer << 1
        << QStringLiteral("refused.vrd: K0+000：地面线没有中桩。\nrefused.vrd: K0+020：没有设计数据。\n") << L{};
    QTest::newRow("earthwork CSV onto its input") << L{"--earthwork", "r.vrd", "--csv", "r.vrd"} << -1 << Stdout::Buffer
                                                  << 1 << QStringLiteral("输出文件 r.vrd 就是输入文件，不能写入。\n") << L{};
    QTest::newRow("earthwork CSV onto a FIFO") << L{"--earthwork", "r.vrd", "--csv", "fifo.csv"} << -1 << Stdout::Buffer
                                               << 1 << denied.arg("fifo.csv") << L{};
    QTest::newRow("earthwork CSV onto a full disk") << L{"--earthwork", "r.vrd", "--csv", "o.csv"} << 100
                                                    << Stdout::Buffer << 1 << QStringLiteral("在存取 o.csv 时磁盘已满。\n") << L{};
    QTest::newRow("earthwork onto a full standard output") << L{"--earthwork", "r.vrd"} << -1 << Stdout::Full << 1
                                                           << QStringLiteral("土石方表无法写到标准输出。\n") << L{};
    QTest::newRow("earthwork with a factor of 0") << L{"--earthwork", "r.vrd", "--factor", "0"} << -1 << Stdout::Buffer
                                                  << 2 << QStringLiteral("--factor 须是大于零的数。\n") + earthworkUsage << L{};
    QTest::newRow("earthwork with an empty --csv") << L{"--earthwork", "r.vrd", "--csv", ""} << -1 << Stdout::Buffer << 2
                                                   << QStringLiteral("--csv 不能为空。\n") + earthworkUsage << L{};
    QTest::newRow("sheets of a damaged road") << L{"--export", "o.pdf", "damaged.vrd", "--sheets"} << -1 << Stdout::Buffer
        << 1 << QStringLiteral("damaged.vrd: 已损坏，或不是 vorn 的道路文件。第 101 个字节处不是正确的 JSON。\n") << L{};
    // Here the file is named once and the stations follow on lines of their own, unlike the
    // --earthwork message for the same road.
    QTest::newRow("sheets of a refused road name every station")
        << L{"--export", "o.pdf", "refused.vrd", "--sheets"} << -1 << Stdout::Buffer << 1
        << QStringLiteral("refused.vrd: 道路中有画不出的横断面，没有导出：\nK0+000：地面线没有中桩。\nK0+020：没有设计数据。\n")
        << L{};
    QTest::newRow("quantity table of a FIFO") << L{"--export", "o.pdf", "fifo.vrd", "--earthwork-table"} << -1
                                              << Stdout::Buffer << 1 << denied.arg("fifo.vrd") << L{};
    QTest::newRow("sheets onto a full disk") << L{"--export", "o.pdf", "r.vrd", "--sheets"} << 100 << Stdout::Buffer << 1
                                             << QStringLiteral("在存取 o.pdf 时磁盘已满。\n") << L{};
    // The two small sections fit on one page, so the range is 1 to 1. The page count is known once
    // the road has been laid out, yet a wrong page still ends as a usage error with code 2.
    QTest::newRow("sheets' page past the last") << L{"--export", "o.svg", "r.vrd", "--sheets", "--page", "2"} << -1
                                                << Stdout::Buffer << 2
                                                << QStringLiteral("--page 须在 1 到 1 之间（横断面图共 1 页）。\n") + exportUsage
                                                << L{};
    // "1e3" would pass as 1000 in a parser for floating-point numbers; a page has to be written as
    // a plain whole number.
    QTest::newRow("sheets' page not a number") << L{"--export", "o.svg", "r.vrd", "--sheets", "--page", "1e3"} << -1
                                               << Stdout::Buffer << 2
                                               << QStringLiteral("--page 需要一个从 1 起的页码。\n") + exportUsage << L{};
    // 250 lies between the permitted 200 and 300 and must be refused, not rounded to either.
    QTest::newRow("sheets at a scale not the form's")
        << L{"--export", "o.pdf", "r.vrd", "--sheets", "--scale", "1:250"} << -1 << Stdout::Buffer << 2
        << QStringLiteral("--scale 需要一个可选的比例尺（1:10、1:30、1:50、1:100、1:200、1:300、1:400、1:500、1:600、1:700、"
                          "1:800、1:900、1:1000、1:1300、1:1500、1:2000）。\n") + exportUsage
        << L{};
    QTest::newRow("mass-haul diagram as SVG") << L{"--export", "o.svg", "r.vrd", "--mass-haul"} << -1 << Stdout::Buffer
                                              << 0 << QString() << L{"o.svg"};
    // A NaN compares false with any bound, so a test of the form "area > limit" would let it
    // through.
    QTest::newRow("a NaN area is refused, not counted as 0")
        << L{"--volume", "nan.vrn"} << -1 << Stdout::Buffer << 1
        << QStringLiteral("nan.vrn: 面积应不大于1000000000!\n") << L{};
    // The first station is read as 0, so the table equals kTable and the printed total must again
    // be 228.
    QTest::newRow("volume reads underflow without an exponent as 0")
        << L{"--volume", "underflow.csv"} << -1 << Stdout::Buffer << 0 << QString() << L{};
    QTest::newRow("points read underflow without an exponent as 0")
        << L{"--points", "underflow-points.csv", "o.vrn"} << -1 << Stdout::Buffer << 0 << QString() << L{"o.vrn"};
    // The overflow must be told as coordinates that are too large, since infinite or undefined
    // products could otherwise look like lines that cross.
    QTest::newRow("points whose area overflows are refused, not called crossing")
        << L{"--points", "overflow-points.csv", "o.vrn"} << -1 << Stdout::Buffer << 1
        << QStringLiteral("overflow-points.csv: 面积无法计算：坐标过大。\n") << L{};
    // The characters are dropped from the station and the title, each with its own note, and the
    // export still succeeds.
    QTest::newRow("an SVG leaves out what XML cannot hold and says so")
        << L{"--export", "o.svg", "c\x1b.vrn"} << -1 << Stdout::Buffer << 0
        << QStringLiteral("桩号中有 SVG 不能容纳的字符，已略去。\n标题中有 SVG 不能容纳的字符，已略去。\n") << L{"o.svg"};
    const QString pointsUsage = QStringLiteral("用法: vorn --points 输入.csv 输出.vrn [--station 桩号] [--scale-x 1:N] "
                                               "[--scale-y 1:N] [--columns X,Y]\n");
    const QString volumeUsage = QStringLiteral("用法: vorn --volume 输入.csv|断面.vrn...|文件夹... [--pdf 输出.pdf]\n");
    // An empty value is not the same as leaving the option out: it is refused with code 2.
    QTest::newRow("an empty station") << L{"--points", "p.csv", "o.vrn", "--station", ""} << -1 << Stdout::Buffer << 2
                                      << QStringLiteral("--station 不能为空。\n") + pointsUsage << L{};
    QTest::newRow("an empty --pdf") << L{"--volume", "t.csv", "--pdf", ""} << -1 << Stdout::Buffer << 2
                                    << QStringLiteral("--pdf 不能为空。\n") + volumeUsage << L{};
    // Neither the first nor the last value wins, and neither a.pdf nor b.pdf is written.
    QTest::newRow("a second --pdf") << L{"--volume", "t.csv", "--pdf", "a.pdf", "--pdf", "b.pdf"} << -1
                                    << Stdout::Buffer << 2 << QStringLiteral("--pdf 只能给一次。\n") + volumeUsage << L{};
    QTest::newRow("a second --scale-x") << L{"--points", "p.csv", "o.vrn", "--scale-x", "1:100", "--scale-x", "1:200"}
                                        << -1 << Stdout::Buffer << 2 << QStringLiteral("--scale-x 只能给一次。\n") + pointsUsage
                                        << L{};
    QTest::newRow("thumbnail of a table names it") << L{"--thumbnail", "t.csv", "t.png", "128"} << -1 << Stdout::Buffer
                                                   << 1 << QStringLiteral("t.csv: 非预期的文件格式。\n") << L{};
    QTest::newRow("export of a table names it") << L{"--export", "o.pdf", "t.csv"} << -1 << Stdout::Buffer << 1
                                                << QStringLiteral("t.csv: 非预期的文件格式。\n") << L{};
    // Rows starting "ulimit -v KB" run the program under that address-space limit, where a thread
    // may fail to start and an allocation may fail: each writes its file whole, or ends with
    // "内存不足。" (exit 1) and leaves nothing; it never hangs nor aborts.
    for (const char *limit : {"500000", "700000", "800000", "900000"}) {
        // hostileInputs takes off the first three arguments and passes on the rest. The exit code
        // and file given here describe the good end; running out of memory is accepted there as a
        // second one.
        QTest::addRow("PNG at 1200 dpi under a %s KB limit", limit)
            << L{"ulimit", "-v", limit, "--export", "b.png", "s.vrn", "--dpi", "1200"} << -1 << Stdout::Buffer << 0
            << QString() << L{"b.png"};
    }
    // The name climbs out of the row's folder to the document initTestCase saved in m_root. 64 MiB
    // of text leaves little room below 400000 KB for further copies.
    QTest::newRow("SVG of a 64 MiB station under a 400000 KB limit")
        << L{"ulimit", "-v", "400000", "--export", "b.svg", "../big.vrn"} << -1 << Stdout::Buffer << 0 << QString()
        << L{"b.svg"};
    for (const char *limit : {"150000", "300000"}) {
        QTest::addRow("2048 px thumbnail under a %s KB limit", limit)
            << L{"ulimit", "-v", limit, "--thumbnail", "s.vrn", "t.png", "2048"} << -1 << Stdout::Buffer << 0
            << QString() << L{"t.png"};
    }
}

// Runs each command inside the test process, with its output and errors in buffers, and compares
// message, exit code and folder. Rows that start with "ulimit" take the first branch and run the
// real program instead.
void tst_BatchCommands::hostileInputs()
{
    QFETCH(QList<QByteArray>, args);
    QFETCH(int, diskFullAfter);
    QFETCH(Stdout, output);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QList<QByteArray>, changed);

    // Taken after init, so the prepared files belong to the state that must not change.
    const Snapshot before = snapshot(".");
    if (args.value(0) == "ulimit") {
#ifdef VORN_ADDRESS_SANITIZER
        QSKIP("AddressSanitizer needs more address space than the limit allows");
#endif
        // For "ulimit", "-v", "500000", ... the limit is the third argument and the program's own
        // arguments begin at the fourth.
        const LimitedRun run = runUnderMemoryLimit(args.mid(3), args.at(2).toULongLong());
        const QList<QByteArray> now = changedNames(before, snapshot("."));
        // Exit 1 is accepted here only together with the out-of-memory message and an untouched
        // folder. Other failures, such as a crash reported as -1, go on to the comparison below
        // and fail there.
        if (run.exitCode == 1) {
            QVERIFY2(run.err.endsWith(QStringLiteral("内存不足。\n").toUtf8()), run.err.constData());
            QCOMPARE(now, QList<QByteArray>());
            return;
        }
        QVERIFY2(run.exitCode == exitCode, run.err.constData());
        QCOMPARE(now, changed);
        QFile written(QString::fromLatin1(changed.value(0)));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The last bytes are enough to show that a file was not cut short: a PNG ends in its
        // 12-byte IEND chunk, an SVG in its closing tag.
        const QByteArray end = written.fileName().endsWith(QLatin1String(".png")) ? kPngEnd : QByteArray("</svg>\n");
        // The size is tested first, so that the seek cannot get a negative position and a file
        // made of the ending alone does not pass.
        QVERIFY(written.size() > end.size() && written.seek(written.size() - end.size()));
        QCOMPARE(written.read(end.size()), end);
        return;
    }
    QBuffer buffer;
    QFile full(QStringLiteral("/dev/full"));
    QIODevice &out = output == Stdout::Full ? static_cast<QIODevice &>(full) : buffer;
    // Unbuffered, so that a write to /dev/full fails at once and the command can notice it, and
    // not later when a buffer is flushed.
    QVERIFY(output == Stdout::Full ? full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
                                   : buffer.open(QIODevice::WriteOnly));
    QBuffer err;
    err.open(QIODevice::WriteOnly);
    int code = -1;
    {
        // The limit object lives just for this block, so it is gone before the results are
        // compared and the next row is prepared.
        const FileSizeLimit diskFull(diskFullAfter);
        // A read that waits on a FIFO would hang the suite: the alarm ends it as a failure instead.
        ::alarm(5);
        // The argument list, command name included, serves both to choose the command and to run
        // it. If the alarm goes off first, SIGALRM ends the whole test program.
        code = CCommandLineInfo::batchCommand(args)->run(args, out, err);
        ::alarm(0);
    }

    // The message is compared before the code because its text says more about what went wrong.
    QCOMPARE(QString::fromUtf8(err.data()), message);
    QCOMPARE(code, exitCode);
    // Checked in both directions: the total must be there after success and absent after failure.
    // The --volume rows that succeed all amount to kTable's numbers, so one total serves for them.
    if (output == Stdout::Buffer && args[0] == "--volume")
        QCOMPARE(buffer.data().endsWith("总体积:\t228\n"), code == 0);
    QCOMPARE(changedNames(before, snapshot(".")), changed);
}

// sameFile says whether t.png keeps its inode. An empty file is filled in place, a file with
// content is exchanged for a new one, and a failed write leaves the old one in both cases.
void tst_BatchCommands::thumbnailerReadsThroughItsHandle_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("diskFullAfter");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("sameFile");
    // It begins like a PNG, but a space follows where the real signature has a line break, so the
    // test can tell it from a newly written picture.
    const QByteArray picture = "\x89PNG an older picture";
    QTest::newRow("an empty file is written in place") << QByteArray() << -1 << 0 << true;
    QTest::newRow("a picture is replaced whole") << picture << -1 << 0 << false;
    QTest::newRow("a full disk leaves the empty file empty") << QByteArray() << 100 << 1 << true;
    QTest::newRow("a full disk leaves the picture") << picture << 100 << 1 << true;
}

// A file manager's thumbnailer makes the output file empty, keeps it open, and reads the picture
// back through that handle once the command has ended.
void tst_BatchCommands::thumbnailerReadsThroughItsHandle()
{
    QFETCH(QByteArray, before);
    QFETCH(int, diskFullAfter);
    QFETCH(int, exitCode);
    QFETCH(bool, sameFile);
    writeFile("t.png", before);
    // Opened before the command runs, to stand for the handle the file manager keeps.
    const int held = ::open("t.png", O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    // A failing check returns from the function early; the guard closes the handle then as well.
    const auto closeHeld = qScopeGuard([held] { ::close(held); });
    // Records inode and size as they were before the command, for comparison with what the name
    // leads to afterwards.
    struct stat opened {};
    QCOMPARE(::fstat(held, &opened), 0);

    const QList<QByteArray> args{"--thumbnail", "s.vrn", "t.png", "128"};
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    int code = -1;
    {
        const FileSizeLimit diskFull(diskFullAfter);
        code = CCommandLineInfo::batchCommand(args)->run(args, out, err);
    }
    QCOMPARE(code, exitCode);
    QCOMPARE(QString::fromUtf8(err.data()), code == 0 ? QString() : QStringLiteral("在存取 t.png 时磁盘已满。\n"));

    QFile now(QStringLiteral("t.png"));
    QVERIFY(now.open(QIODevice::ReadOnly));
    const QByteArray written = now.readAll();
    // The full start of the signature is compared, line break included, which the older picture
    // does not have.
    QCOMPARE(written.startsWith("\x89PNG\r\n"), code == 0);
    if (code != 0)
        QCOMPARE(written, before);
    struct stat named {};
    QCOMPARE(::stat("t.png", &named), 0);
    // The open handle keeps the old inode in use, so a new file cannot be given the same number by
    // chance.
    QCOMPARE(named.st_ino == opened.st_ino, sameFile);
    // One byte more than the larger of the two sizes, so that surplus content would be read and
    // noticed. For the 21-byte older picture the buffer has at least 22.
    QByteArray throughHandle(int(std::max<off_t>(named.st_size, opened.st_size)) + 1, '\0');
    // Reads from offset 0 through the old handle, whatever its position.
    const ssize_t n = ::pread(held, throughHandle.data(), size_t(throughHandle.size()), 0);
    QVERIFY(n >= 0);
    throughHandle.truncate(n);
    // After writing in place the handle must show the new picture. After a replacement it still
    // reads the old file, which has lost its name but keeps its bytes.
    QCOMPARE(throughHandle, sameFile ? written : before);
}

// An empty written means that the row names no output file to look at. told is either empty, for
// no comparison, or holds the standard output followed by the error output.
void tst_BatchCommands::programStartRunsTheCommand_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("written");
    // What the row prints on its output and among its messages, when it says.
    QTest::addColumn<QStringList>("told");
    const QStringList any;
    QTest::newRow("export") << QStringList{"--export", "o.svg", "s.vrn"} << 0 << QStringLiteral("o.svg") << any;
    QTest::newRow("export refused") << QStringList{"--export", "o.png", "s.vrn", "--dpi", "0"} << 2 << QString() << any;
    QTest::newRow("book") << QStringList{"--export", "o.pdf", "s.vrn", "s.vrn"} << 0 << QStringLiteral("o.pdf") << any;
    QTest::newRow("thumbnail") << QStringList{"--thumbnail", "s.vrn", "t.png", "64"} << 0 << QStringLiteral("t.png")
                               << any;
    QTest::newRow("points") << QStringList{"--points", "p.csv", "o.vrn"} << 0 << QStringLiteral("o.vrn") << any;
    QTest::newRow("road import") << QStringList{"--road-import", "o.vrd", "g.hdm"} << 0 << QStringLiteral("o.vrd") << any;
    QTest::newRow("volume") << QStringList{"--volume", "t.csv", "--pdf", "o.pdf"} << 0 << QStringLiteral("o.pdf")
                            << any;
    // Files named like Qt's own switches are files to both programs.
    QTest::newRow("a section named -platform before another")
        << QStringList{"--export", "o.pdf", "--", "-platform", "s.vrn"} << 0 << QStringLiteral("o.pdf") << any;
    // With the switch-like name last there is no following argument that could be taken for its
    // value.
    QTest::newRow("a section named -platform alone")
        << QStringList{"--export", "o.svg", "--", "-platform"} << 0 << QStringLiteral("o.svg") << any;
    QTest::newRow("a table named -style") << QStringList{"--volume", "--pdf", "o.pdf", "--", "-style"} << 0
                                          << QStringLiteral("o.pdf") << any;
    // -platform holds a section and -style a table, a mixture --volume refuses with its usage
    // line. That line shows that both names arrived as files.
    QTest::newRow("files named -platform and -style to the volume")
        << QStringList{"--volume", "--", "-platform", "-style"} << 2 << QString()
        << QStringList{QString(), QStringLiteral("用法: vorn --volume 输入.csv|断面.vrn...|文件夹... [--pdf 输出.pdf]\n")};
    // The file -style holds a table, which an export does not accept as a section, so the code is
    // 1 and not the 2 of a usage error.
    QTest::newRow("files named -style and -platform to the export")
        << QStringList{"--export", "o.pdf", "--", "-style", "-platform"} << 1 << QString() << any;
    // Without a display the window could not even start: these end before it would.
    const QString usage = CCommandLineInfo::usage() + QLatin1Char('\n');
    QTest::newRow("help") << QStringList{"--help"} << 0 << QString() << QStringList{usage, QString()};
    QTest::newRow("version") << QStringList{"--version"} << 0 << QString()
                             << QStringList{QStringLiteral("vorn " VORN_VERSION "\n"), QString()};
    QTest::newRow("an unknown option") << QStringList{"--bogus"} << 2 << QString()
                                       << QStringList{QString(), QStringLiteral("未知的选项 --bogus。\n") + usage};
    // "-style fusion" passes as Qt's own switch with its value, so the message must name -x and
    // not -style.
    QTest::newRow("an unknown option after Qt's own")
        << QStringList{"-style", "fusion", "s.vrn", "-x"} << 2 << QString()
        << QStringList{QString(), QStringLiteral("未知的选项 -x。\n") + usage};
}

// The window program and the batch start alone, with no display and no platform asked for: both
// run the command before any window, on the offscreen platform, to the same end, and answer
// --help, --version and an unknown option before any application object exists; neither warns of
// a missing runtime folder or leaves one behind.
void tst_BatchCommands::programStartRunsTheCommand()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, written);
    QFETCH(QStringList, told);
    QProcessEnvironment environment = withoutDisplay();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // As in a thumbnailer's sandbox: no runtime folder, and a temporary folder kept after the run.
    const QTemporaryDir temporary(m_root.filePath(QStringLiteral("tmp-XXXXXX")));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // A runtime folder that Qt makes for itself would go under the temporary folder, so pointing
    // that at an empty one of our own makes it visible.
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    QList<QByteArray> outputs;
    for (const char *program : {VORN_PROGRAM, BATCH_ONLY_PROGRAM}) {
        // Removes what the first program wrote, so that the file found after the second run can
        // only be its own.
        if (!written.isEmpty())
            QFile::remove(written);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromLocal8Bit(program), args);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        // The outer parentheses keep the commas of the list from splitting the macro's arguments.
        if (!told.isEmpty())
            QCOMPARE((QStringList{QString::fromUtf8(out), QString::fromUtf8(err)}), told);
        // Without the variable Qt itself prints a warning that names it, which the programs have
        // to prevent.
        QVERIFY2(!err.contains("XDG_RUNTIME_DIR"), err.constData());
        // Hidden entries are listed too, so a folder whose name starts with a dot would also be
        // found.
        QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // Collects all that can be compared between the programs: both outputs and a mark of the
        // written file, which is its hash or, for a PDF, its size.
        QByteArray seen = out + err;
        if (!written.isEmpty()) {
            QFile file(written);
            QVERIFY2(file.open(QIODevice::ReadOnly), program);
            // A PDF holds the time it was made.
            seen += written.endsWith(QLatin1String(".pdf"))
                ? QByteArray::number(file.size())
                : QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        outputs << seen;
    }
    // Each run has been checked against the row by now; this last step asks that the two programs
    // also agree with each other, even in text the row does not state.
    QCOMPARE(outputs.at(0), outputs.at(1));
}

// A kill cannot be caught: until the book is whole, no part of it may have a name in the folder.
void tst_BatchCommands::killedBookLeavesNoFile()
{
    QVERIFY(QDir().mkdir(QStringLiteral("many")));
    // 400 sections make the book long enough for the loop below to catch it while it is being
    // written.
    for (int i = 0; i < 400; ++i)
        writeFile("many/" + QByteArray::number(i) + ".vrn", m_section);
    // Taken after the folder many is filled, so that the preparation itself does not count as a
    // change.
    const Snapshot before = snapshot(".");
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.start(QString::fromLocal8Bit(VORN_PROGRAM), {QStringLiteral("--export"), QStringLiteral("big.pdf"),
                                                         QStringLiteral("many")});
    QVERIFY(process.waitForStarted());
    // As bytes, because writesInto compares it with the link targets the kernel gives.
    const QByteArray folder = QFile::encodeName(QDir::currentPath());
    bool begun = false;
    // waitForFinished(1) waits a millisecond and is false while the program runs, so this looks
    // about once a millisecond until data appears or the program ends by itself.
    while (!begun && !process.waitForFinished(1))
        begun = writesInto(process.processId(), folder);
    process.kill();
    // Waits until the process is really gone, since it could otherwise still alter the folder
    // during the snapshot.
    process.waitForFinished();
    // Without this check a book finished too early, or never begun, would not have tested the kill
    // at all.
    QVERIFY2(begun, "the book was done before it could be killed");
    QCOMPARE(changedNames(before, snapshot(".")), QList<QByteArray>());
}

// Makes main with an application object and runs the slots. The moc output has to be included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_BatchCommands)
#include "tst_batchcommands.moc"
