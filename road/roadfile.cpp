/*
 * Saves a road as JSON and reads it back, with the same rules guarding both ways. Writing runs
 * checkRoad first, then roadFileBytes builds the JSON tree and the bytes go to the atomic writer.
 * Reading takes the bytes through parseRoadFile, where Reader checks that each item is there and
 * of the right kind, and checkRoad then judges ranges and order. One table of design fields drives
 * the writing, the reading and the checking, so the three cannot drift apart. The first fault ends
 * the work, and its message is built from place names shared by all the checks.
 */
#include "road/roadfile.h"

#include "form/scaletable.h"
#include "platform/numbers.h"
#include "road/roadsection.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

// The context of this file's texts in the translation.
struct RoadFile
{
    Q_DECLARE_TR_FUNCTIONS(RoadFile)
};

namespace {

const QString kFormat = QStringLiteral("vorn-road");
// parseRoadFile accepts whole versions from 1 up to this one and treats them alike, so raising it
// also needs a decision on how older files are read.
constexpr int kVersion = 1;

// A road of ten thousand stations of a hundred points each fits; a larger file is no road.
constexpr qint64 kMaxRoadFile = 64 * 1024 * 1024;

// Beyond this a number is no survey's, and the JSON classes would write a whole number of this
// size in digits after reading it in exponent form: the bytes of a second save would differ.
constexpr double kLargest = 1e15;

QString foreign()
{
    return RoadFile::tr("不是 vorn 的道路文件。");
}


namespace key {
// The writer, the reader and the messages share these keys. Changing the text of one changes the
// format, and files already saved would no longer be read.
const QString format = QStringLiteral("format");
const QString version = QStringLiteral("version");
const QString name = QStringLiteral("name");
const QString settings = QStringLiteral("settings");
const QString method = QStringLiteral("method");
const QString fillFactor = QStringLiteral("fillFactor");
const QString sheetScale = QStringLiteral("sheetScale");
const QString stations = QStringLiteral("stations");
const QString station = QStringLiteral("station");
const QString ground = QStringLiteral("ground");
const QString design = QStringLiteral("design");
const QString designLine = QStringLiteral("designLine");
const QString h = QStringLiteral("H");
const QString wl = QStringLiteral("WL");
const QString wr = QStringLiteral("WR");
const QString il = QStringLiteral("iL");
const QString ir = QStringLiteral("iR");
const QString mFill = QStringLiteral("mFill");
const QString mCut = QStringLiteral("mCut");
const QString d = QStringLiteral("d");
const QString b = QStringLiteral("b");
} // namespace key

// The two words the file has for the volume method; Reader::settings refuses anything else.
const QString kAverage = QStringLiteral("average");
const QString kFrustum = QStringLiteral("frustum");

// The fields of a template, by key, in the order the table gives them.
struct DesignField
{
    // A reference to one of the keys above, and a pointer to the member it stands for, so that one
    // loop can read, write or check any field.
    const QString &name;
    double DesignTemplate::*value;
    bool mayBeNegative = false;     // an elevation or a cross slope; widths, slopes and the ditch are not
};
// The order of the rows decides which faulty field is told first. It has no effect on the bytes,
// because QJsonObject sorts its keys itself. A row added here becomes a required field, and files
// without it are refused.
const DesignField kDesignFields[] = {
    {key::h, &DesignTemplate::centreElevation, true},
    {key::wl, &DesignTemplate::leftWidth},
    {key::wr, &DesignTemplate::rightWidth},
    {key::il, &DesignTemplate::leftSlope, true},
    {key::ir, &DesignTemplate::rightSlope, true},
    {key::mFill, &DesignTemplate::fillSlope},
    {key::mCut, &DesignTemplate::cutSlope},
    {key::d, &DesignTemplate::ditchDepth},
    {key::b, &DesignTemplate::ditchBottom},
};

// Each point becomes an array of its own: (-5, 12.3) and (0, 12) give [[-5,12.3],[0,12]], the
// shape Reader::points expects.
QJsonArray pointsArray(const std::vector<RoadPoint> &points)
{
    QJsonArray array;
    for (const RoadPoint &point : points)
        array.append(QJsonArray{point.offset, point.elevation});
    return array;
}

// Counts from 1 for the user, so index 2 is told as station 3. The pointer is null while the
// station's number has not been read yet.
QString stationPlace(std::size_t index, const RoadStation *station)
{
    const QString place = RoadFile::tr("第 %1 个桩号").arg(index + 1);
    // checkRoad asks for this place before it has checked the number, so a value that is not
    // finite or is too large is left out instead of being formatted.
    if (station && std::isfinite(station->station) && std::fabs(station->station) < kLargest)
        return place + RoadFile::tr("（%1）").arg(roadStationLabel(station->station));
    return place;
}

QString pointPlace(const QString &field, std::size_t point)
{
    return RoadFile::tr("%1 第 %2 点").arg(field).arg(point + 1);
}

QString fieldPlace(const QString &object, const QString &field)
{
    return RoadFile::tr("%1 的 %2").arg(object, field);
}

Result refusedAt(const QString &place, const QString &message)
{
    return Result::failure(RoadFile::tr("%1：%2").arg(place, message));
}

// Why a number read or to be written cannot be one, or empty.
QString numberRefusal(double value)
{
    // This test has to come first: a NaN compares false with everything and would pass the range
    // test below. JSON has no form for NaN or infinity either, so such a number could not be read
    // back.
    if (!std::isfinite(value))
        return RoadFile::tr("不是有限的数。");
    // The bound itself is refused: 1e15 fails, 999999999999999 passes.
    if (std::fabs(value) >= kLargest)
        return RoadFile::tr("超出 ±1e15 的范围。");
    return {};
}

Result checkNumber(const QString &place, double value)
{
    if (const QString refusal = numberRefusal(value); !refusal.isEmpty())
        return refusedAt(place, refusal);
    return {};
}

// Stops at the first fault from the left. An empty line passes, so whether a station has enough
// points is not decided here.
Result checkLine(const QString &stationAt, const QString &field, const std::vector<RoadPoint> &points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QString place = RoadFile::tr("%1的 %2").arg(stationAt, pointPlace(field, i));
        if (const Result offset = checkNumber(place + RoadFile::tr("的偏距"), points[i].offset); !offset.ok)
            return offset;
        if (const Result elevation = checkNumber(place + RoadFile::tr("的高程"), points[i].elevation); !elevation.ok)
            return elevation;
        // Both offsets have passed checkNumber by now, so the comparison cannot be fooled by a
        // NaN. Equal offsets are a vertical face and allowed: 0, 5, 5 passes, while 0, 5, 4 is
        // refused at the third point.
        if (i > 0 && points[i].offset < points[i - 1].offset)
            return refusedAt(place, RoadFile::tr("偏距 %1 小于前一点的偏距 %2，线不能倒悬，偏距应自左向右不减。")
                                        .arg(numbers::formatG15(points[i].offset))
                                        .arg(numbers::formatG15(points[i - 1].offset)));
    }
    return {};
}

