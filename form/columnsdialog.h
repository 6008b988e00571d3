#pragma once

#include "form/pointtext.h"

#include <QStringList>

#include <optional>

class QSettings;
class QWidget;

// Asks which two of a block's columns hold X and Y, each chosen by its name; the two must differ.
// The proposal is preselected; nothing when the user cancels.
std::optional<pointtext::Columns> askPointColumns(QWidget *parent, const QStringList &names,
                                                  pointtext::Columns proposed);

// The choice last made, kept in the settings as "X,Y" counted from 1, when it fits a block of
// columnCount columns; otherwise the second and third columns (a point name first, then X and Y).
pointtext::Columns rememberedPointColumns(const QSettings &settings, int columnCount);
void rememberPointColumns(QSettings &settings, pointtext::Columns columns);
