/*
 * Keeps a road, the computed section of each station and the undo history in step. Edits are
 * pushed as commands, and pushing runs redo at once, which comes back through setDesign or setRoad
 * to change the road, recompute and emit the signal. m_sections runs parallel to the road's
 * stations, so both must change together.
 */
#include "road/roaddoc.h"

#include "platform/archive.h"
#include "road/roadfile.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace {

constexpr int kUndoLimit = 100;

// One station's design before and after an edit of one of its fields.
class DesignEdit : public QUndoCommand
{
public:
    DesignEdit(CRoadDoc &doc, qsizetype index, std::optional<DesignTemplate> before, DesignTemplate after,
               const QString &text)
        : QUndoCommand(text), m_doc(doc), m_index(index), m_before(std::move(before)), m_after(after)
    {
    }
    // An empty m_before takes the station back to having no design.
    void undo() override { m_doc.setDesign(m_index, m_before); }
    void redo() override { m_doc.setDesign(m_index, m_after); }

private:
    CRoadDoc &m_doc;
    // Stays valid across a RoadReplace, because steps are undone and redone in order and the
    // matching station list is back by then.
    qsizetype m_index;
    std::optional<DesignTemplate> m_before;
    DesignTemplate m_after;
};

// The whole road before and after an import or a change of its settings.
class RoadReplace : public QUndoCommand
{
public:
    RoadReplace(CRoadDoc &doc, Road before, Road after, const QString &text)
        : QUndoCommand(text), m_doc(doc), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void undo() override { m_doc.setRoad(m_before); }
    void redo() override { m_doc.setRoad(m_after); }

private:
    CRoadDoc &m_doc;
    Road m_before;
    Road m_after;
};

} // namespace

CRoadDoc::CRoadDoc(QObject *parent)
    : CDocument(parent), m_pUndoStack(new QUndoStack(this))
{
    // An import keeps the whole road it replaced: the history is long enough for a day's work
    // and no longer.
    m_pUndoStack->setUndoLimit(kUndoLimit);
    connect(m_pUndoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { SetModifiedFlag(!clean); });
}

CRoadDoc::~CRoadDoc() = default;

bool CRoadDoc::OnNewDocument()
{
    const bool made = CDocument::OnNewDocument();
    // Set after the base call, since DeleteContents resets the whole road, name included.
    m_road.name = GetTitle();
    return made;
}

void CRoadDoc::DeleteContents()
{
    // The commands hold indices into the road about to go, so the history goes first.
    m_pUndoStack->clear();
    m_road = Road{};
    m_sections.clear();
    emit roadChanged();
}

void CRoadDoc::Serialize(CArchive &ar)
{
    ar.fail(CArchive::Status::BadFormat);
}

Result CRoadDoc::OnOpenDocument(const FileName &name)
{
    // Read into a local first: a failed read leaves the present road and its history untouched.
    Expected<Road> read = readRoadFile(name);
    if (!read.result.ok)
        return read.result;
    DeleteContents();
    m_road = std::move(read.value);
    recomputeAll();
    SetModifiedFlag(false);
    return {};
}

Result CRoadDoc::OnSaveDocument(const FileName &name)
{
    // A failed write returns before the history is marked clean, so the document stays modified.
    if (const Result written = writeRoadFile(name, m_road); !written.ok)
        return written;
    m_pUndoStack->setClean();
    SetModifiedFlag(false);
    return {};
}

QStringList CRoadDoc::refusals() const
{
    QStringList reasons;
    for (const SectionEarthwork &section : m_sections) {
        if (!section.ok())
            reasons.append(section.refusal);
    }
    return reasons;
}

void CRoadDoc::editDesign(qsizetype index, const DesignTemplate &design, const QString &what)
{
    // A station without a design never compares equal, so its first one gets through; an unchanged
    // design adds no step.
    if (index < 0 || index >= stationCount() || station(index).design == design)
        return;
    m_pUndoStack->push(new DesignEdit(*this, index, station(index).design, design, what));
}

void CRoadDoc::replaceRoad(const Road &road, const QString &what)
{
    if (road == m_road)
        return;
    m_pUndoStack->push(new RoadReplace(*this, m_road, road, what));
}

void CRoadDoc::setDesign(qsizetype index, const std::optional<DesignTemplate> &design)
{
    // The index is not checked here; editDesign does that before it makes the command.
    RoadStation &changed = m_road.stations[size_t(index)];
    changed.design = design;
    m_sections[size_t(index)] = computeSection(changed);
    emit stationChanged(index);
}

void CRoadDoc::setRoad(const Road &road)
{
    m_road = road;
    recomputeAll();
}

void CRoadDoc::recomputeAll()
{
    m_sections.clear();
    m_sections.reserve(m_road.stations.size());
    // Refused stations get an entry too, so that section(i) belongs to station(i).
    for (const RoadStation &s : m_road.stations)
        m_sections.push_back(computeSection(s));
    emit roadChanged();
}