Result checkDesign(const QString &stationAt, const DesignTemplate &design)
{
    for (const DesignField &field : kDesignFields) {
        const double value = design.*field.value;
        const QString place = stationAt + RoadFile::tr("的 ") + fieldPlace(key::design, field.name);
        if (const Result number = checkNumber(place, value); !number.ok)
            return number;
        // Zero passes for every field; a negative value passes for the centre elevation and the
        // two cross slopes alone.
        if (!field.mayBeNegative && value < 0)
            return refusedAt(place, RoadFile::tr("不能为负。"));
    }
    return {};
}

// The reading of the JSON: each value of the kind it must be, or the place that is not.
class Reader
{
public:
    // Set by refuse, and of use only after a method has returned false.
    Result failure;

    bool number(const QJsonValue &value, const QString &place, double &out)
    {
        // A key that is missing gives an undefined value and is told as missing; null, text or any
        // other kind is told as not being a number. The output is left untouched in both cases.
        if (!value.isDouble())
            return refuse(place, value.isUndefined() ? RoadFile::tr("缺少这一项。") : RoadFile::tr("应是一个数。"));
        out = value.toDouble();
        return true;
    }

    // Appends to the output, so the caller passes an empty vector. After a refusal the points read
    // so far stay in it, and parseRoadFile drops the whole road.
    bool points(const QJsonValue &value, const QString &place, std::vector<RoadPoint> &out)
    {
        if (!value.isArray())
            return refuse(place, value.isUndefined() ? RoadFile::tr("缺少这一项。") : RoadFile::tr("应是点的列表。"));
        const QJsonArray array = value.toArray();
        out.reserve(std::size_t(array.size()));
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QJsonValue point = array.at(i);
            const QString at = pointPlace(place, std::size_t(i));
            // The size is tested before the two elements are looked at; a third number in a point
            // is refused, not ignored.
            if (!point.isArray() || point.toArray().size() != 2 || !point.toArray().at(0).isDouble()
                || !point.toArray().at(1).isDouble())
                return refuse(at, RoadFile::tr("应是偏距和高程两个数。"));
            out.push_back({point.toArray().at(0).toDouble(), point.toArray().at(1).toDouble()});
        }
        return true;
    }

    // Every field in the table must be present. Signs and ranges are left to checkDesign.
    bool design(const QJsonValue &value, const QString &place, DesignTemplate &out)
    {
        if (!value.isObject())
            return refuse(place, RoadFile::tr("应是设计参数的对象。"));
        const QJsonObject object = value.toObject();
        for (const DesignField &field : kDesignFields)
            if (!number(object.value(field.name), fieldPlace(place, field.name), out.*field.value))
                return false;
        return true;
    }

    bool station(const QJsonValue &value, std::size_t index, RoadStation &out)
    {
        if (!value.isObject())
            return refuse(stationPlace(index, nullptr), RoadFile::tr("应是桩号的对象。"));
        const QJsonObject object = value.toObject();
        // The place carries no station label here, since the number that would make the label is
        // the one being read. The places below can use it.
        if (!number(object.value(key::station), stationPlace(index, nullptr) + RoadFile::tr("的 station"), out.station))
            return false;
        const QString at = stationPlace(index, &out) + RoadFile::tr("的 ");
        // The name may be missing, which reads as an empty one; null is refused because it is
        // neither undefined nor text.
        const QJsonValue name = object.value(key::name);
        if (!name.isUndefined() && !name.isString())
            return refuse(at + key::name, RoadFile::tr("应是文字。"));
        out.name = name.toString();
        if (!points(object.value(key::ground), at + key::ground, out.ground))
            return false;
        // A missing design and a null one both mean that the station has no template.
        if (const QJsonValue design = object.value(key::design); !design.isUndefined() && !design.isNull()) {
            // The template must exist before its fields can be filled in place. If one of them is
            // refused, the half-filled template goes with the road.
            out.design.emplace();
            if (!this->design(design, at + key::design, *out.design))
                return false;
        }
        // Missing means an empty line, which is how roadFileBytes leaves it out. Unlike the
        // design, a null here is refused by points.
        if (const QJsonValue line = object.value(key::designLine); !line.isUndefined())
            return points(line, at + key::designLine, out.designLine);
        return true;
    }

    bool settings(const QJsonValue &value, RoadSettings &out)
    {
        if (!value.isObject())
            return refuse(key::settings, value.isUndefined() ? RoadFile::tr("缺少这一项。") : RoadFile::tr("应是设置的对象。"));
        const QJsonObject object = value.toObject();
        // A missing method or one that is not text turns into an empty string, which the next test
        // refuses along with unknown words.
        const QString method = object.value(key::method).toString();
        if (method != kAverage && method != kFrustum)
            return refuse(fieldPlace(key::settings, key::method), RoadFile::tr("应是 average 或 frustum。"));
        out.method = method == kFrustum ? VolumeMethod::Frustum : VolumeMethod::AverageEndArea;
        if (!number(object.value(key::fillFactor), fieldPlace(key::settings, key::fillFactor), out.fillFactor))
            return false;
        // Read as a double first, because converting a double outside the range of int is
        // undefined.
        double scale = 0;
        if (!number(object.value(key::sheetScale), fieldPlace(key::settings, key::sheetScale), scale))
            return false;
        // Leaves whole numbers from 1 to 1000000, which convert to int exactly; 500.5 stops here.
        // Whether the form offers the scale is asked later by checkRoad.
        if (!(scale >= 1 && scale <= 1e6 && scale == std::floor(scale)))
            return refuse(fieldPlace(key::settings, key::sheetScale), RoadFile::tr("应是比例尺 1:N 的 N。"));
        out.sheetScale = int(scale);
        return true;
    }

