/*
 * Checks how the program reads its command line, through the static functions of CCommandLineInfo
 * alone. Except for the usage text, each check is a table of argument lists with the expected
 * outcome, and QtTest runs the matching function once for each row. Two forms of input are used:
 * raw byte arrays for the steps that choose a batch command, a start option or Qt's own words, and
 * decoded strings for parse, which settles command, file and printer. The argument lists leave out
 * the program's name, and no row depends on another.
 */
#include "app/commandlineinfo.h"
#include "platform/commandline.h"

#include <QtTest>

// QtTest pairs a slot with its table by name: parse gets its rows from parse_data. Renaming one
// without the other leaves the test without its data.
class tst_CommandLineInfo : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void batchCommandsAreFoundByTheirWord_data();
    void batchCommandsAreFoundByTheirWord();
    void startRequest_data();
    void startRequest();
    void splitArguments_data();
    void splitArguments();
    void usageNamesEveryCommand();
};

// The enums travel through the test tables as meta-types, so both are declared at global scope
// before the first addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(CCommandLineInfo::ShellCommand)
Q_DECLARE_METATYPE(CCommandLineInfo::StartOption)

void tst_CommandLineInfo::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CCommandLineInfo::ShellCommand>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("printer");

    using C = CCommandLineInfo;
    QTest::newRow("nothing makes a new document") << QStringList{} << C::FileNew << QString() << QString();
    QTest::newRow("a file name opens it") << QStringList{"k12.vrn"} << C::FileOpen << "k12.vrn" << QString();
    QTest::newRow("an absolute path is a file, not a switch")
        << QStringList{"/home/survey/k12.vrn"} << C::FileOpen << "/home/survey/k12.vrn" << QString();
    QTest::newRow("/p prints") << QStringList{"/p", "k12.vrn"} << C::FilePrint << "k12.vrn" << QString();
    QTest::newRow("-p prints, switch after the file")
        << QStringList{"k12.vrn", "-p"} << C::FilePrint << "k12.vrn" << QString();
    // The driver and port words are accepted after the printer, but the table has no column for
    // them, so only file and printer are compared.
    QTest::newRow("/pt takes file then printer, driver, port")
        << QStringList{"/pt", "k12.vrn", "plotter", "drv", "lpt1"} << C::FilePrintTo << "k12.vrn" << "plotter";
    // A slash word that isn't an exact switch can be an absolute path, so it is kept as the file.
    // "/P" takes the file's place here and k12.vrn is the extra word that gets ignored.
    QTest::newRow("upper-case /P is a path, not the switch")
        << QStringList{"/P", "k12.vrn"} << C::FileOpen << "/P" << QString();
    // A dash word differs from a slash word: unknown, it is dropped and the next word becomes the
    // file. startRequest reports the same word as unknown.
    QTest::newRow("upper-case -P is an unknown switch and ignored")
        << QStringList{"-P", "k12.vrn"} << C::FileOpen << "k12.vrn" << QString();
    QTest::newRow("/dde starts without a document") << QStringList{"/dde"} << C::FileDDE << QString() << QString();
    QTest::newRow("-dde with the desktop's file") << QStringList{"-dde", "a.vrn"} << C::FileDDE << "a.vrn" << QString();
    // The "--" itself is not taken as the file, and "-p" after it no longer turns the command into
    // FilePrint.
    QTest::newRow("after -- a dash word is a file") << QStringList{"--", "-p"} << C::FileOpen << "-p" << QString();
    QTest::newRow("extra words without pt are ignored")
        << QStringList{"a.vrn", "b.vrn"} << C::FileOpen << "a.vrn" << QString();
}

void tst_CommandLineInfo::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CCommandLineInfo::ShellCommand, command);
    QFETCH(QString, file);
    QFETCH(QString, printer);

    const CCommandLineInfo info = CCommandLineInfo::parse(arguments);
    QCOMPARE(info.m_nShellCommand, command);
    QCOMPARE(info.m_strFileName, file);
    QCOMPARE(info.m_strPrinterName, printer);
}

void tst_CommandLineInfo::batchCommandsAreFoundByTheirWord_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QByteArray>("command");
    using L = QList<QByteArray>;
    QTest::newRow("export") << L{"--export", "o.pdf", "a.vrn"} << QByteArray("--export");
    QTest::newRow("volume") << L{"--volume", "a.csv"} << QByteArray("--volume");
    QTest::newRow("earthwork") << L{"--earthwork", "r.vrd"} << QByteArray("--earthwork");
    QTest::newRow("points") << L{"--points", "p.csv", "a.vrn"} << QByteArray("--points");
    QTest::newRow("road-import") << L{"--road-import", "r.vrd", "g.hdm"} << QByteArray("--road-import");
    QTest::newRow("thumbnail") << L{"--thumbnail", "a.vrn", "a.png", "128"} << QByteArray("--thumbnail");
    QTest::newRow("a file starts the window") << L{"k12.vrn"} << QByteArray();
    QTest::newRow("print starts the window") << L{"-p", "k12.vrn"} << QByteArray();
    // The lookup looks at the first word only, so a batch word behind a file name does not start a
    // batch run.
    QTest::newRow("the word only first") << L{"k12.vrn", "--volume"} << QByteArray();
    QTest::newRow("nothing") << L{} << QByteArray();
}

void tst_CommandLineInfo::batchCommandsAreFoundByTheirWord()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, command);
    const BatchCommand *batch = CCommandLineInfo::batchCommand(arguments);
    // No batch command is a null pointer. It is turned into an empty array, which is what the
    // window rows expect, so one comparison serves both outcomes.
    QCOMPARE(batch ? batch->syntax().command : QByteArray(), command);
}

