#include "drawing/exportcommand.h"
#include "common/nativeargs.h"
#include "document/vorndoc.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// Standard error of this process, caught in a file while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

bool hasRed(const QImage &image)
{
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                return true;
        }
    }
    return false;
}

} // namespace

class tst_ExportCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void refusesWithoutWriting_data();
    void refusesWithoutWriting();
    void writesEachFormat_data();
    void writesEachFormat();

private:
    QStringList args(const QStringList &pattern) const;
    QTemporaryDir m_dir;
    QStringList m_inputs;
};

QStringList tst_ExportCommand::args(const QStringList &pattern) const
{
    QStringList result{QStringLiteral("--export")};
    for (const QString &arg : pattern)
        result << QString(arg).replace(QLatin1String("%d"), m_dir.path());
    return result;
}

void tst_ExportCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CVornDoc doc;
    doc.OnNewDocument();
    doc.m_nPoints = 3;
    doc.m_dX[1] = 4.0;
    doc.m_dY[1] = -2.0;
    doc.m_dX[2] = 8.0;
    doc.m_strStation = QStringLiteral("K0+020");
    QVERIFY(doc.OnSaveDocument(m_dir.filePath(QStringLiteral("good.vrn"))).ok);

    QFile good(m_dir.filePath(QStringLiteral("good.vrn")));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    QFile truncated(m_dir.filePath(QStringLiteral("truncated.vrn")));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    truncated.write(bytes.left(bytes.size() / 2));
    QFile empty(m_dir.filePath(QStringLiteral("empty.vrn")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    m_inputs = QDir(m_dir.path()).entryList(QDir::Files);
}

void tst_ExportCommand::refusesWithoutWriting_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("truncated file")
        << QStringList{"%d/out.pdf", "%d/truncated.vrn"} << 1 << QStringLiteral("非预期的文件格式。\n");
    QTest::newRow("empty file") << QStringList{"%d/out.png", "%d/empty.vrn"} << 1 << QStringLiteral("非预期的文件格式。\n");
    QTest::newRow("missing file") << QStringList{"%d/out.svg", "%d/none.vrn"} << 1
                                  << QStringLiteral("没有找到 %1/none.vrn。\n").arg(QDir::toNativeSeparators(m_dir.path()));
    QTest::newRow("a folder as input") << QStringList{"%d/out.svg", "%d"} << 1
                                       << QStringLiteral("对 %1 的存取被拒绝。\n").arg(QDir::toNativeSeparators(m_dir.path()));
    QTest::newRow("unknown output type") << QStringList{"%d/out.dxf", "%d/good.vrn"} << 2 << QStringLiteral(".pdf");
    QTest::newRow("input missing") << QStringList{"%d/out.pdf"} << 2 << QStringLiteral("用法");
    QTest::newRow("resolution not a number") << QStringList{"%d/out.png", "%d/good.vrn", "--dpi", "high"} << 2
                                             << QStringLiteral("--dpi");
    QTest::newRow("resolution missing") << QStringList{"%d/out.png", "%d/good.vrn", "--dpi"} << 2 << QStringLiteral("--dpi");
    QTest::newRow("resolution zero") << QStringList{"%d/out.png", "%d/good.vrn", "--dpi", "0"} << 2 << QStringLiteral("--dpi");
    QTest::newRow("resolution too large for memory")
        << QStringList{"%d/out.png", "%d/good.vrn", "--dpi", "100000"} << 2 << QStringLiteral("--dpi");
    QTest::newRow("unknown option") << QStringList{"%d/out.pdf", "%d/good.vrn", "--grid=no"} << 2 << QStringLiteral("--grid=no");
}

void tst_ExportCommand::refusesWithoutWriting()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    StderrCapture err;
    QCOMPARE(runExportCommand(nativeArgs(args(arguments))), exitCode);
    const QString text = err.text();
    if (exitCode == 1)
        QCOMPARE(text, message);
    else
        QVERIFY2(text.contains(message), qPrintable(text));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), m_inputs);
}

void tst_ExportCommand::writesEachFormat_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("ruled");
    QTest::newRow("pdf") << QStringList{"%d/out.pdf", "%d/good.vrn"} << QByteArray("%PDF-") << 0 << true;
    QTest::newRow("svg") << QStringList{"%d/out.svg", "%d/good.vrn"} << QByteArray("<?xml") << 0 << true;
    QTest::newRow("png at 0.1 mm a pixel") << QStringList{"%d/out.png", "%d/good.vrn"} << QByteArray("\x89PNG") << 2900
                                           << true;
    QTest::newRow("png plain at 127 dpi, options first")
        << QStringList{"--no-grid", "--dpi", "127", "%d/out.png", "%d/good.vrn"} << QByteArray("\x89PNG") << 1450 << false;
}

void tst_ExportCommand::writesEachFormat()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, magic);
    QFETCH(int, side);
    QFETCH(bool, ruled);
    const QStringList full = args(arguments);
    const QString out = full.at(full.size() - 2);
    StderrCapture err;
    QCOMPARE(runExportCommand(nativeArgs(full)), 0);
    QCOMPARE(err.text(), QString());

    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(magic.size()) == magic);
    file.close();
    if (side > 0) {
        const QImage image(out);
        QCOMPARE(image.size(), QSize(side, side));
        QCOMPARE(hasRed(image), ruled);
    }
    QVERIFY(QFile::remove(out));
}

QTEST_MAIN(tst_ExportCommand)
#include "tst_exportcommand.moc"
