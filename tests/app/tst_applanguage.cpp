/*
 * Checks that the menus, the toolbar, a Qt dialog button and the command-line help all come out in
 * the language expected for the run. The expectation comes from the environment through english(),
 * and each test picks its texts by it. The window and dialog tests depend on the translation that
 * main installs in this process, while the usage test starts the program as a process of its own,
 * which has to arrive at the same language by itself.
 */
#include "common/appfixture.h"

#include "app/resourceids.h"
#include "app/translation.h"

#include <QDialogButtonBox>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

#include <algorithm>

// The interface in the language the desktop asks for. The same test runs under several locales:
// VORN_TEST_LANGUAGE says which interface each expects, English or the Chinese of today.
class tst_AppLanguage : public AppTestCase
{
    Q_OBJECT
private slots:
    void menusAndToolbar();
    void qtDialogs();
    void commandLineUsage();

private:
    // Any value other than "english", an unset variable included, makes the tests expect Chinese.
    static bool english() { return qEnvironmentVariable("VORN_TEST_LANGUAGE") == QLatin1String("english"); }
};

// True as soon as one character lies in U+4E00 to U+9FFF, so a mixed text such as "新建(&N)\tCtrl+N"
// counts as Chinese. Chinese punctuation lies outside the range and does not count by itself, and
// an empty text gives false.
static bool hasChinese(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'\u4e00' && c <= u'\u9fff'; });
}

static QStringList titles(const QList<QMenu *> &menus)
{
    QStringList texts;
    for (QMenu *menu : menus)
        texts.append(menu->title());
    return texts;
}

void tst_AppLanguage::menusAndToolbar()
{
    // Compared first, so that a run whose locale did not take effect fails here and not in a long
    // list of differing menu texts.
    QCOMPARE(englishInterface(), english());
    QVERIFY(start());
    CMainFrame *frame = m_app->mainFrame();
    frame->commandAction(ID_FILE_NEW)->trigger();
    QStringList buttons;
    for (QAction *action : frame->toolBar()->actions())
        buttons.append(action->isSeparator() ? QStringLiteral("-") : action->toolTip());
    if (english()) {
        QCOMPARE(titles(frame->currentMenus()),
                 (QStringList{"&File", "&Edit", "&View", "Vol&ume", "&Window", "&Help"}));
        QCOMPARE(itemTexts(frame->currentMenus().at(0)),
                 (QStringList{"&New\tCtrl+N", "New &Road", "&Open...\tCtrl+O", "&Close", "&Save\tCtrl+S",
                              "Save &As...", "&Export Drawing...", "Export Section &Book...", "I&mport Points...",
                              "-", "&Print...\tCtrl+P", "Print Pre&view", "Print Set&up...", "-", "Recent File", "-",
                              "E&xit"}));
        QCOMPARE(buttons, (QStringList{"New", "Open", "Save", "-", "Cut", "Copy", "Paste", "-", "Move Drawing Left",
                                       "Move Drawing Right", "Move Drawing Up", "Move Drawing Down", "-",
                                       "Print Preview", "Print", "-", "Compute Volume", "Grid Color", "Help"}));
    } else {
        QCOMPARE(titles(frame->currentMenus()),
                 (QStringList{"文件(&F)", "编辑(&E)", "查看(&V)", "体积(&T)", "窗口(&W)", "帮助(&H)"}));
        QCOMPARE(itemTexts(frame->currentMenus().at(0)),
                 (QStringList{"新建(&N)\tCtrl+N", "新建道路(&R)", "打开(&O)...\tCtrl+O", "关闭(&C)", "保存(&S)\tCtrl+S",
                              "另存为(&A)...", "导出图形(&E)...", "导出全部断面(&B)...", "导入坐标点(&M)...", "-",
                              "打印(&P)...\tCtrl+P", "打印预览(&V)", "打印设置(&R)...", "-", "最近文件", "-",
                              "退出(&X)"}));
        QCOMPARE(buttons, (QStringList{"新建", "打开", "保存", "-", "剪切", "复制", "粘贴", "-", "图形左移", "图形右移",
                                       "图形上移", "图形下移", "-", "打印预览", "打印", "-", "计算体积",
                                       "厘米纸颜色", "帮助"}));
    }
    // Every menu of a road window is translated as well: no Chinese is left in English.
    frame->commandAction(ID_FILE_NEW_ROAD)->trigger();
    QVERIFY(frame->activeRoadFrame());
    for (QMenu *menu : frame->currentMenus()) {
        QStringList texts = itemTexts(menu);
        // Separators are listed as "-", which holds no Chinese and would fail the check below in a
        // Chinese run.
        texts.removeAll(QStringLiteral("-"));
        texts.append(menu->title());
        for (const QString &text : std::as_const(texts)) {
            // The inequality covers both languages: in English no text may hold a Chinese
            // character, and in Chinese each text must hold at least one.
            QVERIFY2(hasChinese(text) != english(), qPrintable(text));
        }
    }
}

// Qt's own dialogs speak the interface's language too.
void tst_AppLanguage::qtDialogs()
{
    QVERIFY(start());
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    const QString cancel = box.button(QDialogButtonBox::Cancel)->text();
    if (english())
        QCOMPARE(cancel, QStringLiteral("Cancel"));
    else
        QCOMPARE(cancel, QStringLiteral("取消"));
}

// The command line's usage, answered before any window could open, follows the locale as well.
void tst_AppLanguage::commandLineUsage()
{
    // The child process inherits this one's environment, and with it the locale settings; the
    // translator installed in main has no effect on it.
    QProcess program;
    program.start(QStringLiteral(VORN_PROGRAM), {QStringLiteral("--help")});
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitCode(), 0);
    const QString usage = QString::fromUtf8(program.readAllStandardOutput());
    QCOMPARE(usage.section(QLatin1Char('\n'), 0, 0), english() ? QStringLiteral("Usage:") : QStringLiteral("用法:"));
    // The batch commands' own lines too, though they were looked for before the translation was there.
    QVERIFY2(usage.contains(english() ? QStringLiteral("vorn --points input.csv output.vrn")
                                      : QStringLiteral("vorn --points 输入.csv 输出.vrn")),
             qPrintable(usage));
    // Checked in English only, because the Chinese usage also has lines that need no Chinese
    // character, so the reverse could not be asked of each line.
    if (english())
        QVERIFY2(!hasChinese(usage), qPrintable(usage));
}

// Written out in place of QTEST_MAIN because the translation has to be installed after the
// application object exists and before a test creates its first window.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    installInterfaceTranslation();
    tst_AppLanguage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applanguage.moc"
