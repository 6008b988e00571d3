#include <QIODevice>
#include <QRect>
#include <QSvgGenerator>

// Qt's SVG generator lives in a module of its own, so that the SVG library is loaded when a
// drawing is first exported as SVG and not at every start of the program. The generator is
// returned as a paint device, which the caller deletes when the drawing is done.
extern "C" Q_DECL_EXPORT QPaintDevice *vornNewSvgGenerator(QIODevice *out, const QSize *units, int resolution,
                                                           const QString *title)
{
    auto *svg = new QSvgGenerator;
    svg->setResolution(resolution);
    svg->setSize(*units);
    svg->setViewBox(QRect(QPoint(0, 0), *units));
    svg->setTitle(*title);
    svg->setOutputDevice(out);
    return svg;
}
