/*
 * Reads ground lines from HDM, CSV and LandXML files into stations, and writes a road out as
 * LandXML. importGroundFile chooses a parser by the file's extension; each parser collects
 * ReadStation records and notes faults in a Problems object as it goes. The parsers end in finish,
 * which checks each station and their order and gives stations only when no fault was noted, so a
 * file is taken whole or not at all. A LandXML file that breaks off or is stopped skips finish and
 * fails at once. The export is separate: it walks the road once, computing each section and the
 * volumes between neighbours.
 */
#include "road/roadimport.h"

#include "platform/numbers.h"
#include "platform/textfile.h"
#include "platform/xmltext.h"
#include "road/earthwork.h"
#include "road/roadsection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

// The context of this file's texts in the translation.
struct RoadImport
{
    Q_DECLARE_TR_FUNCTIONS(RoadImport)
};

namespace {

// Thousands of stations of a long road with a hundred points each fit many times over.
constexpr qint64 kMaxGroundFile = 32 * 1024 * 1024;
QString tooLarge()
{
    return RoadImport::tr("%1 超过 32 MB，不是横断面地面线文件。");
}


// K10000+000: beyond any road.
constexpr double kMaxStation = 1e7;
// Offsets and elevations beyond a thousand kilometres are no survey.
constexpr double kMaxCoordinate = 1e6;
// A LandXML file of cross-sections nests a few levels deep; a file nested deeper is hostile.
constexpr int kMaxXmlDepth = 64;
// Lines that are no data at all are told up to this many; a file of another kind is not listed
// line by line.
constexpr int kMaxUnreadableLinesShown = 20;
// Every bad station is told, up to a number no survey reaches: a file of hundreds of thousands
// of them is not answered with a message as large as itself.
constexpr int kMaxStationProblemsShown = 10000;

// A station as a file gives it, with the lines its points come from for the messages.
struct ReadStation
{
    // Its number is already rounded to the millimetre; where readable is false it is a mere 0.
    RoadStation station;
    qint64 line = 0;                    // where the station starts
    // An unreadable station is still kept in the list, so that the points after it are not added
    // to the station before. finish passes over it.
    bool readable = true;               // its station could be read; false: its lines are passed over
    // Runs in step with station.ground, one entry for each point. addPoint fills both, and finish
    // uses a point's index to find its line.
    std::vector<qint64> groundLines;    // the line of each ground point (the element's, for LandXML)
    std::vector<qint64> designLines;
    // The first reason found is kept. finish tells it in place of the complaint about too few
    // points.
    QString refusal;                    // found while reading it (LandXML: a gap, slope-distance points…)
};

// Every problem of a file, each on a line of its own naming the file and the line.
class Problems
{
public:
    explicit Problems(const FileName &file) : m_file(file.shown()) {}

    // A line that is no data; after the first few only counted.
    void unreadable(qint64 line, const QString &message)
    {
        // The lines shown also pass through add and count there. With 25 such lines, 20 are listed
        // and the closing message speaks of 5 more.
        if (++m_unreadable <= kMaxUnreadableLinesShown)
            add(line, message);
    }
    // A station's problem: told, every one of them in any real file.
    void add(qint64 line, const QString &message)
    {
        // Beyond the limit a problem is counted but not stored. any still answers true, since the
        // earlier ones are in the list.
        if (++m_stationProblems <= kMaxStationProblemsShown)
            m_lines.append({line, message});
    }
    // For what concerns the file as a whole and has no line; these messages come before the
    // others.
    void file(const QString &message) { m_whole << fileMessage(m_file, message); }
    bool any() const { return !m_lines.isEmpty() || !m_whole.isEmpty(); }

