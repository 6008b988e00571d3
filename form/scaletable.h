#pragma once

#include <QString>
#include <QStringList>

struct ScaleEntry
{
    const char *text;      // as the user sees it, "1:N"
    double value;          // metres of section per centimetre of paper, N / 100
    int importCode;        // -10 × value, truncated toward zero
};

// The sixteen drawing scales a surveyor can choose, in the order of the scale choosers.
class ScaleTable
{
public:
    static constexpr int Count = 16;

    static const ScaleEntry &entry(int index);
    static QString text(int index);
    static QStringList texts();
    // The code by which a stored scale value finds its entry again.
    static int importCode(double scaleValue);
    // The index of the entry with this code, or -1 when there is none.
    static int indexOfImportCode(int code);
};
