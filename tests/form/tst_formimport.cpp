/*
 * Feeds coordinate text to the form from the clipboard, from files and by direct calls, and
 * compares the rows and messages that result. A text with one bad line must add no row at all,
 * whichever way it came. The last test types a section into the form and passes the same points to
 * the command line, then requires both saved files to be equal byte for byte. The remembered
 * column choice is state that outlives a Form, so the order of the tests matters to the one that
 * checks it.
 */
#include "common/formfixture.h"
#include "common/nativeargs.h"

#include "form/pointscommand.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QUndoStack>
#include <QTemporaryDir>
#include <QTest>

class tst_FormImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pasteKeyInTheList_data();
    void pasteKeyInTheList();
    void copyPastesBackToTheSameList_data();
    void copyPastesBackToTheSameList();
    void importPointsFile_data();
    void importPointsFile();
    // Its first check expects that no column choice has been remembered yet, so a test that
    // chooses columns must not be placed before it.
    void blockOfColumnsAsksOnceAndRemembers();
    void pointsCommandWritesWhatTheFormSaves_data();
    void pointsCommandWritesWhatTheFormSaves();
};

void tst_FormImport::initTestCase()
{
    // The column choice is remembered in the settings: here, in a folder of the test's own.
    static QTemporaryDir settings;
    QVERIFY(settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
}

void tst_FormImport::pasteKeyInTheList_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("lastRows");
    QTest::addColumn<QString>("message");

    QTest::newRow("tabs from a spreadsheet, after two rows")
        << 2 << "1.5\t-2\n3.25\t4\n" << QStringList{"3| 1.500|-2.000", "4| 3.250| 4.000"} << "";
    // The quoted header is skipped and not counted as a point. -0.0004 rounds to zero but keeps
    // its sign in the list, hence -0.000.
    QTest::newRow("header, commas and CRLF") << 0 << "\"X\",\"Y\"\r\n-0.0004,12.3456\r\n"
                                             << QStringList{"1|-0.000|12.346"} << "";
    // The separator may differ from line to line, and blanks around or between the numbers do not
    // count as extra columns.
    QTest::newRow("semicolons and blanks") << 1 << "7;8\n 9   10 " << QStringList{"2| 7.000| 8.000", "3| 9.000|10.000"}
                                           << "";
    // The first line is good, yet it must not be added: the last row is still the second typed
    // one. Lines are counted from 1 in the message.
    QTest::newRow("a bad line refuses the whole paste") << 2 << "1 2\n3 x\n" << QStringList{"2| 1.000| 0.000"}
                                                        << "第 2 行不是两个数。";
    // 48 rows and three lines make 51, one over the limit of 50. The two lines that would still
    // fit are refused with the third, so row 48 stays last.
    QTest::newRow("the 51st point") << 48 << "1 1\n2 2\n3 3\n" << QStringList{"48|47.000| 0.000"}
                                    << "第 3 行是第 51 个点，坐标点数量最多50个点!";
}

void tst_FormImport::pasteKeyInTheList()
{
    QFETCH(int, existing);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, lastRows);
    QFETCH(QString, message);

    Form form;
    for (int i = 0; i < existing; ++i)
        form.addPoint(QString::number(i), "0");
    // Typed after the points because Add resets the field to 0; the paste must leave this
    // unfinished entry alone.
    form.type(form.view->m_editX, "5");
    QApplication::clipboard()->setText(clipboard);
    form.list()->setFocus();
    QTRY_VERIFY(form.list()->hasFocus());
    // Created after the typed points, so the texts collected come from the paste alone.
    ScopedMessageAnswers answers;
    QTest::keyClick(form.list(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(answers.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The guard is needed because first() must not be called on an empty list of requests.
    if (!message.isEmpty()) {
        QCOMPARE(answers.requests().first().caption, QStringLiteral("提示"));
        QCOMPARE(answers.requests().first().icon, MsgIcon::Information);
    }
    const QStringList rows = form.rows();
    QCOMPARE(rows.mid(rows.size() - lastRows.size()), lastRows);
    // The number field shows the last row's number as after Add; the point being typed stays.
    QCOMPARE(form.field(IDC_EDIT_POINTNO)->text(), message.isEmpty() ? QString::number(rows.size())
                                                                     : (existing ? QString::number(existing) : QString()));
    QCOMPARE(form.view->m_editX->text(), QStringLiteral("5"));
    // Rows pasted are drawn as typed rows are.
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);
    // The 5 waiting in the X field is not a point, so the count equals the list's rows.
    QCOMPARE(form.doc.m_nPoints, int(rows.size()));
}

void tst_FormImport::copyPastesBackToTheSameList_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("copied");

    QTest::newRow("no row selected: every row") << -1 << QStringList{"1| 1.235|-2.000", "2|-0.500|100.000", "3| 0.000| 0.000"};
    // The pasted row is numbered by the list that receives it, so the second row arrives as number
    // 1.
    QTest::newRow("the selected row") << 1 << QStringList{"1|-0.500|100.000"};
}

