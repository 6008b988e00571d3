#pragma once

// The area in square metres of the closed section through the first n points (metres), by the
// shoelace formula summed in entry order, so the same points always give the same last digit.
double sectionArea(const double *x, const double *y, int n);
