/*
 * Runs the point entry form and moves a section between its entry fields, its point list and the
 * CVornDoc. UpdateData(true) reads the fields into members and UpdateData(false) writes them back;
 * the buttons turn those members into list rows, and OnButtonDraw stores the rows in the document,
 * while OnButtonImport refills the list from it. The list's texts are the working data until then,
 * and each edit of them is recorded as a before and after state for undo. Scale and grid choices
 * go straight to the document. OnInitialUpdate has to run before points are entered, since it
 * makes the list's columns.
 */
#include "form/vornview.h"
#include "resources/strings.h"

#include "platform/dataexchange.h"
#include "platform/dialogtemplate.h"
#include "form/columnsdialog.h"
#include "form/drawnsection.h"
#include "form/formtemplate.h"
#include "form/pointsfile.h"
#include "form/pointtext.h"
#include "platform/gbk.h"
#include "platform/listctrl.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "form/scaletable.h"
#include "document/vorndoc.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A scale box changes only by a deliberate choice: the mouse wheel over a box that does not have
// the focus scrolls the form instead of stepping the scale.
class WheelNeedsFocus : public QObject
{
public:
    // The combo box is the parent and so deletes the filter; m_combo cannot outlive its use here.
    WheelNeedsFocus(QComboBox *combo, QScrollArea *scroll) : QObject(combo), m_combo(combo), m_scroll(scroll)
    {
        // A combo box normally takes the focus from the wheel as well, which would defeat the test
        // in eventFilter; StrongFocus leaves only Tab and click.
        combo->setFocusPolicy(Qt::StrongFocus);
        combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || m_combo->hasFocus())
            return false;
        // Returning true afterwards keeps the event from the combo box, so its index stays.
        QCoreApplication::sendEvent(m_scroll->verticalScrollBar(), event);
        return true;
    }

private:
    QComboBox *m_combo;
    QScrollArea *m_scroll;
};

// Selects the chooser's entry for a stored scale value; false when it is none of the sixteen.
bool selectStoredScale(QComboBox *combo, double scaleValue)
{
    const int index = ScaleTable::indexOfImportCode(ScaleTable::importCode(scaleValue));
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    return true;
}

} // namespace

CVornView::CVornView(CVornDoc *doc, QWidget *parent)
    : QWidget(parent), m_pDocument(doc), m_pUndoStack(new QUndoStack(this))
{
    createControls();
    connectControls();
    // appendPointRows asks through this function; a result without columns means the question was
    // cancelled.
    m_askColumns = [this](const QStringList &names, pointtext::Columns proposed) {
        return askPointColumns(this, names, proposed);
    };
}

void CVornView::createControls()
{
    // Made without a parent, because setWidget below gives the scroll area ownership of it.
    m_form = new QWidget;
    m_controls = buildDialog(pointFormTemplate(), m_form, this);
    for (int id : {IDC_COMBO_SCALEX, IDC_COMBO_SCALEY})
        m_controls.item<QComboBox>(id)->addItems(ScaleTable::texts());

    // These casts are unchecked and hold only while the template gives each id the matching
    // control kind.
    m_comboScaleX = static_cast<QComboBox *>(GetDlgItem(IDC_COMBO_SCALEX));
    m_editX = static_cast<QLineEdit *>(GetDlgItem(IDC_EDIT_X));
    m_listPoints = static_cast<CListCtrl *>(GetDlgItem(IDC_LIST_POINTS));
    m_comboScaleY = static_cast<QComboBox *>(GetDlgItem(IDC_COMBO_SCALEY));

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(m_form);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // Giving the view the focus puts the cursor in the X field.
    setFocusProxy(m_editX);
}

