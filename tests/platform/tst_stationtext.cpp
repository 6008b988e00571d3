/*
 * Checks how station texts become metres and how stations are put in order. readSectionStation
 * returns an optional that is empty for a text it refuses, while ParseStation returns a number for
 * each text tried here, readable or not. StationOrder takes the texts one at a time, each with the
 * name of its file, and gives back positions in the order they were added. In rows marked
 * unreadable the number is a filler that is not compared.
 */
#include "platform/stationtext.h"

#include <QTest>

class tst_StationText : public QObject
{
    Q_OBJECT
private slots:
    void readSectionStation_data();
    void readSectionStation();
    void theTwoReadersSideBySide_data();
    void theTwoReadersSideBySide();
    void sectionsInOrderOfStation_data();
    void sectionsInOrderOfStation();
};

void tst_StationText::readSectionStation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("metres");

    // Kilometres count 1000 and the part after the plus is added: 1 * 1000 + 234.5 = 1234.5.
    QTest::newRow("K, metres and centimetres") << "K1+234.50" << true << 1234.5;
    QTest::newRow("K and whole metres") << "K1+234" << true << 1234.0;
    QTest::newRow("without K") << "1+234.5" << true << 1234.5;
    QTest::newRow("plain metres") << "1234.5" << true << 1234.5;
    QTest::newRow("plain whole metres") << "20" << true << 20.0;
    QTest::newRow("text before K ignored") << "右幅K1+200" << true << 1200.0;
    QTest::newRow("text before a digit ignored") << "桩号 1234.5" << true << 1234.5;
    // The K may stand on either side of the kilometres; 1K+234.50 and K1+234.50 are the same
    // station to this reader.
    QTest::newRow("the volume list's own text") << "1K+234.50" << true << 1234.5;
    QTest::newRow("lower-case k, metres with a zero") << "k0+020" << true << 20.0;
    QTest::newRow("blanks after it") << " K12+000 \t" << true << 12000.0;
    QTest::newRow("zero") << "K0+0" << true << 0.0;
    QTest::newRow("minus sign before it") << "-20" << true << -20.0;
    // 99999 * 1000 + 0 = 99999000. The reader sets no upper limit on a station here, so a caller
    // that has one must check it.
    QTest::newRow("beyond the largest station is still read") << "K99999+0" << true << 99999000.0;

    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("no number") << "abc" << false << 0.0;
    QTest::newRow("K alone") << "K" << false << 0.0;
    QTest::newRow("no metres after the plus") << "K1+" << false << 0.0;
    QTest::newRow("no kilometres before the plus") << "K+5" << false << 0.0;
    QTest::newRow("two plus signs") << "1+2+3" << false << 0.0;
    QTest::newRow("K without plus") << "K1" << false << 0.0;
    // After a plus the metres have to stay within the kilometre; adding them up would give 2234
    // and hide a slip of the pen.
    QTest::newRow("metres beyond the kilometre") << "K1+1234" << false << 0.0;
    QTest::newRow("point without digits") << "1234." << false << 0.0;
    QTest::newRow("fraction without leading digit") << ".5" << false << 0.0;
    QTest::newRow("two fractions") << "K1+234.5.6" << false << 0.0;
    QTest::newRow("decimal comma") << "1234,5" << false << 0.0;
    QTest::newRow("unit after it") << "1+234.5m" << false << 0.0;
    QTest::newRow("kilometres with a fraction") << "K1.5+200" << false << 0.0;
    QTest::newRow("exponent") << "1e3" << false << 0.0;
    // 400 nines are beyond the largest double, about 1.8e308, and have to be refused rather than
    // come back as infinity.
    QTest::newRow("beyond a double") << QString(400, QLatin1Char('9')) << false << 0.0;
}

void tst_StationText::readSectionStation()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, metres);

    // The leading :: is needed: inside the class the plain name finds the test slot, which hides
    // the free function.
    const std::optional<double> station = ::readSectionStation(text);
    QCOMPARE(station.has_value(), readable);
    if (station)
        QCOMPARE(*station, metres);
}

