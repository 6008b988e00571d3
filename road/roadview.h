#pragma once

#include "platform/cdc.h"
#include "platform/result.h"
#include "road/designtable.h"
#include "road/road.h"

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>

#include <array>

class CRoadDoc;
class FileName;
class QLabel;
class QLineEdit;
class QSplitter;
class QTableView;
class QTimer;

// The table of a road's stations: 桩号, the ground and design elevations at the centre line, the
// cut and fill areas, and in the last column the reason a station cannot be computed.
class RoadStationModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Station, GroundElevation, DesignElevation, CutArea, FillArea, Reason, ColumnCount };

    explicit RoadStationModel(CRoadDoc *doc, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The stations changed as a whole: the table reads them all again.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    CRoadDoc *m_pDoc;
};

// The section at the current station, drawn through the surface the printer and exports share.
class CRoadSectionView : public QWidget
{
    Q_OBJECT
public:
    CRoadSectionView(CRoadDoc *doc, QWidget *parent = nullptr);

    void setStation(qsizetype index);
    qsizetype station() const { return m_nStation; }
    // Draws the current station into a box of any surface, as the window paints it.
    void draw(CDC &dc, const LogicalBox &box) const;
    QSize sizeHint() const override { return {520, 360}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CRoadDoc *m_pDoc;
    qsizetype m_nStation = -1;
};

// A road's window: the station table on the left; on the right the section at the current
// station over the fields of its design, each edit one step of the road's history, and a line
// with the earthwork of the whole road. Up, Down, Page Up and Page Down move between stations
// from anywhere in the window.
class CRoadView : public QWidget
{
    Q_OBJECT
public:
    // The design fields in the table's order.
    enum Field { H, WL, WR, IL, IR, MFill, MCut, D, B, FieldCount };

    explicit CRoadView(CRoadDoc *doc, QWidget *parent = nullptr);
    ~CRoadView() override;

    CRoadDoc *GetDocument() const { return m_pDoc; }
    QTableView *table() const { return m_pTable; }
    CRoadSectionView *sectionView() const { return m_pSection; }
    QLineEdit *field(Field f) const { return m_fields[size_t(f)]; }
    QLabel *summary() const { return m_pSummary; }

    qsizetype currentStation() const;
    void setCurrentStation(qsizetype index);

    // Takes the text of a design field into the current station's design; false (after the
    // message) when it is not a number or not a value the field allows.
    bool commitField(Field f);
    // Every field typed into and not yet taken, as before a save; false when one is refused.
    bool commitFields();

    // Edit › Undo and Redo: the focused field's own typing first, then the road's history.
    void OnEditUndo();
    void OnEditRedo();
    // Edit › Copy: the focused field's selected text, otherwise the station table as tab-separated
    // lines with its headings, for a spreadsheet.
    void OnEditCopy();
    QString tableText() const;

    // The window's menu: each asks for its file or text, then acts as the call below it.
    void OnImportGround();
    void OnImportDesignTable();
    void OnPasteDesignTable();
    void OnVolumeSettings();

    // The survey's ground lines take the place of the road's stations. A station of the file at
    // the same station as one of the road keeps that station's design when the file gives it
    // none; the stations the file does not have go. Refused files change nothing.
    Result importGround(const FileName &name);
    // Every station's design from the table; the stations outside it lose theirs and are told.
    Result importDesignTable(const FileName &name);
    Result applyDesignTableText(const QString &text);
    // The volume method and the fill factor k (> 0).
    Result applyVolumeSettings(VolumeMethod method, double factor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFields(QWidget *panel);
    void onStationChanged(qsizetype index);
    void onRoadChanged();
    void onCurrentRowChanged();
    void loadFields();
    void scheduleSummary();
    void updateSummary();
    Result applyDesignRows(const Expected<std::vector<DesignRow>> &rows, const QString &what);
    void reportRefusals(const QString &heading);
    void importChosenFile(const QString &title, const QString &filter, Result (CRoadView::*import)(const FileName &));

    CRoadDoc *m_pDoc;
    RoadStationModel *m_pModel = nullptr;
    QSplitter *m_pSplitter = nullptr;
    QTableView *m_pTable = nullptr;
    CRoadSectionView *m_pSection = nullptr;
    std::array<QLineEdit *, FieldCount> m_fields{};
    QLabel *m_pDesignNote = nullptr;
    QLabel *m_pSummary = nullptr;
    QTimer *m_pSummaryTimer = nullptr;
    bool m_bCommitting = false;
};
