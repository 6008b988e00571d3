/*
 * Computes a road's earthwork volumes and lays them out as lines of text. computeEarthwork makes
 * two passes: the first finds the areas of every station and gathers the refusals, the second
 * turns neighbouring areas into intervals, sums and a running balance. earthworkLines then merges
 * the kilometre sums into the rows by their afterRow. Figures stay unrounded until number() writes
 * them, so a printed sum can differ in its last digit from the sum of the printed rows.
 */
#include "road/earthwork.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace {

// Sums figures already balanced within their intervals and does not balance them again, so a total
// can show a shortfall and a surplus at once.
void addTo(EarthworkVolumes &sums, const EarthworkVolumes &interval)
{
    sums.distance += interval.distance;
    sums.cut += interval.cut;
    sums.fill += interval.fill;
    sums.used += interval.used;
    sums.shortfall += interval.shortfall;
    sums.surplus += interval.surplus;
}

// The kilometre k whose (1000k, 1000(k+1)] holds an interval ending at this station, which is
// past the first station and so above 0; counted on the whole millimetres stations are kept to.
int kilometreOf(double station)
{
    // Station 1000 gives ceil(1) - 1 = 0 and still belongs to kilometre 0; 1000.001 gives
    // ceil(1.000001) - 1 = 1. Without the rounding, noise in the product could push a station at
    // the boundary into the next kilometre.
    const double millimetres = std::round(station * 1000);
    return numbers::truncToInt(std::ceil(millimetres / 1e6) - 1);
}

QString number(double value, int decimals)
{
    // A running total a rounding below zero is written as zero, without a sign.
    const QString text = QString::number(value, 'f', decimals);
    // Reading the rounded text back finds the case: -0.0004 at three decimals is "-0.000", which
    // reads as zero and is written again as "0.000".
    return text.toDouble() == 0 ? QString::number(0.0, 'f', decimals) : text;
}

// The interval columns, 距离 to 累计.
void appendVolumes(QStringList &line, const EarthworkVolumes &v, double running, int decimals)
{
    // These seven cells follow the three that open each line, and their order must be that of
    // earthworkHeadings.
    for (const double value : {v.distance, v.cut, v.fill, v.used, v.shortfall, v.surplus, running})
        line.append(number(value, decimals));
}

} // namespace

// The headings --earthwork prints and writes, in Chinese in every language.
QStringList earthworkHeadings()
{
    return {QStringLiteral("桩号"),
            QStringLiteral("挖方面积(m²)"),
            QStringLiteral("填方面积(m²)"),
            QStringLiteral("距离(m)"),
            QStringLiteral("挖方(天然密实方 m³)"),
            QStringLiteral("填方(压实方 m³)"),
            QStringLiteral("本桩利用(天然密实方 m³)"),
            QStringLiteral("填缺(天然密实方 m³)"),
            QStringLiteral("挖余(天然密实方 m³)"),
            QStringLiteral("累计(天然密实方 m³)")};
}

QList<QStringList> earthworkLines(const Earthwork &earthwork, int decimals)
{
    QList<QStringList> lines;
    lines.reserve(qsizetype(earthwork.rows.size() + earthwork.kilometres.size() + 1));
    // Moves forward once beside the rows, which is enough because computeEarthwork adds the
    // kilometres with rising afterRow.
    auto kilometre = earthwork.kilometres.begin();
    for (std::size_t i = 0; i < earthwork.rows.size(); ++i) {
        const EarthworkRow &row = earthwork.rows[i];
        QStringList line{roadStationText(row.station), number(row.areas.cut, decimals), number(row.areas.fill, decimals)};
        if (row.interval)
            appendVolumes(line, *row.interval, row.running, decimals);
        else
            line << QString() << QString() << QString() << QString() << QString() << QString() << QString();
        lines.append(line);
        for (; kilometre != earthwork.kilometres.end() && kilometre->afterRow == qsizetype(i); ++kilometre) {
            QStringList sums{QStringLiteral("K%1+000～K%2+000 小计").arg(kilometre->kilometre).arg(kilometre->kilometre + 1),
                             QString(), QString()};
            appendVolumes(sums, kilometre->sums, kilometre->running, decimals);
            lines.append(sums);
        }
    }
    QStringList total{QStringLiteral("合计"), QString(), QString()};
    appendVolumes(total, earthwork.total, earthwork.rows.empty() ? 0 : earthwork.rows.back().running, decimals);
    lines.append(total);
    return lines;
}

