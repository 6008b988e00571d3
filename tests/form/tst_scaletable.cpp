/*
 * Pins the sixteen scales of the table and the way a stored value is matched to one of them. A
 * value goes through importCode to a whole-number code and from there through indexOfImportCode to
 * an index. For a listed scale this must come back to the entry it started from, and for other
 * values it must end at -1.
 */
#include "form/scaletable.h"

#include <QTest>

#include <limits>

class tst_ScaleTable : public QObject
{
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void storedValueWithoutEntry_data();
    void storedValueWithoutEntry();
};

// The scales of the choosers, in their order: the text shown, metres of section per centimetre
// of paper, and the code a stored value finds its entry by.
void tst_ScaleTable::entries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("code");

    // In these rows the code is the value times ten, negated: 0.1 gives -1 and 13 gives -130.
    // Whole numbers spare the lookup a comparison of inexact decimals such as 0.3.
    QTest::newRow("first: 1:10, 0.1 m") << 0 << "1:10" << 0.1 << -1;
    QTest::newRow("second: 1:30, 0.3 m") << 1 << "1:30" << 0.3 << -3;
    QTest::newRow("third: 1:50, 0.5 m") << 2 << "1:50" << 0.5 << -5;
    QTest::newRow("fourth: 1:100, 1 m") << 3 << "1:100" << 1.0 << -10;
    QTest::newRow("fifth: 1:200, 2 m") << 4 << "1:200" << 2.0 << -20;
    QTest::newRow("sixth: 1:300, 3 m") << 5 << "1:300" << 3.0 << -30;
    QTest::newRow("seventh: 1:400, 4 m") << 6 << "1:400" << 4.0 << -40;
    QTest::newRow("eighth: 1:500, 5 m") << 7 << "1:500" << 5.0 << -50;
    QTest::newRow("ninth: 1:600, 6 m") << 8 << "1:600" << 6.0 << -60;
    QTest::newRow("tenth: 1:700, 7 m") << 9 << "1:700" << 7.0 << -70;
    QTest::newRow("eleventh: 1:800, 8 m") << 10 << "1:800" << 8.0 << -80;
    QTest::newRow("twelfth: 1:900, 9 m") << 11 << "1:900" << 9.0 << -90;
    QTest::newRow("thirteenth: 1:1000, 10 m") << 12 << "1:1000" << 10.0 << -100;
    QTest::newRow("fourteenth: 1:1300, 13 m") << 13 << "1:1300" << 13.0 << -130;
    QTest::newRow("fifteenth: 1:1500, 15 m") << 14 << "1:1500" << 15.0 << -150;
    QTest::newRow("last: 1:2000, 20 m") << 15 << "1:2000" << 20.0 << -200;
}

void tst_ScaleTable::entries()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(int, code);

    QCOMPARE(ScaleTable::Count, 16);
    QCOMPARE(ScaleTable::texts().size(), 16);
    const ScaleEntry &e = ScaleTable::entry(index);
    QCOMPARE(QString::fromLatin1(e.text), text);
    QCOMPARE(ScaleTable::text(index), text);
    QCOMPARE(ScaleTable::texts().at(index), text);
    QCOMPARE(e.value, value);
    QCOMPARE(e.importCode, code);
    // A file holding the value finds the entry again.
    QCOMPARE(ScaleTable::importCode(value), code);
    QCOMPARE(ScaleTable::indexOfImportCode(code), index);
}

void tst_ScaleTable::storedValueWithoutEntry_data()
{
    QTest::addColumn<double>("value");

    QTest::newRow("1:250 is not offered") << 2.5;
    QTest::newRow("1:20 is not offered") << 0.2;
    // Ten times 0.2999 is 2.999, which truncates to 2 and matches no entry. Rounding would give 3
    // and pick 1:30 for a value that is not 0.3.
    QTest::newRow("just under 1:30 truncates to 1:20") << 0.2999;
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -1.0;
    // Converting this value, a NaN or an infinity to an integer is undefined in C++, so these rows
    // need an answer that does not rest on such a conversion.
    QTest::newRow("far beyond any integer") << 1e300;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
}

void tst_ScaleTable::storedValueWithoutEntry()
{
    QFETCH(double, value);
    // The code in between is left open; what counts is that the two calls together find no entry.
    QCOMPARE(ScaleTable::indexOfImportCode(ScaleTable::importCode(value)), -1);
}

QTEST_APPLESS_MAIN(tst_ScaleTable)
#include "tst_scaletable.moc"