void CVornView::connectControls()
{
    static constexpr ClickHandler<CVornView> clickHandlers[] = {
        {IDC_BUTTON_ADD, &CVornView::OnButtonAdd},       {IDC_BUTTON_DELETE, &CVornView::OnButtonDelete},
        {IDC_BUTTON_INSERT, &CVornView::OnButtonInsert}, {IDC_BUTTON_CLEAR, &CVornView::OnButtonClear},
        {IDC_BUTTON_DRAW, &CVornView::OnButtonDraw},     {IDC_BUTTON_IMPORT, &CVornView::OnButtonImport},
        {IDC_CHECK_CMGRID, &CVornView::OnCheckCmGrid},
    };
    connectClicks<CVornView>(m_controls, this, clickHandlers);
    connect(m_listPoints, &CListCtrl::leftClicked, this, &CVornView::OnClickListPoints);
    // One handler serves all these controls; OnEditKey finds out from the current focus which of
    // them is meant.
    for (QWidget *control : m_controls.order())
        new EditKeys(control, [this](EditKey key) { OnEditKey(key); });
    m_controls.item(IDC_BUTTON_DRAW)->setToolTip(
        QStringLiteral("%1 (%2)").arg(strings::drawTip(), drawKey().toString(QKeySequence::NativeText)));
    // Only a choice from the drop-down list counts; a selection set in code sends nothing.
    new WheelNeedsFocus(m_comboScaleX, m_scroll);
    new WheelNeedsFocus(m_comboScaleY, m_scroll);
    // Because setting an index in code does not send activated, OnInitialUpdate and OnButtonImport
    // can set the choosers without marking the document modified.
    connect(m_comboScaleX, &QComboBox::activated, this, &CVornView::OnSelendokComboScaleX);
    connect(m_comboScaleY, &QComboBox::activated, this, &CVornView::OnSelendokComboScaleY);

    // A short pane scrolls the form so that the field being typed into stays in sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The signal covers the whole application: now is null when the focus leaves it, and may
        // be a widget of another window.
        if (now && m_form->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now, 0, 0);
    });
    connect(m_pDocument, &CDocument::viewsUpdateRequested, this, qOverload<>(&QWidget::update));
}

QWidget *CVornView::GetDlgItem(int id) const
{
    return m_controls.item(id);
}

QLineEdit *CVornView::editField(int id) const
{
    return static_cast<QLineEdit *>(GetDlgItem(id));
}

QSize CVornView::sizeHint() const
{
    // Room for the vertical scroll bar is added, so that its appearing does not hide the right
    // edge of the form.
    return m_form->size() + QSize(m_scroll->verticalScrollBar()->sizeHint().width(), 0);
}

// True reads the fields into the members, false writes the members to the fields. It always moves
// all four fields, so a method that ends with false has to begin with true if typed text is to
// survive.
bool CVornView::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(saveAndValidate);
    DoDataExchange(dx);
    return !dx.m_bFailed;
}

void CVornView::DoDataExchange(CDataExchange &dx)
{
    DDX_Text(dx, editField(IDC_EDIT_POINTNO), m_strPointNo);
    DDX_Text(dx, editField(IDC_EDIT_Y), m_dInputY);
    DDX_Text(dx, editField(IDC_EDIT_STATION), m_strInputStation);
    DDX_Text(dx, m_editX, m_dInputX);
}

// Tab order is taken from m_controls instead of Qt's own chain, starting at the widget that has
// the focus.
bool CVornView::focusNextPrevChild(bool next)
{
    return m_controls.focusNextPrevChild(focusWidget(), next);
}

void CVornView::OnInitialUpdate()
{
    UpdateData(false);
    static_cast<QCheckBox *>(GetDlgItem(IDC_CHECK_CMGRID))->setChecked(true);
    m_comboScaleX->setCurrentIndex(3);
    m_comboScaleY->setCurrentIndex(3);
    // The columns are made once, so this method can run again for the same view.
    if (m_listPoints->columnCount() == 0) {
        m_listPoints->InsertColumn(0, QCoreApplication::translate("CVornView", "点号"));
        m_listPoints->InsertColumn(1, QCoreApplication::translate("CVornView", "  X坐标(m)"));
        m_listPoints->InsertColumn(2, QCoreApplication::translate("CVornView", "  Y坐标(m)"));
        m_listPoints->SetColumnWidth(0, 40);
        m_listPoints->SetColumnWidth(1, 100);
        m_listPoints->SetColumnWidth(2, 100);
    }
    m_listPoints->DeleteAllItems();
    // Needed although OnButtonImport also moves the focus, because that method returns early when
    // the document has no points.
    GotoDlgCtrl(m_editX);
    OnButtonImport();
}

