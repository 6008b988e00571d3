/*
 * Tests appendPdfOutline from both sides: files it must extend and files it must refuse without
 * touching them. The books are drawn with QPdfWriter in memory, and for the other layouts they
 * pass through the qpdf library, which rebuilds the page tree before the function sees them.
 * Accepted output is judged by the external qpdf program, first for validity and then by reading
 * titles and target pages back as JSON. Refused input is judged by the returned message and by
 * comparing the bytes before and after.
 */
#include "formats/pdfoutline.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

// How the pages of the book were laid out before the outline is added.
enum class Layout { AsQtWrites, ObjectStreams, NestedPageTree, LoopedPageTree };
// Lets a Layout travel through the QVariant that holds a test data column, for addColumn and
// QFETCH.
Q_DECLARE_METATYPE(Layout)

class tst_PdfOutline : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void outlineNamesEveryPageInOrder_data();
    void outlineNamesEveryPageInOrder();
    void refusesWhatItCannotRead_data();
    void refusesWhatItCannotRead();

private:
    QString m_qpdf;
};

namespace {

// A PDF as Qt writes it, with one line on each page.
QByteArray pagesPdf(int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("断面图"));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // Beginning the painter already opens the first page, so three pages need two newPage()
        // calls.
        if (i > 0)
            writer.newPage();
        painter.drawLine(100, 100 + 10 * i, 400, 100);
    }
    // Ending the painter writes the closing parts of the PDF; the buffer read before this would be
    // incomplete.
    painter.end();
    return buffer.data();
}

// The same PDF as another writer would lay it out: its objects packed into object streams under
// a cross-reference stream; nested, its pages also in groups of two under their own nodes, and
// looped, with the first group holding the whole tree again.
QByteArray rewritten(const QByteArray &qtPdf, Layout layout)
{
    QPDF pdf;
    // QPDF reads from this memory without copying it, so qtPdf has to outlive pdf.
    pdf.processMemoryFile("qt.pdf", qtPdf.constData(), size_t(qtPdf.size()));
    if (layout == Layout::NestedPageTree || layout == Layout::LoopedPageTree) {
        QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
        const std::vector<QPDFObjectHandle> pages = tree.getKey("/Kids").getArrayAsVector();
        QPDFObjectHandle groups = QPDFObjectHandle::newArray();
        // Three pages become groups of two and one; 120 pages become 60 groups. The last group
        // takes whatever is left.
        for (size_t i = 0; i < pages.size(); i += 2) {
            QPDFObjectHandle group = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Pages /Kids [] >>"));
            for (size_t j = i; j < std::min(i + 2, pages.size()); ++j) {
                group.getKey("/Kids").appendItem(pages[j]);
                // The vector is const, so a copy of the handle is changed; both handles refer to
                // the same page object.
                QPDFObjectHandle(pages[j]).replaceKey("/Parent", group);
            }
            group.replaceKey("/Count", QPDFObjectHandle::newInteger(group.getKey("/Kids").getArrayNItems()));
            group.replaceKey("/Parent", tree);
            groups.appendItem(group);
        }
        tree.replaceKey("/Kids", groups);
        // The loop is added after each /Count is set, so the first group of a three-page book
        // still claims two pages while holding three kids.
        if (layout == Layout::LoopedPageTree)
            groups.getArrayItem(0).getKey("/Kids").appendItem(tree);
    }
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    // Objects inside object streams can only be located through a cross-reference stream, so this
    // mode brings both.
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.write();
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(out->getBuffer()), qsizetype(out->getSize()));
}

QByteArray laidOut(int pages, Layout layout)
{
    return layout == Layout::AsQtWrites ? pagesPdf(pages) : rewritten(pagesPdf(pages), layout);
}

} // namespace

void tst_PdfOutline::initTestCase()
{
    // Skipping here skips all the test functions, the refusal tests included.
    m_qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (m_qpdf.isEmpty())
        QSKIP("qpdf reads the outline back; it is not installed");
}

void tst_PdfOutline::outlineNamesEveryPageInOrder_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<Layout>("layout");
    // Parentheses, angle brackets and the backslash have meaning in PDF string syntax, and the
    // Chinese text does not fit an ASCII string, so these titles test escaping and encoding.
    const QStringList three{QStringLiteral("K1+200 (左幅).vrn"), QStringLiteral("K1+220 右幅\\b.vrn"),
                            QStringLiteral("桩号 <K1+240> c.vrn")};
    QStringList many;
    for (int i = 0; i < 120; ++i)
        many.append(QStringLiteral("K%1+000").arg(i));
    QTest::newRow("one page") << QStringList{QStringLiteral("K0+000 a.vrn")} << Layout::AsQtWrites;
    QTest::newRow("three pages, Chinese and brackets") << three << Layout::AsQtWrites;
    QTest::newRow("120 pages") << many << Layout::AsQtWrites;
    QTest::newRow("object streams and a cross-reference stream") << three << Layout::ObjectStreams;
    QTest::newRow("nested page tree keeps the page order") << many << Layout::NestedPageTree;
}

