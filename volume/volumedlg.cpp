/*
 * Runs the volume dialog as a thin layer over a VolumeTable, which holds the rows and does the
 * checks and the arithmetic. Handlers that take input read the boxes into the table, call its
 * operation, show a refusal if there is one, and otherwise bring the list and the boxes in line
 * with the table. Figures are never read back from the list; it supplies only the selection and
 * the texts it already shows.
 */
#include "volume/volumedlg.h"
#include "resources/strings.h"

#include "document/sectioninputs.h"
#include "platform/dataexchange.h"
#include "platform/listctrl.h"
#include "platform/messagebox.h"
#include "platform/printerdc.h"
#include "platform/printsupport.h"
#include "volume/quantitytable.h"
#include "volume/sectionfiles.h"
#include "volume/volumetemplate.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>

namespace {

QString addedBefore()
{
    return QCoreApplication::translate("CVolumeDlg", "在此之前已添加 %1 个断面文件。");
}

QString noneAdded()
{
    return QCoreApplication::translate("CVolumeDlg", "未添加任何断面文件。");
}


// Each pair ties a button's id to the slot it runs, and createControls connects them all at once.
// A button added to the dialog template needs a pair here to reach its handler.
constexpr ClickHandler<CVolumeDlg> clickHandlers[] = {
    {IDC_VOL_ADD, &CVolumeDlg::OnAddSection},       {IDC_VOL_INSERT, &CVolumeDlg::OnInsertSection},
    {IDC_VOL_MODIFY, &CVolumeDlg::OnModifySection}, {IDC_VOL_DELETE, &CVolumeDlg::OnDeleteSection},
    {IDC_VOL_CLEAR, &CVolumeDlg::OnClearSections},  {IDC_VOL_COMPUTE, &CVolumeDlg::OnCompute},
    {IDC_VOL_PRINT, &CVolumeDlg::OnPrintTable},     {IDCANCEL, &CVolumeDlg::reject},
    {IDC_VOL_FROM_FILES, &CVolumeDlg::OnAddSectionFiles},
};

} // namespace

// CustomizeWindowHint turns off Qt's default title bar hints, so only those listed apply. The
// controls must exist before the columns are set up; UpdateData(false) then fills the boxes from
// the fresh table, whose inputs and total are 0.
CVolumeDlg::CVolumeDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    createControls();

    for (int column = 0; column < VolumeTable::ColumnCount; ++column) {
        m_listSections->InsertColumn(column, VolumeTable::shownHeading(column));
        m_listSections->SetColumnWidth(column, 90);
    }
    UpdateData(false);
    GotoDlgCtrl(m_editStation);
}

void CVolumeDlg::createControls()
{
    m_controls = buildDialog(volumeDialogTemplate(), this, this);
    m_listSections = m_controls.item<CListCtrl>(IDC_VOL_LIST);
    m_editStation = m_controls.item<QLineEdit>(IDC_VOL_STATION);
    m_editArea = m_controls.item<QLineEdit>(IDC_VOL_AREA);
    m_editTotal = m_controls.item<QLineEdit>(IDC_VOL_TOTAL);
    connectClicks<CVolumeDlg>(m_controls, this, clickHandlers);
    connect(m_listSections, &CListCtrl::leftClicked, this, &CVolumeDlg::OnClickSectionList);
}

bool CVolumeDlg::focusNextPrevChild(bool next)
{
    return m_controls.focusNextPrevChild(focusWidget(), next);
}

void CVolumeDlg::DoDataExchange(CDataExchange &dx)
{
    // When the boxes are read, the total box is taken too, so m_dTotalVolume holds the figure on
    // show until a successful Add or Insert replaces it with the sum recomputed from the rows.
    DDX_Text(dx, m_editTotal, m_table.m_dTotalVolume);
    DDX_Text(dx, m_editArea, m_table.m_dAreaInput);
    DDX_Text(dx, m_editStation, m_table.m_dStationInput);
}

bool CVolumeDlg::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(saveAndValidate);
    DoDataExchange(dx);
    return !dx.m_bFailed;
}

void CVolumeDlg::writeInputBoxes()
{
    CDataExchange dx(false);
    DDX_Text(dx, m_editArea, m_table.m_dAreaInput);
    DDX_Text(dx, m_editStation, m_table.m_dStationInput);
}

void CVolumeDlg::showTable()
{
    // Trimming from the bottom leaves the indices above unchanged: five items for three rows lose
    // item 4, then item 3.
    while (m_listSections->GetItemCount() > m_table.rowCount())
        m_listSections->DeleteItem(m_listSections->GetItemCount() - 1);
    for (int row = 0; row < m_table.rowCount(); ++row) {
        if (row >= m_listSections->GetItemCount())
            m_listSections->InsertItem(row, QString());
        for (int column = 0; column < VolumeTable::ColumnCount; ++column) {
            const QString text = m_table.text(row, column);
            if (m_listSections->GetItemText(row, column) != text)
                m_listSections->SetItemText(row, column, text);
        }
    }
}

void CVolumeDlg::refuse(const QString &message)
{
    ShowMessage(message, strings::promptCaption(), MsgIcon::Information, MsgButtons::Ok, this);
}