private:
    // Returns false so that a caller can record the failure and leave in one statement.
    bool refuse(const QString &place, const QString &message)
    {
        failure = refusedAt(place, message);
        return false;
    }
};

} // namespace

bool isSheetScale(int scale)
{
    // The table's value times 100 is the N of 1:N, so a value of 2.5 would match 250. Rounding is
    // needed since a product such as 0.29 * 100 comes out just below 29 in binary.
    for (int i = 0; i < ScaleTable::Count; ++i)
        if (std::lround(ScaleTable::entry(i).value * 100) == scale)
            return true;
    return false;
}

// Settings first, then the stations in order, ending at the first fault. A road without stations
// passes, and so does a station with an empty ground line.
Result checkRoad(const Road &road)
{
    const RoadSettings &settings = road.settings;
    const QString factor = fieldPlace(key::settings, key::fillFactor);
    if (const Result number = checkNumber(factor, settings.fillFactor); !number.ok)
        return number;
    if (!(settings.fillFactor > 0))
        return refusedAt(factor, RoadFile::tr("填方系数应大于零。"));
    if (!isSheetScale(settings.sheetScale))
        return refusedAt(fieldPlace(key::settings, key::sheetScale),
                         RoadFile::tr("1:%1 不是可选的比例尺（%2）。")
                             .arg(settings.sheetScale)
                             .arg(ScaleTable::texts().join(RoadFile::tr("、"))));
    for (std::size_t i = 0; i < road.stations.size(); ++i) {
        const RoadStation &station = road.stations[i];
        const QString at = stationPlace(i, &station);
        if (const Result number = checkNumber(at + RoadFile::tr("的 station"), station.station); !number.ok)
            return number;
        if (station.station < 0)
            return refusedAt(at, RoadFile::tr("桩号不能为负。"));
        // Strictly rising: 100 followed by 100 is refused. The previous station passed its own
        // checks in the last round, so its label can be formed.
        if (i > 0 && !(station.station > road.stations[i - 1].station))
            return refusedAt(at, RoadFile::tr("桩号应大于前一桩号 %1。").arg(roadStationLabel(road.stations[i - 1].station)));
        if (const Result ground = checkLine(at, key::ground, station.ground); !ground.ok)
            return ground;
        if (station.design) {
            if (const Result design = checkDesign(at, *station.design); !design.ok)
                return design;
        }
        if (const Result line = checkLine(at, key::designLine, station.designLine); !line.ok)
            return line;
    }
    return {};
}

