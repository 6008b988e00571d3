#include "app/commandlineinfo.h"
#include "platform/commandline.h"

#include <QtTest>

class tst_CommandLineInfo : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void batchCommandsAreFoundByTheirWord_data();
    void batchCommandsAreFoundByTheirWord();
};

Q_DECLARE_METATYPE(CCommandLineInfo::ShellCommand)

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
    QTest::newRow("/pt takes file then printer, driver, port")
        << QStringList{"/pt", "k12.vrn", "plotter", "drv", "lpt1"} << C::FilePrintTo << "k12.vrn" << "plotter";
    QTest::newRow("upper-case /P is a path, not the switch")
        << QStringList{"/P", "k12.vrn"} << C::FileOpen << "/P" << QString();
    QTest::newRow("upper-case -P is an unknown switch and ignored")
        << QStringList{"-P", "k12.vrn"} << C::FileOpen << "k12.vrn" << QString();
    QTest::newRow("/dde starts without a document") << QStringList{"/dde"} << C::FileDDE << QString() << QString();
    QTest::newRow("-dde with the desktop's file") << QStringList{"-dde", "a.vrn"} << C::FileDDE << "a.vrn" << QString();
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
    QTest::newRow("a file starts the window") << L{"k12.vrn"} << QByteArray();
    QTest::newRow("print starts the window") << L{"-p", "k12.vrn"} << QByteArray();
    QTest::newRow("the word only first") << L{"k12.vrn", "--volume"} << QByteArray();
    QTest::newRow("nothing") << L{} << QByteArray();
}

void tst_CommandLineInfo::batchCommandsAreFoundByTheirWord()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, command);
    const BatchCommand *batch = CCommandLineInfo::batchCommand(arguments);
    QCOMPARE(batch ? batch->syntax().command : QByteArray(), command);
}

QTEST_APPLESS_MAIN(tst_CommandLineInfo)
#include "tst_commandlineinfo.moc"