void CVolumeDlg::OnAddSection()
{
    // A box that is not a number has been reported; going on would use values nobody typed.
    if (!UpdateData(true))
        return;
    if (const Result refusal = m_table.Add(); !refusal.ok)
        return refuse(refusal.message);
    showTable();
    // Add has set both inputs to 0 by now, so the boxes are ready for the next section.
    writeInputBoxes();
    GotoDlgCtrl(m_editStation);
}

void CVolumeDlg::OnInsertSection()
{
    if (!UpdateData(true))
        return;
    if (const Result refusal = m_table.Insert(m_listSections->GetFirstSelectedItem()); !refusal.ok)
        return refuse(refusal.message);
    showTable();
    // Insert keeps its inputs, unlike Add, so the boxes show them again, together with the
    // recomputed total.
    UpdateData(false);
}

void CVolumeDlg::OnModifySection()
{
    if (!UpdateData(true))
        return;
    if (const Result refusal = m_table.Modify(m_listSections->GetFirstSelectedItem()); !refusal.ok)
        return refuse(refusal.message);
    showTable();
    writeInputBoxes();
}

void CVolumeDlg::OnDeleteSection()
{
    const int selected = m_listSections->GetFirstSelectedItem();
    // The list drops the selected item itself before showTable runs. Otherwise showTable would
    // trim the last item and move the texts up, leaving the selection on the row that followed the
    // deleted one.
    if (selected >= 0)
        m_listSections->DeleteItem(selected);
    m_table.Delete(selected);
    showTable();
    GotoDlgCtrl(m_editStation);
}

void CVolumeDlg::OnClearSections()
{
    if (m_table.rowCount() == 0)
        return;
    if (ShowMessage(strings::clearTableQuestion(), strings::promptCaption(), MsgIcon::Question, MsgButtons::YesNo, this)
        != MsgAnswer::Yes)
        return;
    m_listSections->DeleteAllItems();
    m_table.Clear();
    UpdateData(false);
}

void CVolumeDlg::OnCompute()
{
    if (!m_table.Compute())
        return;
    // Every row is written anew, so none stays selected.
    m_listSections->DeleteAllItems();
    showTable();
    UpdateData(false);
}

void CVolumeDlg::OnClickSectionList()
{
    // When no row is selected, Pick takes 0 and 0, and both input boxes follow.
    m_table.Pick(m_listSections->GetFirstSelectedItem());
    UpdateData(false);
}

void CVolumeDlg::OnPrintTable()
{
    // Computing first brings the interval texts and figures up to date with edits made since the
    // last Compute, so QuantityTable is built from a current table.
    OnCompute();
    const PrintSupport *support = printSupportFor(this);
    if (!support)
        return;
    const QuantityTable quantities(m_table);
    const PrintSupport::Printer printer = support->printerFromSetup(quantities.docName());
    if (!runPrintDialog(*printer))
        return;
    CPrinterDC dc(printer.get());
    if (const Result printed = quantities.print(dc); !printed)
        AfxMessageBox(printed.message, this);
}

bool CVolumeDlg::runPrintDialog(QPrinter &printer)
{
    // The table is printed whole: the dialog offers no page range.
    return printSupport()->runPrintDialog(printer, this, 0);
}

// Feeds each section through the table's inputs, because Add takes its values from there. The
// former inputs are saved first: a successful Add sets them to 0, and a refused one leaves the
// file's values in them.
AddedSections CVolumeDlg::addSectionFiles(const QList<FileName> &files)
{
    const double stationInput = m_table.m_dStationInput;
    const double areaInput = m_table.m_dAreaInput;
    // The :: picks the free function; without it the name would find this member, which hides it.
    const AddedSections added = ::addSectionFiles(files, [this](double station, double area) {
        m_table.m_dStationInput = station;
        m_table.m_dAreaInput = area;
        return m_table.Add();
    });
    showTable();
    // A refused file leaves the boxes as the user left them, not holding the refused file's figures.
    if (added.result.ok) {
        writeInputBoxes();
    } else {
        m_table.m_dStationInput = stationInput;
        m_table.m_dAreaInput = areaInput;
    }
    return added;
}

void CVolumeDlg::OnAddSectionFiles()
{
    QList<FileName> files;
    for (const QString &path : chooseSectionFiles())
        files.append(FileName(path));
    if (files.isEmpty())
        return;
    const AddedSections added = addSectionFiles(files);
    // Everything there is to report goes into one message, a line for each point. If Add refuses
    // the third file after taking two, the second line gives the count 2.
    QStringList told;
    if (!added.result.ok) {
        told.append(added.result.message);
        told.append(added.added > 0 ? addedBefore().arg(added.added) : noneAdded());
    }
    if (added.hiddenSkipped > 0)
        told.append(skippedHiddenFiles(added.hiddenSkipped));
    if (!told.isEmpty())
        refuse(told.join(QLatin1Char('\n')));
    GotoDlgCtrl(m_editStation);
}

QStringList CVolumeDlg::chooseSectionFiles()
{
    return QFileDialog::getOpenFileNames(this, tr("从断面文件添加"), QString(), tr("断面文件 (*.vrn)"));
}
