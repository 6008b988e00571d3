#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

// The numbers are read alike from the texts of the interface and from the ASCII bytes of a
// table's line: Text is QStringView or QLatin1String.
template <typename Text>
char16_t codeAt(Text t, qsizetype i)
{
    return QChar(t[i]).unicode();
}

template <typename Text>
bool isBlankAt(Text t, qsizetype i)
{
    return codeAt(t, i) == u' ' || codeAt(t, i) == u'\t';
}

template <typename Text>
bool isDigitAt(Text t, qsizetype i)
{
    return codeAt(t, i) >= u'0' && codeAt(t, i) <= u'9';
}

// Length of the number at position pos, or 0.
template <typename Text>
qsizetype numberLength(Text t, qsizetype pos)
{
    qsizetype i = pos;
    const qsizetype n = t.size();
    if (i < n && (codeAt(t, i) == u'+' || codeAt(t, i) == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigitAt(t, i)) {
        ++i;
        ++digits;
    }
    if (i < n && codeAt(t, i) == u'.') {
        ++i;
        while (i < n && isDigitAt(t, i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < n && (codeAt(t, i) == u'e' || codeAt(t, i) == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (codeAt(t, i + 1) == u'+' || codeAt(t, i + 1) == u'-'))
            ++j;
        qsizetype expDigits = 0;
        while (j < n && isDigitAt(t, j)) {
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
// Every character of a matched number is ASCII. from_chars rounds as strtod does and needs no
// copy that ends in a zero; the numbers it leaves (beyond the range of a double) go to strtod.
template <typename Text>
double convert(Text t, qsizetype pos, qsizetype len)
{
    std::string s(size_t(len), '\0');
    for (qsizetype i = 0; i < len; ++i)
        s[size_t(i)] = char(codeAt(t, pos + i));
    const char *first = s.data() + (s.front() == '+' ? 1 : 0);
    const char *last = s.data() + s.size();
    double value = 0;
    if (const auto [end, error] = std::from_chars(first, last, value); error == std::errc() && end == last)
        return value;
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return ::strtod_l(s.c_str(), nullptr, cLocale);
}

template <typename Text>
double atofPrefixOf(Text text)
{
    qsizetype pos = 0;
    while (pos < text.size() && QChar(text[pos]).isSpace())
        ++pos;
    const qsizetype len = numberLength(text, pos);
    if (len == 0)
        return 0.0;
    return convert(text, pos, len);
}

template <typename Text>
std::optional<double> parseFieldOf(Text text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlankAt(text, pos))
        ++pos;
    const qsizetype len = numberLength(text, pos);
    if (len == 0)
        return std::nullopt;
    qsizetype end = pos + len;
    while (end < text.size() && isBlankAt(text, end))
        ++end;
    if (end != text.size())
        return std::nullopt;
    const double v = convert(text, pos, len);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

namespace numbers {

double atofPrefix(QStringView text)
{
    return atofPrefixOf(text);
}

double atofPrefix(QLatin1String text)
{
    return atofPrefixOf(text);
}

std::optional<double> parseField(QStringView text)
{
    return parseFieldOf(text);
}

std::optional<double> parseField(QLatin1String text)
{
    return parseFieldOf(text);
}

QString formatG15(double value)
{
    return NumberText::g15(value).latin1();
}

QString fixed(double value, int width, int decimals)
{
    if (decimals < 0 || decimals > NumberText::MaxDecimals)
        return QString::asprintf("%*.*f", width, decimals, value);
    const QLatin1String digits = NumberText::fixed(value, decimals).latin1();
    return QString(std::max<qsizetype>(width - digits.size(), 0), QLatin1Char(' ')) + digits;
}

} // namespace numbers

namespace {

// Whether a magnitude lies exactly halfway between two numbers of the given decimals. The
// binary fraction of such a number ends in its (decimals + 1)th bit: it is an odd multiple of
// 2^-(decimals + 1), and every such multiple is halfway.
bool halfwayAtDecimals(double magnitude, int decimals)
{
    return std::fmod(std::ldexp(magnitude, decimals + 1), 2.0) == 1.0;
}

// Rounds the digits of [first, end) up by one in their last place, past a point; a carry out of
// the first digit puts a 1 before it, one character more.
char *roundUpLastDigit(char *first, char *end)
{
    for (char *p = end; p-- != first;) {
        if (*p == '.')
            continue;
        if (*p != '9') {
            ++*p;
            return end;
        }
        *p = '0';
    }
    std::memmove(first + 1, first, size_t(end - first));
    *first = '1';
    return end + 1;
}

// The powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Whether a finite magnitude lies exactly halfway at its 15th significant digit, whose place
// its 16 digits in scientific form give.
bool halfwayAtFifteenDigits(double magnitude, std::string_view scientific)
{
    int exponent = 0;
    const size_t e = scientific.find('e');
    const size_t digits = e + (scientific[e + 1] == '+' ? 2 : 1);
    std::from_chars(scientific.data() + digits, scientific.data() + scientific.size(), exponent);
    const int place = exponent - 14;
    if (place <= 0)
        return halfwayAtDecimals(magnitude, -place);
    // A whole number halfway at the place 10^place is an odd multiple of 5^place; one of 53
    // bits can be that only up to 10^22, where the powers of ten are exact and fmod is exact.
    return place < int(std::size(kExactPowersOfTen))
        && std::fmod(magnitude, kExactPowersOfTen[place]) == 5 * kExactPowersOfTen[place - 1];
}

} // namespace

namespace numbers {

template <typename Write>
NumberText NumberText::made(double value, Write write)
{
    NumberText text;
    char *out = text.m_chars.data();
    char *const last = out + text.m_chars.size();
    if (std::isnan(value)) {
        out = std::copy_n("nan", 3, out);
    } else {
        if (value < 0)
            *out++ = '-';
        out = write(out, last, std::fabs(value));
    }
    text.m_size = size_t(out - text.m_chars.data());
    return text;
}

NumberText NumberText::fixed(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, MaxDecimals);
    return made(value, [decimals](char *out, char *last, double magnitude) {
        if (!halfwayAtDecimals(magnitude, decimals))
            return std::to_chars(out, last, magnitude, std::chars_format::fixed, decimals).ptr;
        // The number has one decimal more, a 5, exactly: the last is dropped, with the point
        // when no decimal is left, and the rest rounded up.
        char *const end = std::to_chars(out, last, magnitude, std::chars_format::fixed, decimals + 1).ptr;
        return roundUpLastDigit(out, end - (decimals == 0 ? 2 : 1));
    });
}

NumberText NumberText::g15(double value)
{
    return made(value, [](char *out, char *last, double magnitude) {
        if (std::isfinite(magnitude)) {
            // 16 significant digits, "d.ddddddddddddddde+XX", exact when the number is halfway.
            std::array<char, 32> scientific;
            const char *end = std::to_chars(scientific.data(), scientific.data() + scientific.size(), magnitude,
                                            std::chars_format::scientific, 15).ptr;
            const std::string_view digits(scientific.data(), size_t(end - scientific.data()));
            if (halfwayAtFifteenDigits(magnitude, digits)) {
                // Its first 15 digits rounded up: a number of 15 digits, which the double nearest
                // to it shows again.
                std::array<char, 40> rounded;
                const size_t exponent = digits.find('e');
                char *next = roundUpLastDigit(rounded.data(), rounded.data() + digits.copy(rounded.data(), exponent - 1));
                next += digits.substr(exponent).copy(next, digits.size() - exponent);
                std::from_chars(rounded.data(), next, magnitude);
            }
        }
        return std::to_chars(out, last, magnitude, std::chars_format::general, 15).ptr;
    });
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
