#include "volume/volumedlg.h"

#include "platform/dataexchange.h"
#include "platform/dialogmnemonics.h"
#include "platform/dialogunits.h"
#include "platform/enterastab.h"
#include "platform/fonts.h"
#include "platform/listctrl.h"
#include "platform/messagebox.h"
#include "platform/painterdc.h"
#include "platform/printsetup.h"
#include "volume/quantitytable.h"
#include "volume/sectionfiles.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

const QString kCaption = QStringLiteral("提示");

struct ButtonDesc
{
    const char *name;
    const char *text;
    int x, y;
    void (CVolumeDlg::*handler)();
    int width = 41;
};

} // namespace

CVolumeDlg::CVolumeDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("计算体积"));
    setFont(songFont(12));
    createControls();
    new EnterAsTab(this);

    for (int column = 0; column < VolumeTable::ColumnCount; ++column) {
        m_listSections->InsertColumn(column, VolumeTable::heading(column));
        m_listSections->SetColumnWidth(column, 90);
    }
    UpdateData(false);
    GotoDlgCtrl(m_editStation);
}

void CVolumeDlg::createControls()
{
    const DialogUnits du(font());
    setFixedSize(du.toPixels(0, 0, 246, 262).size());

    // The frame goes first so that it lies under the controls it surrounds.
    auto *frame = new QGroupBox(this);
    frame->setGeometry(du.toPixels(7, 181, 232, 74));

    const auto edit = [&](const char *name, int x, int y) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setAlignment(Qt::AlignCenter);
        box->setGeometry(du.toPixels(x, y, 42, 12));
        return box;
    };
    m_editStation = edit("IDC_VOL_STATION", 44, 191);
    m_editArea = edit("IDC_VOL_AREA", 44, 204);
    m_editTotal = edit("IDC_VOL_TOTAL", 160, 204);
    m_editTotal->setGeometry(du.toPixels(160, 204, 72, 12));
    SetReadOnly(m_editTotal);
    m_editTotal->setFocusPolicy(Qt::ClickFocus);

    static const ButtonDesc buttons[] = {
        {"IDC_VOL_ADD", "添加(&A)", 24, 220, &CVolumeDlg::OnAddSection},
        {"IDC_VOL_INSERT", "插入(&I)", 24, 236, &CVolumeDlg::OnInsertSection},
        {"IDC_VOL_MODIFY", "修改(&M)", 75, 220, &CVolumeDlg::OnModifySection},
        {"IDC_VOL_DELETE", "删除(&D)", 75, 236, &CVolumeDlg::OnDeleteSection},
        {"IDC_VOL_CLEAR", "清空(&A)", 180, 220, &CVolumeDlg::OnClearSections},
        {"IDC_VOL_COMPUTE", "计算(&J)", 129, 236, &CVolumeDlg::OnCompute},
        {"IDC_VOL_PRINT", "打印(&P)", 129, 220, &CVolumeDlg::OnPrintTable},
        {"IDCANCEL", "返回(&C)", 180, 236, nullptr},
        {"IDC_VOL_FROM_FILES", "断面文件(&F)...", 172, 188, &CVolumeDlg::OnAddSectionFiles, 60},
    };
    // The template's order, which the Alt letters follow too.
    QList<QWidget *> order{m_editStation, m_editArea, m_editTotal};
    QWidget *previous = m_editArea;
    QWidget::setTabOrder(m_editStation, m_editArea);
    for (const ButtonDesc &desc : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(desc.text), this);
        button->setObjectName(QLatin1String(desc.name));
        button->setAutoDefault(false);
        button->setGeometry(du.toPixels(desc.x, desc.y, desc.width, 14));
        if (desc.handler)
            connect(button, &QPushButton::clicked, this, desc.handler);
        else
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        QWidget::setTabOrder(previous, button);
        previous = button;
        order.append(button);
    }

    const auto label = [&](const char *text, int x, int y, int width) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(du.toPixels(x, y, width, 8));
    };
    label("桩号:", 21, 193, 21);
    label("断面积:", 13, 206, 29);
    label("总体积:", 129, 206, 29);

    m_listSections = new CListCtrl(this);
    m_listSections->setObjectName(QStringLiteral("IDC_VOL_LIST"));
    m_listSections->setGeometry(du.toPixels(7, 7, 232, 174));
    QWidget::setTabOrder(previous, m_listSections);
    connect(m_listSections, &CListCtrl::leftClicked, this, &CVolumeDlg::OnClickSectionList);
    order.append(m_listSections);
    new DialogMnemonics(this, order);

    label("←桩号直接输入数字", 88, 193, 73);
}

void CVolumeDlg::DoDataExchange(CDataExchange &dx)
{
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
    ShowMessage(message, kCaption, MsgIcon::Information, MsgButtons::Ok, this);
}

void CVolumeDlg::OnAddSection()
{
    // A box that is not a number has been reported; going on would use values nobody typed.
    if (!UpdateData(true))
        return;
    if (const Result refusal = m_table.Add(); !refusal.ok)
        return refuse(refusal.message);
    showTable();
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
    if (ShowMessage(QStringLiteral("确实要删除表格中全部数据吗?"), kCaption, MsgIcon::Question, MsgButtons::YesNo, this)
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
    m_table.Pick(m_listSections->GetFirstSelectedItem());
    UpdateData(false);
}

void CVolumeDlg::OnPrintTable()
{
    OnCompute();
    QPrinter printer(QPrinter::HighResolution);
    applyPrintSetup(printer);
    printer.setDocName(QuantityTable::DocName);
    if (!runPrintDialog(printer))
        return;
    CPainterDC dc(&printer);
    QuantityTable(m_table).print(dc);
}

bool CVolumeDlg::runPrintDialog(QPrinter &printer)
{
    QPrintDialog dialog(&printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                      | QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

Result CVolumeDlg::AddSectionFiles(const QList<FileName> &files)
{
    const Result added = addSectionFiles(files, [this](double station, double area) {
        m_table.m_dStationInput = station;
        m_table.m_dAreaInput = area;
        return m_table.Add();
    });
    showTable();
    writeInputBoxes();
    return added;
}

void CVolumeDlg::OnAddSectionFiles()
{
    QList<FileName> files;
    for (const QString &path : chooseSectionFiles())
        files.append(FileName(path));
    if (files.isEmpty())
        return;
    if (const Result added = AddSectionFiles(files); !added.ok)
        refuse(added.message);
    GotoDlgCtrl(m_editStation);
}

QStringList CVolumeDlg::chooseSectionFiles()
{
    return QFileDialog::getOpenFileNames(this, QStringLiteral("从断面文件添加"), QString(),
                                         QStringLiteral("断面文件 (*.vrn)"));
}
