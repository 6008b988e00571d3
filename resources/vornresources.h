#pragma once

#include <QString>

// Registers the icons and toolbar images compiled into the program (":/icons", ":/toolbar").
void initVornResources();
// The installed help guide, as a path relative to the folder that holds the program.
QString helpGuideRelativePath();