void CVornView::setRowPoint(int row, double x, double y)
{
    // The list keeps three decimals only, and these texts are what Draw reads back later.
    m_listPoints->SetItemText(row, 1, pointtext::rowText(x));
    m_listPoints->SetItemText(row, 2, pointtext::rowText(y));
}

// Makes column 0 match the row positions again: after row 2 of 4 is deleted, 1, 3, 4 become 1, 2,
// 3.
void CVornView::renumberRows()
{
    for (int row = 0; row < m_listPoints->GetItemCount(); ++row)
        m_listPoints->SetItemText(row, 0, QString::number(row + 1));
}

// Call this after the list has been changed, with the state taken before the first change. An edit
// that leaves rows and selection as they were, such as clearing an empty list, makes no step.
void CVornView::recordPointEdit(const PointListState &before, const QString &name)
{
    PointListState after = pointListState(*m_listPoints);
    // QUndoStack::push calls redo() at once, so the command first runs on a list that already
    // shows the state after the edit.
    if (after != before)
        m_pUndoStack->push(new PointListEdit(m_listPoints, name, before, std::move(after)));
}

void CVornView::OnButtonAdd()
{
    // Reads the station too, so that UpdateData(false) below does not replace what was typed
    // there.
    UpdateData(true);
    const PointListState before = pointListState(*m_listPoints);
    const int row = m_listPoints->GetItemCount();
    m_strPointNo = QString::number(row + 1);
    m_listPoints->InsertItem(row, m_strPointNo);
    setRowPoint(row, m_dInputX, m_dInputY);
    recordPointEdit(before, QCoreApplication::translate("CVornView", "添加"));
    m_dInputX = 0.0;
    m_dInputY = 0.0;
    UpdateData(false);
    GotoDlgCtrl(m_editX);
}

// Puts the typed point in front of the selected row. Without a selection no row is made, but the X
// and Y fields are reset all the same.
void CVornView::OnButtonInsert()
{
    UpdateData(true);
    const PointListState before = pointListState(*m_listPoints);
    const int count = m_listPoints->GetItemCount();
    const int selected = m_listPoints->GetFirstSelectedItem();
    if (selected >= 0) {
        m_listPoints->InsertItem(count, QString());
        // Runs from the bottom up so that no row is overwritten before it is copied: with 4 rows
        // and row 1 selected, rows 3, 2, 1 move to 4, 3, 2. Row 1 is then free for the new point.
        for (int row = count - 1; row >= selected; --row)
            for (int column = 0; column < 3; ++column)
                m_listPoints->SetItemText(row + 1, column, m_listPoints->GetItemText(row, column));
        setRowPoint(selected, m_dInputX, m_dInputY);
        // The shift copied the numbers as well, leaving 1, 2, 2, 3, 4 in that example.
        renumberRows();
        recordPointEdit(before, QCoreApplication::translate("CVornView", "插入"));
    }
    m_dInputX = 0.0;
    m_dInputY = 0.0;
    UpdateData(false);
    GotoDlgCtrl(m_editX);
}

// Works on the list alone; the entry fields and the document keep what they hold.
void CVornView::OnButtonDelete()
{
    const PointListState before = pointListState(*m_listPoints);
    const int selected = m_listPoints->GetFirstSelectedItem();
    if (selected >= 0) {
        m_listPoints->DeleteItem(selected);
        renumberRows();
        recordPointEdit(before, QCoreApplication::translate("CVornView", "删除"));
    }
    GotoDlgCtrl(m_editX);
}

void CVornView::OnButtonClear()
{
    if (ShowMessage(strings::clearTableQuestion(), strings::promptCaption(), MsgIcon::Question,
                    MsgButtons::YesNo, this)
        == MsgAnswer::Yes) {
        // Taken only after a Yes. The document keeps its section, since clearing changes nothing
        // but the list.
        const PointListState before = pointListState(*m_listPoints);
        m_listPoints->DeleteAllItems();
        recordPointEdit(before, QCoreApplication::translate("CVornView", "清空"));
    }
    m_strPointNo.clear();
    UpdateData(false);
}

