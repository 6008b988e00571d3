#pragma once

// The area in square metres of the closed section through the first n points (metres), by the
// shoelace formula summed in entry order, so the same points always give the same last digit.
double sectionArea(const double *x, const double *y, int n);

// Whether the closed outline through the first n points meets itself anywhere but where two
// edges in a row join: two edges that cross or touch, an edge running along another, or an
// edge that doubles back over the one before it. The shoelace area then nets one loop
// against another. A point entered twice in a row, or the first point entered again at the
// end, is one point. Judged on whole millimetres, where the points are held.
bool outlineCrossesItself(const double *x, const double *y, int n);
