#pragma once

#include "form/editkeys.h"
#include "form/pointtext.h"
#include "form/pointlistundo.h"
#include "platform/dialogtemplate.h"
#include "platform/result.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CDataExchange;
class FileName;
class CListCtrl;
class CVornDoc;
class QComboBox;
class QLineEdit;
class QScrollArea;
class QUndoStack;

// The point entry form beside the drawing: the working list of corner points in metres, the
// station, the two scale choosers and the grid switch. The list is the only store of the points
// while the user edits; Draw carries it into the document.
class CVornView : public QWidget
{
    Q_OBJECT
public:
    explicit CVornView(CVornDoc *doc, QWidget *parent = nullptr);

    void OnInitialUpdate();
    CVornDoc *GetDocument() const { return m_pDocument; }
    // The control with this template id, or null.
    QWidget *GetDlgItem(int id) const;
    const DialogControls &dialogControls() const { return m_controls; }
    // Fields to members when saving, members to fields otherwise; false when a field held no number.
    bool UpdateData(bool saveAndValidate = true);
    QSize sizeHint() const override;

    // Appends the points of a pasted text or a points file after the last row, numbered as Add
    // numbers them; a refused text changes nothing and fails naming its line.
    Result appendPoints(const QString &text);
    Result importPointsFile(const FileName &name);
    // The selected row, or every row when none is selected, as tab-separated X and Y lines.
    QString copyPointsText() const;
    // The point list's edits, each one step: Add, Insert, Delete, Clear, a paste, an import.
    QUndoStack *undoStack() const { return m_pUndoStack; }
    // Draw's own key, which its button's tooltip names.
    static QKeySequence drawKey() { return QKeySequence(Qt::Key_F9); }

    // Asks which two columns of a pasted or imported block are X and Y (the dialog; tests answer
    // it themselves); nothing when cancelled.
    std::function<std::optional<pointtext::Columns>(const QStringList &names, pointtext::Columns proposed)>
        m_askColumns;

    // Whether Draw would change the document: the rows or the station differ from what it holds
    // (the scales go into the document as they are chosen). An empty list carries nothing, and
    // undoing back to the drawn state makes the two equal again.
    bool hasUndrawnEdits() const;
    // Draws as the button does; false when Draw refused and the edits are still undrawn.
    bool drawUndrawnEdits();

    QComboBox *m_comboScaleX = nullptr;
    QLineEdit *m_editX = nullptr;
    CListCtrl *m_listPoints = nullptr;
    QComboBox *m_comboScaleY = nullptr;
    QString m_strPointNo;
    double m_dInputY = 0.0;
    QString m_strInputStation;
    double m_dInputX = 0.0;

public slots:
    void OnButtonAdd();
    void OnButtonDelete();
    void OnButtonInsert();
    void OnButtonClear();
    void OnClickListPoints();
    void OnButtonDraw();
    void OnButtonImport();
    void OnSelendokComboScaleX();
    void OnSelendokComboScaleY();
    void OnCheckCmGrid();
    void OnEditPastePoints();
    void OnEditCopyPoints();
    void OnEditCopyAllPoints();
    void OnFileImportPoints();
    // Edit › Undo, Redo, Copy and Paste: the focused field's own, otherwise the point list's.
    void OnEditKey(EditKey key);

protected:
    virtual void DoDataExchange(CDataExchange &dx);
    bool focusNextPrevChild(bool next) override;

private:
    void createControls();
    void connectControls();
    QLineEdit *editField(int id) const;
    void setRowPoint(int row, double x, double y);
    void renumberRows();
    void chooseScale(QComboBox *combo, double &value, QString &text);
    // Makes the change of the point list since `before` one step of its undo history.
    void recordPointEdit(const PointListState &before, const QString &name);
    Result appendPointRows(const QString &text, const QString &stepName);
    // Rows first to last as copyText writes them.
    QString rowsText(int first, int last) const;

    CVornDoc *m_pDocument;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_form = nullptr;
    DialogControls m_controls;
    QUndoStack *m_pUndoStack = nullptr;
};
