#pragma once

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

// Decimal numbers as the user types and reads them, independent of the locale.
namespace numbers {

// What the user is told of a field or a value that is not a number.
inline QString notANumberMessage() { return QCoreApplication::translate("numbers", "请键入一个数。"); }

// The usual decimal conversion: leading blanks skipped, the longest prefix of the form
// [sign] digits [. digits] [e [sign] digits] is read; 0 when there is none.
double atofPrefix(QStringView text);
double atofPrefix(QLatin1String text);
// A whole field: blanks and tabs around one number are allowed, nothing else; no value when
// the field is empty, holds anything more, or the number does not fit a double.
std::optional<double> parseField(QStringView text);
std::optional<double> parseField(QLatin1String text);
// The general format with 15 significant digits: 0, 1.5, 1234.5, 1e+20.
QString formatG15(double value);
// printf-style fixed format, e.g. fixed(1.5, 6, 3) is " 1.500".
QString fixed(double value, int width, int decimals);

// The text of a number exactly as QString::asprintf writes it, which the program's texts have
// always come from, made without printf and without an allocation, for the writers of long
// tables: ASCII, held in place. Unlike C's printf, a number exactly halfway between two texts is
// rounded away from zero (0.125 is "0.13"), and a zero or not-a-number shows no sign.
class NumberText
{
public:
    static constexpr int MaxDecimals = 17;
    // "%.<decimals>f"; decimals below 0 or above MaxDecimals are taken as the nearest end.
    static NumberText fixed(double value, int decimals);
    // "%.15g", as formatG15.
    static NumberText g15(double value);

    QLatin1String latin1() const { return QLatin1String(m_chars.data(), qsizetype(m_size)); }

private:
    NumberText() = default;
    // "nan" for not-a-number; otherwise the sign of a number below zero, then the digits that
    // write(first, last, magnitude) puts in the room from first to last, to the end it returns.
    template <typename Write>
    static NumberText made(double value, Write write);

    // Room for the longest: minus the largest double, 309 digits, with MaxDecimals decimals.
    std::array<char, 336> m_chars;
    size_t m_size = 0;
};

// Conversion to a 32-bit integer by truncation toward zero that saturates at the ends of the
// range instead of overflowing; not-a-number gives 0.
int truncToInt(double value);

} // namespace numbers
