/*
 * Checks the list of recently opened files: how a path is shortened for display, how adding orders
 * the entries, and how the list is kept in a settings file. Each test that needs a list builds its
 * own with the same section name, key pattern, limit of 4 entries and name length of 30. The
 * settings tests work in temporary folders and go through WriteList and ReadList, so the user's
 * own settings are not touched.
 */
#include "app/recentfilelist.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class tst_RecentFileList : public QObject
{
    Q_OBJECT
private slots:
    void abbreviate_data();
    void abbreviate();
    void displayNameInCurrentFolderIsBare();
    void addKeepsNewestFirstWithoutRepeats();
    void settingsRoundTrip();
    void unchangedListLeavesTheFileAlone();
};

void tst_RecentFileList::abbreviate_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");

    QTest::newRow("short path unchanged") << "/home/li/k12.vrn" << "/home/li/k12.vrn";
    QTest::newRow("exactly 30 characters unchanged")
        << "/home/li/sections/road/a12.vrn" << "/home/li/sections/road/a12.vrn";
    // "/home/.../k12+340.vrn" has 21 characters. The folder "/road-2024" would add 10 and make 31,
    // one over the limit, so it goes too.
    QTest::newRow("middle folders give way to ...")
        << "/home/li/sections/road-2024/k12+340.vrn" << "/home/.../k12+340.vrn";
    // The result has 29 characters; taking in "/c" as well would make 31.
    QTest::newRow("keeps as many trailing folders as fit")
        << "/home/li/a/b/c/d/e/f/g/sec/k12.vrn" << "/home/.../d/e/f/g/sec/k12.vrn";
    // The name has 29 characters and just fits, but "/home/.../" in front of it would make 39.
    QTest::newRow("name alone when nothing else fits")
        << "/home/li/survey/a-very-long-file-name-k12.vrn" << "a-very-long-file-name-k12.vrn";
    QTest::newRow("a name longer than the limit is still shown whole")
        << "/x/y/this-name-alone-is-longer-than-thirty.vrn" << "this-name-alone-is-longer-than-thirty.vrn";
    // The path is exactly 30 characters but 62 bytes in UTF-8, so counting bytes would shorten it.
    QTest::newRow("Chinese counts characters, not bytes")
        << "/home/李工/横断面/二零二四年/城南路/十二段.vrn" << "/home/李工/横断面/二零二四年/城南路/十二段.vrn";
}

void tst_RecentFileList::abbreviate()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    const QString result = CRecentFileList::AbbreviateName(path, 30);
    QCOMPARE(result, shown);
}

void tst_RecentFileList::displayNameInCurrentFolderIsBare()
{
    CRecentFileList list(QStringLiteral("Recent File List"), QStringLiteral("File%1"), 4, 30);
    list.Add(QStringLiteral("/data/sections/k12.vrn"));
    QCOMPARE(list.GetDisplayName(0, QStringLiteral("/data/sections")), QStringLiteral("k12.vrn"));
    // Only the file's own folder drops the path; a folder further up does not. The path has 22
    // characters, so it is shown whole.
    QCOMPARE(list.GetDisplayName(0, QStringLiteral("/data")), QStringLiteral("/data/sections/k12.vrn"));
}

void tst_RecentFileList::addKeepsNewestFirstWithoutRepeats()
{
    CRecentFileList list(QStringLiteral("Recent File List"), QStringLiteral("File%1"), 4, 30);
    for (const char *name : {"/s/a.vrn", "/s/b.vrn", "/s/c.vrn", "/s/d.vrn", "/s/b.vrn", "/s/e.vrn"})
        list.Add(QString::fromLatin1(name));
    // After the first four the list is d, c, b, a. Adding b again moves it to the front: b, d, c,
    // a. Then e pushes out a, the oldest.
    QCOMPARE(list.files(), (QStringList{"/s/e.vrn", "/s/b.vrn", "/s/d.vrn", "/s/c.vrn"}));
    // The path is cleaned before it is compared and stored, so this is the d.vrn already in the
    // list, and it moves to the front.
    list.Add(QStringLiteral("/s/./x/../d.vrn"));
    QCOMPARE(list.at(0), QStringLiteral("/s/d.vrn"));
    QCOMPARE(list.count(), 4);
}

void tst_RecentFileList::settingsRoundTrip()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("vorn.conf")), QSettings::IniFormat);
    // A key left from a longer list. Two entries are written below, so WriteList must also remove
    // the keys beyond them, or ReadList would bring this one back.
    settings.setValue(QStringLiteral("Recent File List/File4"), QStringLiteral("/stale.vrn"));

    CRecentFileList list(QStringLiteral("Recent File List"), QStringLiteral("File%1"), 4, 30);
    list.Add(QStringLiteral("/s/a.vrn"));
    list.Add(QStringLiteral("/s/横断面.vrn"));
    list.WriteList(settings);
    // Keys count from 1 while at() counts from 0: the newest entry is File1.
    QCOMPARE(settings.value(QStringLiteral("Recent File List/File1")).toString(), QStringLiteral("/s/横断面.vrn"));
    QCOMPARE(settings.value(QStringLiteral("Recent File List/File2")).toString(), QStringLiteral("/s/a.vrn"));
    QVERIFY(!settings.contains(QStringLiteral("Recent File List/File4")));

    CRecentFileList again(QStringLiteral("Recent File List"), QStringLiteral("File%1"), 4, 30);
    again.ReadList(settings);
    QCOMPARE(again.files(), list.files());
}

// Every close of the program writes the list: the file is rewritten only when the list changed.
void tst_RecentFileList::unchangedListLeavesTheFileAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorn.conf"));
    CRecentFileList list(QStringLiteral("Recent File List"), QStringLiteral("File%1"), 4, 30);
    list.Add(QStringLiteral("/s/a.vrn"));
    list.Add(QStringLiteral("/s/b.vrn"));
    {
        // The block ends the settings object, whose destructor writes to the file. That must
        // happen before the file's time is changed below.
        QSettings settings(path, QSettings::IniFormat);
        list.WriteList(settings);
    }
    // A full day back, so that any rewrite shows however coarse the file system's times are.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-1);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    {
        QSettings settings(path, QSettings::IniFormat);
        list.WriteList(settings);
        // Forces any pending write now, so that the status and the file's time checked next are
        // final.
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    QCOMPARE(QFileInfo(path).lastModified(), past);

    // One entry fewer: the file is written, and the entry gone from it.
    list.Remove(1);
    {
        QSettings settings(path, QSettings::IniFormat);
        list.WriteList(settings);
    }
    QVERIFY(QFileInfo(path).lastModified() > past);
    QSettings settings(path, QSettings::IniFormat);
    // The list was b, a, and index 1 was a. File1 therefore keeps its value, and only File2 goes.
    QCOMPARE(settings.value(QStringLiteral("Recent File List/File1")).toString(), QStringLiteral("/s/b.vrn"));
    QVERIFY(!settings.contains(QStringLiteral("Recent File List/File2")));
}

QTEST_APPLESS_MAIN(tst_RecentFileList)
#include "tst_recentfilelist.moc"