void tst_FormImport::copyPastesBackToTheSameList()
{
    QFETCH(int, selected);
    QFETCH(QStringList, copied);

    Form form;
    form.addPoints({{1.23456, -2}, {-0.5, 100}, {0, 0}});
    if (selected >= 0)
        form.clickRow(selected);
    form.list()->setFocus();
    QTest::keyClick(form.list(), Qt::Key_C, Qt::ControlModifier);

    // The second form starts empty and shares only the clipboard with the first, so its rows are
    // exactly what was copied.
    Form other;
    ScopedMessageAnswers answers;
    other.list()->setFocus();
    QTest::keyClick(other.list(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(other.rows(), copied);
}

// The same two points come in different encodings and separators, and each must give identical
// rows. Nothing tells the import which encoding a file has, so it has to find out from the bytes.
void tst_FormImport::importPointsFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");

    const QStringList two{"1| 1.000| 2.000", "2| 3.000|-4.000"};
    QTest::newRow("GBK header of an instrument") << gbk::fromUnicode("横距,高程\r\n1,2\r\n3,-4\r\n") << two << "";
    QTest::newRow("UTF-8 with a byte order mark") << QByteArray("\xEF\xBB\xBF" "横距\t高程\n1\t2\n3\t-4\n") << two << "";
    QTest::newRow("UTF-8 without one") << QByteArray("横距 高程\n1 2\n3 -4") << two << "";
    QTest::newRow("a bad line names the file and the line") << QByteArray("1,2\n3;x\n") << QStringList()
                                                            << "%1: 第 2 行不是两个数。";
}

void tst_FormImport::importPointsFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("断面.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out the buffered bytes; without it the import could open the path and find
    // the file empty.
    file.close();

    Form form;
    const Result imported = form.view->importPointsFile(FileName(path));
    // The successful rows have no %1, so arg() is applied only when a message is expected.
    QCOMPARE(imported.message, message.isEmpty() ? QString() : message.arg(path));
    QCOMPARE(form.rows(), rows);

    // A file that cannot be opened must be named in the message and leave the rows of the first
    // import as they were.
    const Result missing = form.view->importPointsFile(FileName(dir.filePath("none.csv")));
    QVERIFY(!missing.ok);
    QVERIFY(missing.message.contains(dir.filePath("none.csv")));
    QCOMPARE(form.rows(), rows);
}

void tst_FormImport::blockOfColumnsAsksOnceAndRemembers()
{
    Form form;
    ScopedMessageAnswers answers;
    QList<QPair<QStringList, pointtext::Columns>> asked;
    // The chooser below captures this by reference, so assigning to it later changes the reply to
    // the next question. An empty optional stands for a cancel.
    std::optional<pointtext::Columns> answer = pointtext::Columns{2, 1};
    form.view->m_askColumns = [&](const QStringList &names, pointtext::Columns proposed) {
        asked.append({names, proposed});
        return answer;
    };
    // Tabs part the columns here, so the comma in 2,5 is a decimal one, unlike in the two-column
    // texts where it separates. The blank line between the points is passed over.
    const QString survey = QStringLiteral("点号\tX\tY\nP1\t1\t2,5\n\nP2\t3\t4\n");

    // Nothing remembered: the second and third columns are proposed.
    QVERIFY(form.view->appendPoints(survey).ok);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].first, (QStringList{"点号", "X", "Y"}));
    QCOMPARE(asked[0].second, (pointtext::Columns{1, 2}));
    // Columns count from 0 and name X first: {2, 1} takes X from the third column and Y from the
    // second, so P1 with 1 and 2,5 becomes 2.500 and 1.000.
    QCOMPARE(form.rows(), (QStringList{"1| 2.500| 1.000", "2| 4.000| 3.000"}));

    // The import asks too, proposing the choice made before; a cancel adds nothing.
    QTemporaryDir dir;
    QFile file(dir.filePath("survey.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(survey.toUtf8());
    file.close();
    answer = std::nullopt;
    // A cancel is not a failure: the result is ok and no message appears, though no row is added.
    QVERIFY(form.view->importPointsFile(FileName(file.fileName())).ok);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[1].second, (pointtext::Columns{2, 1}));
    QCOMPARE(form.rows().size(), 2);
    // Both rows of the first paste make one undo step, and the cancelled import must not push an
    // empty one.
    QCOMPARE(form.view->undoStack()->count(), 1);
    QCOMPARE(answers.texts(), QStringList());

    // Two columns ask nothing.
    QVERIFY(form.view->appendPoints(QStringLiteral("5\t6\n")).ok);
    QCOMPARE(asked.size(), 2);
}

