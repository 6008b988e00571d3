// Built with a print support loader that finds no module: every print action says the program's
// component is missing, shows no dialog, prints nothing and ends nothing else.
#include "common/appfixture.h"

#include "drawing/drawview.h"
#include "drawing/roaddrawingdialog.h"
#include "platform/messagebox.h"
#include "platform/printsupport.h"
#include "road/roadfile.h"
#include "volume/volumedlg.h"

#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// A road whose cross-section sheets can be drawn.
Road drawableRoad()
{
    Road road;
    road.name = QStringLiteral("北环路");
    // One station is enough. The ground is level at 100 from -10 to 10, and the design's centre
    // lies at 99 with 4 to each side, so the design stays within the width of the ground line.
    road.stations.push_back({.station = 0, .ground = {{-10, 100}, {0, 100}, {10, 100}},
                             .design = DesignTemplate{.centreElevation = 99, .leftWidth = 4, .rightWidth = 4}});
    return road;
}

} // namespace

// The fixture supplies the files folder, the application object and the start and writeSection
// helpers used below.
class tst_PrintingMissing : public AppTestCase
{
    Q_OBJECT
private slots:
    void everyPrintActionSaysSo_data();
    void everyPrintActionSaysSo();
};

void tst_PrintingMissing::everyPrintActionSaysSo_data()
{
    // The first word of the action picks the object to print from, and the last one tells print
    // from preview. The arguments matter only to the command line rows.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("the section's Print") << "section print" << QStringList{};
    QTest::newRow("the section's Print Preview") << "section preview" << QStringList{};
    QTest::newRow("the road drawing's Print") << "road print" << QStringList{};
    QTest::newRow("the road drawing's Print Preview") << "road preview" << QStringList{};
    QTest::newRow("the volume table's Print") << "volume print" << QStringList{};
    QTest::newRow("Print Setup") << "print setup" << QStringList{};
    QTest::newRow("a section printed from the command line") << "command line" << QStringList{"-p", "k1.vrn"};
    QTest::newRow("a section printed to a named printer") << "command line"
                                                           << QStringList{"/pt", "k1.vrn", "lp9", "drv", "port"};
    QTest::newRow("a road printed from the command line") << "command line" << QStringList{"-p", "road.vrd"};
}

void tst_PrintingMissing::everyPrintActionSaysSo()
{
    QFETCH(QString, action);
    QFETCH(QStringList, arguments);
    // Everything below rests on this: were a print module found, the actions would not end in the
    // missing message.
    QVERIFY(!printSupport());
    const QString missing = QStringLiteral("无法打印：找不到程序的组件 vorn_printing.so。");
    QCOMPARE(printSupportMissing(), missing);

    writeSection(QStringLiteral("k1.vrn"), QStringLiteral("K1"));
    const QString road = m_filesDir.filePath(QStringLiteral("road.vrd"));
    QVERIFY(writeRoadFile(road, drawableRoad()).ok);
    // The command line rows name their files without a folder, so the files folder is made the
    // current one. The guard puts the old one back even when a failed check returns early.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_filesDir.path()));
    auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });

    // Any dialog that opens is a fault: it is closed, so that the test ends, and named.
    QStringList dialogs;
    // A modal dialog would block the action in its own event loop. The timer still fires in that
    // loop, every 20 ms, and closes the dialog so that the call can return.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            dialogs.append(QString::fromLatin1(modal->metaObject()->className()));
            modal->close();
        }
    });
    closer.start(20);

    // Set up before the action, so that its message is collected in texts().
    ScopedMessageAnswers answers;
    if (action == QLatin1String("command line")) {
        // A print start that fails returns false and leaves exit code 1, whereas the plain start
        // for Print Setup must succeed.
        QVERIFY(!start(arguments));
        QCOMPARE(m_app->exitCode(), 1);
    } else if (action == QLatin1String("print setup")) {
        QVERIFY(start());
        m_app->OnFilePrintSetup();
    } else if (action.startsWith(QLatin1String("section"))) {
        CVornDoc doc;
        doc.OnNewDocument();
        CDrawView view(&doc);
        view.OnInitialUpdate();
        action.endsWith(QLatin1String("print")) ? view.OnFilePrint() : view.OnFilePrintPreview();
    } else if (action.startsWith(QLatin1String("road"))) {
        RoadDrawingDialog dialog(drawableRoad(), RoadDrawing::Sheets, m_filesDir.path());
        // The button stays enabled without the component; the user learns of it from the message.
        QVERIFY(dialog.printButton()->isEnabled());
        action.endsWith(QLatin1String("print")) ? dialog.OnPrint() : dialog.OnPreview();
    } else {
        CVolumeDlg dialog;
        dialog.OnPrintTable();
    }
    // The whole list is compared, so a second message fails the test just as a missing one does.
    QCOMPARE(answers.texts(), QStringList{missing});
    QCOMPARE(dialogs, QStringList{});
    // Nothing was printed to a file in the folder either.
    QCOMPARE(QDir(m_filesDir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList{});
}

// The views, dialogs and timer need an application object, which this main creates first.
QTEST_MAIN(tst_PrintingMissing)
#include "tst_printingmissing.moc"
