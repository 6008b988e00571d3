/*
 * Holds the drawing scales in chooser order and finds an entry again from a stored scale value, by
 * comparing whole-number codes instead of floating values.
 */
#include "form/scaletable.h"

#include "platform/numbers.h"

#include <array>

namespace {

constexpr std::array<ScaleEntry, ScaleTable::Count> entries{{
    {"1:10", 0.1, -1},
    {"1:30", 0.3, -3},
    {"1:50", 0.5, -5},
    {"1:100", 1.0, -10},
    {"1:200", 2.0, -20},
    {"1:300", 3.0, -30},
    {"1:400", 4.0, -40},
    {"1:500", 5.0, -50},
    {"1:600", 6.0, -60},
    {"1:700", 7.0, -70},
    {"1:800", 8.0, -80},
    {"1:900", 9.0, -90},
    {"1:1000", 10.0, -100},
    {"1:1300", 13.0, -130},
    {"1:1500", 15.0, -150},
    {"1:2000", 20.0, -200},
}};

} // namespace

const ScaleEntry &ScaleTable::entry(int index)
{
    // at() throws std::out_of_range for a bad index, a negative one included, since the cast makes
    // it huge.
    return entries.at(static_cast<std::size_t>(index));
}

QString ScaleTable::text(int index)
{
    return QString::fromLatin1(entry(index).text);
}

QStringList ScaleTable::texts()
{
    QStringList out;
    for (const ScaleEntry &e : entries)
        out.append(QString::fromLatin1(e.text));
    return out;
}

int ScaleTable::importCode(double scaleValue)
{
    // A value of 1.05 gives -10.5, cut to -10, and so finds "1:100"; 0.99 gives -9, which no entry
    // has.
    return numbers::truncToInt(-10.0 * scaleValue);
}

int ScaleTable::indexOfImportCode(int code)
{
    for (int i = 0; i < Count; ++i)
        if (entries[static_cast<std::size_t>(i)].importCode == code)
            return i;
    return -1;
}
