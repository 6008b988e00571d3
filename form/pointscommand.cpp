/*
 * Turns a file of points into a section file without showing the form. The arguments are checked
 * first, then the points are read and parsed, a new CVornDoc receives scales, station and points,
 * and saving it is the last step. Errors in the arguments leave through usageError, later ones
 * through fail, and warnings do not stop the run. The points take the same path as in the form,
 * through list row texts and storeDrawnSection, which keeps both results alike.
 */
#include "form/pointscommand.h"
#include "resources/strings.h"

#include "document/sectioninputs.h"
#include "document/vorndoc.h"
#include "form/drawnsection.h"
#include "form/pointsfile.h"
#include "form/pointtext.h"
#include "form/scaletable.h"
#include "platform/commandline.h"
#include "platform/fileio.h"
#include "platform/gbk.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace {

int scaleIndex(const QByteArray &text)
{
    // The whole text has to match an entry; "1: 100" with a blank gives -1.
    return int(ScaleTable::texts().indexOf(QString::fromLatin1(text)));
}

bool isScale(const QByteArray &text)
{
    return scaleIndex(text) >= 0;
}

// "X,Y": the two different columns, counted from 1, that X and Y are read from.
std::optional<pointtext::Columns> columnsOf(const QByteArray &text)
{
    const QList<QByteArray> parts = text.split(',');
    if (parts.size() != 2)
        return std::nullopt;
    bool xOk = false, yOk = false;
    const int x = parts[0].trimmed().toInt(&xOk);
    const int y = parts[1].trimmed().toInt(&yOk);
    // Order is free but the columns must differ: "3,1" is taken and "2,2" is not.
    if (!xOk || !yOk || x < 1 || y < 1 || x == y || x > 4096 || y > 4096)
        return std::nullopt;
    // Counted from 0 from here on: "2,3" becomes {1, 2}.
    return pointtext::Columns{x - 1, y - 1};
}

bool isColumns(const QByteArray &text)
{
    return columnsOf(text).has_value();
}

QString notASection()
{
    return QCoreApplication::translate("PointsCommand", "不能写出 %1: 输出文件的扩展名须是 .vrn。");
}

QString notAScale()
{
    return QCoreApplication::translate("PointsCommand", "比例尺须是 %1 之一。")
        .arg(ScaleTable::texts().join(QCoreApplication::translate("PointsCommand", "、", "between the scales listed")));
}

// Sets a scale as choosing its entry in the form's chooser does.
void chooseScale(const QByteArray &text, double &value, QString &shown)
{
    // The index is used unchecked, which relies on isScale being the accept test of both scale
    // options.
    const int index = scaleIndex(text);
    value = ScaleTable::entry(index).value;
    shown = ScaleTable::text(index);
}

} // namespace

const CommandSyntax &pointsCommandSyntax()
{
    // Built once, on the first call, so the translated texts stay in the language installed at
    // that moment.
    static const CommandSyntax syntax{
        .command = "--points",
        .usage = QCoreApplication::translate("PointsCommand", "用法: vorn --points 输入.csv 输出.vrn [--station 桩号] "
                                             "[--scale-x 1:N] [--scale-y 1:N] [--columns X,Y]"),
        .options = {
            {.name = "--station", .takesValue = true, .once = true},
            {.name = "--scale-x", .takesValue = true, .accepts = isScale, .badValue = notAScale(), .once = true},
            {.name = "--scale-y", .takesValue = true, .accepts = isScale, .badValue = notAScale(), .once = true},
            {.name = "--columns", .takesValue = true, .accepts = isColumns,
             .badValue = QCoreApplication::translate("PointsCommand", "--columns 须是两个不同的列号，从 1 数起，如 2,3。"), .once = true},
        },
        .minFiles = 2,
        .maxFiles = 2,
        .unknownOption = strings::unknownOption(),
        .repeatedOption = strings::repeatedOption(),
        .emptyValue = strings::emptyValue(),
        .wrongFileCount = QCoreApplication::translate("PointsCommand", "需要一个输入文件和一个输出文件。"),
    };
    return syntax;
}

int runPointsCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err)
{
    CommandStreams streams(out, err);
    const CommandSyntax &syntax = pointsCommandSyntax();
    const ParsedCommand parsed = parseCommand(syntax, args);
    if (!parsed.result.ok)
        return streams.usageError(syntax, parsed.result.message);
    const FileName &input = parsed.files.at(0);
    const FileName &output = parsed.files.at(1);
    if (!isSectionFileName(output.native()))
        return streams.usageError(syntax, notASection().arg(output.shown()));
    // Checked before anything is read or written, so that the output cannot replace the points it
    // is made from.
    if (const Result distinct = checkOutputIsNotInput(output, input); !distinct.ok)
        return streams.fail(distinct);

    const Expected<QString> text = readPointsFileText(input);
    if (!text.result.ok)
        return streams.fail(text.result);
    const std::optional<pointtext::Columns> columns =
        parsed.has("--columns") ? columnsOf(parsed.value("--columns")) : std::nullopt;
    const pointtext::Reading reading = pointtext::parse(text.value, 0, columns);
    // This refusal also makes ok() false, so it has to be tested first to add the hint about
    // --columns.
    if (!reading.columnNames.isEmpty())
        return streams.fail(
            Result::failure(reading.error + QCoreApplication::translate("PointsCommand", "请用 --columns X,Y 指明，列号从 1 数起。")).about(input.shown()));
    if (!reading.ok())
        return streams.fail(Result::failure(reading.error).about(input.shown()));

    CVornDoc doc;
    doc.OnNewDocument();
    // A scale that is not given keeps what OnNewDocument set.
    if (parsed.has("--scale-x"))
        chooseScale(parsed.value("--scale-x"), doc.m_dScaleX, doc.m_strScaleX);
    if (parsed.has("--scale-y"))
        chooseScale(parsed.value("--scale-y"), doc.m_dScaleY, doc.m_strScaleY);
    // The station arrives in the console's encoding, as it was typed.
    QStringDecoder decoder(consoleEncoding().constData());
    const QString station = parsed.has("--station") ? decoder.decode(parsed.value("--station")) : QString();

    QList<pointtext::RowTexts> rows;
    rows.reserve(reading.points.size());
    // Going through the list's text rounds to the millimetre as the form does: 1.23456 becomes "
    // 1.235".
    for (const pointtext::Point &p : reading.points)
        rows.append({pointtext::rowText(p.x), pointtext::rowText(p.y)});
    // Has to come before the rows are stored, as in OnButtonDraw.
    if (!drawnAreaIsFinite(rows))
        return streams.fail(Result::failure(areaNotFiniteRefusal()).about(input.shown()));
    if (storeDrawnSection(doc, rows, gbk::asStored(station)))
        streams.warn(fileMessage(input.shown(), selfCrossingWarning()));
    // Judged from the station as typed, not from the form gbk::asStored gave the document.
    if (const QString warning = stationNotStoredWarning(station); !warning.isEmpty())
        streams.warn(warning);
    if (const Result saved = doc.OnSaveDocument(output); !saved.ok)
        return streams.fail(saved);
    return 0;
}
