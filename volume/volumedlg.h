#pragma once

#include "platform/dialogtemplate.h"
#include "volume/sectionfiles.h"
#include "volume/volumetable.h"
#include "volume/volumetemplate.h"

#include <QDialog>

class CDataExchange;
class CListCtrl;
class QLineEdit;
class QPrinter;

// The modal volume calculation: the list of sections, the input and total boxes and the
// buttons that edit, compute and print the table. The list shows the table's texts.
class CVolumeDlg : public QDialog
{
    Q_OBJECT
public:
    enum { IDD = IDD_VOLUME };

    explicit CVolumeDlg(QWidget *parent = nullptr);

    const VolumeTable &table() const { return m_table; }
    const DialogControls &dialogControls() const { return m_controls; }
    // Adds the sections of cross-section files, and of the folders among them, in order of
    // station, each through Add's tests (addSectionFiles): nothing is added when a file or its
    // station cannot be read; fails naming the file that was refused, keeping the rows added
    // before it and leaving the input boxes as they were.
    AddedSections addSectionFiles(const QList<FileName> &files);

public slots:
    void OnAddSection();
    void OnDeleteSection();
    void OnClearSections();
    void OnCompute();
    void OnPrintTable();
    void OnInsertSection();
    void OnModifySection();
    void OnClickSectionList();
    void OnAddSectionFiles();

protected:
    // Lets the user pick the printer; false when the user cancels.
    virtual bool runPrintDialog(QPrinter &printer);
    bool focusNextPrevChild(bool next) override;
    // Lets the user pick cross-section files; empty when the user cancels.
    virtual QStringList chooseSectionFiles();

private:
    void createControls();
    void DoDataExchange(CDataExchange &dx);
    // False when a box did not hold a number: it has been reported and holds the focus.
    bool UpdateData(bool saveAndValidate);
    // The input boxes only: the total box keeps the figure it shows.
    void writeInputBoxes();
    // Makes the list show the table, adding or removing rows at its end only, so that the
    // selected row stays selected.
    void showTable();
    void refuse(const QString &message);

    DialogControls m_controls;
    VolumeTable m_table;
    CListCtrl *m_listSections = nullptr;
    QLineEdit *m_editStation = nullptr;
    QLineEdit *m_editArea = nullptr;
    QLineEdit *m_editTotal = nullptr;
};