void CVornView::OnClickListPoints()
{
    const int selected = m_listPoints->GetFirstSelectedItem();
    if (selected >= 0) {
        m_strPointNo = m_listPoints->GetItemText(selected, 0);
        // Reads the list's text, so the fields get the value rounded to the millimetre and not the
        // digits once typed.
        m_dInputX = numbers::atofPrefix(m_listPoints->GetItemText(selected, 1));
        m_dInputY = numbers::atofPrefix(m_listPoints->GetItemText(selected, 2));
    } else {
        m_strPointNo.clear();
        m_dInputX = 0.0;
        m_dInputY = 0.0;
    }
    UpdateData(false);
}

// Stores the listed points and the station in the document and has it redrawn. All refusals come
// before the first change to the document, so a refused Draw leaves the old section whole. An
// empty list does nothing.
void CVornView::OnButtonDraw()
{
    UpdateData(true);
    const int n = m_listPoints->GetItemCount();
    if (n <= 0)
        return;
    // Add and Insert do not count the points, so the limit is applied here.
    if (n > CVornDoc::MaxPoints) {
        ShowMessage(strings::tooManyPoints(), strings::promptCaption(), MsgIcon::Information,
                    MsgButtons::Ok, this);
        return;
    }
    QList<pointtext::RowTexts> rows;
    for (int i = 0; i < n; ++i)
        rows.append({m_listPoints->GetItemText(i, 1), m_listPoints->GetItemText(i, 2)});
    if (!drawnAreaIsFinite(rows)) {
        ShowMessage(areaNotFiniteRefusal(), strings::promptCaption(), MsgIcon::Information, MsgButtons::Ok, this);
        return;
    }
    // The station shows from now on as the file will hold it.
    const QString stationWarning = stationNotStoredWarning(m_strInputStation);
    // The warning was worked out above from the text as typed; it has to come before this line
    // replaces that text.
    m_strInputStation = gbk::asStored(m_strInputStation);
    CVornDoc *doc = GetDocument();
    const bool crossing = storeDrawnSection(*doc, rows, m_strInputStation);
    UpdateData(false);
    // Flag and redraw come before the messages, so that the boxes open over the finished drawing.
    doc->SetModifiedFlag(true);
    doc->UpdateAllViews();
    // What was entered is stored and drawn all the same: only the surveyor knows the section.
    if (crossing)
        ShowMessage(selfCrossingWarning(), strings::promptCaption(), MsgIcon::Information, MsgButtons::Ok, this);
    if (!stationWarning.isEmpty())
        ShowMessage(stationWarning, strings::promptCaption(), MsgIcon::Information, MsgButtons::Ok, this);
}

// Tells whether the list or the station field differs from the document. The scales are left out
// because chooseScale stores them at once, and numbers still in the X and Y fields do not count.
bool CVornView::hasUndrawnEdits() const
{
    const int n = m_listPoints->GetItemCount();
    // Matches OnButtonDraw, which stores nothing for an empty list; drawUndrawnEdits could
    // otherwise never succeed with one.
    if (n == 0)
        return false;
    const CVornDoc *doc = GetDocument();
    // The station is read from the field itself, so typing since the last UpdateData counts. Equal
    // counts are settled here before the loop indexes the document's arrays.
    if (n != doc->m_nPoints || gbk::asStored(editField(IDC_EDIT_STATION)->text()) != doc->m_strStation)
        return true;
    // Compared as Draw reads the rows back, so that a drawn point is equal to the millimetre.
    for (int i = 0; i < n; ++i) {
        if (numbers::atofPrefix(m_listPoints->GetItemText(i, 1)) != doc->m_dX[i]
            || numbers::atofPrefix(m_listPoints->GetItemText(i, 2)) != doc->m_dY[i])
            return true;
    }
    return false;
}

bool CVornView::drawUndrawnEdits()
{
    OnButtonDraw();
    // False after a refused Draw, for example with more than 50 points, which tells the caller
    // that the edits are still only in the list.
    return !hasUndrawnEdits();
}

