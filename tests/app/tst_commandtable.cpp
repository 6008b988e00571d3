/*
 * Compares the command table with what the user sees of it: the text a menu item shows and the
 * keys that trigger the command. Each row looks a command up by id, builds its menu text from the
 * stored name and first key, and then compares the full key list in order. A last check goes over
 * the whole table to see that names and keys stay apart.
 */
#include "app/commandtable.h"
#include "app/resourceids.h"

#include <QTest>

class tst_CommandTable : public QObject
{
    Q_OBJECT
private slots:
    void menuItemShowsNameAndFirstKey_data();
    void menuItemShowsNameAndFirstKey();
    void keysAreListedOnlyInTheKeys();
};

void tst_CommandTable::menuItemShowsNameAndFirstKey_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("New: its key after a tab") << int(ID_FILE_NEW) << QStringLiteral("新建(&N)\tCtrl+N")
                                              << QStringList{QStringLiteral("Ctrl+N")};
    QTest::newRow("Open: the key after the dots") << int(ID_FILE_OPEN) << QStringLiteral("打开(&O)...\tCtrl+O")
                                                  << QStringList{QStringLiteral("Ctrl+O")};
    QTest::newRow("Print: the key after the dots") << int(ID_FILE_PRINT) << QStringLiteral("打印(&P)...\tCtrl+P")
                                                   << QStringList{QStringLiteral("Ctrl+P")};
    // Both keys work but the menu has room for one, so the order of the list decides which is
    // shown.
    QTest::newRow("Undo: the first of its two keys shown")
        << int(ID_EDIT_UNDO) << QStringLiteral("撤消(&U)\tCtrl+Z")
        << QStringList{QStringLiteral("Ctrl+Z"), QStringLiteral("Alt+Backspace")};
    QTest::newRow("Paste: the first of its two keys shown")
        << int(ID_EDIT_PASTE) << QStringLiteral("粘贴(&P)\tCtrl+V")
        << QStringList{QStringLiteral("Ctrl+V"), QStringLiteral("Shift+Ins")};
    QTest::newRow("Redo: Ctrl+Y shown, the platform's Ctrl+Shift+Z too")
        << int(ID_EDIT_REDO) << QStringLiteral("重做(&R)\tCtrl+Y")
        << QStringList{QStringLiteral("Ctrl+Y"), QStringLiteral("Ctrl+Shift+Z")};
    // Without a key the tab must be left out too, or the text would end in an empty shortcut
    // column.
    QTest::newRow("Close: no key, no tab") << int(ID_FILE_CLOSE) << QStringLiteral("关闭(&C)") << QStringList{};
    QTest::newRow("recent files: no key, no tab") << int(ID_FILE_MRU_FILE1) << QStringLiteral("最近文件")
                                                  << QStringList{};
    // With no menu name the text must be wholly empty, even though a key exists; a tab followed by
    // "F9" would be wrong.
    QTest::newRow("Draw: a key of its own but no menu item") << int(ID_FORM_DRAW) << QString()
                                                             << QStringList{QStringLiteral("F9")};
    QTest::newRow("next pane: a key but no menu item") << int(ID_NEXT_PANE) << QString()
                                                       << QStringList{QStringLiteral("F6")};
    QTest::newRow("previous pane: a key but no menu item") << int(ID_PREV_PANE) << QString()
                                                           << QStringList{QStringLiteral("Shift+F6")};
}

void tst_CommandTable::menuItemShowsNameAndFirstKey()
{
    QFETCH(int, id);
    QFETCH(QString, shown);
    QFETCH(QStringList, keys);
    const CommandInfo *info = findCommand(id);
    // findCommand() returns a pointer that is used on the next line, so an unknown id has to end
    // the row here.
    QVERIFY(info);
    QCOMPARE(menuItemText(*info), shown);
    QStringList actual;
    // PortableText spells keys the same on each platform and in each language, so the rows can
    // hold plain strings such as "Shift+Ins".
    for (const QKeySequence &key : info->keys)
        actual.append(key.toString(QKeySequence::PortableText));
    QCOMPARE(actual, keys);
}

void tst_CommandTable::keysAreListedOnlyInTheKeys()
{
    // The tab and key are appended when the menu text is built. A name already holding a tab would
    // show its key twice.
    for (const CommandInfo &info : commandTable())
        QVERIFY2(!info.menuText.contains(QLatin1Char('\t')), qPrintable(info.menuText));
}

QTEST_MAIN(tst_CommandTable)
#include "tst_commandtable.moc"
