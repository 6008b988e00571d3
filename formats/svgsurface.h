#pragma once

#include "platform/result.h"

#include <QSize>

#include <memory>

class QIODevice;
class QPaintDevice;

// A paint device that writes SVG to out: a drawing of units by units at resolution dots per
// inch, its view box the whole drawing, with the title given. Qt's generator is loaded with the
// module that holds it, when a drawing is first written; without that module the reason is
// told and no device is made.
Expected<std::unique_ptr<QPaintDevice>> newSvgSurface(QIODevice &out, QSize units, int resolution,
                                                      const QString &title);
