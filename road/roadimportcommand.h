#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;
struct CommandSyntax;

// vorn --road-import OUT.vrd GROUND [--design DESIGN.csv] [--name TEXT]: writes the road of the
// ground lines of GROUND (.hdm, .csv or LandXML .xml) with the designs of the design table (which
// replace a LandXML file's design lines), named TEXT or GROUND's base name. args[0] is
// "--road-import". Returns the exit code: 0 written (the stations that cannot be computed yet,
// without a design or with a slope that misses the ground, are told on err), 1 a file refused or
// OUT not written, with nothing written, 2 the arguments are wrong. Prints nothing to out.
const CommandSyntax &roadImportCommandSyntax();
int runRoadImportCommand(const QList<QByteArray> &args, QIODevice &out, QIODevice &err);
