#pragma once

#include "platform/result.h"

#include <QString>

#include <optional>
#include <vector>

// A road: its stations, each with the ground line the survey gives and the design of its
// formation, and the settings its earthwork and drawings use. Offsets are metres from the centre
// line, left of it negative; elevations are metres.

struct RoadPoint
{
    double offset = 0;
    double elevation = 0;
    bool operator==(const RoadPoint &) const = default;
};

// The formation of one station as a template gives it.
struct DesignTemplate
{
    double centreElevation = 0;     // H: the formation at the centre line, which areas are measured to
    double leftWidth = 0;           // WL: from the centre to the left formation edge
    double rightWidth = 0;          // WR
    double leftSlope = 0;           // iL, percent, positive falling outward
    double rightSlope = 0;          // iR
    double fillSlope = 1.5;         // 1:m of the fill slope
    double cutSlope = 1;            // 1:m of the cut slope
    double ditchDepth = 0;          // d
    double ditchBottom = 0;         // b; no ditch when both are 0
    bool operator==(const DesignTemplate &) const = default;
};

struct RoadStation
{
    double station = 0;                     // metres, to the millimetre
    QString name;                           // the serial or name the survey gave it; may be empty
    std::vector<RoadPoint> ground;          // offsets non-decreasing, in the survey's order
    // The design: a template, or else a design line given point by point; neither when the
    // station has no design yet.
    std::optional<DesignTemplate> design;
    std::vector<RoadPoint> designLine;
    bool operator==(const RoadStation &) const = default;
};

enum class VolumeMethod { AverageEndArea, Frustum };

struct RoadSettings
{
    VolumeMethod method = VolumeMethod::AverageEndArea;
    double fillFactor = 1;          // k: natural cut needed for 1 m³ of compacted fill, > 0
    int sheetScale = 200;           // the cross-section sheets' 1:N, one of the form's scales
    bool operator==(const RoadSettings &) const = default;
};

struct Road
{
    QString name;
    std::vector<RoadStation> stations;      // strictly rising
    RoadSettings settings;
    bool operator==(const Road &) const = default;
};
