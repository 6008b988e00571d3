/*
 * Drives PageDriver over a recording surface and reads back which document steps reached it, so no
 * printer is needed. The surface can be told which call of a step to refuse first; the tests then
 * compare the steps asked for, the pages drawn, the result and its message. A document once
 * started must be asked to end exactly once, whether after a refusal, by endDoc or by the driver
 * going out of scope.
 */
#include "platform/pagedriver.h"
#include "platform/recordingdc.h"

#include <QtTest>

using Op = CRecordingDC::Op;

namespace {

// The document's steps as letters: D StartDoc, P StartPage, E EndPage, d EndDoc.
const QList<QPair<QChar, Op>> kSteps = {
    {u'D', Op::StartDoc}, {u'P', Op::StartPage}, {u'E', Op::EndPage}, {u'd', Op::EndDoc}};

// Calls of other kinds, such as pens and lines, match no letter and are left out, so the string
// holds the document's steps alone, in call order. A refused call is in it too.
QString steps(const CRecordingDC &dc)
{
    QString letters;
    for (const CRecordingDC::Call &call : dc.calls()) {
        for (const auto &[letter, op] : kSteps) {
            if (call.op == op)
                letters += letter;
        }
    }
    return letters;
}

Op stepOf(QChar letter)
{
    for (const auto &[l, op] : kSteps) {
        if (l == letter)
            return op;
    }
    return Op::StartDoc;
}

} // namespace

class tst_PageDriver : public QObject
{
    Q_OBJECT

private slots:
    void refusedStepEndsTheDocument_data()
    {
        QTest::addColumn<QString>("refused");       // a step's letter, empty for none
        QTest::addColumn<int>("from");              // the call of that step refused first
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<int>("drawn");

        QTest::newRow("every step taken") << "" << 1 << 2 << true << "DPEPEd" << 2;
        QTest::newRow("a document of no pages") << "" << 1 << 0 << true << "Dd" << 0;
        QTest::newRow("document refused: nothing else is asked") << "D" << 1 << 2 << false << "D" << 0;
        QTest::newRow("first page refused") << "P" << 1 << 2 << false << "DPd" << 0;
        // The first page passes as PE, the second P is recorded though refused, and d follows at
        // once with no E: a page that never opened is not ended.
        QTest::newRow("second page refused") << "P" << 2 << 2 << false << "DPEPd" << 1;
        QTest::newRow("first page not ended") << "E" << 1 << 2 << false << "DPEd" << 1;
        QTest::newRow("last page not ended") << "E" << 2 << 2 << false << "DPEPEd" << 2;
        QTest::newRow("document not ended") << "d" << 1 << 2 << false << "DPEPEd" << 2;
    }

    void refusedStepEndsTheDocument()
    {
        QFETCH(QString, refused);
        QFETCH(int, from);
        QFETCH(int, pages);
        QFETCH(bool, ok);
        QFETCH(QString, taken);
        QFETCH(int, drawn);

        CRecordingDC dc;
        if (!refused.isEmpty())
            dc.refuse(stepOf(refused.at(0)), from);
        QList<int> drawnPages;
        const Result result = PageDriver::print(dc, QStringLiteral("横断面1"), pages, [&](CDC &page, int number) {
            // The pen lives for one page only and is released when the callback returns, which the
            // count of living objects below confirms.
            const SelectedObject pen(page, PenDesc{4, qRgb(255, 0, 0)});
            page.MoveTo(0, 0);
            page.LineTo(number, 0);
            drawnPages << number;
        });
        QCOMPARE(result.ok, ok);
        QCOMPARE(result.message, ok ? QString() : QStringLiteral("无法启动打印作业。"));
        QCOMPARE(steps(dc), taken);
        QCOMPARE(drawnPages.size(), drawn);
        for (int i = 0; i < drawn; ++i)
            QCOMPARE(drawnPages.at(i), i);
        QCOMPARE(dc.calls().first().text, QStringLiteral("横断面1"));
        QCOMPARE(dc.objects().createdAlive(), 0);
    }

    // A long book is handed over a page at a time, with the message its caller shows.
    void pagesStreamThroughOneDriver()
    {
        const QString failure = QStringLiteral("无法生成导出文件。");
        CRecordingDC dc;
        // The 1001st StartPage is the first refused, so a thousand pages pass before it.
        dc.refuse(Op::StartPage, 1001);
        {
            PageDriver driver(dc, failure);
            QVERIFY(driver.startDoc(QStringLiteral("book")).ok);
            int drawn = 0;
            for (int page = 0; page < 1000; ++page)
                QVERIFY(driver.page([&](CDC &) { ++drawn; }).ok);
            QCOMPARE(drawn, 1000);
            const Result refused = driver.page([&](CDC &) { ++drawn; });
            QCOMPARE(refused.message, failure);
            QCOMPARE(drawn, 1000);
            // After the refusal the document is over; nothing more reaches the surface.
            const qsizetype calls = dc.calls().size();
            QVERIFY(!driver.page([&](CDC &) { ++drawn; }).ok);
            QVERIFY(!driver.endDoc().ok);
            QCOMPARE(dc.calls().size(), calls);
        }
        // The block has closed, so the destructor has run as well; it must not add a second EndDoc
        // after the refusal's.
        QCOMPARE(steps(dc).count(u'd'), 1);
        QCOMPARE(steps(dc).count(u'P'), 1001);
    }

    void documentLeftOpenIsEnded()
    {
        // dc is declared outside the block because it must outlive the driver and be read after
        // the driver's destructor has sent the missing d.
        CRecordingDC dc;
        {
            PageDriver driver(dc);
            QVERIFY(driver.startDoc(QStringLiteral("横断面1")).ok);
            QVERIFY(driver.page([](CDC &) {}).ok);
        }
        QCOMPARE(steps(dc), QStringLiteral("DPEd"));
    }
};

QTEST_MAIN(tst_PageDriver)
#include "tst_pagedriver.moc"
