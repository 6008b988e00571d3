/*
 * Works in two passes over one expanded file list: the first opens each file and collects its
 * station and area without calling add, the second calls add in station order. Files, stations and
 * areas share one index, so an entry must go into both collections for each file or later lookups
 * would pair the wrong values.
 */
#include "volume/sectionfiles.h"

#include "document/sectioninputs.h"
#include "document/vorndoc.h"
#include "platform/stationtext.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>

namespace {

QString noSections()
{
    return QCoreApplication::translate("SectionFiles", "%1 中没有 .vrn 断面文件。");
}


} // namespace

AddedSections addSectionFiles(const QList<FileName> &inputs, const std::function<Result(double station, double area)> &add)
{
    const Expected<SectionInputs> listed = sectionFilesOf(inputs, noSections());
    if (!listed.result.ok)
        return {listed.result};
    const QList<FileName> &files = listed.value.files;
    // Set before any file is opened, so a later failure still carries the hidden count, which the
    // command line warns about before it returns the result.
    AddedSections added{{}, listed.value.hiddenSkipped};
    StationOrder stations;
    stations.reserve(files.size());
    QList<double> areas;
    areas.reserve(files.size());
    CVornDoc doc;
    for (const FileName &file : files) {
        const QString name = QDir::toNativeSeparators(file.shown());
        if (const Result opened = doc.OnOpenDocument(file); !opened.ok) {
            added.result = opened.about(name);
            return added;
        }
        if (const Result read = stations.add(doc.m_strStation, name); !read.ok) {
            added.result = read;
            return added;
        }
        // A NaN area would pass every comparison of Add and count as 0: it is refused as an
        // infinite one is, as too large.
        areas.append(std::isnan(doc.m_dArea) ? HUGE_VAL : doc.m_dArea);
    }
    // Stations 200, 100, 150 give the indices 1, 2, 0, so areas[1] is added first.
    for (const qsizetype i : stations.order()) {
        if (const Result refusal = add(stations.station(i), areas[i]); !refusal.ok) {
            added.result = refusal.about(QDir::toNativeSeparators(files[i].shown()));
            return added;
        }
        // Reached only after add accepts: a refusal of the third section leaves the count at 2.
        ++added.added;
    }
    return added;
}
