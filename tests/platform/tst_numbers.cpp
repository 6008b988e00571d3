/*
 * Checks how numbers are read from and written to text, and how text is turned into GBK bytes and
 * back. Most tests are tables of rows, each fetched and compared by the slot of the same name. The
 * C library acts as referee where exactness counts: strtod for tiny inputs and printf for output,
 * the latter also over a large set of generated values. The GBK part goes through the whole
 * two-byte range both ways and pins down what unmappable characters and broken bytes become.
 */
#include "platform/gbk.h"
#include "platform/numbers.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

using numbers::NumberText;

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
        // Where valid is false the value column is a filler that parseField never compares.
        QTest::newRow("empty is not a number") << "" << false << 0.0;
        QTest::newRow("blanks only") << "   " << false << 0.0;
        QTest::newRow("trailing text") << "1.5m" << false << 0.0;
        QTest::newRow("comma decimal") << "1,5" << false << 0.0;
        QTest::newRow("infinity is not typed") << "inf" << false << 0.0;
        // Too large a number is refused, while one too small is accepted as 0 or a subnormal, as
        // tinyNumbersReadAsStrtod shows.
        QTest::newRow("overflow is not a number") << "1e999" << false << 0.0;
        QTest::newRow("lone sign") << "-" << false << 0.0;
        // These are digits to Unicode, so a reader that relies on the general digit test of QChar
        // would accept them.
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
        // A table's line of ASCII is read from its bytes, to the same result.
        const QByteArray latin1 = text.toLatin1();
        // toLatin1 puts a question mark for what it cannot hold, so the text is compared after the
        // way back and the byte reader is tried only on unchanged text. Comparing the optionals
        // covers refusals as well as values.
        if (QString::fromLatin1(latin1) == text)
            QCOMPARE(numbers::parseField(QLatin1String(latin1)), parsed);
    }

    void atofPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("list text with its leading blank") << " 1.500" << 1.5;
        QTest::newRow("number then text") << "12.07K" << 12.07;
        QTest::newRow("no number reads 0") << "abc" << 0.0;
        // An e belongs to the number only when digits follow it; here the reading ends after the
        // 2.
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
        // With 330 zeros after the point, the digit 1 stands for 1e-331, far below the least
        // subnormal of about 4.94e-324.
        const QString zeros330(330, QLatin1Char('0'));
        QTest::newRow("330 zeros then 1 underflows to 0") << "0." + zeros330 + "1";
        QTest::newRow("the same with an exponent") << "1e-331";
        QTest::newRow("negative underflow keeps its sign") << "-0." + zeros330 + "1";
        // 309 zeros make this 1e-310: below the least normal double, about 2.2e-308, but still
        // representable as a subnormal.
        QTest::newRow("subnormal without exponent") << "0." + QString(309, QLatin1Char('0')) + "1";
        QTest::newRow("subnormal with exponent") << "4.9e-324";
        // Half the least subnormal is about 2.47e-324, so 2e-324 rounds to 0 and not up.
        QTest::newRow("below half the least subnormal") << "2e-324";
    }

    void tinyNumbersReadAsStrtod()
    {
        QFETCH(QString, text);
        const double expected = std::strtod(text.toLatin1().constData(), nullptr);
        const auto parsed = numbers::parseField(text);
        QVERIFY(parsed.has_value());
        // The bits also tell -0.0 from 0.0, which compare equal as numbers.
        QCOMPARE(std::bit_cast<quint64>(*parsed), std::bit_cast<quint64>(expected));
        // The added letter makes the prefix reader stop by itself at the end of the number.
        QCOMPARE(std::bit_cast<quint64>(numbers::atofPrefix(text + "m")), std::bit_cast<quint64>(expected));
        const QByteArray ascii = text.toLatin1();
        // If the byte reader refused the text, 1.0 would take its place, and its bits match no
        // expected value here.
        QCOMPARE(std::bit_cast<quint64>(numbers::parseField(QLatin1String(ascii)).value_or(1.0)),
                 std::bit_cast<quint64>(expected));
    }

    void truncToIntSaturates_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        const int max = std::numeric_limits<int>::max();
        const int min = std::numeric_limits<int>::min();
        QTest::newRow("toward zero, positive") << 2.9 << 2;
        QTest::newRow("toward zero, negative") << -2.9 << -2;
        // A plain cast of a double outside the range of int is undefined in C++, so the range has
        // to be tested before converting. NaN fails every ordered comparison and needs a case of
        // its own.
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
        // The sum is held as roughly 0.30000000000000004. Rounded to 15 digits it is
        // 0.300000000000000, and the trailing zeros are dropped.
        QTest::newRow("binary noise beyond 15 digits is hidden") << 0.1 + 0.2 << "0.3";
        QTest::newRow("all 15 digits are shown") << 123456789.012345 << "123456789.012345";
        QTest::newRow("the 15th digit is rounded") << 2.0 / 3.0 << "0.666666666666667";
        QTest::newRow("negative with 15 digits") << -98765.4321012345 << "-98765.4321012345";
        // The general form turns to an exponent when the decimal exponent is below -4 or reaches
        // the precision, here 15. The exponent then has at least two digits, hence e-07 in the
        // next row.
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
        // The width counts the whole text: 1.235 has five characters and gets one blank in front.
        // It is a minimum only, so 123456.500 keeps its ten characters.
        QCOMPARE(numbers::fixed(1.23456, 6, 3), QStringLiteral(" 1.235"));
        QCOMPARE(numbers::fixed(-1.5, 6, 3), QStringLiteral("-1.500"));
        QCOMPARE(numbers::fixed(123456.5, 6, 3), QStringLiteral("123456.500"));
    }

    // The texts made without printf hold exactly printf's digits, where rounding is hardest:
    // ties of the decimal shown and the binary numbers next to them, a negative zero and
    // numbers that round to one, the edges of the exponent form, the ends of the double.
    void numberTextIsPrintfs_data()
    {
        QTest::addColumn<double>("value");
        const double huge = std::numeric_limits<double>::max();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // Exact ties go to the even digit, as printf rounds them: at two decimals 0.125 gives 0.12
        // and 0.375 gives 0.38, and at none 2.5 gives 2. The sign survives rounding to zero, so
        // -0.0001 at three decimals is -0.000.
        const struct
        {
            const char *name;
            double value;
        } values[] = {
            {"zero", 0.0},
            {"negative zero", -0.0},
            {"a tiny negative that rounds to zero", -0.0001},
            {"0.0005 held just above the tie", 0.0005},
            {"0.0015 held just below the tie", 0.0015},
            {"0.0025", 0.0025},
            {"an exact half of the last decimal", 0.125},
            {"an exact half of the next", 0.375},
            {"2.5", 2.5},
            {"-2.5", -2.5},
            {"1234.5", 1234.5},
            {"0.9995 rounds to 1", 0.9995},
            {"9.9995", 9.9995},
            {"0.1 + 0.2", 0.1 + 0.2},
            {"2/3", 2.0 / 3.0},
            {"1e-5", 1e-5},
            {"1.25e-7", 1.25e-7},
            {"1e14", 1e14},
            {"1e15", 1e15},
            {"999999999999999.5", 999999999999999.5},
            {"1e16", 1e16},
            {"a volume of 2^53 + 2", 9007199254740994.0},
            {"1e20", 1e20},
            {"1e300", 1e300},
            {"the largest double", huge},
            {"minus the largest double", -huge},
            {"the least subnormal", std::numeric_limits<double>::denorm_min()},
            {"the least normal", std::numeric_limits<double>::min()},
            {"infinity", inf},
            {"minus infinity", -inf},
            {"not a number", nan},
            {"not a number with its sign set", -nan},
        };
        for (const auto &v : values)
            QTest::newRow(v.name) << v.value;
    }

    void numberTextIsPrintfs()
    {
        QFETCH(double, value);
        for (const int decimals : {0, 2, 3, 6, NumberText::MaxDecimals}) {
            const QString expected = QString::asprintf("%.*f", decimals, value);
            // The QString is built within the same expression, while the temporary NumberText
            // still exists.
            QCOMPARE(QString(NumberText::fixed(value, decimals).latin1()), expected);
            QCOMPARE(numbers::fixed(value, 10, decimals), QString::asprintf("%10.*f", decimals, value));
        }
        QCOMPARE(numbers::formatG15(value), QString::asprintf("%.15g", value));
        QCOMPARE(QString(NumberText::g15(value).latin1()), QString::asprintf("%.15g", value));
    }

    // The same over many numbers: those exactly halfway at the thousandth, at the hundredth and
    // at the 15th digit, as a table's areas and volumes often are, their neighbours in the last
    // bit, and doubles of every exponent.
    void numberTextIsPrintfsEverywhere()
    {
        // A fixed seed gives the same numbers in every run, so a failure can be repeated.
        std::mt19937_64 random(20);
        for (int i = 0; i < 50000; ++i) {
            // An odd number over 16 ends in a 5 at the fourth decimal, as 1/16 = 0.0625 does,
            // which is a tie for three decimals; over 8 it is a tie for two, as 0.125 is. A
            // 15-digit whole number plus 0.5 is a tie for 15 digits and is still held exactly.
            const double odd = double(2 * (random() % (1 << 30)) + 1);
            const double halfway[] = {odd / 16, odd / 8, double(100000000000000 + random() % 900000000000000) + 0.5,
                                      odd * 5e6};
            // Random bits taken as a double reach every exponent and can also be infinite or not a
            // number. Since texts are compared and not values, NaN needs no special case.
            std::vector<double> values{std::bit_cast<double>(random())};
            for (const double value : halfway)
                values.insert(values.end(), {value, -value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)});
            // Each round has 17 values, 850000 in all. They are compared with a plain condition so
            // that the long message is put together only on failure; its 17 digits identify the
            // double exactly.
            for (const double value : values) {
                const QString three = QString::asprintf("%.3f", value);
                const QString two = QString::asprintf("%.2f", value);
                const QString general = QString::asprintf("%.15g", value);
                if (QString(NumberText::fixed(value, 3).latin1()) != three
                    || QString(NumberText::fixed(value, 2).latin1()) != two
                    || QString(NumberText::g15(value).latin1()) != general)
                    QFAIL(qPrintable(QStringLiteral("%1 is shown as %2, %3 and %4")
                                         .arg(QString::number(value, 'g', 17), NumberText::fixed(value, 3).latin1(),
                                              NumberText::fixed(value, 2).latin1(), NumberText::g15(value).latin1())));
            }
        }
    }

    void gbkRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << "K1+200" << QByteArray("K1+200");
        QTest::newRow("Chinese") << QStringLiteral("桩号") << QByteArray("\xD7\xAE\xBA\xC5");
        QTest::newRow("euro sign of code page 936") << QStringLiteral("€") << QByteArray("\x80");
        QTest::newRow("character outside the code page") << QStringLiteral("a\u0E01b") << QByteArray("a?b");
        // The character is a surrogate pair in UTF-16 but still becomes one question mark, not
        // two.
        QTest::newRow("character beyond the basic plane") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
        QTest::newRow("user-defined area code AA A1") << QStringLiteral("\uE000") << QByteArray("\xAA\xA1");
        // The area's two blocks, lead bytes AA to AF and F8 to FE with 94 trail bytes each, hold
        // 564 + 658 = 1222 codes. Counted from U+E000, the last is U+E4C5.
        QTest::newRow("user-defined area code FE FE") << QStringLiteral("\uE4C5") << QByteArray("\xFE\xFE");
        // The literal is split because a hex escape would swallow the following b as another
        // digit.
        QTest::newRow("single byte FF") << QStringLiteral("a\uF8F5b") << QByteArray("a\xFF" "b");
    }

    void gbkRoundTrips()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(gbk::fromUnicode(text), bytes);
        // A question mark has lost the character it stands for, so those rows are checked in one
        // direction only.
        if (!bytes.contains('?'))
            QCOMPARE(gbk::toUnicode(bytes), text);
    }

    void gbkKeepsEveryTwoByteCode()
    {
        QVERIFY(gbk::isAvailable());
        QByteArray all;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail != 0x7F)
                    all.append(char(lead)).append(char(trail));
            }
        }
        // 126 lead bytes times 190 trail bytes, 0x40 to 0xFE without 0x7F, make 23940 codes.
        QCOMPARE(all.size(), 2 * 23940);
        const QString text = gbk::toUnicode(all);
        QCOMPARE(text.size(), 23940);
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        // Getting the same bytes back also proves that no two codes share a character.
        QCOMPARE(gbk::fromUnicode(text), all);
    }

    void gbkMarksBadBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("lead byte at the end") << QByteArray("K1\x81") << QStringLiteral("K1\uFFFD");
        // The digit 0 is byte 0x30, below the trail range that starts at 0x40, so only the lead
        // byte is bad and the digit must survive.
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

// No display is needed: the test runs with a core application only.
QTEST_GUILESS_MAIN(tst_Numbers)
#include "tst_numbers.moc"
