#pragma once

#include "platform/result.h"

#include <QLatin1String>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

// Stations in metres and the two kinds of text that hold them. The volume list's own text,
// which FormatStation writes, is read back by ParseStation the lenient way the list always
// has: it only ever holds texts written here, and a row's figures follow its text whatever
// it holds. A section's station is typed freely by the surveyor ("右幅K1+200"), so
// readSectionStation takes the usual forms and refuses the rest instead of guessing a number.

// The largest station whose whole centimetres fit the station text's 32-bit count.
inline constexpr double MaxStation = 21474836.47;

// "1K+234.50": whole kilometres, "K+", whole metres, and the centimetres when there are
// any. Millimetres are cut; a station given to the centimetre keeps its centimetres.
// Stations outside 0 to MaxStation are shown as the nearest end.
QString FormatStation(double station);
// The kilometres before the first "K" and the metres after the "K+", each read as far as it
// is a number; a text without a "K" is read as metres from its second character on.
double ParseStation(const QString &text);
double ParseStation(QLatin1String text);

// FormatStation's text in ASCII, held in place, for the writers of long tables.
class StationText
{
public:
    explicit StationText(double station);
    QLatin1String latin1() const { return QLatin1String(m_chars.data(), qsizetype(m_size)); }

private:
    // Room for the longest, "21474K+836.47", and more.
    std::array<char, 32> m_chars;
    size_t m_size = 0;
};

// A section's station text: "K1+234.50", "1K+234.50", "1+234.5" or "1234.5", after any
// text that comes before the first digit or K ("右幅K1+200"); a minus sign just before it
// makes it negative. No value for a text without a station or with a malformed one ("K1+",
// "K+5", "1+2+3", "K1+1234"). The volume table and the book of sections read them alike.
std::optional<double> readSectionStation(const QString &text);
// The message for a station text that readSectionStation cannot read.
QString unreadableStation(const QString &text);

// Sections in order of station, ties in the order given. Each section's station text is read
// as it comes; one that does not read is refused naming its file, before any section is used.
class StationOrder
{
public:
    void reserve(qsizetype count) { m_stations.reserve(count); }
    // Reads the next section's station; fails about file when its text does not read.
    Result add(const QString &stationText, const QString &file);
    // The indexes of the sections added, by station.
    QList<qsizetype> order() const;
    double station(qsizetype index) const { return m_stations.at(index); }

private:
    QList<double> m_stations;
};
