/*
 * Runs parseCommand on argument lists against one syntax table, and CommandStreams on in-memory
 * buffers, and compares what comes back. Each parse row passes through describe, which folds a
 * ParsedCommand into one string, so a single expected text covers files, options and refusals
 * alike. The other tests look at what that string would hide: the value kept for a repeated
 * option, the raw bytes of a file name, the encoding picked for a codeset, and the bytes and
 * return codes of the output calls.
 */
#include "platform/commandline.h"

#include <QBuffer>
#include <QFile>
#include <QStringDecoder>
#include <QTest>

namespace {

// toInt reports failure through ok, so the number itself is dropped. Empty bytes and "big" both
// leave ok false, which the rows for an empty and a refused value rely on.
bool isWholeNumber(const QByteArray &value)
{
    bool ok = false;
    value.toInt(&ok);
    return ok;
}

// A command of the shape the batch commands have: one switch alone, one with a value that must
// be a number, one with a value that may be given once, two to any number of files.
const CommandSyntax kSyntax{
    .command = "--make",
    .usage = QStringLiteral("用法: vorn --make 输出 输入... [--plain] [--size N] [--to 文件]"),
    .options = {
        {.name = "--plain"},
        {.name = "--size", .takesValue = true, .accepts = isWholeNumber, .badValue = QStringLiteral("--size 需要一个整数。")},
        {.name = "--to", .takesValue = true, .once = true},
    },
    .minFiles = 2,
    .maxFiles = -1,
    .unknownOption = QStringLiteral("未知的选项 %1。"),
    .wrongFileCount = QStringLiteral("需要一个输出文件和至少一个输入文件。"),
};

// A refusal shows its message alone. Otherwise files come first, then options in the order
// parsed.options yields them.
QString describe(const ParsedCommand &parsed)
{
    if (!parsed.result.ok)
        return QStringLiteral("refused: ") + parsed.result.message;
    QStringList parts;
    for (const FileName &file : parsed.files)
        parts << file.shown();
    // A null value marks a switch without one and prints the bare name; a value that is empty but
    // not null would print as "--to=".
    for (const auto &[name, value] : parsed.options)
        parts << QString::fromUtf8(value.isNull() ? name : name + '=' + value);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class tst_CommandLine : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void lastValueCounts();
    void fileNamesKeepTheirBytes();
    void encodingFollowsTheLocale_data();
    void encodingFollowsTheLocale();
    void streamsWriteOneEncoding();
    void outputThatCannotBeWrittenIsReported();
};

void tst_CommandLine::parse_data()
{
    QTest::addColumn<QList<QByteArray>>("args");
    QTest::addColumn<QString>("parsed");
    using L = QList<QByteArray>;

    QTest::newRow("files and switches in any order")
        << L{"--make", "--plain", "o.pdf", "--size", "12", "a.vrn", "b.vrn"} << "o.pdf a.vrn b.vrn --plain --size=12";
    // Only the first -- ends the switches; the second one is a file name like any other, so three
    // files come out.
    QTest::newRow("-- ends the switches") << L{"--make", "o.pdf", "--", "--plain", "--"} << "o.pdf --plain --";
    QTest::newRow("one dash is a file") << L{"--make", "-o", "-p"} << "-o -p";
    // --to takes the argument after it whatever that looks like, so --plain becomes its value and
    // is not reported as a switch.
    QTest::newRow("a value may look like a switch") << L{"--make", "o", "a", "--to", "--plain"} << "o a --to=--plain";
    // The expected text stops after the prefix, so this row pins a refusal that carries an empty
    // message. The rows for no arguments and for --to given twice do the same.
    QTest::newRow("another command's word") << L{"--other", "o", "a"} << "refused: ";
    QTest::newRow("no arguments at all") << L{} << "refused: ";
    // The whole argument fills %1, with the part after the equals sign left on.
    QTest::newRow("unknown switch is named") << L{"--make", "o", "a", "--grid=no"} << "refused: 未知的选项 --grid=no。";
    QTest::newRow("value missing at the end") << L{"--make", "o", "a", "--size"} << "refused: --size 需要一个整数。";
    QTest::newRow("value empty") << L{"--make", "o", "a", "--size", ""} << "refused: --size 需要一个整数。";
    QTest::newRow("value refused") << L{"--make", "o", "a", "--size", "big"} << "refused: --size 需要一个整数。";
    // The list has three faults: a bad number, an unknown switch and no files. The message must
    // belong to the one met first from the left.
    QTest::newRow("the first fault is told") << L{"--make", "--size", "big", "--bad"} << "refused: --size 需要一个整数。";
    QTest::newRow("a once switch given twice") << L{"--make", "o", "a", "--to", "x", "--to", "y"} << "refused: ";
    QTest::newRow("too few files") << L{"--make", "o"} << "refused: 需要一个输出文件和至少一个输入文件。";
}

void tst_CommandLine::parse()
{
    QFETCH(QList<QByteArray>, args);
    QFETCH(QString, parsed);
    QCOMPARE(describe(parseCommand(kSyntax, args)), parsed);
}

void tst_CommandLine::lastValueCounts()
{
    // The syntax does not mark --size as once, so a second one is accepted and replaces the first.
    const ParsedCommand parsed = parseCommand(kSyntax, {"--make", "o", "a", "--size", "3", "--size", "7"});
    QVERIFY(parsed.result.ok);
    QVERIFY(parsed.has("--size"));
    QVERIFY(!parsed.has("--plain"));
    QCOMPARE(parsed.value("--size"), QByteArray("7"));
    // QCOMPARE holds a null and an empty QByteArray equal, so has() is the call that tells whether
    // an option was given.
    QCOMPARE(parsed.value("--to"), QByteArray());
}

void tst_CommandLine::fileNamesKeepTheirBytes()
{
    // The byte 0xFE never occurs in UTF-8, so a trip through QString would lose it; native() has
    // to give back the very byte that came in.
    const ParsedCommand parsed = parseCommand(kSyntax, {"--make", "\xfe.pdf", "a.vrn"});
    QVERIFY(parsed.result.ok);
    QCOMPARE(parsed.files.at(0).native(), QByteArray("\xfe.pdf"));
}

void tst_CommandLine::encodingFollowsTheLocale_data()
{
    QTest::addColumn<QByteArray>("codeset");
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("a UTF-8 locale") << QByteArray("UTF-8") << QByteArray("UTF-8");
    // glibc reports the C locale's codeset under this name.
    QTest::newRow("the C locale's ASCII cannot hold Chinese") << QByteArray("ANSI_X3.4-1968") << QByteArray("UTF-8");
    QTest::newRow("no character set") << QByteArray() << QByteArray("UTF-8");
    QTest::newRow("a Chinese locale") << QByteArray("GB18030") << QByteArray("GB18030");
    QTest::newRow("a GBK locale") << QByteArray("GBK") << QByteArray("GBK");
    QTest::newRow("a set Qt cannot write") << QByteArray("NO-SUCH-SET") << QByteArray("UTF-8");
}

void tst_CommandLine::encodingFollowsTheLocale()
{
    QFETCH(QByteArray, codeset);
    QFETCH(QByteArray, encoding);
    QCOMPARE(consoleEncodingFor(codeset), encoding);
}

void tst_CommandLine::streamsWriteOneEncoding()
{
    for (const QByteArray &encoding : {QByteArray("UTF-8"), QByteArray("GB18030")}) {
        QBuffer out, err;
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        CommandStreams streams(out, err, encoding);
        QVERIFY(streams.print(QStringLiteral("总体积:\t228\n")));
        // The return values keep two kinds of failure apart: 1 for a failed Result, 2 for wrong
        // usage, with or without a message before the usage text.
        QCOMPARE(streams.fail(Result::failure(QStringLiteral("没有找到 a.csv。"))), 1);
        QCOMPARE(streams.usageError(kSyntax, QStringLiteral("需要一个输出文件。")), 2);
        QCOMPARE(streams.usageError(kSyntax), 2);

        // One decoder reads both buffers in turn, so the hasError check at the end covers the
        // bytes of out and err together.
        QStringDecoder decode(encoding.constData());
        QCOMPARE(QString(decode(out.data())), QStringLiteral("总体积:\t228\n"));
        QCOMPARE(QString(decode(err.data())),
                 QStringLiteral("没有找到 a.csv。\n需要一个输出文件。\n") + kSyntax.usage + QLatin1Char('\n') + kSyntax.usage
                     + QLatin1Char('\n'));
        QCOMPARE(decode.hasError(), false);
    }
}

void tst_CommandLine::outputThatCannotBeWrittenIsReported()
{
    QFile full(QStringLiteral("/dev/full"));
    // /dev/full opens normally and fails each write with ENOSPC. Unbuffered matters: with its own
    // buffer QFile could accept the text and meet the error only at a later flush.
    QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QBuffer err;
    err.open(QIODevice::WriteOnly);
    QVERIFY(!CommandStreams(full, err).print(QStringLiteral("总体积:\t228\n")));
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
