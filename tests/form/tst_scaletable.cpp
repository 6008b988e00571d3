#include "form/scaletable.h"

#include <QTest>

#include <limits>

class tst_ScaleTable : public QObject
{
    Q_OBJECT
private slots:
    void everyEntryIsFoundFromItsStoredValue();
    void storedValueWithoutEntry_data();
    void storedValueWithoutEntry();
};

void tst_ScaleTable::everyEntryIsFoundFromItsStoredValue()
{
    QCOMPARE(ScaleTable::texts().size(), ScaleTable::Count);
    for (int i = 0; i < ScaleTable::Count; ++i) {
        const ScaleEntry &e = ScaleTable::entry(i);
        QCOMPARE(ScaleTable::indexOfImportCode(ScaleTable::importCode(e.value)), i);
        // The value is N / 100 of the entry "1:N".
        QCOMPARE(e.value * 100, ScaleTable::text(i).mid(2).toDouble());
    }
}

void tst_ScaleTable::storedValueWithoutEntry_data()
{
    QTest::addColumn<double>("value");

    QTest::newRow("1:250 is not offered") << 2.5;
    QTest::newRow("1:20 is not offered") << 0.2;
    QTest::newRow("just under 1:30 truncates to 1:20") << 0.2999;
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -1.0;
    QTest::newRow("far beyond any integer") << 1e300;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
}

void tst_ScaleTable::storedValueWithoutEntry()
{
    QFETCH(double, value);
    QCOMPARE(ScaleTable::indexOfImportCode(ScaleTable::importCode(value)), -1);
}

QTEST_APPLESS_MAIN(tst_ScaleTable)
#include "tst_scaletable.moc"
