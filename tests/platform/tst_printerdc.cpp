/*
 * Prints one page through CPrinterDC, once into a PDF file and once into the printers a preview
 * dialog supplies, and compares the document name the printer ends up with. Both tests share one
 * helper that goes through StartDoc, StartPage, EndPage and EndDoc in that order and gives 1 when
 * the four calls report success, otherwise 0.
 */
#include "platform/printerdc.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One page with one line, as the plot and the quantity table print theirs.
int printOnePage(QPrinter *printer, const QString &docName)
{
    CPrinterDC dc(printer);
    if (dc.StartDoc(docName) <= 0 || dc.StartPage() <= 0)
        return 0;
    dc.MoveTo(100, -100);
    dc.LineTo(1000, -100);
    return dc.EndPage() > 0 && dc.EndDoc() > 0 ? 1 : 0;
}

} // namespace

class tst_PrinterDC : public QObject
{
    Q_OBJECT
private slots:
    void printerQueuesTheDocumentByName()
    {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        QCOMPARE(printOnePage(&printer, QStringLiteral("横断面1")), 1);
        QCOMPARE(printer.docName(), QStringLiteral("横断面1"));
        QVERIFY(QFileInfo(printer.outputFileName()).size() > 0);
    }

    // The preview hands over a printer of its own for every page it shows.
    void previewNamesTheDocument()
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog preview(&printer);
        QString named;
        int printed = 0;
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *target) {
            printed += printOnePage(target, QStringLiteral("横断面2"));
            named = target->docName();
        });
        preview.show();
        // The preview asks for its pages from the event loop, some time after show(), so the test
        // has to wait. Once printed has grown, named is set too, because one run of the handler
        // assigns both.
        QTRY_VERIFY(printed > 0);
        QCOMPARE(named, QStringLiteral("横断面2"));
        preview.close();
    }
};

QTEST_MAIN(tst_PrinterDC)
#include "tst_printerdc.moc"
