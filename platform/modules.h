#pragma once

#include <QString>

// The parts of the program that need libraries most of its starts never use are modules of their
// own, loaded when first used, so that every start does not pay for loading those libraries.
//
// The entry named symbol of a module: the installed module first, at relativePath from the
// program's folder, then the one the build made, at buildPath. A module stays loaded for the
// rest of the process. nullptr when neither place holds a module with that entry.
QFunctionPointer moduleEntry(const QString &relativePath, const QString &buildPath, const char *symbol);