    Result result() const
    {
        QList<QPair<qint64, QString>> lines = m_lines;
        // The parser's problems are noted before those of finish, so they have to be sorted to
        // follow the file. A stable sort keeps several problems of one line in the order they were
        // found.
        std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList text = m_whole;
        // The three texts go into one call of arg, which fills all places in a single pass. With
        // chained calls, a %1 inside a file name or message would be filled by mistake.
        for (const auto &[line, message] : lines)
            text << QStringLiteral("%1:%2: %3").arg(m_file, QString::number(line), message);
        if (m_unreadable > kMaxUnreadableLinesShown)
            text << fileMessage(m_file, RoadImport::tr("另有 %1 行无法识别，未一一列出。").arg(m_unreadable - kMaxUnreadableLinesShown));
        if (m_stationProblems > kMaxStationProblemsShown)
            text << fileMessage(m_file, RoadImport::tr("另有 %1 处错误，未一一列出。").arg(m_stationProblems - kMaxStationProblemsShown));
        return Result::failureNaming(m_file, text.join(QLatin1Char('\n')));
    }

private:
    QString m_file;
    QStringList m_whole;
    QList<QPair<qint64, QString>> m_lines;
    // Counts all unreadable lines, those listed included; the closing message subtracts the limit.
    qint64 m_unreadable = 0;
    qint64 m_stationProblems = 0;
};

QString stationPrefix(double station)
{
    return roadStationLabel(station) + RoadImport::tr("：");
}

// "1234.567", or in road notation "K1+234.567" or "1+234.567".
std::optional<double> parseStationText(const QString &text)
{
    // A plain number of metres is tried first; the road notation is the fallback.
    if (const std::optional<double> metres = numbers::parseField(text))
        return metres;
    // The first group is the kilometres, the second the metres with an optional fraction. The K
    // may be missing, but no sign is allowed in either part. Being static, the pattern is built
    // once.
    static const QRegularExpression notation(QStringLiteral("^[ \\t]*[Kk]?([0-9]+)\\+([0-9]+(?:\\.[0-9]*)?)[ \\t]*$"));
    const QRegularExpressionMatch match = notation.match(text);
    // At most six digits of kilometres.
    if (!match.hasMatch() || match.capturedLength(1) > 6)
        return std::nullopt;
    const std::optional<double> metres = numbers::parseField(match.captured(2));
    // The part after the plus must be below a full kilometre: K1+1234 is refused.
    if (!metres || *metres >= 1000)
        return std::nullopt;
    // K1+234.567 gives 1 * 1000 + 234.567 = 1234.567.
    return match.captured(1).toDouble() * 1000 + *metres;
}

// The station rounded to the millimetre, or why it cannot be one.
std::optional<double> checkedStation(double value, QString &why)
{
    if (!std::isfinite(value) || value < 0) {
        why = RoadImport::tr("桩号 %1 小于 0。").arg(numbers::formatG15(value));
        return std::nullopt;
    }
    // The limit itself is still a station: 10000000 passes.
    if (value > kMaxStation) {
        why = RoadImport::tr("桩号 %1 超过 K10000+000。").arg(numbers::formatG15(value));
        return std::nullopt;
    }
    // Rounding here lets later code compare stations with == and !=. It also means that 100.0001
    // and 100.0004 are the same station, 100.
    return roundToMillimetre(value);
}

// Why a point cannot be one, or empty.
QString pointRangeProblem(double offset, double elevation)
{
    // The limits themselves pass. When both numbers are out of range, the offset is the one told.
    if (std::fabs(offset) > kMaxCoordinate)
        return RoadImport::tr("偏距 %1 超出 ±1000000 m。").arg(numbers::formatG15(offset));
    if (std::fabs(elevation) > kMaxCoordinate)
        return RoadImport::tr("高程 %1 超出 ±1000000 m。").arg(numbers::formatG15(elevation));
    return {};
}

// The first point that lies left of the one before it, as an overhang; -1 when none does.
qsizetype overhangAt(const std::vector<RoadPoint> &points)
{
    // Starts at the second point, so a line of one point or none has no overhang. Equal offsets
    // are a vertical face and pass.
    for (size_t i = 1; i < points.size(); ++i) {
        if (points[i].offset < points[i - 1].offset)
            return qsizetype(i);
    }
    return -1;
}

QString overhangMessage(const QString &line, const std::vector<RoadPoint> &points, qsizetype at)
{
    // The index counts from 0 and the message from 1, so the point is told as at + 1 and the one
    // before it as at. An index of 3 reads as point 4 lying left of point 3. The index must be at
    // least 1.
    return RoadImport::tr("%1倒悬：第 %2 点（偏距 %3）在第 %4 点（偏距 %5）的左侧。")
        .arg(line)
        .arg(at + 1)
        .arg(numbers::formatG15(points[size_t(at)].offset))
        .arg(at)
        .arg(numbers::formatG15(points[size_t(at - 1)].offset));
}

// Checks each station on its own and the stations' order, and gives the road's stations when
// nothing is wrong.
Expected<std::vector<RoadStation>> finish(std::vector<ReadStation> &read, Problems &problems, const QString &noneMessage)
{
    // Said only when nothing else was found; otherwise the problems already noted explain why
    // there are no stations.
    if (read.empty() && !problems.any())
        problems.file(noneMessage);
    // The last readable station, so that the 0 of an unreadable one takes no part in the
    // comparison.
    const ReadStation *previous = nullptr;
    for (const ReadStation &s : read) {
        if (!s.readable)
            continue;
        const QString prefix = stationPrefix(s.station.station);
        // A refused station may lack points just because its list was refused, so the count of
        // points is not told on top.
        if (!s.refusal.isEmpty())
            problems.add(s.line, prefix + s.refusal);
        else if (s.station.ground.size() < 2)
            problems.add(s.line, prefix + RoadImport::tr("地面线不足两个点。"));
        // The index of the point also finds its line, which is why the two vectors must be of
        // equal length.
        if (const qsizetype at = overhangAt(s.station.ground); at >= 0)
            problems.add(s.groundLines.at(size_t(at)), prefix + overhangMessage(RoadImport::tr("地面线"), s.station.ground, at));
        if (const qsizetype at = overhangAt(s.station.designLine); at >= 0)
            problems.add(s.designLines.at(size_t(at)),
                         prefix + overhangMessage(RoadImport::tr("设计线"), s.station.designLine, at));
        // Compares with the readable station just before, not with all earlier ones. In 100, 200,
        // 100 the last is told as smaller than 200, not as a repeat.
        if (previous && s.station.station == previous->station.station)
            problems.add(s.line, prefix + RoadImport::tr("桩号重复（第 %1 行已有）。").arg(previous->line));
        else if (previous && s.station.station < previous->station.station)
            problems.add(s.line, prefix + RoadImport::tr("桩号小于前一个桩号 %1（第 %2 行），桩号须由小到大。")
                                              .arg(roadStationLabel(previous->station.station))
                                              .arg(previous->line));
        // Moves on even after a wrong order, so that one misplaced station is told once: in 100,
        // 300, 200, 250 the 200 is told, and 250 is then compared with 200.
        previous = &s;
    }
    // Asked after the loop and not inside it, so that the user gets the problems of all stations
    // together.
    if (problems.any())
        return Expected<std::vector<RoadStation>>::failure(problems.result());
    std::vector<RoadStation> stations;
    stations.reserve(read.size());
    // No unreadable station gets this far, as each one came with a problem. The stations are moved
    // out, so the list that was passed in is spent.
    for (ReadStation &s : read)
        stations.push_back(std::move(s.station));
    return {std::move(stations), {}};
}

// Two numbers of a line, or none.
std::optional<RoadPoint> pointOf(const QString &offset, const QString &elevation)
{
    const std::optional<double> o = numbers::parseField(offset);
    const std::optional<double> e = numbers::parseField(elevation);
    if (!o || !e)
        return std::nullopt;
    return RoadPoint{*o, *e};
}

void addPoint(ReadStation &s, const RoadPoint &point, qint64 line, Problems &problems, bool design = false)
{
    // A point out of range is told and left out. If that leaves fewer than two ground points,
    // finish adds its own message for the station.
    if (const QString why = pointRangeProblem(point.offset, point.elevation); !why.isEmpty()) {
        problems.add(line, stationPrefix(s.station.station) + why);
        return;
    }
    (design ? s.station.designLine : s.station.ground).push_back(point);
    (design ? s.designLines : s.groundLines).push_back(line);
}

// BEGIN,STATION[:SERIAL] starts a section; OFFSET,ELEVATION lines follow, left negative.
Expected<std::vector<RoadStation>> parseHdm(const QString &text, const FileName &name)
{
    Problems problems(name);
    std::vector<ReadStation> read;
    // Counts blank lines too, so that the number matches what an editor shows.
    qint64 number = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        ++number;
        // Trimming also removes the carriage return that a Windows line end leaves after the
        // split.
        const QString trimmed = line.trimmed().toString();
        if (trimmed.isEmpty())
            continue;
        const QStringList fields = trimmed.split(QLatin1Char(','));
        // Tested before the line is tried as a point. The word may be in any case: "begin,
        // K1+200:3" starts station 1200 with the name 3.
        if (fields.size() == 2 && fields[0].trimmed().compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0) {
            const QString value = fields[1].trimmed();
            const qsizetype colon = value.indexOf(QLatin1Char(':'));
            ReadStation s;
            s.line = number;
            s.station.name = colon < 0 ? QString() : value.mid(colon + 1).trimmed();
            const std::optional<double> station = parseStationText(colon < 0 ? value : value.left(colon));
            QString why;
            const std::optional<double> checked = station ? checkedStation(*station, why) : std::nullopt;
            // Either the text is no station at all, or it is one that checkedStation refuses and
            // explains.
            if (!station)
                problems.add(number, RoadImport::tr("桩号无法识别。"));
            else if (!checked)
                problems.add(number, why);
            s.readable = checked.has_value();
            s.station.station = checked.value_or(0);
            // Added even when its station could not be read; otherwise the points that follow
            // would go to the section before.
            read.push_back(std::move(s));
            continue;
        }
        // A line without exactly two fields, or with a field that is no number, gives no point.
        const std::optional<RoadPoint> point = fields.size() == 2 ? pointOf(fields[0], fields[1]) : std::nullopt;
        if (!point) {
            problems.unreadable(number, RoadImport::tr("这一行既不是“BEGIN,桩号”也不是“偏距,高程”。"));
            continue;
        }
        if (read.empty()) {
            problems.unreadable(number, RoadImport::tr("第一个“BEGIN,桩号”之前的点不属于任何断面。"));
            continue;
        }
        // Points under an unreadable BEGIN are dropped without a word, since the BEGIN line has
        // been told already.
        if (read.back().readable)
            addPoint(read.back(), *point, number, problems);
    }
    return finish(read, problems, RoadImport::tr("文件中没有“BEGIN,桩号”开始的断面。"));
}

