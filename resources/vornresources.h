#pragma once

#include <QIcon>
#include <QString>

// The program's icon, at every size it was drawn for.
QIcon appIcon();
// The icon of a section document and of its windows.
QIcon documentIcon();
// A 16 x 15 toolbar image by name ("new", "print" …), with its double-size pixels for high DPI.
QIcon toolbarIcon(const QString &name);
// The installed help guide, as a path relative to the folder that holds the program.
QString helpGuideRelativePath();
