/*
 * Reads and writes decimal numbers around one shared recogniser: numberLength finds the longest
 * number at a position and convert passes exactly that stretch to strtod. atofPrefix ignores
 * whatever follows, while parseField insists that the number fills the field. Forms strtod would
 * accept by itself are kept out: "0x10" reads as 0 in atofPrefix and gives no value in parseField.
 */
#include "platform/numbers.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Length of the number at position pos, or 0.
qsizetype numberLength(const QString &t, qsizetype pos)
{
    qsizetype i = pos;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    // isDigit also accepts the digits of other scripts; the bound keeps to ASCII.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && t[i].unicode() < 128 && t[i].isDigit()) {
            ++i;
            ++digits;
        }
    }
    // ".5" and "5." are numbers, a lone sign or point is not.
    if (digits == 0)
        return 0;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        // The exponent is tried with a second index and taken only if it has digits: "2e+5" has
        // length 4, but "2e+" has length 1.
        qsizetype j = i + 1;
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            ++j;
        qsizetype expDigits = 0;
        while (j < n && t[j].unicode() < 128 && t[j].isDigit()) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            i = j;
    }
    return i - pos;
}

// Converts a matched number as strtod reads it in the C locale, whatever the process's locale:
// overflow gives the signed infinity, underflow 0 or a subnormal, with or without an exponent.
double convert(const QString &t, qsizetype pos, qsizetype len)
{
    // Created once and kept, since a locale with a decimal comma would stop "1.5" at the point.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::string s = t.mid(pos, len).toStdString();
    return ::strtod_l(s.c_str(), nullptr, cLocale);
}

} // namespace

namespace numbers {

double atofPrefix(const QString &text)
{
    qsizetype pos = 0;
    // Line breaks and other Unicode spaces are skipped here, unlike in parseField.
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    const qsizetype len = numberLength(text, pos);
    if (len == 0)
        return 0.0;
    return convert(text, pos, len);
}

std::optional<double> parseField(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const qsizetype len = numberLength(text, pos);
    if (len == 0)
        return std::nullopt;
    qsizetype end = pos + len;
    while (end < text.size() && isBlank(text[end]))
        ++end;
    if (end != text.size())
        return std::nullopt;
    const double v = convert(text, pos, len);
    // "1e999" becomes infinity and is refused; "1e-999" becomes 0 and is accepted.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

QString formatG15(double value)
{
    return QString::asprintf("%.15g", value);
}

QString fixed(double value, int width, int decimals)
{
    // The width is a minimum: longer numbers are not cut.
    return QString::asprintf("%*.*f", width, decimals, value);
}

int truncToInt(double value)
{
    // Not-a-number fails both comparisons below, and casting it or an out-of-range value is
    // undefined, so all three tests precede the cast.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace numbers
