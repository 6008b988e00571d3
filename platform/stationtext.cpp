/*
 * Turns stations in metres into text and back, and sorts sections by them. Writing cuts the number
 * into kilometres, metres and centimetres in a fixed buffer. Reading has two routes: a lenient one
 * that splits at the first capital K, and a strict one that moves a single position through the
 * text and gives a value only if nothing but spaces is left. StationOrder uses the strict route
 * and sorts indexes, leaving its numbers in the order added.
 */
#include "platform/stationtext.h"

#include "platform/numbers.h"
#include "platform/showntext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include <QCoreApplication>

namespace {

bool isDigit(QChar c)
{
    // ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isK(QChar c)
{
    return c == QLatin1Char('K') || c == QLatin1Char('k');
}

// Reads the digits at pos, with a fraction when allowed; the length read, 0 when there are none.
qsizetype digitsAt(const QString &t, qsizetype pos, bool fraction)
{
    qsizetype i = pos;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    if (i == pos)
        return 0;
    if (fraction && i < t.size() && t[i] == QLatin1Char('.')) {
        const qsizetype afterPoint = i + 1;
        qsizetype j = afterPoint;
        while (j < t.size() && isDigit(t[j]))
            ++j;
        // A point with no digit after it voids the whole number, so "1234." is refused, not read
        // as 1234.
        if (j == afterPoint)
            return 0;
        i = j;
    }
    return i - pos;
}

} // namespace

StationText::StationText(double station)
{
    // NaN is tested first because std::clamp would pass it through.
    const double s = std::isnan(station) ? 0.0 : std::clamp(station, 0.0, MaxStation);
    const int k = numbers::truncToInt(s * 0.001);
    const int m = numbers::truncToInt(s - k * 1000.0);
    // The remainder is exact in double; the slack of a few dozen units in the last place
    // lifts a station given to the centimetre (2.3 is held as 2.2999…98) back onto it.
    const double remainder = s - k * 1000.0 - m;
    // Below 1 m the slack stays at 1e-14: 0.29 * 100 alone gives 28.999…96 and would be cut to 28.
    const double slack = std::max(s, 1.0) * 1.0e-14;
    // The slack can lift a remainder just under 1 to 100, which the two digits written below
    // cannot hold.
    const int c = std::clamp(numbers::truncToInt((remainder + slack) * 100.0), 0, 99);
    char *const first = m_chars.data();
    char *const last = first + m_chars.size();
    char *end = std::to_chars(first, last, k).ptr;
    *end++ = 'K';
    *end++ = '+';
    end = std::to_chars(end, last, m).ptr;
    if (c != 0) {
        *end++ = '.';
        *end++ = char('0' + c / 10);
        *end++ = char('0' + c % 10);
    }
    m_size = size_t(end - first);
}

QString FormatStation(double station)
{
    return StationText(station).latin1();
}

namespace {

template <typename Text>
double parseStationText(const Text &text)
{
    const qsizetype p = text.indexOf(QLatin1Char('K'));
    const double kilometres = numbers::atofPrefix(text.left(std::max<qsizetype>(p, 0)));
    // In "1K+234.50" p is 1, so the last 9 - 1 - 2 = 6 characters are the metres. The lower bounds
    // of 0 keep both lengths from going negative when there is no K or nothing follows it.
    const double metres = numbers::atofPrefix(text.right(std::max<qsizetype>(text.size() - p - 2, 0)));
    return kilometres * 1000 + metres;
}

} // namespace

double ParseStation(const QString &text)
{
    return parseStationText(text);
}

double ParseStation(QLatin1String text)
{
    return parseStationText(text);
}

std::optional<double> readSectionStation(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && !isDigit(text[start]) && !isK(text[start]))
        ++start;
    if (start == text.size())
        return std::nullopt;
    // ".5" is no station of 5 m: a number begins at its first digit or point.
    if (start > 0 && text[start - 1] == QLatin1Char('.'))
        return std::nullopt;
    const bool negative = start > 0 && text[start - 1] == QLatin1Char('-');

    qsizetype pos = start;
    const bool leadingK = isK(text[pos]);
    if (leadingK)
        ++pos;
    // After a leading K the number must be whole kilometres; without one it may still prove to be
    // plain metres, so a fraction is allowed.
    const qsizetype kmLength = digitsAt(text, pos, !leadingK);
    if (kmLength == 0)
        return std::nullopt;
    const QString kmText = text.mid(pos, kmLength);
    pos += kmLength;

    bool chainage = leadingK;
    if (!leadingK && pos < text.size() && !kmText.contains(QLatin1Char('.'))) {
        // Steps over the K only, leaving the "+" for the check both chainage forms share. "1K200"
        // does not match here and is refused below for its unread "K200".
        if (isK(text[pos]) && pos + 1 < text.size() && text[pos + 1] == QLatin1Char('+')) {
            pos += 1;
            chainage = true;
        } else if (text[pos] == QLatin1Char('+')) {
            chainage = true;
        }
    }
    double metres = 0;
    double kilometres = 0;
    if (chainage) {
        if (pos >= text.size() || text[pos] != QLatin1Char('+'))
            return std::nullopt;
        ++pos;
        const qsizetype mLength = digitsAt(text, pos, true);
        if (mLength == 0)
            return std::nullopt;
        const std::optional<double> km = numbers::parseField(kmText);
        const std::optional<double> m = numbers::parseField(text.mid(pos, mLength));
        // The metres of a chainage lie within its kilometre.
        if (!km || !m || *m >= 1000)
            return std::nullopt;
        kilometres = *km;
        metres = *m;
        pos += mLength;
    } else {
        const std::optional<double> m = numbers::parseField(kmText);
        if (!m)
            return std::nullopt;
        metres = *m;
    }
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    // This refuses "1+2+3": 1 and 2 are read as kilometres and metres, and "+3" is left over.
    if (pos != text.size())
        return std::nullopt;
    const double station = kilometres * 1000 + metres;
    if (!std::isfinite(station))
        return std::nullopt;
    return negative ? -station : station;
}

QString unreadableStation(const QString &text)
{
    return QCoreApplication::translate("StationText", "桩号“%1”无法识别。").arg(shownText(text));
}

Result StationOrder::add(const QString &stationText, const QString &file)
{
    const std::optional<double> station = readSectionStation(stationText);
    if (!station)
        return Result::failure(unreadableStation(stationText)).about(file);
    // Appended only on success, so indexes count the sections accepted.
    m_stations.append(*station);
    return {};
}

QList<qsizetype> StationOrder::order() const
{
    QList<qsizetype> order(m_stations.size());
    std::iota(order.begin(), order.end(), 0);
    // Stations 300, 100, 100 give 1, 2, 0. The comparison relies on readSectionStation never
    // returning NaN, which would leave the order undefined.
    std::stable_sort(order.begin(), order.end(),
                     [this](qsizetype a, qsizetype b) { return m_stations[a] < m_stations[b]; });
    return order;
}