void CVornView::OnButtonImport()
{
    // The list starts again from the section as drawn: there is nothing before it to undo.
    m_pUndoStack->clear();
    m_listPoints->DeleteAllItems();
    const CVornDoc *doc = GetDocument();
    // Never more than the arrays' limit, whatever count the document holds; zero or a negative
    // count leaves the list empty.
    const int n = std::min(doc->m_nPoints, qint32(CVornDoc::MaxPoints));
    if (n <= 0)
        return;
    for (int i = 0; i < n; ++i) {
        // After the loop this holds the last number, so with 4 points the number field shows 4.
        m_strPointNo = QString::number(i + 1);
        m_listPoints->InsertItem(i, m_strPointNo);
        setRowPoint(i, doc->m_dX[i], doc->m_dY[i]);
    }
    m_strInputStation = doc->m_strStation;

    // The choosers are set up to the first stored scale that is none of the sixteen; the fields
    // are refreshed even then, or the next Draw would store the empty station field in place of
    // the stored station.
    if (!selectStoredScale(m_comboScaleX, doc->m_dScaleX) || !selectStoredScale(m_comboScaleY, doc->m_dScaleY)) {
        UpdateData(false);
        return;
    }
    m_dInputX = 0.0;
    m_dInputY = 0.0;
    UpdateData(false);
    GotoDlgCtrl(m_editX);
}

// Shared by both axes: value and text refer to the document's own members, so the choice takes
// effect without a Draw.
void CVornView::chooseScale(QComboBox *combo, double &value, QString &text)
{
    // Reads the fields first so that UpdateData(false) at the end returns what was being typed.
    UpdateData(true);
    const int index = combo->currentIndex();
    // currentIndex() is -1 when nothing is selected.
    if (index < 0 || index >= ScaleTable::Count)
        return;
    const ScaleEntry &entry = ScaleTable::entry(index);
    const QString entryText = ScaleTable::text(index);
    // Choosing the current scale again changes nothing and does not mark the document modified.
    // The text is compared too, as a stored text may differ for an equal value.
    if (value != entry.value || text != entryText) {
        value = entry.value;
        text = entryText;
        GetDocument()->SetModifiedFlag(true);
        emit GetDocument()->plotSettingsChanged();
    }
    UpdateData(false);
}

void CVornView::OnSelendokComboScaleX()
{
    chooseScale(m_comboScaleX, GetDocument()->m_dScaleX, GetDocument()->m_strScaleX);
}

void CVornView::OnSelendokComboScaleY()
{
    chooseScale(m_comboScaleY, GetDocument()->m_dScaleY, GetDocument()->m_strScaleY);
}

void CVornView::OnCheckCmGrid()
{
    const bool checked = static_cast<QCheckBox *>(GetDlgItem(IDC_CHECK_CMGRID))->isChecked();
    // Redraws only on a real change. Unlike a scale, the grid does not mark the document modified.
    if (GetDocument()->m_bCmGrid == checked)
        return;
    GetDocument()->m_bCmGrid = checked;
    emit GetDocument()->plotSettingsChanged();
}

Result CVornView::appendPoints(const QString &text)
{
    return appendPointRows(text, QCoreApplication::translate("CVornView", "粘贴"));
}

// Appends all points of a text as one undo step, or none of them. Paste and file import both come
// here and differ in the step's name.
Result CVornView::appendPointRows(const QString &text, const QString &stepName)
{
    const int count = m_listPoints->GetItemCount();
    // The present row count is passed so that the limit covers old and new points together.
    pointtext::Reading reading = pointtext::parse(text, count);
    if (!reading.columnNames.isEmpty()) {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, strings::settingsCompany(),
                           strings::settingsProduct());
        const std::optional<pointtext::Columns> columns =
            m_askColumns(reading.columnNames, rememberedPointColumns(settings, int(reading.columnNames.size())));
        // Cancelling returns the same empty Result as success, so callers show no message, and the
        // list is unchanged.
        if (!columns)
            return {};
        // Remembered before the second reading, so the choice is kept even if that reading is
        // refused.
        rememberPointColumns(settings, *columns);
        reading = pointtext::parse(text, count, *columns);
    }
    if (!reading.ok())
        return Result::failure(reading.error);
    const PointListState before = pointListState(*m_listPoints);
    for (int i = 0; i < int(reading.points.size()); ++i) {
        // With 3 rows present, two new points become rows 3 and 4, numbered 4 and 5.
        m_strPointNo = QString::number(count + i + 1);
        m_listPoints->InsertItem(count + i, m_strPointNo);
        setRowPoint(count + i, reading.points[i].x, reading.points[i].y);
    }
    recordPointEdit(before, stepName);
    // Only the number shows what was added: the fields keep whatever is being typed in them.
    CDataExchange dx(false);
    DDX_Text(dx, editField(IDC_EDIT_POINTNO), m_strPointNo);
    return {};
}