QStringList csvFields(const QString &line)
{
    // A comma anywhere in the line makes it the separator; tabs count only in a line without one.
    QStringList fields = line.split(line.contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char('\t'));
    // A spreadsheet writes empty cells to the right of the data as trailing separators.
    while (fields.size() > 1 && fields.last().trimmed().isEmpty())
        fields.removeLast();
    return fields;
}

// STATION,OFFSET,ELEVATION lines, the points of one station together; one header line allowed.
Expected<std::vector<RoadStation>> parseCsv(const QString &text, const FileName &name)
{
    Problems problems(name);
    std::vector<ReadStation> read;
    qint64 number = 0;
    bool first = true;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        ++number;
        const QString trimmed = line.trimmed().toString();
        if (trimmed.isEmpty())
            continue;
        const QStringList fields = csvFields(trimmed);
        // True for the first line that is not blank and for no other, whether or not that line
        // turns out to be data.
        const bool wasFirst = std::exchange(first, false);
        const std::optional<double> station = fields.size() == 3 ? parseStationText(fields[0]) : std::nullopt;
        const std::optional<RoadPoint> point = fields.size() == 3 ? pointOf(fields[1], fields[2]) : std::nullopt;
        if (!station || !point) {
            // A header has three fields, none of them a number. "station,offset,elevation" is
            // passed over, while "station,0,12" is told as unreadable.
            const bool header = wasFirst && fields.size() == 3
                && std::none_of(fields.begin(), fields.end(), [](const QString &f) { return numbers::parseField(f).has_value(); });
            if (!header)
                problems.unreadable(number, RoadImport::tr("每行应为桩号、偏距和高程三个数，以逗号分隔。"));
            continue;
        }
        QString why;
        const std::optional<double> checked = checkedStation(*station, why);
        if (!checked) {
            problems.add(number, why);
            continue;
        }
        // A new station starts when the rounded number differs from the last one's, so 100, 100,
        // 200 gives two stations. Points of one station that stand apart in the file become two
        // stations, which finish then refuses.
        if (read.empty() || read.back().station.station != *checked) {
            ReadStation s;
            s.line = number;
            s.station.station = *checked;
            read.push_back(std::move(s));
        }
        addPoint(read.back(), *point, number, problems);
    }
    return finish(read, problems, RoadImport::tr("文件中没有桩号、偏距和高程的数据行。"));
}

