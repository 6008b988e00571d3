#include "volume/sectionfiles.h"

#include "document/vorndoc.h"
#include "platform/stationtext.h"
#include "volume/volumetable.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct Section
{
    qsizetype file;
    std::optional<double> station;
    QString stationText;
    double area;
};

Result namingFile(const FileName &name, const QString &message)
{
    return Result::failure(QStringLiteral("%1: %2").arg(name.shown(), message));
}

} // namespace

Result addSectionFiles(const QList<FileName> &files, const std::function<Result(double station, double area)> &add)
{
    std::vector<Section> sections;
    sections.reserve(size_t(files.size()));
    CVornDoc doc;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (const Result opened = doc.OnOpenDocument(files[i]); !opened.ok)
            return opened.message.contains(files[i].shown()) ? opened : namingFile(files[i], opened.message);
        sections.push_back({i, readStation(doc.m_strStation), doc.m_strStation, doc.m_dArea});
    }
    // A station that does not read sorts after every one that does, so the good ones go in first.
    std::stable_sort(sections.begin(), sections.end(), [](const Section &a, const Section &b) {
        if (a.station && b.station)
            return *a.station < *b.station;
        return a.station.has_value() && !b.station.has_value();
    });
    for (const Section &section : sections) {
        const FileName &name = files[section.file];
        if (!section.station)
            return namingFile(name, unreadableStation(section.stationText));
        if (const Result refusal = add(*section.station, section.area); !refusal.ok)
            return namingFile(name, refusal.message);
    }
    return {};
}
