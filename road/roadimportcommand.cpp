/*
 * Builds a road from a command line in stages, each returning its error as soon as one fails:
 * arguments, file names, ground file, design table, then writing. Usage errors are found before
 * any file is read, and the write comes after the last check that can refuse an input. The
 * stations are computed only once the road is written, so their refusals become warnings and leave
 * the exit code at 0.
 */
#include "road/roadimportcommand.h"
#include "resources/strings.h"

#include "platform/commandline.h"
#include "platform/fileio.h"
#include "road/designtable.h"
#include "road/roadfile.h"
#include "road/roadimport.h"
#include "road/roadsection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

QString notARoad()
{
    return QCoreApplication::translate("RoadImportCommand", "不能写出 %1: 输出文件的扩展名须是 .vrd。");
}

QString notAGroundFile()
{
    return QCoreApplication::translate("RoadImportCommand", "不能读入 %1: 地面线文件的扩展名须是 .hdm、.csv 或 .xml。");
}


// Only the part after the last dot counts, in any letter case: "a.b.CSV" passes.
bool isGroundFileName(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("hdm") || suffix == QLatin1String("csv") || suffix == QLatin1String("xml");
}

} // namespace

const CommandSyntax &roadImportCommandSyntax()
{
    // Built on the first call, so the translated texts keep the language in force then.
    static const CommandSyntax syntax{
        .command = "--road-import",
        .usage = QCoreApplication::translate("RoadImportCommand", "用法: vorn --road-import 输出.vrd 地面线.hdm|.csv|.xml [--design 设计表.csv] [--name 路名]"),
        .options = {
            {.name = "--design", .takesValue = true, .once = true},
            {.name = "--name", .takesValue = true, .once = true},
        },
        .minFiles = 2,
        .maxFiles = 2,
        .unknownOption = strings::unknownOption(),
        .repeatedOption = strings::repeatedOption(),
        .emptyValue = strings::emptyValue(),
        .wrongFileCount = QCoreApplication::translate("RoadImportCommand", "需要一个输出文件和一个地面线文件。"),
    };
    return syntax;
}

int runRoadImportCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err)
{
    CommandStreams streams(out, err);
    const CommandSyntax &syntax = roadImportCommandSyntax();
    const ParsedCommand parsed = parseCommand(syntax, args);
    if (!parsed.result.ok)
        return streams.usageError(syntax, parsed.result.message);
    // Both indexes exist because minFiles and maxFiles are 2 and the parse succeeded.
    const FileName &output = parsed.files.at(0);
    const FileName &ground = parsed.files.at(1);
    if (!isRoadFileName(output.shown()))
        return streams.usageError(syntax, notARoad().arg(output.shown()));
    if (!isGroundFileName(ground.shown()))
        return streams.usageError(syntax, notAGroundFile().arg(ground.shown()));
    std::optional<FileName> design;
    if (parsed.has("--design"))
        design = FileName::fromNative(parsed.value("--design"));
    // The design table's extension is not checked, so it could carry the output's own .vrd name;
    // this must run before the write replaces that file.
    for (const FileName &input : design ? QList<FileName>{ground, *design} : QList<FileName>{ground}) {
        if (const Result distinct = checkOutputIsNotInput(output, input); !distinct.ok)
            return streams.fail(distinct);
    }

    Expected<std::vector<RoadStation>> stations = importGroundFile(ground);
    if (!stations.result.ok)
        return streams.fail(stations.result);
    Road road;
    // The name arrives in the console's encoding, as it was typed.
    QStringDecoder decoder(consoleEncoding().constData());
    // completeBaseName cuts at the last dot only: "K12.5.csv" names the road "K12.5".
    road.name = parsed.has("--name") ? decoder.decode(parsed.value("--name"))
                                     : QFileInfo(ground.shown()).completeBaseName();
    road.stations = std::move(stations.value);
    if (design) {
        const Expected<std::vector<DesignRow>> rows = readDesignTableFile(*design);
        if (!rows.result.ok)
            return streams.fail(rows.result.about(design->shown()));
        // The table's designs replace the design lines a LandXML file gave.
        for (RoadStation &station : road.stations)
            station.designLine.clear();
        // With the lines cleared, a station that gets nothing from the table is refused by
        // computeSection rather than measured against its old line.
        applyDesignTable(road, rows.value);
    }
    if (const Result written = writeRoadFile(output, road); !written.ok)
        return streams.fail(written);
    // Only the refusal is used here; the computed areas are dropped.
    for (const RoadStation &station : road.stations) {
        if (const SectionEarthwork section = computeSection(station); !section.ok())
            streams.warn(section.refusal);
    }
    return 0;
}
