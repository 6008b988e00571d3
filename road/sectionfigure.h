#pragma once

#include "road/road.h"

#include <QLineF>

#include <optional>
#include <vector>

// The parts of a cross-section its drawings are made of: the pieces of cut and fill between the
// ground and the design line, and the hatching laid over them.

// One piece of cut (the ground above the design) or fill (below it) between two offsets, over
// which both lines run straight: its lower and upper edges at its left and right ends. The same
// shape serves in metres of the section and in units of paper.
struct EarthPiece
{
    bool cut = true;
    double left = 0;
    double right = 0;
    double lowerLeft = 0;
    double lowerRight = 0;
    double upperLeft = 0;
    double upperRight = 0;

    double area() const;
    // The piece at x = x0 + scale·offset, y = y0 + scale·elevation.
    EarthPiece mapped(double scale, double x0, double y0) const;
    bool operator==(const EarthPiece &) const = default;
};

// Over the offsets where both lines exist, split at every vertex of either line and at every
// crossing, left to right; where the lines meet or touch there is no piece.
std::vector<EarthPiece> earthPieces(const std::vector<RoadPoint> &ground, const std::vector<RoadPoint> &design);

// A line's elevation at an offset: at a vertical step the point reached first from the left;
// none outside the line.
std::optional<double> elevationAt(const std::vector<RoadPoint> &line, double offset);

// Parallel lines `spacing` apart (measured square to them), rising `slope` for every unit across,
// over the pieces of one kind (cut or fill), each cut at the pieces' edges and joined where it
// runs on from one piece into the next. The lines are laid from the origin of the pieces'
// coordinates, so pieces drawn side by side share one pattern.
std::vector<QLineF> hatchLines(const std::vector<EarthPiece> &pieces, bool cut, double slope, double spacing);
