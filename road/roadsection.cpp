#include "road/roadsection.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The station as whole millimetres; stations are kept to the millimetre, so this is exact.
// Beyond what a road could measure (or not a number), the nearest end of that range.
long long stationMillimetres(double metres)
{
    constexpr double limit = 1e15;
    if (std::isnan(metres))
        return 0;
    const double mm = std::round(metres * 1000);
    return static_cast<long long>(std::clamp(mm, -limit, limit));
}

QString stationText(double metres, bool wholeMetresShort)
{
    long long mm = stationMillimetres(metres);
    const QString sign = mm < 0 ? QStringLiteral("-") : QString();
    mm = mm < 0 ? -mm : mm;
    const long long kilometres = mm / 1000000;
    const long long metresPart = (mm / 1000) % 1000;
    const long long millimetres = mm % 1000;
    QString text = QStringLiteral("%1K%2+%3").arg(sign).arg(kilometres).arg(metresPart, 3, 10, QLatin1Char('0'));
    if (!(wholeMetresShort && millimetres == 0))
        text += QStringLiteral(".%1").arg(millimetres, 3, 10, QLatin1Char('0'));
    return text;
}

} // namespace

QString roadStationText(double metres)
{
    return stationText(metres, false);
}

QString roadStationLabel(double metres)
{
    return stationText(metres, true);
}

double roundToMillimetre(double metres)
{
    if (!std::isfinite(metres) || std::fabs(metres) >= 1e15)
        return metres;
    // Decided on the decimal digits the survey wrote, not on the binary value: 1.0005 is held
    // as 1.000499999…, and its half still goes away from zero.
    const QString digits = QString::number(std::fabs(metres), 'f', 9);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    long long mm = digits.left(point).toLongLong() * 1000 + digits.mid(point + 1, 3).toLongLong();
    if (digits.at(point + 4) >= QLatin1Char('5'))
        ++mm;
    const double rounded = double(mm) / 1000;
    return metres < 0 ? -rounded : rounded;
}
