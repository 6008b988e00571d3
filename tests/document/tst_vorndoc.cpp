/*
 * Checks that a CVornDoc writes an exact byte layout, reads it back, and refuses bad input with
 * the right message. Expected files are put together by hand from little-endian helpers, so the
 * document's writer is not the judge of its own reader. The tests go through Serialize into
 * memory, or through OnOpenDocument and OnSaveDocument on files in temporary folders. A failed
 * save must leave the earlier file, the path and the modified flag as they were. A change of
 * layout needs matching changes in the helpers and in the fixed offsets and sizes used here.
 */
#include "platform/archive.h"
#include "platform/doctemplate.h"
#include "platform/fileio.h"
#include "common/filesizelimit.h"
#include "platform/gbk.h"
#include "document/vorndoc.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Puts the length in front of the text: one byte below 255, otherwise FF and a little-endian
// 16-bit length. Five bytes give 05, and 300 bytes give FF 2C 01. The text must stay below 65534
// bytes, because FF FE FF means wide text and the longer form is not built here.
QByteArray counted(const QByteArray &text)
{
    QByteArray out;
    if (text.size() < 255) {
        out.append(char(text.size()));
    } else {
        out.append('\xFF');
        const quint16 w = qToLittleEndian(quint16(text.size()));
        out.append(reinterpret_cast<const char *>(&w), 2);
    }
    return out + text;
}

// Moves the bits of the double through an integer, so the byte order can be fixed whatever the
// host uses; 1.0 becomes six zero bytes, then F0 3F.
QByteArray le(double v)
{
    QByteArray out(8, '\0');
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    bits = qToLittleEndian(bits);
    std::memcpy(out.data(), &bits, 8);
    return out;
}

// Negative counts keep their two's complement form, so -1 becomes FF FF FF FF; the damaged-file
// rows rely on that.
QByteArray le32(qint32 v)
{
    QByteArray out(4, '\0');
    v = qToLittleEndian(v);
    std::memcpy(out.data(), &v, 4);
    return out;
}

// A file laid out by hand: scales, area, factors, count, 50 slots (slot i holds i, 2i, 3i) and
// the station given as its encoded bytes (prefix included).
QByteArray handMadeFile(qint32 points, const QByteArray &stationField)
{
    // The scale texts take 6 and 5 bytes, the three doubles 24 and the count 4, so the slots begin
    // at offset 39.
    QByteArray f = counted("1:200") + counted("1:50") + le(12.5) + le(2.0) + le(0.5) + le32(points);
    // Three different multiples make a swapped or shifted column show: slot 49 holds 49, 98 and
    // 147. The slots take 1200 bytes, so the station field begins at offset 1239.
    for (int i = 0; i < 50; ++i)
        f += le(i) + le(2.0 * i) + le(3.0 * i);
    return f + stationField;
}

// Serializes straight into memory, so a test can compare the bytes without a path or a file on
// disk being involved.
QByteArray saved(CVornDoc &doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    doc.Serialize(ar);
    return bytes;
}


} // namespace

