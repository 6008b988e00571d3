/*
 * Checks the number reading and writing helpers and the GBK conversion against tables of inputs
 * and expected results. Qt Test runs a slot once for each row its _data partner adds, and QFETCH
 * picks the row's cells by column name, so name and type must match in both. Strict parsing
 * reports failure through an empty optional, prefix parsing falls back to 0, and both are held to
 * strtod for tiny values. The GBK slots turn text to bytes and back, then feed in broken bytes.
 */
#include "platform/gbk.h"
#include "platform/numbers.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

class tst_Numbers : public QObject
{
    Q_OBJECT

private slots:
    void parseField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");

        QTest::newRow("plain") << "1.5" << true << 1.5;
        QTest::newRow("blanks and tabs around") << " \t-2.25\t " << true << -2.25;
        QTest::newRow("leading plus") << "+3" << true << 3.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("dot first") << ".5" << true << 0.5;
        QTest::newRow("dot last") << "7." << true << 7.0;
        QTest::newRow("empty is not a number") << "" << false << 0.0;
        QTest::newRow("blanks only") << "   " << false << 0.0;
        QTest::newRow("trailing text") << "1.5m" << false << 0.0;
        QTest::newRow("comma decimal") << "1,5" << false << 0.0;
        QTest::newRow("infinity is not typed") << "inf" << false << 0.0;
        // strtod would give infinity here; a field refuses it, unlike underflow, which the tiny
        // number rows accept as 0.
        QTest::newRow("overflow is not a number") << "1e999" << false << 0.0;
        QTest::newRow("lone sign") << "-" << false << 0.0;
        // The digits are U+FF11 and U+FF12: a Unicode-aware digit test would take them, so this
        // row holds the parser to ASCII.
        QTest::newRow("full-width digits") << QStringLiteral("１２") << false << 0.0;
    }

    void parseField()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto parsed = numbers::parseField(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, value);
    }

    void atofPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("list text with its leading blank") << " 1.500" << 1.5;
        QTest::newRow("number then text") << "12.07K" << 12.07;
        QTest::newRow("no number reads 0") << "abc" << 0.0;
        QTest::newRow("exponent without digits stops before e") << "2e" << 2.0;
        QTest::newRow("negative") << "-1234.567" << -1234.567;
    }

    void atofPrefix()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(numbers::atofPrefix(text), value);
    }

    // Tiny numbers read as strtod reads them, 0 or a subnormal, whether written with an exponent
    // or with all their zeros; compared bit for bit, since 0 and a subnormal compare fuzzily equal.
    void tinyNumbersReadAsStrtod_data()
    {
        QTest::addColumn<QString>("text");
        const QString zeros330(330, QLatin1Char('0'));
        QTest::newRow("330 zeros then 1 underflows to 0") << "0." + zeros330 + "1";
        QTest::newRow("the same with an exponent") << "1e-331";
        QTest::newRow("negative underflow keeps its sign") << "-0." + zeros330 + "1";
        // A 1 after 309 zeros is 1e-310, below the least normal double of about 2.2e-308 but still
        // held as a subnormal.
        QTest::newRow("subnormal without exponent") << "0." + QString(309, QLatin1Char('0')) + "1";
        QTest::newRow("subnormal with exponent") << "4.9e-324";
        // Half the least subnormal is about 2.5e-324, and 2e-324 lies under it, so rounding to
        // nearest gives 0 and not the least subnormal.
        QTest::newRow("below half the least subnormal") << "2e-324";
    }

    void tinyNumbersReadAsStrtod()
    {
        QFETCH(QString, text);
        const double expected = std::strtod(text.toLatin1().constData(), nullptr);
        const auto parsed = numbers::parseField(text);
        QVERIFY(parsed.has_value());
        // Comparing bits also tells -0.0 from 0.0, which compare equal as doubles.
        QCOMPARE(std::bit_cast<quint64>(*parsed), std::bit_cast<quint64>(expected));
        // The added m makes the prefix reader stop at a letter, so it has to find the end of the
        // number itself.
        QCOMPARE(std::bit_cast<quint64>(numbers::atofPrefix(text + "m")), std::bit_cast<quint64>(expected));
    }

    void truncToIntSaturates_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        const int max = std::numeric_limits<int>::max();
        const int min = std::numeric_limits<int>::min();
        QTest::newRow("toward zero, positive") << 2.9 << 2;
        QTest::newRow("toward zero, negative") << -2.9 << -2;
        // Converting a double outside the int range is undefined in C++, so these rows need a
        // check before the cast and not after it.
        QTest::newRow("1e12 saturates high") << 1e12 << max;
        QTest::newRow("-1e12 saturates low") << -1e12 << min;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << max;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << min;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("largest int stays") << 2147483647.0 << max;
        QTest::newRow("smallest int stays") << -2147483648.0 << min;
    }

    void truncToIntSaturates()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(numbers::truncToInt(value), expected);
    }

    void formatG15_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("short fraction") << 1.5 << "1.5";
        QTest::newRow("no trailing zeros") << 1234.56 << "1234.56";
        // The sum is stored as about 0.30000000000000004; the stray 4 is its 17th significant
        // digit, so 15 digits give 0.3.
        QTest::newRow("binary noise beyond 15 digits is hidden") << 0.1 + 0.2 << "0.3";
        QTest::newRow("all 15 digits are shown") << 123456789.012345 << "123456789.012345";
        QTest::newRow("the 15th digit is rounded") << 2.0 / 3.0 << "0.666666666666667";
        QTest::newRow("negative with 15 digits") << -98765.4321012345 << "-98765.4321012345";
        QTest::newRow("large values take an exponent") << 1e20 << "1e+20";
        QTest::newRow("small values take an exponent") << 1.25e-7 << "1.25e-07";
    }

    void formatG15()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(numbers::formatG15(value), text);
    }

    void fixed()
    {
        QCOMPARE(numbers::fixed(1.23456, 6, 3), QStringLiteral(" 1.235"));
        QCOMPARE(numbers::fixed(-1.5, 6, 3), QStringLiteral("-1.500"));
    }

    void gbkRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << "K1+200" << QByteArray("K1+200");
        QTest::newRow("Chinese") << QStringLiteral("桩号") << QByteArray("\xD7\xAE\xBA\xC5");
        QTest::newRow("euro sign of code page 936") << QStringLiteral("€") << QByteArray("\x80");
        QTest::newRow("character outside the code page") << QStringLiteral("a\u0E01b") << QByteArray("a?b");
        QTest::newRow("character beyond the basic plane") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
        QTest::newRow("user-defined area code AA A1") << QStringLiteral("\uE000") << QByteArray("\xAA\xA1");
        // U+E000 to U+E4C5 is 1222 code points, 13 lead bytes of 94 each: AA to AF, then F8 to FE.
        // This row is the last of them.
        QTest::newRow("user-defined area code FE FE") << QStringLiteral("\uE4C5") << QByteArray("\xFE\xFE");
        // The literal is split because b is a hex digit and would otherwise be taken into the \xFF
        // escape.
        QTest::newRow("single byte FF") << QStringLiteral("a\uF8F5b") << QByteArray("a\xFF" "b");
    }

    void gbkRoundTrips()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(gbk::fromUnicode(text), bytes);
        // A question mark stands for a character that was lost, so such rows cannot be turned back
        // and are checked one way only.
        if (!bytes.contains('?'))
            QCOMPARE(gbk::toUnicode(bytes), text);
    }

    void gbkKeepsEveryTwoByteCode()
    {
        QVERIFY(gbk::isAvailable());
        QByteArray all;
        // 126 lead bytes times 190 trail bytes, 7F being left out, gives the 23940 codes counted
        // below.
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail != 0x7F)
                    all.append(char(lead)).append(char(trail));
            }
        }
        QCOMPARE(all.size(), 2 * 23940);
        const QString text = gbk::toUnicode(all);
        // One UTF-16 unit for each code: with no replacement character and the same bytes on the
        // way back, no two codes can share a character.
        QCOMPARE(text.size(), 23940);
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        QCOMPARE(gbk::fromUnicode(text), all);
    }

    void gbkMarksBadBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("lead byte at the end") << QByteArray("K1\x81") << QStringLiteral("K1\uFFFD");
        // The digit 0 is 0x30, under the lowest trail byte 0x40, so it is not swallowed with the
        // bad lead byte but kept as text.
        QTest::newRow("lead byte before an ASCII digit") << QByteArray("\x81" "0") << QStringLiteral("\uFFFD" "0");
        QTest::newRow("lead byte alone") << QByteArray("\xA1") << QStringLiteral("\uFFFD");
    }

    void gbkMarksBadBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(gbk::toUnicode(bytes), text);
    }
};

// No fonts or windows are used here, so an application object without GUI support is enough.
QTEST_GUILESS_MAIN(tst_Numbers)
#include "tst_numbers.moc"