// The LandXML reader: CrossSects/CrossSect of one alignment, the ground the first CrossSectSurf,
// the design line the first DesignCrossSectSurf that is no closed area. It reads no DTD and no
// entity, so nothing in the file makes it fetch, expand or nest without bound.
class LandXmlReader
{
public:
    LandXmlReader(const QByteArray &bytes, const FileName &name) : m_xml(bytes), m_problems(name) {}

    Expected<std::vector<RoadStation>> read()
    {
        parse();
        // An error raised by stop is a CustomError whose message is noted already; here the
        // parser's own errors are added.
        if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::CustomError)
            m_problems.add(m_xml.lineNumber(), RoadImport::tr("不是完好的 XML：%1").arg(m_xml.errorString()));
        // Leaves without finish: after a break the sections are incomplete, and checking them
        // would tell faults the file may not have.
        if (m_xml.hasError())
            return Expected<std::vector<RoadStation>>::failure(m_problems.result());
        // Noted before finish, which then gives no stations however good the sections are.
        if (!m_unitsSeen)
            m_problems.file(RoadImport::tr("没有 Units 元素，不知道长度单位，只能读公制（Metric，米）。"));
        return finish(m_read, m_problems, RoadImport::tr("文件中没有横断面（CrossSects/CrossSect）。"));
    }