double intervalVolume(VolumeMethod method, double distance, double a1, double a2)
{
    // For a distance of 20 and areas 4 and 9 this gives 20 * (4 + 9 + 6) / 3 = 126.67, where the
    // average method gives 130. The areas must not have opposite signs, or the root is NaN.
    if (method == VolumeMethod::Frustum)
        return distance * (a1 + a2 + std::sqrt(a1 * a2)) / 3;
    return distance * (a1 + a2) / 2;
}

Earthwork computeEarthwork(const Road &road)
{
    Earthwork earthwork;
    const double k = road.settings.fillFactor;
    // Refuses zero, negative and NaN factors, and infinity as well, which would make NaN of an
    // interval without fill.
    if (!(k > 0) || !std::isfinite(k)) {
        earthwork.refusals.append(QCoreApplication::translate("Earthwork", "填方系数应大于零。"));
        return earthwork;
    }
    std::vector<CutFill> areas;
    areas.reserve(road.stations.size());
    for (const RoadStation &station : road.stations) {
        const SectionEarthwork section = computeSection(station);
        // The loop goes on after a refusal, so that one run tells all the stations that need
        // attention.
        if (!section.ok())
            earthwork.refusals.append(section.refusal);
        areas.push_back(section.areas);
    }
    if (!earthwork.ok())
        return earthwork;

    earthwork.rows.reserve(road.stations.size());
    double running = 0;
    for (std::size_t i = 0; i < road.stations.size(); ++i) {
        EarthworkRow row;
        row.station = road.stations[i].station;
        row.areas = areas[i];
        if (i > 0) {
            // This reference points into the vector and is good only until the row is appended at
            // the end of the turn.
            const EarthworkRow &before = earthwork.rows.back();
            EarthworkVolumes interval;
            interval.distance = row.station - before.station;
            interval.cut = intervalVolume(road.settings.method, interval.distance, before.areas.cut, row.areas.cut);
            interval.fill = intervalVolume(road.settings.method, interval.distance, before.areas.fill, row.areas.fill);
            // With k = 1.2, cut 100 and fill 50, 60 is needed and used, the surplus is 40 and the
            // running balance rises by 40. With fill 100, 120 is needed, 100 used, the shortfall
            // is 20 and the balance falls by 20.
            const double needed = k * interval.fill;
            interval.used = std::min(interval.cut, needed);
            interval.surplus = interval.cut - interval.used;
            interval.shortfall = needed - interval.used;
            running += interval.cut - needed;
            row.interval = interval;
            addTo(earthwork.total, interval);

            const int kilometre = kilometreOf(row.station);
            // An interval counts whole in the kilometre where it ends: one from 900 to 1100 goes
            // to kilometre 1. A kilometre in which no interval ends gets no entry.
            if (earthwork.kilometres.empty() || earthwork.kilometres.back().kilometre != kilometre)
                earthwork.kilometres.push_back({.kilometre = kilometre});
            EarthworkKilometre &sums = earthwork.kilometres.back();
            addTo(sums.sums, interval);
            // Overwritten by each interval of the kilometre, so the last one's row and balance
            // remain.
            sums.afterRow = qsizetype(i);
            sums.running = running;
        }
        row.running = running;
        earthwork.rows.push_back(row);
    }
    return earthwork;
}
