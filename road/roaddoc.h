#pragma once

#include "platform/document.h"
#include "road/road.h"
#include "road/roadsection.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QUndoStack;

// One road as a document: its stations with their ground lines and designs, what each station
// comes to (kept up to date on every change), and the history of its edits. Its file is the
// road file, read and written whole. The document is modified exactly while its history is
// away from the state last opened or saved.
class CRoadDoc : public CDocument
{
    Q_OBJECT
public:
    explicit CRoadDoc(QObject *parent = nullptr);
    ~CRoadDoc() override;

    bool OnNewDocument() override;
    void DeleteContents() override;
    // The road file is not an archive: reading and writing go through its own reader and writer.
    void Serialize(CArchive &ar) override;
    Result OnOpenDocument(const FileName &name) override;
    Result OnSaveDocument(const FileName &name) override;

    const Road &road() const { return m_road; }
    qsizetype stationCount() const { return qsizetype(m_road.stations.size()); }
    const RoadStation &station(qsizetype index) const { return m_road.stations[size_t(index)]; }
    const SectionEarthwork &section(qsizetype index) const { return m_sections[size_t(index)]; }
    // The stations that cannot be computed, with their reasons, in station order.
    QStringList refusals() const;

    QUndoStack *undoStack() const { return m_pUndoStack; }

    // Each of these is one step of the history. A design given to a station that had none, or
    // a whole new road (an import, a design table, the volume settings).
    void editDesign(qsizetype index, const DesignTemplate &design, const QString &what);
    void replaceRoad(const Road &road, const QString &what);

    // The history's own way in: no step is recorded.
    void setDesign(qsizetype index, const std::optional<DesignTemplate> &design);
    void setRoad(const Road &road);

signals:
    // One station's design and areas changed.
    void stationChanged(qsizetype index);
    // The stations or the settings changed as a whole.
    void roadChanged();

private:
    void recomputeAll();

    Road m_road;
    std::vector<SectionEarthwork> m_sections;
    QUndoStack *m_pUndoStack = nullptr;
};
