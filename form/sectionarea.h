#pragma once

// The area in square metres of the closed section through the first n points (metres), by the
// shoelace formula summed in entry order, so the same points always give the same last digit.
double sectionArea(const double *x, const double *y, int n);

// Whether the closed outline through the first n points meets itself anywhere but where two
// edges in a row join: two edges that cross or touch, an edge running along another, or an
// edge that doubles back over the one before it. The shoelace area then nets one loop
// against another. A point entered twice in a row, or the first point entered again at the
// end, is one point. Judged exactly on whole millimetres, where the points are held; an outline
// with a coordinate beyond 10^12 m (or not finite) is not judged and gives false.
bool outlineCrossesItself(const double *x, const double *y, int n);