private:
    void stop(const QString &message)
    {
        m_problems.add(m_xml.lineNumber(), message);
        // Puts the reader into an error state, which makes atEnd true and ends the loop in parse.
        // Without it, reading would go on after the refusal.
        m_xml.raiseError(message);
    }

    QString attribute(QLatin1String attributeName) const
    {
        // A missing attribute and an empty one both give an empty text. It reads the current start
        // element, so it must be called before the reader moves on.
        return m_xml.attributes().value(attributeName).toString();
    }

    void parse()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
                return stop(RoadImport::tr("文件含有文档类型定义（DTD），不予读取。"));
            case QXmlStreamReader::EntityReference:
                return stop(RoadImport::tr("文件含有实体引用，不予读取。"));
            case QXmlStreamReader::StartElement:
                // The root is at depth 1, so an element at depth 64 is read and one at 65 stops
                // the reading.
                if (++m_depth > kMaxXmlDepth)
                    return stop(RoadImport::tr("元素嵌套超过 %1 层，不是 LandXML 横断面文件。").arg(kMaxXmlDepth));
                startElement();
                break;
            case QXmlStreamReader::EndElement:
                // Each start counted above is taken back here, except for elements read with
                // readElementText. That call consumes the end as well, so those branches lower the
                // depth themselves.
                --m_depth;
                endElement();
                break;
            default:
                break;
            }
        }
    }

    void startElement()
    {
        const QStringView element = m_xml.name();
        // Nothing but the root is judged at this depth, so a file of another kind stops at its
        // first element.
        if (m_depth == 1) {
            if (element != QLatin1String("LandXML"))
                stop(RoadImport::tr("根元素是 %1，不是 LandXML 文件。").arg(element.left(80)));
            return;
        }
        if (element == QLatin1String("Metric"))
            return metricUnits();
        if (element == QLatin1String("Imperial")) {
            m_unitsSeen = true;
            return stop(RoadImport::tr("单位是英制（Imperial），只能读公制（Metric，米）。"));
        }
        if (element == QLatin1String("Alignment")) {
            // Numbers the alignments from 0, which lets CrossSects below tell whether it still
            // belongs to the same one.
            ++m_alignment;
            return;
        }
        if (element == QLatin1String("CrossSects")) {
            // Several CrossSects in one alignment are read on as one list; a second alignment with
            // sections stops the reading.
            if (m_crossSectsAlignment >= 0 && m_crossSectsAlignment != m_alignment)
                return stop(RoadImport::tr("文件中不止一条路线有横断面，一次只能导入一条路线的。"));
            m_crossSectsAlignment = m_alignment;
            return;
        }
        if (element == QLatin1String("CrossSect"))
            return startCrossSect();
        // What follows has a meaning only inside a CrossSect, and m_section is set just there.
        if (!m_section)
            return;
        ReadStation &s = *m_section;
        if (element == QLatin1String("CrossSectSurf")) {
            // True for the first ground surface of the section; the points of later ones are
            // passed over.
            m_inGround = !m_groundSeen;
            m_groundSeen = true;
        } else if (element == QLatin1String("DesignCrossSectSurf")) {
            // A closed area is skipped without marking the design as seen, so an open line after
            // it can still be taken.
            if (m_designSeen || attribute(QLatin1String("closedArea")) == QLatin1String("true"))
                return;
            m_designSeen = m_inDesign = true;
            const QString side = attribute(QLatin1String("side"));
            if (side == QLatin1String("left") || side == QLatin1String("right"))
                refuse(s, RoadImport::tr("设计线只分左右两半给出（side=\"%1\"），须是一条完整的设计线。").arg(side));
        } else if (element == QLatin1String("PntList2D") && (m_inGround || m_inDesign)) {
            // Taken before the text is read, because reading moves the parser on to the end of the
            // element.
            const qint64 line = m_xml.lineNumber();
            // A child element inside the list is an error, which ends the parsing and is told by
            // read.
            const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            --m_depth;
            // The count goes up for ground lists alone. A second list means a gap and refuses the
            // station, while several lists of a design line are joined.
            if (m_inGround && ++m_groundLists > 1)
                refuse(s, RoadImport::tr("地面线分成了 %1 段 PntList2D（中间有缺口）。").arg(m_groundLists));
            else
                pointList(text, line);
        } else if (element == QLatin1String("CrossSectPnt") && (m_inGround || m_inDesign)) {
            const qint64 line = m_xml.lineNumber();
            // Has to be read before readElementText, which moves on and takes the attributes with
            // it.
            const bool slopeDistance = attribute(QLatin1String("dataFormat")) == QLatin1String("Slope Distance");
            const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            --m_depth;
            if (slopeDistance)
                refuse(s, RoadImport::tr("点以坡度和距离给出（dataFormat=\"Slope Distance\"），只能读偏距和高程。"));
            else
                pointList(text, line, 1);
        }
    }

    void endElement()
    {
        const QStringView element = m_xml.name();
        if (element == QLatin1String("CrossSect") && m_section) {
            // Checked at the end of the section, when it is known that no ground surface has come.
            if (!m_groundSeen)
                refuse(*m_section, RoadImport::tr("没有地面线（CrossSectSurf）。"));
            m_read.push_back(std::move(*m_section));
            // An optional that was moved from still holds a value, so without the reset the code
            // would believe it was inside a section.
            m_section.reset();
        } else if (element == QLatin1String("CrossSectSurf")) {
            m_inGround = false;
        } else if (element == QLatin1String("DesignCrossSectSurf")) {
            m_inDesign = false;
        }
    }

    void metricUnits()
    {
        m_unitsSeen = true;
        for (const QLatin1String unitName : {QLatin1String("linearUnit"), QLatin1String("elevationUnit")}) {
            // An attribute that is missing counts as metres; any unit named other than meter stops
            // the reading.
            const QString unit = attribute(unitName);
            if (!unit.isEmpty() && unit != QLatin1String("meter"))
                return stop(RoadImport::tr("%1 是 %2，只能读以米（meter）为单位的文件。").arg(unitName, unit.left(80)));
        }
    }

    void startCrossSect()
    {
        ReadStation s;
        s.line = m_xml.lineNumber();
        s.station.name = attribute(QLatin1String("name"));
        // Here the station must be a plain number; the K notation of the text files is not
        // accepted.
        const std::optional<double> station = numbers::parseField(attribute(QLatin1String("sta")));
        QString why;
        const std::optional<double> checked = station ? checkedStation(*station, why) : std::nullopt;
        if (!station)
            m_problems.add(s.line, RoadImport::tr("CrossSect 的 sta 不是一个数。"));
        else if (!checked)
            m_problems.add(s.line, why);
        s.readable = checked.has_value();
        s.station.station = checked.value_or(0);
        m_section = std::move(s);
        // These belong to one section. Left over from the last one, m_groundSeen would make this
        // section's ground be passed over.
        m_groundSeen = m_designSeen = m_inGround = m_inDesign = false;
        m_groundLists = 0;
    }

    void refuse(ReadStation &s, const QString &why)
    {
        // Keeps the first reason, as later ones are often its consequence.
        if (s.refusal.isEmpty())
            s.refusal = why;
    }

    // Offset-elevation pairs separated by blanks; count 1: exactly one pair.
    void pointList(const QString &text, qint64 line, int count = -1)
    {
        // Called while a section is open; m_section must hold one.
        ReadStation &s = *m_section;
        // Line breaks, tabs and runs of blanks become single blanks, so a list may span many
        // lines.
        const QStringList numbers = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "-5 12.3 0 12" is two points for a list, but is refused where exactly one pair is
        // wanted. An empty list adds no points and is left to the count in finish.
        if (numbers.size() % 2 != 0 || (count > 0 && numbers.size() != 2 * count)) {
            refuse(s, RoadImport::tr("第 %1 行的点不是成对的偏距和高程。").arg(line));
            return;
        }
        for (qsizetype i = 0; i < numbers.size(); i += 2) {
            const std::optional<RoadPoint> point = pointOf(numbers[i], numbers[i + 1]);
            if (!point) {
                refuse(s, RoadImport::tr("第 %1 行的点不是数。").arg(line));
                return;
            }
            // m_inDesign decides which line the point joins. All points of a list carry the line
            // number of its element.
            addPoint(s, *point, line, m_problems, m_inDesign);
        }
    }

    QXmlStreamReader m_xml;
    Problems m_problems;
    std::vector<ReadStation> m_read;
    // Holds a value from the start of a CrossSect to its end.
    std::optional<ReadStation> m_section;
    int m_depth = 0;
    // -1 until the first Alignment starts.
    int m_alignment = -1;
    int m_crossSectsAlignment = -1;
    bool m_unitsSeen = false;
    bool m_groundSeen = false;
    bool m_designSeen = false;
    bool m_inGround = false;
    bool m_inDesign = false;
    int m_groundLists = 0;
};

