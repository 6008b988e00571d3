#include "form/sectionarea.h"

#include <cmath>

double sectionArea(const double *x, const double *y, int n)
{
    if (n <= 0)
        return 0.0;
    double s = 0.0;
    for (int i = 0; i < n - 1; ++i)
        s = (s + x[i] * y[i + 1]) - x[i + 1] * y[i];
    s = (s + x[n - 1] * y[0]) - x[0] * y[n - 1];
    return 0.5 * std::fabs(s);
}