QByteArray roadFileBytes(const Road &road)
{
    QJsonArray stations;
    for (const RoadStation &station : road.stations) {
        // The name is written even when empty; the design and the design line below are written
        // only when the station has them.
        QJsonObject object{{key::station, station.station}, {key::name, station.name}, {key::ground, pointsArray(station.ground)}};
        if (station.design) {
            QJsonObject design;
            for (const DesignField &field : kDesignFields)
                design.insert(field.name, *station.design.*field.value);
            object.insert(key::design, design);
        }
        if (!station.designLine.empty())
            object.insert(key::designLine, pointsArray(station.designLine));
        stations.append(object);
    }
    const QJsonObject settings{
        {key::method, road.settings.method == VolumeMethod::Frustum ? kFrustum : kAverage},
        {key::fillFactor, road.settings.fillFactor},
        {key::sheetScale, road.settings.sheetScale},
    };
    const QJsonObject root{
        {key::format, kFormat}, {key::version, kVersion}, {key::name, road.name},
        {key::settings, settings}, {key::stations, stations},
    };
    // Sorted keys and a fixed layout make the bytes depend on the road's values alone, not on the
    // order of insertion above.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Expected<Road> parseRoadFile(const QByteArray &bytes)
{
    // An editor may have put a byte-order mark in front; the file is UTF-8 all the same.
    const QByteArray json = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // The position counts from after a byte-order mark, if there was one, and is raised to at
    // least 1.
    if (error.error != QJsonParseError::NoError)
        return Expected<Road>::failure(RoadFile::tr("已损坏，或%1第 %2 个字节处不是正确的 JSON。").arg(foreign()).arg(std::max(1, error.offset)));
    // A document that is an array gives an empty object here, so the test for an object below is
    // what tells it apart.
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(key::format).toString() != kFormat)
        return Expected<Road>::failure(foreign());
    // Judged before any other content, so that a newer file is told as newer and not as having a
    // faulty item.
    const QJsonValue version = root.value(key::version);
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()) || version.toDouble() < 1)
        return Expected<Road>::failure(RoadFile::tr("道路文件的 version 应是版本号。"));
    if (version.toDouble() > kVersion)
        return Expected<Road>::failure(
            RoadFile::tr("道路文件的版本 %1 比本程序能读的版本 %2 新，请用较新的 vorn 打开。").arg(version.toDouble()).arg(kVersion));

    Road road;
    Reader reader;
    const QJsonValue name = root.value(key::name);
    if (!name.isString())
        return Expected<Road>::failure(refusedAt(key::name, RoadFile::tr("应是道路的名称。")));
    road.name = name.toString();
    if (!reader.settings(root.value(key::settings), road.settings))
        return Expected<Road>::failure(reader.failure);
    const QJsonValue stations = root.value(key::stations);
    if (!stations.isArray())
        return Expected<Road>::failure(refusedAt(key::stations, RoadFile::tr("应是桩号的列表。")));
    const QJsonArray array = stations.toArray();
    // Sized first so that each station is filled in place, in the order of the file. That order is
    // kept as it is: checkRoad refuses a wrong one and nothing is sorted.
    road.stations.resize(std::size_t(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i)
        if (!reader.station(array.at(i), std::size_t(i), road.stations[std::size_t(i)]))
            return Expected<Road>::failure(reader.failure);
    // Reader has looked at kinds alone; signs, limits, rising stations and overhangs are judged
    // here, by the same rules as before a save.
    if (const Result checked = checkRoad(road); !checked.ok)
        return Expected<Road>::failure(checked);
    return {std::move(road), {}};
}

Result writeRoadFile(const FileName &name, const Road &road)
{
    // Without this a road could be saved that parseRoadFile would then refuse to open.
    if (const Result checked = checkRoad(road); !checked.ok)
        return Result::failureNaming(name.shown(), fileMessage(name.shown(), RoadFile::tr("不能保存：") + checked.message));
    return writeFileAtomically(name, roadFileBytes(road));
}

Expected<Road> readRoadFile(const FileName &name)
{
    const Expected<QByteArray> bytes = readWholeFile(name, kMaxRoadFile, RoadFile::tr("%1 超过 64 MB，不是道路文件。"));
    if (!bytes.result.ok)
        return Expected<Road>::failure(bytes.result);
    Expected<Road> road = parseRoadFile(bytes.value);
    // parseRoadFile sees bytes and no name, so the file's name is brought in here.
    road.result = road.result.about(name.shown());
    return road;
}