void tst_PdfOutline::outlineNamesEveryPageInOrder()
{
    QFETCH(QStringList, titles);
    QFETCH(Layout, layout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray pdf = laidOut(int(titles.size()), layout);
    // Proves that the rewritten book has the layout its row names. Three titles with ObjectStreams
    // give three top kids, so both sides are true; 120 nested titles give 60, so both are false. A
    // nested row needs at least two titles, since one page makes one group.
    if (layout != Layout::AsQtWrites) {
        QPDF before;
        before.processMemoryFile("before", pdf.constData(), size_t(pdf.size()));
        QVERIFY(before.getTrailer().getKey("/Type").isNameAndEquals("/XRef"));
        const int topKids = before.getRoot().getKey("/Pages").getKey("/Kids").getArrayNItems();
        QCOMPARE(topKids == titles.size(), layout == Layout::ObjectStreams);
    }
    file.write(pdf);
    const Result result = appendPdfOutline(file, titles);
    QVERIFY2(result.ok, qPrintable(result.message));
    // Closing flushes the file, so that the separate qpdf process reads all of it.
    file.close();

    QProcess check;
    check.start(m_qpdf, {QStringLiteral("--check"), path});
    QVERIFY(check.waitForFinished());
    // qpdf exits with a nonzero code for warnings as well as errors, so even a damaged file it
    // could repair fails here.
    QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());

    QProcess json;
    json.start(m_qpdf, {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"),
                        QStringLiteral("--json-key=pages"), path});
    QVERIFY(json.waitForFinished());
    const QJsonObject root = QJsonDocument::fromJson(json.readAllStandardOutput()).object();
    const QJsonArray outlines = root.value(QStringLiteral("outlines")).toArray();
    const QJsonArray pages = root.value(QStringLiteral("pages")).toArray();
    QCOMPARE(outlines.size(), titles.size());
    QCOMPARE(pages.size(), titles.size());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const QJsonObject item = outlines.at(i).toObject();
        QCOMPARE(item.value(QStringLiteral("title")).toString(), titles.at(i));
        // Positions count from one: the title at index 0 must lead to page 1.
        QCOMPARE(item.value(QStringLiteral("destpageposfrom1")).toInt(), int(i + 1));
    }
}

void tst_PdfOutline::refusesWhatItCannotRead_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<int>("titles");
    QTest::newRow("not a PDF") << QByteArray("plain text\nstartxref\n5\n%%EOF\n") << 1;
    QTest::newRow("empty") << QByteArray() << 1;
    // left() returns the whole array if it is shorter, so this row depends on the two-page file
    // exceeding 1500 bytes.
    QTest::newRow("cut before its end") << pagesPdf(2).left(1500) << 2;
    QTest::newRow("fewer titles than pages") << pagesPdf(3) << 2;
    QTest::newRow("more titles than pages") << pagesPdf(1) << 2;
    QByteArray wrongXref = pagesPdf(2);
    // "startxref\n" is ten bytes long, so this overwrites the first digit of the offset, turning
    // 1234 into 9234, and leaves the length alone. It relies on that digit not being 9 already.
    wrongXref.replace(wrongXref.lastIndexOf("startxref\n") + 10, 1, "9");
    QTest::newRow("cross-reference at the wrong place") << wrongXref << 2;
    QByteArray outlined = pagesPdf(2);
    QBuffer first(&outlined);
    first.open(QIODevice::ReadWrite);
    appendPdfOutline(first, {QStringLiteral("a"), QStringLiteral("b")});
    first.close();
    QTest::newRow("an outline already there") << outlined << 2;
    // The groups hold two pages and one, so the root has two kids, just as many as the titles.
    // Counting only the top level would wrongly accept this file.
    QTest::newRow("nested page tree, fewer titles than pages") << rewritten(pagesPdf(3), Layout::NestedPageTree) << 2;
    // Three titles match the three real pages, so the title count gives no reason to refuse; the
    // loop has to be noticed.
    QTest::newRow("page tree that leads back to itself") << rewritten(pagesPdf(3), Layout::LoopedPageTree) << 3;
}

void tst_PdfOutline::refusesWhatItCannotRead()
{
    QFETCH(QByteArray, pdf);
    QFETCH(int, titles);
    QBuffer buffer(&pdf);
    // The buffer works directly on pdf, while this implicitly shared copy keeps the old bytes if
    // pdf is written to.
    const QByteArray before = pdf;
    QVERIFY(buffer.open(QIODevice::ReadWrite));
    const Result result = appendPdfOutline(buffer, QStringList(titles, QStringLiteral("K0+000")));
    QVERIFY(!result.ok);
    // Each row expects this exact text, so rewording the message means changing it here too.
    QCOMPARE(result.message, QStringLiteral("PDF 文件的结构无法识别，无法加入书签。"));
    QCOMPARE(pdf, before);
}

QTEST_MAIN(tst_PdfOutline)
#include "tst_pdfoutline.moc"