Result CVornView::importPointsFile(const FileName &name)
{
    const Expected<QString> text = readPointsFileText(name);
    if (!text.result.ok)
        return text.result;
    // The file's name is added to a refusal here, since the text reader knows only line numbers.
    if (const Result appended = appendPointRows(text.value, QCoreApplication::translate("CVornView", "导入")); !appended.ok)
        return appended.about(name.shown());
    return {};
}

QString CVornView::rowsText(int first, int last) const
{
    QList<pointtext::RowTexts> rows;
    // Both ends are included; with last below first, as for an empty list, the text is empty.
    for (int row = first; row <= last; ++row)
        rows.append({m_listPoints->GetItemText(row, 1), m_listPoints->GetItemText(row, 2)});
    return pointtext::copyText(rows);
}

QString CVornView::copyPointsText() const
{
    const int selected = m_listPoints->GetFirstSelectedItem();
    // The selected row alone, or the whole list when none is selected.
    return selected >= 0 ? rowsText(selected, selected) : rowsText(0, m_listPoints->GetItemCount() - 1);
}

void CVornView::OnEditPastePoints()
{
    // A clipboard without text gives an empty string, which is refused as having no points, so the
    // user is told.
    if (const Result pasted = appendPoints(QApplication::clipboard()->text()); !pasted.ok)
        ShowMessage(pasted.message, strings::promptCaption(), MsgIcon::Information, MsgButtons::Ok, this);
}

void CVornView::OnEditCopyPoints()
{
    // Without this test an empty list would wipe what the clipboard holds.
    if (m_listPoints->GetItemCount() > 0)
        QApplication::clipboard()->setText(copyPointsText());
}

void CVornView::OnEditCopyAllPoints()
{
    if (m_listPoints->GetItemCount() > 0)
        QApplication::clipboard()->setText(rowsText(0, m_listPoints->GetItemCount() - 1));
}

// Sends an edit key either to the focused field or to the list. The field comes first, so that
// Ctrl+Z takes back typing before it touches the rows.
void CVornView::OnEditKey(EditKey key)
{
    QWidget *focus = QApplication::focusWidget();
    // The focus may be null or outside the form; both leave field null and the key goes to the
    // list.
    if (QLineEdit *field = focus && m_form->isAncestorOf(focus) ? fieldDoing(focus, key) : nullptr) {
        switch (key) {
        case EditKey::Undo: field->undo(); break;
        case EditKey::Redo: field->redo(); break;
        case EditKey::Copy: field->copy(); break;
        case EditKey::Paste: field->paste(); break;
        }
        return;
    }
    switch (key) {
    // Undo and redo do nothing when the stack has no step in that direction.
    case EditKey::Undo: m_pUndoStack->undo(); break;
    case EditKey::Redo: m_pUndoStack->redo(); break;
    case EditKey::Copy: OnEditCopyPoints(); break;
    case EditKey::Paste: OnEditPastePoints(); break;
    }
}

void CVornView::OnFileImportPoints()
{
    const QString path = QFileDialog::getOpenFileName(this, strings::importPointsTitle(), QString(),
                                                      QCoreApplication::translate("CVornView", "坐标点文件 (*.csv *.txt);;所有文件 (*)"));
    // The path is empty when the dialog was cancelled.
    if (path.isEmpty())
        return;
    if (const Result imported = importPointsFile(FileName(path)); !imported.ok)
        ShowMessage(imported.message, strings::promptCaption(), MsgIcon::Information, MsgButtons::Ok, this);
}
