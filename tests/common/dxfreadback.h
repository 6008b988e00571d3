#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// Reads a DXF file back with ezdxf, the Python library CAD tools are scripted with, so that a
// test sees what an independent reader makes of the bytes: its audit, the header, the layers
// and every model-space entity with its colour and line weight resolved through its layer; a
// text's point is its insertion point; a hatch gives its boundaries' vertices and its pattern's
// lines (angle, base point, offset).
namespace dxfreadback {

inline const char *const kScript = R"PY(
import json, sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
audit = doc.audit()
layers = {l.dxf.name: {"color": l.dxf.color, "rgb": l.rgb, "lineweight": l.dxf.lineweight} for l in doc.layers}
out = {"errors": [str(x.message) for x in audit.errors], "fixes": [str(x.message) for x in audit.fixes],
       "header": {k: doc.header.get(k) for k in ("$ACADVER", "$INSUNITS", "$MEASUREMENT", "$DWGCODEPAGE")},
       "paper": list(doc.header.get("$PLIMMAX", (0, 0)))[:2],
       "limits": list(doc.header.get("$LIMMIN", (0, 0)))[:2] + list(doc.header.get("$LIMMAX", (0, 0)))[:2],
       "layers": layers, "entities": []}
for e in doc.modelspace():
    layer = layers[e.dxf.layer]
    d = {"type": e.dxftype(), "layer": e.dxf.layer}
    bylayer = e.dxf.get("color", 256) == 256 and not e.dxf.hasattr("true_color")
    d["color"] = layer["color"] if bylayer else e.dxf.get("color", 256)
    d["rgb"] = layer["rgb"] if bylayer else e.rgb
    lw = e.dxf.get("lineweight", -1)
    d["lineweight"] = layer["lineweight"] if lw == -1 else lw
    if e.dxftype() == "LINE":
        d["points"] = [list(e.dxf.start)[:2], list(e.dxf.end)[:2]]
    elif e.dxftype() == "LWPOLYLINE":
        d["points"] = [list(p) for p in e.get_points("xy")]
        d["closed"] = e.closed
    elif e.dxftype() == "TEXT":
        d.update(text=e.dxf.text, plain=e.plain_text(), points=[list(e.dxf.insert)[:2]],
                 height=e.dxf.height, halign=e.dxf.halign, valign=e.dxf.valign)
    elif e.dxftype() == "MTEXT":
        d.update(text=e.text, plain=e.plain_text(), points=[list(e.dxf.insert)[:2]],
                 height=e.dxf.char_height, attachment=e.dxf.attachment_point, fill=e.dxf.get("bg_fill", 0),
                 fillColor=e.dxf.get("bg_fill_color", 0), fillRgb=list(e.dxf.get("bg_fill_true_color", 0).to_bytes(3, "big")))
    elif e.dxftype() == "HATCH":
        d["boundaries"] = [[list(v)[:2] for v in path.vertices] for path in e.paths]
        d.update(solid=e.dxf.solid_fill, pattern=e.dxf.pattern_name,
                 lines=[[l.angle, list(l.base_point)[:2], list(l.offset)[:2]] for l in e.pattern.lines] if e.pattern else [])
    out["entities"].append(d)
json.dump(out, sys.stdout)
)PY";

// The first Python 3 on this machine that has ezdxf; none when there is no such one.
inline std::optional<QString> python()
{
    static const std::optional<QString> found = [] () -> std::optional<QString> {
        for (const QString &candidate : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
            QProcess p;
            p.start(candidate, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
            if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
                return candidate;
        }
        return std::nullopt;
    }();
    return found;
}

// The reader's view of the drawing, or an object with "failure" saying why it could not read it.
inline QJsonObject read(const QByteArray &dxf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drawing.dxf"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(dxf) != dxf.size())
        return {{QStringLiteral("failure"), QStringLiteral("cannot write the drawing")}};
    file.close();
    QProcess p;
    p.start(*python(), {QStringLiteral("-c"), QString::fromLatin1(kScript), path});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {{QStringLiteral("failure"), QString::fromUtf8(p.readAllStandardError())}};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

inline QList<QPointF> points(const QJsonObject &entity)
{
    QList<QPointF> result;
    for (const QJsonValue &p : entity.value(QStringLiteral("points")).toArray())
        result.append(QPointF(p.toArray().at(0).toDouble(), p.toArray().at(1).toDouble()));
    return result;
}

// TEXT at its default alignment, or MTEXT attached at the bottom left, where a line's baseline is.
inline bool anchoredAtBaselineLeft(const QJsonObject &text)
{
    if (text.value(QStringLiteral("type")).toString() == QLatin1String("MTEXT"))
        return text.value(QStringLiteral("attachment")).toInt() == 7;
    return text.value(QStringLiteral("halign")).toInt() == 0 && text.value(QStringLiteral("valign")).toInt() == 0;
}

inline QList<QJsonObject> entitiesOn(const QJsonObject &drawing, const QString &layer)
{
    QList<QJsonObject> result;
    for (const QJsonValue &e : drawing.value(QStringLiteral("entities")).toArray()) {
        if (e.toObject().value(QStringLiteral("layer")).toString() == layer)
            result.append(e.toObject());
    }
    return result;
}

} // namespace dxfreadback

// Skips the test on a machine without ezdxf; tools/deps.sh installs it with the test packages.
#define DXF_READ_OR_SKIP(drawing, bytes)                                                          \
    if (!dxfreadback::python())                                                                   \
        QSKIP("python3 with ezdxf is not installed");                                             \
    const QJsonObject drawing = dxfreadback::read(bytes);                                         \
    QVERIFY2(!drawing.contains(QStringLiteral("failure")),                                        \
             qPrintable(drawing.value(QStringLiteral("failure")).toString()))
