// How messages quote what they were given: control characters escaped, long texts cut, paths
// never cut.
#include "platform/showntext.h"

#include <QTest>

class tst_ShownText : public QObject
{
    Q_OBJECT

private slots:
    void quotes_data();
    void quotes();
};

void tst_ShownText::quotes_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    // Eighty characters are the longest text shownText leaves whole; the rows around the cut are
    // built from this string.
    const QString eighty(80, QLatin1Char('1'));
    const QString ellipsis = QStringLiteral("…");
    QTest::newRow("plain text stays") << QStringLiteral("K1+200 路基") << QStringLiteral("K1+200 路基")
                                      << QStringLiteral("K1+200 路基") << QStringLiteral("K1+200 路基");
    QTest::newRow("an escape sequence is shown escaped")
        << QStringLiteral("c\x1b[2J.csv") << QStringLiteral("c\\x1b[2J.csv") << QStringLiteral("c\\x1b[2J.csv")
        << QStringLiteral("c\\x1b[2J.csv");
    // The three functions part here: shownMessage keeps the line feed, while shownText and
    // shownPath turn it into \x0a. Tab, DEL and the C1 character are escaped by all three, with
    // two hex digits each.
    QTest::newRow("line end, tab, DEL and C1 are escaped") << QStringLiteral("a\nb\tc\x7f\u009b")
                                                           << QStringLiteral("a\\x0ab\\x09c\\x7f\\x9b")
                                                           << QStringLiteral("a\\x0ab\\x09c\\x7f\\x9b")
                                                           << QStringLiteral("a\nb\\x09c\\x7f\\x9b");
    QTest::newRow("80 characters are not cut") << eighty << eighty << eighty << eighty;
    // The ellipsis comes on top of the 80 characters kept, so the cut text is 81 characters long.
    QTest::newRow("81 characters are cut, a path is not")
        << eighty + QLatin1Char('2') << eighty + ellipsis << eighty + QLatin1Char('2') << eighty + QLatin1Char('2');
    // The ideograph takes two UTF-16 units, the 80th and 81st. Cutting after 80 units would leave
    // half a surrogate pair, so the text ends after 79.
    QTest::newRow("the cut does not split a character outside the basic plane")
        << QString(79, QLatin1Char('1')) + QStringLiteral("𠀀2") << QString(79, QLatin1Char('1')) + ellipsis
        << QString(79, QLatin1Char('1')) + QStringLiteral("𠀀2") << QString(79, QLatin1Char('1')) + QStringLiteral("𠀀2");
    QTest::newRow("a megabyte is cut") << QString(1 << 20, QLatin1Char('1')) << eighty + ellipsis
                                       << QString(1 << 20, QLatin1Char('1')) << QString(1 << 20, QLatin1Char('1'));
    // The 81st character is the escape itself. Shortening happens by the characters given, so no
    // piece of \x1b is left before the ellipsis, while path and message show it in full.
    QTest::newRow("an escape past the cut is gone with it")
        << eighty + QStringLiteral("\x1b") << eighty + ellipsis << eighty + QStringLiteral("\\x1b")
        << eighty + QStringLiteral("\\x1b");
}

void tst_ShownText::quotes()
{
    QFETCH(QString, given);
    QFETCH(QString, text);
    QFETCH(QString, path);
    QFETCH(QString, message);
    QCOMPARE(shownText(given), text);
    QCOMPARE(shownPath(given), path);
    QCOMPARE(shownMessage(given), message);
}

QTEST_MAIN(tst_ShownText)
#include "tst_showntext.moc"