void tst_CommandLineInfo::startRequest_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<CCommandLineInfo::StartOption>("option");
    QTest::addColumn<QByteArray>("unknown");
    using C = CCommandLineInfo;
    using L = QList<QByteArray>;
    QTest::newRow("nothing starts the window") << L{} << C::StartWindow << QByteArray();
    // A lone "-" and a path starting with a slash are not options, so neither may be reported as
    // unknown.
    QTest::newRow("our switches and files start the window")
        << L{"-pt", "k12.vrn", "plotter", "/p", "-dde", "-", "/home/a.vrn"} << C::StartWindow << QByteArray();
    QTest::newRow("--help") << L{"--help"} << C::ShowHelp << QByteArray();
    // The scan goes on past file names, so the option need not come first.
    QTest::newRow("--version after a file") << L{"k12.vrn", "--version"} << C::ShowVersion << QByteArray();
    QTest::newRow("--bogus is unknown") << L{"--bogus"} << C::UnknownOption << QByteArray("--bogus");
    QTest::newRow("upper-case -P is unknown") << L{"-P", "k12.vrn"} << C::UnknownOption << QByteArray("-P");
    // Our own switches take one dash only, while Qt's are accepted with one or two, as the rows
    // below show.
    QTest::newRow("--p is not -p") << L{"--p", "k12.vrn"} << C::UnknownOption << QByteArray("--p");
    QTest::newRow("the first of help and an unknown option counts")
        << L{"-x", "--help"} << C::UnknownOption << QByteArray("-x");
    // "--help" is the value of -platform and "-x" the value of --style. If the values weren't
    // skipped, the first would give ShowHelp and the second UnknownOption.
    QTest::newRow("Qt's options take their values with them")
        << L{"-platform", "--help", "--style", "-x", "-display", ":0", "k12.vrn"} << C::StartWindow << QByteArray();
    // A flag must not swallow the word after it, and a value joined with "=" is already complete,
    // so here too no following word is skipped.
    QTest::newRow("Qt's flags and joined values")
        << L{"-reverse", "--nograb", "-style=fusion", "-qmljsdebugger=port:1234"} << C::StartWindow << QByteArray();
    QTest::newRow("after -- every word is a file") << L{"--", "--help", "-x"} << C::StartWindow << QByteArray();
}

void tst_CommandLineInfo::startRequest()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(CCommandLineInfo::StartOption, option);
    QFETCH(QByteArray, unknown);
    const CCommandLineInfo::StartRequest request = CCommandLineInfo::startRequest(arguments);
    QCOMPARE(request.option, option);
    // The argument carries the offending word with its dashes, and is empty for every other
    // outcome, help and version included.
    QCOMPARE(request.argument, unknown);
}

void tst_CommandLineInfo::splitArguments_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QList<QByteArray>>("qt");
    QTest::addColumn<QStringList>("own");
    using L = QList<QByteArray>;
    // The "--" stays at the head of our words. parse gives it the same meaning, so it still takes
    // "-platform" as a file and not as a switch.
    QTest::newRow("files named like Qt's switches after -- are ours")
        << L{"--", "-platform", "-style", "s.vrn"} << L{} << QStringList{"--", "-platform", "-style", "s.vrn"};
    // Both lists keep the order of the input. -style takes "fusion" and --platform takes
    // "offscreen" along, while -reverse and -style=x go alone.
    QTest::newRow("Qt's switches take their values, ours stay")
        << L{"-p", "-style", "fusion", "s.vrn", "--platform", "offscreen", "-reverse", "-style=x"}
        << L{"-style", "fusion", "--platform", "offscreen", "-reverse", "-style=x"} << QStringList{"-p", "s.vrn"};
    // With nothing after it the switch is passed on by itself; the split must not reach past the
    // end of the list.
    QTest::newRow("a switch of Qt's last has no value") << L{"s.vrn", "-display"} << L{"-display"}
                                                        << QStringList{"s.vrn"};
    // The expected name is made by the same local conversion, so the row holds whatever encoding
    // the locale uses.
    QTest::newRow("a Chinese name is decoded as the locale does")
        << L{"\xe8\xb7\xaf.vrn"} << L{} << QStringList{QString::fromLocal8Bit("\xe8\xb7\xaf.vrn")};
}

// Qt is given its own switches alone: a file it took for one would be lost or end the program.
void tst_CommandLineInfo::splitArguments()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QList<QByteArray>, qt);
    QFETCH(QStringList, own);
    const CCommandLineInfo::SplitArguments split = CCommandLineInfo::splitArguments(arguments);
    QCOMPARE(split.qt, qt);
    QCOMPARE(split.own, own);
}

// --help lists the window's start and every batch command, each on a line of its own.
void tst_CommandLineInfo::usageNamesEveryCommand()
{
    const QString usage = CCommandLineInfo::usage();
    QVERIFY(usage.startsWith(QStringLiteral("用法:\n")));
    // The line break and two spaces put in front make each entry match only at the start of a
    // line. The space after "vorn -p" keeps the -pt line from passing for it, and a failure prints
    // the entry that wasn't found.
    for (const char *line : {"vorn [", "vorn -p ", "vorn -pt ", "vorn -dde ", "vorn --export ", "vorn --volume ",
                             "vorn --points ", "vorn --thumbnail ", "vorn --help", "vorn --version"})
        QVERIFY2(usage.contains(QStringLiteral("\n  ") + QLatin1String(line)), line);
}

QTEST_APPLESS_MAIN(tst_CommandLineInfo)
#include "tst_commandlineinfo.moc"
