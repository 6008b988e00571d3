#pragma once

#include <QString>

#include <optional>

// Decimal numbers as the user types and reads them, independent of the locale.
namespace numbers {

// What the user is told of a field or a value that is not a number.
inline QString notANumberMessage() { return QStringLiteral("请键入一个数。"); }

// The usual decimal conversion: leading blanks skipped, the longest prefix of the form
// [sign] digits [. digits] [e [sign] digits] is read; 0 when there is none.
double atofPrefix(const QString &text);
// A whole field: blanks and tabs around one number are allowed, nothing else; no value when
// the field is empty, holds anything more, or the number does not fit a double.
std::optional<double> parseField(const QString &text);
// The general format with 15 significant digits: 0, 1.5, 1234.5, 1e+20.
QString formatG15(double value);
// printf-style fixed format, e.g. fixed(1.5, 6, 3) is " 1.500".
QString fixed(double value, int width, int decimals);

// Conversion to a 32-bit integer by truncation toward zero that saturates at the ends of the
// range instead of overflowing; not-a-number gives 0.
int truncToInt(double value);

} // namespace numbers