// The list's reader takes whatever the list holds and makes a number of it; the section's reader
// refuses what it cannot read. Where a text is both, they agree.
void tst_StationText::theTwoReadersSideBySide_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("parsed");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("read");

    QTest::newRow("the list's own text: both") << "1K+234.50" << 1234.5 << true << 1234.5;
    QTest::newRow("the list's zero: both") << "0K+0" << 0.0 << true << 0.0;
    // ParseStation takes its kilometres from what stands before the K. Nothing does here, so only
    // the 234.5 metres remain.
    QTest::newRow("K first: the list reads no kilometres") << "K1+234.50" << 234.5 << true << 1234.5;
    QTest::newRow("no K: the list drops the first digit") << "1234.5" << 234.5 << true << 1234.5;
    QTest::newRow("plus without K: the list drops the first digit") << "1+234.5" << 234.5 << true << 1234.5;
    QTest::newRow("text before the station: the list reads none of it") << "右幅1K+200" << 200.0 << true << 1200.0;
    QTest::newRow("lower-case k: the list finds no K and reads 0") << "1k+200" << 0.0 << true << 1200.0;
    // 1 * 1000 + 1234 = 2234 in the list, while the section's reader refuses the same text.
    QTest::newRow("metres beyond the kilometre: the list adds them") << "1K+1234" << 2234.0 << false << 0.0;
    QTest::newRow("a unit after it: the list reads up to it") << "1K+234.5m" << 1234.5 << false << 0.0;
    QTest::newRow("no metres: the list reads the kilometres") << "1K+" << 1000.0 << false << 0.0;
    QTest::newRow("no number: the list reads 0") << "路基" << 0.0 << false << 0.0;
}

void tst_StationText::theTwoReadersSideBySide()
{
    QFETCH(QString, text);
    QFETCH(double, parsed);
    QFETCH(bool, readable);
    QFETCH(double, read);

    QCOMPARE(ParseStation(text), parsed);
    const std::optional<double> station = ::readSectionStation(text);
    QCOMPARE(station.has_value(), readable);
    if (station)
        QCOMPARE(*station, read);
}

void tst_StationText::sectionsInOrderOfStation_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<qsizetype>>("order");
    QTest::addColumn<QString>("message");

    // The stations are 1200, 900 and 1050 metres, so the order is the second text, the third, then
    // the first: 1, 2, 0.
    QTest::newRow("by station, whatever the form")
        << QStringList{"K1+200", "900", "右幅K1+050"} << QList<qsizetype>{1, 2, 0} << QString();
    // K0+020 and 20 are both 20 metres. The sort has to be stable: position 0 stays before
    // position 2.
    QTest::newRow("one station twice keeps the order given")
        << QStringList{"K0+020", "K0+010", "20"} << QList<qsizetype>{1, 0, 2} << QString();
    // The third text is unreadable too, but the loop has stopped at the second, so the message
    // names s1.vrn.
    QTest::newRow("an unreadable station refuses them all, naming its file")
        << QStringList{"K0+020", "K1+", "路基"} << QList<qsizetype>{} << "s1.vrn: 桩号“K1+”无法识别。";
}

void tst_StationText::sectionsInOrderOfStation()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<qsizetype>, order);
    QFETCH(QString, message);

    StationOrder stations;
    Result failed;
    // Stops at the first refusal, so that failed keeps its message and file. It relies on a
    // default Result being ok; otherwise no station would be added.
    for (qsizetype i = 0; i < texts.size() && failed.ok; ++i)
        failed = stations.add(texts[i], QStringLiteral("s%1.vrn").arg(i));
    QCOMPARE(failed.message, message);
    if (failed.ok)
        QCOMPARE(stations.order(), order);
    else
        QCOMPARE(failed.file, QStringLiteral("s1.vrn"));
}

QTEST_MAIN(tst_StationText)
#include "tst_stationtext.moc"