// The scale columns are chooser indexes matching the options: 2 is 1:50, 3 is 1:100 and 4 is
// 1:200. -1 leaves the chooser untouched.
void tst_FormImport::pointsCommandWritesWhatTheFormSaves_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("station");
    QTest::addColumn<int>("scaleX");
    QTest::addColumn<int>("scaleY");

    QTest::newRow("no station, scales untouched") << QStringList() << QString() << -1 << -1;
    QTest::newRow("station and both scales")
        << QStringList{"--station", "右幅K1+200", "--scale-x", "1:200", "--scale-y", "1:50"} << "右幅K1+200" << 4 << 2;
    QTest::newRow("1:100 chosen is the new section's 1:100") << QStringList{"--scale-x", "1:100"} << QString() << 3 << -1;
}

void tst_FormImport::pointsCommandWritesWhatTheFormSaves()
{
    QFETCH(QStringList, options);
    QFETCH(QString, station);
    QFETCH(int, scaleX);
    QFETCH(int, scaleY);

    // These must stay the same points in the same order as the addPoints call below, or the files
    // differ. -12.3456 and 0.0004 have more decimals than the list shows, so both ways must also
    // treat the extra digits alike.
    const QByteArray csv = "X,Y\n-12.3456,0\n-9,-1.5\n0,-0.5\n9,-1.5\n12.5,0.0004\n0,2\n";
    QTemporaryDir dir;
    QFile in(dir.filePath("in.csv"));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(csv);
    in.close();

    // The same points typed one by one, the station and scales set, Draw, then Save.
    Form form;
    ScopedMessageAnswers answers;
    form.addPoints({{-12.3456, 0}, {-9, -1.5}, {0, -0.5}, {9, -1.5}, {12.5, 0.0004}, {0, 2}});
    form.type(form.field(IDC_EDIT_STATION), station);
    // setCurrentIndex does not emit activated, which QComboBox keeps for a user's choice, so the
    // signal is emitted by hand.
    const auto choose = [](QComboBox *combo, int index) {
        if (index < 0)
            return;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    };
    choose(form.view->m_comboScaleX, scaleX);
    choose(form.view->m_comboScaleY, scaleY);
    // Draw carries the list's rows into the document, so it has to come before the save.
    QTest::mouseClick(form.button(IDC_BUTTON_DRAW), Qt::LeftButton);
    QCOMPARE(answers.texts(), QStringList());
    const QString typed = dir.filePath("typed.vrn");
    QVERIFY(form.doc.OnSaveDocument(FileName(typed)).ok);

    const QString written = dir.filePath("written.vrn");
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int code = runPointsCommand(nativeArgs(QStringList{"--points", in.fileName(), written} + options), out, err);
    // Checked before the exit code so that a failing run shows its error text and not just a
    // number.
    QCOMPARE(err.data(), QByteArray());
    QCOMPARE(code, 0);

    QFile a(typed), b(written);
    QVERIFY(a.open(QIODevice::ReadOnly));
    QVERIFY(b.open(QIODevice::ReadOnly));
    const QByteArray bytes = b.readAll();
    // Comparing the sizes first reports a difference in length as two plain numbers before the
    // contents are compared.
    QCOMPARE(bytes.size(), a.size());
    QCOMPARE(bytes, a.readAll());
}

QTEST_MAIN(tst_FormImport)
#include "tst_formimport.moc"
