#include "platform/stationtext.h"

#include <QTest>

class tst_StationText : public QObject
{
    Q_OBJECT
private slots:
    void readStation_data();
    void readStation();
};

void tst_StationText::readStation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("metres");

    QTest::newRow("K, metres and centimetres") << "K1+234.50" << true << 1234.5;
    QTest::newRow("K and whole metres") << "K1+234" << true << 1234.0;
    QTest::newRow("without K") << "1+234.5" << true << 1234.5;
    QTest::newRow("plain metres") << "1234.5" << true << 1234.5;
    QTest::newRow("plain whole metres") << "20" << true << 20.0;
    QTest::newRow("text before K ignored") << "右幅K1+200" << true << 1200.0;
    QTest::newRow("text before a digit ignored") << "桩号 1234.5" << true << 1234.5;
    QTest::newRow("the volume list's own text") << "1K+234.50" << true << 1234.5;
    QTest::newRow("lower-case k, metres with a zero") << "k0+020" << true << 20.0;
    QTest::newRow("blanks after it") << " K12+000 \t" << true << 12000.0;
    QTest::newRow("zero") << "K0+0" << true << 0.0;
    QTest::newRow("minus sign before it") << "-20" << true << -20.0;
    QTest::newRow("beyond the largest station is still read") << "K99999+0" << true << 99999000.0;

    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("no number") << "abc" << false << 0.0;
    QTest::newRow("K alone") << "K" << false << 0.0;
    QTest::newRow("no metres after the plus") << "K1+" << false << 0.0;
    QTest::newRow("no kilometres before the plus") << "K+5" << false << 0.0;
    QTest::newRow("two plus signs") << "1+2+3" << false << 0.0;
    QTest::newRow("K without plus") << "K1" << false << 0.0;
    QTest::newRow("metres beyond the kilometre") << "K1+1234" << false << 0.0;
    QTest::newRow("point without digits") << "1234." << false << 0.0;
    QTest::newRow("fraction without leading digit") << ".5" << false << 0.0;
    QTest::newRow("two fractions") << "K1+234.5.6" << false << 0.0;
    QTest::newRow("decimal comma") << "1234,5" << false << 0.0;
    QTest::newRow("unit after it") << "1+234.5m" << false << 0.0;
    QTest::newRow("kilometres with a fraction") << "K1.5+200" << false << 0.0;
    QTest::newRow("exponent") << "1e3" << false << 0.0;
    QTest::newRow("beyond a double") << QString(400, QLatin1Char('9')) << false << 0.0;
}

void tst_StationText::readStation()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, metres);

    const std::optional<double> station = ::readStation(text);
    QCOMPARE(station.has_value(), readable);
    if (station)
        QCOMPARE(*station, metres);
}

QTEST_MAIN(tst_StationText)
#include "tst_stationtext.moc"
