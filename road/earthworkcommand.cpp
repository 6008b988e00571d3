/*
 * Carries out --earthwork from the arguments to the exit code: parses the options, reads the road,
 * lays --method and --factor over the road's settings, computes the table, then writes the CSV and
 * prints. A step that fails ends the run, so a road that cannot be read or computed leaves no CSV.
 * The overrides change only the road in memory, not its file. The same lines feed both outputs,
 * which therefore show the same figures.
 */
#include "road/earthworkcommand.h"

#include "platform/commandline.h"
#include "platform/fileio.h"
#include "platform/numbers.h"
#include "resources/strings.h"
#include "road/earthwork.h"
#include "road/roadfile.h"

#include <cmath>
#include <optional>

#include <QCoreApplication>

namespace {

QString noStations()
{
    return QCoreApplication::translate("EarthworkCommand", "%1 中没有桩号。");
}

QString stdoutFailed()
{
    return QCoreApplication::translate("EarthworkCommand", "土石方表无法写到标准输出。");
}


// Compares exact bytes, so "Frustum" is refused. runEarthworkCommand takes whatever is not
// "frustum" as average, so a new method must be added in both places.
bool isMethod(const QByteArray &value)
{
    return value == "average" || value == "frustum";
}

std::optional<double> factorOf(const QByteArray &value)
{
    // Serves both the check of the option and the later use of its value, so the two cannot
    // disagree. The negated comparison turns away NaN along with zero and negative numbers.
    const std::optional<double> factor = numbers::parseField(QString::fromUtf8(value));
    if (!factor || !(*factor > 0))
        return std::nullopt;
    return factor;
}

bool isFactor(const QByteArray &value)
{
    return factorOf(value).has_value();
}

// A field of a CSV line: quoted when it holds a separator, a quote or a line end.
QString csvField(const QString &field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r')))
        return field;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: a"b becomes "a""b".
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray csvBytes(const QList<QStringList> &lines)
{
    QString text;
    for (const QStringList &line : lines) {
        QStringList fields;
        for (const QString &field : line)
            fields.append(csvField(field));
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    // The byte-order mark lets spreadsheet programs recognise UTF-8; without it some would read
    // the Chinese headings in a local encoding.
    return "\xEF\xBB\xBF" + text.toUtf8();
}

// The table handed to the output in pieces, so that a long one is never held as one text twice.
bool printTable(CommandStreams &streams, const QList<QStringList> &lines)
{
    QString text;
    for (const QStringList &line : lines) {
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
        // Tested after a whole line is added, so a piece ends at a line end and may pass the limit
        // by part of a line. What remains goes out after the loop.
        if (text.size() > 64 * 1024) {
            if (!streams.print(text))
                return false;
            text.clear();
        }
    }
    return streams.print(text);
}

} // namespace

const CommandSyntax &earthworkCommandSyntax()
{
    // Built on the first call and kept until the program ends, so the reference stays good. The
    // messages keep the language in force at that first call; a translator installed later does
    // not change them.
    static const CommandSyntax syntax{
        .command = "--earthwork",
        .usage = QCoreApplication::translate("EarthworkCommand", "用法: vorn --earthwork 道路.vrd [--method average|frustum] [--factor K] [--csv 输出.csv]"),
        .options = {
            {.name = "--method", .takesValue = true, .accepts = isMethod,
             .badValue = QCoreApplication::translate("EarthworkCommand", "--method 须是 average（平均断面法）或 frustum（棱台法）。"), .once = true},
            {.name = "--factor", .takesValue = true, .accepts = isFactor,
             .badValue = QCoreApplication::translate("EarthworkCommand", "--factor 须是大于零的数。"), .once = true},
            {.name = "--csv", .takesValue = true, .once = true},
        },
        .minFiles = 1,
        .maxFiles = 1,
        .unknownOption = strings::unknownOption(),
        .repeatedOption = strings::repeatedOption(),
        .emptyValue = strings::emptyValue(),
        .wrongFileCount = QCoreApplication::translate("EarthworkCommand", "需要一个道路文件。"),
    };
    return syntax;
}

int runEarthworkCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err)
{
    CommandStreams streams(out, err);
    const CommandSyntax &syntax = earthworkCommandSyntax();
    const ParsedCommand parsed = parseCommand(syntax, args);
    if (!parsed.result.ok)
        return streams.usageError(syntax, parsed.result.message);
    const FileName input = parsed.files.at(0);
    if (input.native().isEmpty())
        return streams.usageError(syntax);
    const std::optional<FileName> csv = parsed.has("--csv") ? std::optional(FileName::fromNative(parsed.value("--csv")))
                                                            : std::nullopt;
    // Compared before anything is read or written, because a CSV written over the road file would
    // destroy the road.
    if (csv) {
        if (const Result distinct = checkOutputIsNotInput(*csv, input); !distinct.ok)
            return streams.fail(distinct);
    }

    Expected<Road> road = readRoadFile(input);
    if (!road.result.ok)
        return streams.fail(road.result);
    // Without stations the computation would succeed and give a table of zero sums, so the case is
    // told as a failure here.
    if (road.value.stations.empty())
        return streams.fail(Result::failure(noStations().arg(input.shown())));
    if (parsed.has("--method"))
        road.value.settings.method = parsed.value("--method") == "frustum" ? VolumeMethod::Frustum : VolumeMethod::AverageEndArea;
    // Dereferenced without a test: this relies on parseCommand having refused every value that
    // isFactor does not accept.
    if (parsed.has("--factor"))
        road.value.settings.fillFactor = *factorOf(parsed.value("--factor"));

    const Earthwork earthwork = computeEarthwork(road.value);
    if (!earthwork.ok()) {
        // One message for each refusal, all naming the road file; the return comes before either
        // output is begun.
        for (const QString &refusal : earthwork.refusals)
            streams.warn(fileMessage(input.shown(), refusal));
        return 1;
    }
    // Formatted to three decimals once, for the CSV and the printed table alike.
    QList<QStringList> lines = earthworkLines(earthwork, 3);
    lines.prepend(earthworkHeadings());
    // The CSV comes first: if it fails, nothing has been printed, but if printing fails, the
    // finished CSV stays although the command reports failure.
    if (csv) {
        if (const Result written = writeFileAtomically(*csv, csvBytes(lines)); !written.ok)
            return streams.fail(written);
    }
    if (!printTable(streams, lines))
        return streams.fail(Result::failure(stdoutFailed()));
    return 0;
}