QString number(double value)
{
    // The shortest text that reads back as the same double, with a decimal point in any locale:
    // 0.1 is written as 0.1, not as a row of seventeen digits.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString pointList(const std::vector<RoadPoint> &points)
{
    // Offset first, then elevation: (-5, 12.3) and (0, 12) give "-5 12.3 0 12", the order
    // LandXmlReader reads.
    QStringList numbers;
    numbers.reserve(qsizetype(points.size() * 2));
    for (const RoadPoint &p : points)
        numbers << number(p.offset) << number(p.elevation);
    return numbers.join(QLatin1Char(' '));
}

} // namespace

Expected<std::vector<RoadStation>> importGroundFile(const FileName &name)
{
    // Compared in lower case, so .HDM is taken too. The extension alone decides the format; the
    // content is not tried against the others.
    const QString suffix = QFileInfo(name.shown()).suffix().toLower();
    if (suffix != QLatin1String("hdm") && suffix != QLatin1String("csv") && suffix != QLatin1String("xml"))
        return Expected<std::vector<RoadStation>>::failure(
            Result::failureNaming(name.shown(), fileMessage(name.shown(), RoadImport::tr("地面线文件的扩展名须是 .hdm、.csv 或 .xml。"))));
    const Expected<QByteArray> bytes = readWholeFile(name, kMaxGroundFile, tooLarge());
    if (!bytes.result.ok)
        return Expected<std::vector<RoadStation>>::failure(bytes.result);
    if (suffix == QLatin1String("xml"))
        return LandXmlReader(bytes.value, name).read();
    const QString text = decodedText(bytes.value);
    return suffix == QLatin1String("hdm") ? parseHdm(text, name) : parseCsv(text, name);
}