class tst_VornDoc : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is shared by its tests, so a file name used again
    // replaces the earlier file.
    QTemporaryDir m_dir;
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        // Rows write different lengths under one name, so without truncation the tail of a longer
        // file could remain. The file is closed when f goes out of scope, and the caller can open
        // the path at once.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void newDocumentIsTheDocumentedFile()
    {
        CVornDoc doc;
        QVERIFY(doc.OnNewDocument());
        // Two texts "1:100" with prefix 05, a zero area, two factors of 1.0, a zero count, 50 zero
        // slots and a station of one space: 12 + 8 + 16 + 4 + 1200 + 2 = 1242 bytes.
        QByteArray expected = QByteArray::fromHex("05313a313030" "05313a313030") + QByteArray(8, '\0')
                              + QByteArray::fromHex("000000000000f03f" "000000000000f03f") + QByteArray(4, '\0')
                              + QByteArray(1200, '\0') + QByteArray::fromHex("0120");
        QCOMPARE(expected.size(), 1242);
        QCOMPARE(saved(doc), expected);

        CVornDoc back;
        // Set to the opposite of the constructor's value, which the last line checks, so a reset
        // during opening would be noticed.
        back.m_bCmGrid = false;
        const QString path = write("new.vrn", expected);
        QVERIFY(back.OnOpenDocument(path).ok);
        QCOMPARE(back.m_bCmGrid, false);   // the flag is not part of the file; the caller's document keeps it
        QCOMPARE(back.m_nPoints, 0);
        QCOMPARE(back.m_dArea, 0.0);
        QCOMPARE(back.m_dScaleX, 1.0);
        QCOMPARE(back.m_dScaleY, 1.0);
        QCOMPARE(back.m_strScaleX, QStringLiteral("1:100"));
        QCOMPARE(back.m_strScaleY, QStringLiteral("1:100"));
        QCOMPARE(back.m_strStation, QStringLiteral(" "));
        for (int i = 0; i < 50; ++i)
            QVERIFY(back.m_dX[i] == 0.0 && back.m_dY[i] == 0.0 && back.m_dYCopy[i] == 0.0);
        QVERIFY(CVornDoc().m_bCmGrid);
    }

    void savesAndReads_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<int>("points");
        QTest::addColumn<QByteArray>("stationBytes");   // prefix and text as they must stand at the end

        // The fixed part is 1239 bytes with these scale texts, and the station adds one prefix
        // byte and six characters.
        QTest::newRow("six ASCII characters give 1246 bytes") << "K1+200" << 3 << QByteArray("\x06K1+200");
        QTest::newRow("empty station is one zero byte") << "" << 3 << QByteArray(1, '\0');
        // 254 is the last length that fits the one-byte prefix, since FF announces a longer form.
        QTest::newRow("254 bytes keep a one-byte prefix") << QString(254, 'a') << 0 << (QByteArray("\xFE") + QByteArray(254, 'a'));
        QTest::newRow("255 bytes take the three-byte prefix") << QString(255, 'b') << 0
                                                              << (QByteArray("\xFF\xFF\x00", 3) + QByteArray(255, 'b'));
        // 65533 is FFFD, stored as FD FF, and is the last length before the 16-bit form would
        // collide with the wide marker.
        QTest::newRow("65533 bytes keep the three-byte prefix") << QString(65533, 'c') << 0
                                                               << (QByteArray("\xFF\xFD\xFF", 3) + QByteArray(65533, 'c'));
        // Three bytes FF FE FF would be the wide-text marker, so 65534 needs the long prefix.
        QTest::newRow("65534 bytes take the seven-byte prefix, not the wide marker")
            << QString(65534, 'd') << 0 << (QByteArray("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7) + QByteArray(65534, 'd'));
        // 70000 is hexadecimal 11170, so its four length bytes are 70 11 01 00.
        QTest::newRow("70000 bytes have a little-endian 32-bit length")
            << QString(70000, 'e') << 0 << (QByteArray("\xFF\xFF\xFF\x70\x11\x01\x00", 7) + QByteArray(70000, 'e'));
        // The length counts encoded bytes, not characters: two characters of two bytes each give
        // the prefix 04.
        QTest::newRow("Chinese station is code page 936") << QStringLiteral("路基") << 1 << QByteArray("\x04\xC2\xB7\xBB\xF9");
        QTest::newRow("fifty full slots") << "K0+000" << 50 << QByteArray("\x06K0+000");
    }

    void savesAndReads()
    {
        QFETCH(QString, station);
        QFETCH(int, points);
        QFETCH(QByteArray, stationBytes);

        CVornDoc doc;
        doc.OnNewDocument();
        // Every slot is filled, so stale slots beyond the count must survive too.
        for (int i = 0; i < 50; ++i) {
            // Each column gets its own slope and sign, so exchanged columns or a wrong stride
            // cannot give equal values.
            doc.m_dX[i] = 1.25 * i - 7;
            doc.m_dY[i] = -0.001 * i;
            doc.m_dYCopy[i] = 1e6 + i;
        }
        doc.m_nPoints = points;
        doc.m_strScaleX = "1:200";
        doc.m_dScaleX = 2.0;
        doc.m_strScaleY = "1:50";
        doc.m_dScaleY = 0.5;
        doc.m_dArea = 123.456;
        doc.m_strStation = station;

        const QByteArray bytes = saved(doc);
        // 1228 covers the three doubles, the count and the slots; 6 and 5 are the two scale texts
        // with their prefixes.
        QCOMPARE(bytes.size(), 1228 + 6 + 5 + stationBytes.size());
        QVERIFY(bytes.endsWith(stationBytes));
        // The literals are split because a hex escape takes in following hex digits, and the 1 of
        // the scale would become part of it.
        QCOMPARE(bytes.mid(0, 11), QByteArray("\x05" "1:200" "\x04" "1:50"));
        // The count follows the 11 bytes of scale texts and the 24 bytes of doubles, at offset 35.
        QCOMPARE(bytes.mid(11 + 24, 4), le32(points));
        // The last slot begins at 39 + 24 * 49 = 1215 and ends at 1239, just before the station.
        // It is checked even when the count is 0.
        QCOMPARE(bytes.mid(11 + 28 + 24 * 49, 24), le(1.25 * 49 - 7) + le(-0.049) + le(1e6 + 49));

        CVornDoc back;
        QVERIFY(back.OnOpenDocument(write("round.vrn", bytes)).ok);
        QCOMPARE(back.m_strStation, station);
        QCOMPARE(back.m_nPoints, points);
        QCOMPARE(back.m_dArea, 123.456);
        QCOMPARE(back.m_strScaleX, QStringLiteral("1:200"));
        QCOMPARE(back.m_dScaleY, 0.5);
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(back.m_dX[i], doc.m_dX[i]);
            QCOMPARE(back.m_dY[i], doc.m_dY[i]);
            QCOMPARE(back.m_dYCopy[i], doc.m_dYCopy[i]);
        }
        // Saving what was read must give the same bytes again, which also covers fields not
        // compared one by one.
        QCOMPARE(saved(back), bytes);
    }

    void readsEveryPrefixForm_data()
    {
        QTest::addColumn<QByteArray>("stationField");
        QTest::addColumn<QString>("expected");

        // These prefixes are longer than the text needs. The writer picks the shortest form, but
        // the reader has to take them all. Explicit sizes are needed because the literals contain
        // zero bytes.
        QTest::newRow("three-byte prefix on a short text") << QByteArray("\xFF\x03\x00" "abc", 6) << "abc";
        QTest::newRow("seven-byte prefix on a short text") << QByteArray("\xFF\xFF\xFF\x02\x00\x00\x00" "xy", 9) << "xy";
        // The length bytes 01 00 01 00 stand for 65536 + 1; a reader using 16 bits would find a
        // length of 1.
        QTest::newRow("seven-byte prefix with a little-endian length above 65535")
            << (QByteArray("\xFF\xFF\xFF\x01\x00\x01\x00", 7) + QByteArray(65537, 'q')) << QString(65537, 'q');
        // After the marker FF FE FF comes a count of 2 characters, not bytes, then UTF-16 in
        // little-endian order: EF 8D is U+8DEF and FA 57 is U+57FA.
        QTest::newRow("wide text is read as the same characters")
            << QByteArray("\xFF\xFE\xFF\x02\xEF\x8D\xFA\x57", 8) << QStringLiteral("路基");
        // The count after the wide marker has its own long form: FF, then 01 00 for one character.
        QTest::newRow("wide text with a three-byte count") << QByteArray("\xFF\xFE\xFF\xFF\x01\x00\x41\x00", 8) << "A";
        QTest::newRow("wide character outside code page 936 becomes ?")
            << QByteArray("\xFF\xFE\xFF\x02\x41\x00\x00\x0E", 8) << "A?";   // U+0E00 is Thai
        QTest::newRow("bytes after the station are ignored") << QByteArray("\x02K1garbage-after-the-end") << "K1";
    }

    void readsEveryPrefixForm()
    {
        QFETCH(QByteArray, stationField);
        QFETCH(QString, expected);
        CVornDoc doc;
        const Result r = doc.OnOpenDocument(write("prefix.vrn", handMadeFile(2, stationField)));
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(doc.m_strStation, expected);
        QCOMPARE(doc.m_strScaleX, QStringLiteral("1:200"));
        QCOMPARE(doc.m_dArea, 12.5);
        // Slot 49 of the second column is 2 * 49, which shows that the slots were read in step
        // before the station.
        QCOMPARE(doc.m_dY[49], 98.0);
    }

    void openAndSaveKeepEveryByte_data()
    {
        QTest::addColumn<QByteArray>("station");
        QTest::newRow("user-defined area code AA A1") << QByteArray("K1\xAA\xA1");
        QTest::newRow("single byte FF") << QByteArray("\xFF" "K2");
        QTest::newRow("euro sign 80 and the last code FE FE") << QByteArray("\x80\xFE\xFE");
        // 126 lead bytes times 190 trail bytes, 7F being left out, give 23940 codes or 47880
        // bytes, which still fits the 16-bit prefix of counted.
        QByteArray all;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail != 0x7F)
                    all.append(char(lead)).append(char(trail));
            }
        }
        QTest::newRow("every two-byte code") << all;
    }

    void openAndSaveKeepEveryByte()
    {
        QFETCH(QByteArray, station);
        const QByteArray file = handMadeFile(2, counted(station));
        const QString path = write("kept.vrn", file);
        CVornDoc doc;
        const Result opened = doc.OnOpenDocument(path);
        QVERIFY2(opened.ok, qPrintable(opened.message));
        // A replacement character would mean that a code had lost its identity on reading and
        // could not be written back as the same bytes.
        QVERIFY(!doc.m_strStation.contains(QChar::ReplacementCharacter));
        // Saves over the file just opened, with nothing edited, so any difference comes from
        // decoding and encoding the text.
        QVERIFY(doc.OnSaveDocument(path).ok);
        QCOMPARE(read(path), file);
    }

    void refusesDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString format = QStringLiteral("非预期的文件格式。");

        QTest::newRow("empty file") << QByteArray() << format;
        // The counts -1 and 51 lie just outside the range 0 to 50 that the slots allow; the rest
        // of the file is well formed, so the count alone causes the refusal.
        QTest::newRow("count below zero") << handMadeFile(-1, "\x01 ") << format;
        QTest::newRow("count above fifty") << handMadeFile(51, "\x01 ") << format;
        // The wide marker may stand once; here a second one is found where the character count
        // belongs.
        QTest::newRow("second wide marker") << handMadeFile(1, QByteArray("\xFF\xFE\xFF\xFF\xFE\xFF\x01\x41\x00", 9)) << format;
        // The claimed length is 4294967295 with no text behind it, so the reader has to refuse it
        // with the format message.
        QTest::newRow("prefix claims four gigabytes") << handMadeFile(1, QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 7)) << format;
        // FF promises a two-byte length, but the file ends after the first of them.
        QTest::newRow("prefix cut short") << handMadeFile(1, QByteArray("\xFF\x05", 2)) << format;
        // The length is 67108865, one more than 64 MiB, and that many bytes really follow. The
        // refusal is therefore due to size and not to a short file, and it has a different
        // message.
        QTest::newRow("station longer than any text the reader holds")
            << handMadeFile(1, QByteArray("\xFF\xFF\xFF\x01\x00\x00\x04", 7) + QByteArray(0x04000001, 'x'))
            << QStringLiteral("打开文档失败。");
    }

    void refusesDamagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        CVornDoc doc;
        const Result r = doc.OnOpenDocument(write("damaged.vrn", bytes));
        QVERIFY(!r.ok);
        QCOMPARE(r.message, message);
    }

    void refusesEveryTruncation()
    {
        CVornDoc doc;
        doc.OnNewDocument();
        const QByteArray whole = saved(doc);
        // Cuts the 1242-byte file at 1 to 1241 bytes, so the end falls inside each field and on
        // each border. Length 0 has its own row among the damaged files.
        for (int length = 1; length < whole.size(); ++length) {
            CVornDoc back;
            const Result r = back.OnOpenDocument(write("cut.vrn", whole.left(length)));
            QVERIFY2(!r.ok && r.message == QStringLiteral("非预期的文件格式。"), qPrintable(QString::number(length)));
        }
    }

    void reportsTheCauseOfAFailedOpen_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "nowhere.vrn" << QStringLiteral("没有找到 %1。");
        QTest::newRow("a folder is not readable as a file") << "folder" << QStringLiteral("对 %1 的存取被拒绝。");
        // A path through an ordinary file gets the same message as a missing folder, while a
        // missing file in an existing folder has its own.
        QTest::newRow("a file used as a folder") << "plain.vrn/inner.vrn" << QStringLiteral("%1 中包含无效的路径。");
        QTest::newRow("missing folder") << "no-such-folder/a.vrn" << QStringLiteral("%1 中包含无效的路径。");
    }

    void reportsTheCauseOfAFailedOpen()
    {
        QFETCH(QString, relative);
        QFETCH(QString, message);
        // The folder and the one-byte file must exist before the open, because two of the rows
        // point at or through them.
        QDir(m_dir.path()).mkpath("folder");
        write("plain.vrn", "x");
        const QString path = m_dir.filePath(relative);
        CVornDoc doc;
        const Result r = doc.OnOpenDocument(path);
        QVERIFY(!r.ok);
        QCOMPARE(r.message, message.arg(path));
    }

    void failedSaveLeavesTheEarlierFile_data()
    {
        QTest::addColumn<int>("failAfter");
        QTest::addColumn<QString>("message");
        // The saved file has 1243 bytes, so a limit of 600 stops it part of the way and a limit of
        // 0 before anything is stored.
        QTest::newRow("disk full half-way") << 600 << QStringLiteral("在存取 %1 时磁盘已满。");
        QTest::newRow("disk full at the first byte") << 0 << QStringLiteral("在存取 %1 时磁盘已满。");
    }

    void failedSaveLeavesTheEarlierFile()
    {
        QFETCH(int, failAfter);
        QFETCH(QString, message);

        QTemporaryDir dir;
        const QString path = dir.filePath("section.vrn");
        const QByteArray earlier = handMadeFile(3, "\x03old");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(earlier);
        }
        CVornDoc doc;
        QVERIFY(doc.OnOpenDocument(path).ok);
        doc.SetPathName(path);
        doc.m_strStation = "new";
        doc.SetModifiedFlag(true);

        Result r;
        {
            const FileSizeLimit diskFull(failAfter);
            r = doc.OnSaveDocument(path);
        }

        QVERIFY(!r.ok);
        QCOMPARE(r.message, message.arg(path));
        QCOMPARE(read(path), earlier);
        // Hidden and system entries are listed too, so a temporary file left by the failed save
        // would be seen.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"section.vrn"});
        QCOMPARE(doc.GetPathName(), path);
        QCOMPARE(doc.GetTitle(), QStringLiteral("section.vrn"));
        QVERIFY(doc.IsModified());

        // The same document can be saved once there is room; only this success clears the modified
        // flag.
        QVERIFY(doc.OnSaveDocument(path).ok);
        QVERIFY(!doc.IsModified());
        QVERIFY(read(path).endsWith("\x03new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"section.vrn"});
    }

    void saveKeepsTheTargetsModeAndLink_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("owner-only file stays owner-only") << 0600 << false;
        QTest::newRow("file readable by all stays so") << 0644 << false;
        QTest::newRow("a link is kept and its file written") << 0640 << true;
    }

    void saveKeepsTheTargetsModeAndLink()
    {
        QFETCH(int, mode);
        QFETCH(bool, throughLink);
        QTemporaryDir dir;
        const QString target = dir.filePath("real.vrn");
        const QString link = dir.filePath("link.vrn");
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(handMadeFile(1, "\x03old"));
        }
        // Sets the mode outright, since the one given at creation depends on the umask of the
        // process.
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
        // The link target is relative, so it is resolved from the folder of the link and not from
        // the current one.
        if (throughLink)
            QVERIFY(QFile::link(QStringLiteral("real.vrn"), link));

        CVornDoc doc;
        doc.OnNewDocument();
        doc.m_strStation = "new";
        const Result r = doc.OnSaveDocument(throughLink ? link : target);
        QVERIFY2(r.ok, qPrintable(r.message));
        QVERIFY(read(target).endsWith("\x03new"));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        // The mask keeps the permission bits and drops the file type that st_mode also carries.
        QCOMPARE(int(st.st_mode & 07777), mode);
        if (throughLink)
            QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
        // With a link there are two entries, the link and its target; anything more would be a
        // leftover of the save.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), throughLink ? 2 : 1);
    }

    void saveIntoAMissingFolderIsRefused()
    {
        CVornDoc doc;
        doc.OnNewDocument();
        const QString path = m_dir.filePath("no-such-folder/a.vrn");
        const Result r = doc.OnSaveDocument(path);
        QVERIFY(!r.ok);
        QCOMPARE(r.message, QStringLiteral("%1 中包含无效的路径。").arg(path));
    }

    void newDocumentsAreNumbered()
    {
        // The parts are divided by line breaks and the first is empty. The second gives the title
        // stem, the fourth the file filter.
        CMultiDocTemplate docTemplate(QStringLiteral("\n横断面\nVorn\n横断面文件 (*.vrn)\n.vrn\nVorn.Document\nVorn Document"),
                                      [] { return std::make_unique<CVornDoc>(); });
        QCOMPARE(docTemplate.OpenNewDocument()->GetTitle(), QStringLiteral("横断面1"));
        auto second = docTemplate.OpenNewDocument();
        QCOMPARE(second->GetTitle(), QStringLiteral("横断面2"));
        QCOMPARE(static_cast<CVornDoc *>(second.get())->m_strStation, QStringLiteral(" "));
        QCOMPARE(docTemplate.nameFilters(), (QStringList{"横断面文件 (*.vrn)", "所有文件 (*.*)"}));

        // The letter a is 97 as a length prefix, but two bytes follow, so opening fails with the
        // format message.
        const Expected<std::unique_ptr<CDocument>> opened = docTemplate.OpenDocumentFile(write("short.vrn", "abc"));
        QVERIFY(!opened.value);
        QVERIFY(!opened.result.ok);
        QCOMPARE(opened.result.message, QStringLiteral("非预期的文件格式。"));
        // The failed open has used up no number, so the next new document is 3.
        QCOMPARE(docTemplate.OpenNewDocument()->GetTitle(), QStringLiteral("横断面3"));
    }
};

// Runs on a core application without a window system, which is enough because no test here creates
// a widget.
QTEST_GUILESS_MAIN(tst_VornDoc)
#include "tst_vorndoc.moc"
