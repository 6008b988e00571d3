#pragma once

#include <QLineF>
#include <QPointF>

#include <vector>

// Parallel lines `spacing` apart (measured square to them), rising `slope` for every unit across,
// cut to the inside of a closed outline (its last point joins its first), left to right along
// each line. The lines are laid from the origin of the outline's coordinates, so outlines drawn
// side by side share one pattern; where a line only touches the outline there is none.
std::vector<QLineF> hatchLines(const std::vector<QPointF> &outline, double slope, double spacing);