QByteArray landXmlBytes(const Road &road)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("LandXML"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.landxml.org/schema/LandXML-1.2"));
    // Asked once, so that the date and the time belong to the same moment even around midnight.
    // They make two exports of one road differ.
    const QDateTime now = QDateTime::currentDateTime();
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeAttribute(QStringLiteral("date"), now.toString(QStringLiteral("yyyy-MM-dd")));
    xml.writeAttribute(QStringLiteral("time"), now.toString(QStringLiteral("HH:mm:ss")));

    xml.writeStartElement(QStringLiteral("Units"));
    // The attributes that follow go to this empty element, which needs no end of its own. The
    // writeEndElement after them closes Units.
    xml.writeEmptyElement(QStringLiteral("Metric"));
    xml.writeAttribute(QStringLiteral("areaUnit"), QStringLiteral("squareMeter"));
    xml.writeAttribute(QStringLiteral("linearUnit"), QStringLiteral("meter"));
    xml.writeAttribute(QStringLiteral("volumeUnit"), QStringLiteral("cubicMeter"));
    xml.writeAttribute(QStringLiteral("temperatureUnit"), QStringLiteral("celsius"));
    xml.writeAttribute(QStringLiteral("pressureUnit"), QStringLiteral("milliBars"));
    xml.writeEndElement();

    // A road without stations is written with start 0 and length 0. Stations from 100 to 350 give
    // start 100 and length 250.
    const double start = road.stations.empty() ? 0 : road.stations.front().station;
    const double length = road.stations.empty() ? 0 : road.stations.back().station - start;
    xml.writeStartElement(QStringLiteral("Alignments"));
    xml.writeStartElement(QStringLiteral("Alignment"));
    xml.writeAttribute(QStringLiteral("name"), withoutWhatXmlCannotHold(road.name));
    xml.writeAttribute(QStringLiteral("length"), number(length));
    xml.writeAttribute(QStringLiteral("staStart"), number(start));
    // There is no plan: the centre line is drawn straight, northward from the origin.
    xml.writeStartElement(QStringLiteral("CoordGeom"));
    xml.writeStartElement(QStringLiteral("Line"));
    xml.writeAttribute(QStringLiteral("staStart"), number(start));
    xml.writeAttribute(QStringLiteral("length"), number(length));
    xml.writeTextElement(QStringLiteral("Start"), QStringLiteral("0 0"));
    // The first coordinate is the northing, so a length of 250 ends at "250 0".
    xml.writeTextElement(QStringLiteral("End"), number(length) + QStringLiteral(" 0"));
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("CrossSects"));
    // The attribute is left out for the frustum method; the volumes below follow the road's method
    // in either case.
    if (road.settings.method == VolumeMethod::AverageEndArea)
        xml.writeAttribute(QStringLiteral("calcMethod"), QStringLiteral("AverageEndArea"));
    // The section before this one, kept for the volumes between the two.
    std::optional<SectionEarthwork> before;
    double beforeStation = 0;
    for (const RoadStation &station : road.stations) {
        // A station that cannot be computed is still written with its ground line, but without
        // areas, volumes and design line.
        SectionEarthwork section = computeSection(station);
        xml.writeStartElement(QStringLiteral("CrossSect"));
        xml.writeAttribute(QStringLiteral("sta"), number(station.station));
        // A station without a name gets its number as text in place of an empty attribute.
        xml.writeAttribute(QStringLiteral("name"),
                           station.name.isEmpty() ? roadStationText(station.station) : withoutWhatXmlCannotHold(station.name));
        if (section.ok()) {
            xml.writeAttribute(QStringLiteral("areaCut"), number(section.areas.cut));
            xml.writeAttribute(QStringLiteral("areaFill"), number(section.areas.fill));
            // A volume belongs to the interval that ends at this station, so the first has none.
            // When a section fails, the next has none either, as the gap is not bridged. The
            // road's fill factor is not applied to these figures.
            if (before && before->ok()) {
                const double distance = station.station - beforeStation;
                const VolumeMethod method = road.settings.method;
                xml.writeAttribute(QStringLiteral("volumeCut"),
                                   number(intervalVolume(method, distance, before->areas.cut, section.areas.cut)));
                xml.writeAttribute(QStringLiteral("volumeFill"),
                                   number(intervalVolume(method, distance, before->areas.fill, section.areas.fill)));
            }
        }
        xml.writeStartElement(QStringLiteral("CrossSectSurf"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("地面线"));
        // One list for the whole ground line, since the import refuses a ground split into
        // several.
        xml.writeTextElement(QStringLiteral("PntList2D"), pointList(station.ground));
        xml.writeEndElement();
        if (section.ok()) {
            xml.writeStartElement(QStringLiteral("DesignCrossSectSurf"));
            xml.writeAttribute(QStringLiteral("name"), QStringLiteral("设计线"));
            // These are the points of the computed design, not the template's parameters, so
            // importing the file again gives a design line and no template.
            for (const RoadPoint &p : section.design)
                xml.writeTextElement(QStringLiteral("CrossSectPnt"), number(p.offset) + QLatin1Char(' ') + number(p.elevation));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        // The section is moved away here, so this has to stay after its last use. A failed section
        // is kept too, which is what suppresses the next volumes.
        before = std::move(section);
        beforeStation = station.station;
    }
    xml.writeEndElement();   // CrossSects
    xml.writeEndElement();   // Alignment
    xml.writeEndElement();   // Alignments
    xml.writeEndElement();   // LandXML
    xml.writeEndDocument();
    return bytes;
}

bool landXmlLeavesOut(const Road &road)
{
    // Looks at the same names that landXmlBytes strips, the road's and the stations', so a caller
    // can learn beforehand that characters will be lost.
    return holdsWhatXmlCannot(road.name) || std::any_of(road.stations.cbegin(), road.stations.cend(), [](const RoadStation &s) {
        return holdsWhatXmlCannot(s.name);
    });
}

bool isRoadFileName(const QString &name)
{
    return name.endsWith(QLatin1String(".vrd"), Qt::CaseInsensitive);
}
