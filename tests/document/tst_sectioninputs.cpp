/*
 * Checks how sectionFilesOf turns a mix of files and folders into one list of section files, and
 * when it refuses. The tests build real folders in a temporary directory, mostly through
 * SectionFolder, whose taken() supplies the expected names and their order. Successful lists are
 * compared as native bytes together with the count of hidden files skipped; refusals are compared
 * by their exact message.
 */
#include "document/sectioninputs.h"

#include "common/sectionfolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class tst_SectionInputs : public QObject
{
    Q_OBJECT
private slots:
    void folderEntries_data();
    void folderEntries();
    void filesAsGivenFoldersByTheRule();
    void refusals_data();
    void refusals();
};

namespace {

// The caller supplies the wording for a folder without section files; %1 becomes that folder's
// path, as the first row of refusals_data expects.
const QString kEmpty = QStringLiteral("%1 holds none");

QList<QByteArray> nativeNames(const QList<FileName> &files)
{
    // Compared as bytes because a name such as "\xfe\xfd.vrn" is not valid UTF-8 and could not be
    // relied on to survive as text.
    QList<QByteArray> names;
    for (const FileName &file : files)
        names.append(file.native());
    return names;
}

} // namespace

void tst_SectionInputs::folderEntries_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::newRow("a folder named in UTF-8") << QByteArray("road");
    QTest::newRow("a folder whose name is not UTF-8") << QByteArray("\xfa\xfb");
    QTest::newRow("a folder named with a slash at its end") << QByteArray("road/");
}

// What today's --volume took already: ".vrn" in any case, by the bytes of the names.
void tst_SectionInputs::folderEntries()
{
    QFETCH(QByteArray, folder);
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path()) + '/';
    // The fixture gets the name without its slash, while sectionFilesOf below gets it as given.
    // For "road/" the expected paths therefore still read "road/B.VRN", with a single slash.
    const SectionFolder sections(root + QByteArray(folder).replace('/', ""));

    const Expected<SectionInputs> listed = sectionFilesOf({FileName::fromNative(root + folder)}, kEmpty);

    QVERIFY(listed.result.ok);
    // Upper case sorts first here: 'B' is 0x42, 'a' is 0x61 and the last name starts with 0xfe.
    QList<QByteArray> expected;
    for (const QByteArray &name : SectionFolder::taken())
        expected.append(sections.path() + '/' + name);
    QCOMPARE(nativeNames(listed.value.files), expected);
    QCOMPARE(listed.value.hiddenSkipped, 1);
}

void tst_SectionInputs::filesAsGivenFoldersByTheRule()
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path()) + '/';
    const SectionFolder first(root + "first");
    const SectionFolder second(root + "second");
    // A file named on its own is taken as given, hidden or not, section file or not.
    const QList<FileName> inputs{FileName::fromNative(root + "second/.hidden.vrn"), FileName::fromNative(root + "first"),
                                 FileName::fromNative(root + "first/notes.txt"), FileName::fromNative(root + "second")};

    const Expected<SectionInputs> listed = sectionFilesOf(inputs, kEmpty);

    QVERIFY(listed.result.ok);
    // The order of the inputs is kept and sorting happens only within a folder: one named file,
    // three from "first", its notes.txt, then three from "second", eight in all.
    QList<QByteArray> expected{root + "second/.hidden.vrn"};
    for (const QByteArray &name : SectionFolder::taken())
        expected.append(root + "first/" + name);
    expected.append(root + "first/notes.txt");
    for (const QByteArray &name : SectionFolder::taken())
        expected.append(root + "second/" + name);
    QCOMPARE(nativeNames(listed.value.files), expected);
    // One hidden file for each of the two folders. Naming second/.hidden.vrn on its own lists it
    // but does not stop the folder "second" from counting it as skipped.
    QCOMPARE(listed.value.hiddenSkipped, 2);
}

void tst_SectionInputs::refusals_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("a folder with only hidden section files and others") << "empty" << "%1/empty holds none";
    QTest::newRow("a folder that cannot be listed") << "locked" << "对 %1/locked 的存取被拒绝。";
    // U+FFFD is what decoding puts in place of bytes it cannot read, so such a name no longer
    // tells which file was meant.
    QTest::newRow("a name that lost its bytes") << "\uFFFD" << "文件名 %1/\uFFFD 中含有无法识别的字符。";
}

void tst_SectionInputs::refusals()
{
    QFETCH(QString, input);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Each entry misses by one condition: sub.vrn is a folder, .a.vrn is hidden and a.txt has
    // another suffix.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("empty/sub.vrn")));
    QVERIFY(writeFileAtomically(dir.filePath(QStringLiteral("empty/.a.vrn")), "hidden").ok);
    QVERIFY(writeFileAtomically(dir.filePath(QStringLiteral("empty/a.txt")), "other").ok);
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("locked")));
    // Listing a folder needs read permission, which this takes away.
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFileDevice::WriteOwner);
    if (input == QLatin1String("locked") && ::access(QFile::encodeName(dir.filePath(input)).constData(), R_OK) == 0)
        QSKIP("a folder without read permission can still be listed here (running as root)");

    // Built from text, not with fromNative, so that the replacement character reaches the check as
    // typed.
    const Expected<SectionInputs> listed = sectionFilesOf({FileName(dir.filePath(input))}, kEmpty);

    QVERIFY(!listed.result.ok);
    QCOMPARE(listed.result.message, message.arg(dir.path()));
    // Full owner access is given back so that the temporary directory can be cleared away.
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                      | QFileDevice::ExeOwner);
}

// No widgets are involved, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(tst_SectionInputs)
#include "tst_sectioninputs.moc"
