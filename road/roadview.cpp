/*
 * Shows a road as a table of stations beside the current station's cross-section, its design
 * fields and a line of earthwork totals. The document holds the road; the table model and section
 * view read from it on demand and keep no copy. Typed values, imports and settings go to the
 * document as a changed design or a whole changed road, and its stationChanged and roadChanged
 * signals bring the result back to the table, section and fields. The table's current row decides
 * which station the other parts show. The totals are computed later from a zero-length timer, so a
 * burst of changes costs one computation.
 */
#include "road/roadview.h"

#include "platform/dataexchange.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/painterdc.h"
#include "resources/strings.h"
#include "road/earthwork.h"
#include "road/roaddoc.h"
#include "road/roadimport.h"
#include "road/roadsectionplot.h"

#include <QCoreApplication>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cmath>

namespace {

// What each design field holds, the values it allows and how it is named to the user.
struct FieldInfo
{
    // UTF-8 text, since some symbols hold Chinese characters; it must pass through fieldName() to
    // become a QString.
    const char *symbol;
    const char *label;
    // A pointer to member lets loadFields() and commitField() handle all the fields with one piece
    // of code: with kFields[1] it reads or writes leftWidth.
    double DesignTemplate::*member;
    // Both limits are themselves allowed: a width of 0 or 1000 passes, 1000.5 is refused.
    double least;
    double most;
};

// The position in this table is the field number: kFields[i], m_fields[i] and Field(i) must mean
// the same field, so rows may be moved only together with the enum. The order also sets the
// layout, three fields to a row.
const std::array<FieldInfo, CRoadView::FieldCount> kFields{{
    {"H", QT_TRANSLATE_NOOP("CRoadView", "设计高程"), &DesignTemplate::centreElevation, -10000, 10000},
    {"WL", QT_TRANSLATE_NOOP("CRoadView", "左宽"), &DesignTemplate::leftWidth, 0, 1000},
    {"WR", QT_TRANSLATE_NOOP("CRoadView", "右宽"), &DesignTemplate::rightWidth, 0, 1000},
    {"iL", QT_TRANSLATE_NOOP("CRoadView", "左横坡%"), &DesignTemplate::leftSlope, -100, 100},
    {"iR", QT_TRANSLATE_NOOP("CRoadView", "右横坡%"), &DesignTemplate::rightSlope, -100, 100},
    {"m填", QT_TRANSLATE_NOOP("CRoadView", "填方坡率"), &DesignTemplate::fillSlope, 0, 100},
    {"m挖", QT_TRANSLATE_NOOP("CRoadView", "挖方坡率"), &DesignTemplate::cutSlope, 0, 100},
    {"d", QT_TRANSLATE_NOOP("CRoadView", "沟深"), &DesignTemplate::ditchDepth, 0, 100},
    {"b", QT_TRANSLATE_NOOP("CRoadView", "沟底宽"), &DesignTemplate::ditchBottom, 0, 100},
}};

// The largest conversion factor accepted, itself included.
constexpr double kMostFactor = 10;
// Keeps the message box to a usable height when a long road has many refused stations.
constexpr qsizetype kListedRefusals = 20;

QString fieldName(const FieldInfo &info)
{
    return QString::fromUtf8(info.symbol);
}

// The table already shows the station in its own column, so the leading label and full-width colon
// are cut from the reason. A refusal that does not start that way comes back whole.
QString withoutStation(const QString &refusal, double station)
{
    const QString prefix = roadStationLabel(station) + CRoadView::tr("：");
    return refusal.startsWith(prefix) ? refusal.mid(prefix.size()) : refusal;
}

QString methodName(VolumeMethod method)
{
    return method == VolumeMethod::Frustum ? CRoadView::tr("棱台法") : CRoadView::tr("平均断面法");
}

void showPrompt(const QString &text, QWidget *parent)
{
    ShowMessage(text, strings::promptCaption(), MsgIcon::Information, MsgButtons::Ok, parent);
}

// Empty while the document has no path; the file dialog then opens in the working directory.
QString startFolder(const CRoadDoc *doc)
{
    return doc->GetPathName().isEmpty() ? QString() : QFileInfo(doc->GetPathName()).absolutePath();
}

} // namespace

// ---- the station table

RoadStationModel::RoadStationModel(CRoadDoc *doc, QObject *parent)
    : QAbstractTableModel(parent), m_pDoc(doc)
{
}

// A table has no child rows, so a valid parent has to give 0, as Qt's model rules ask of flat
// models.
int RoadStationModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_pDoc->stationCount());
}

int RoadStationModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RoadStationModel::data(const QModelIndex &index, int role) const
{
    // The count is read from the document at each call, so an index left from a longer road gives
    // an empty value instead of reading past the end.
    if (!index.isValid() || index.row() >= m_pDoc->stationCount())
        return {};
    const RoadStation &station = m_pDoc->station(index.row());
    const SectionEarthwork &section = m_pDoc->section(index.row());
    // The role is asked for each cell, so the whole row of a refused station turns red, not just
    // its reason.
    if (role == Qt::ForegroundRole)
        return section.ok() ? QVariant() : QVariant(QColor(190, 0, 0));
    if (role == Qt::TextAlignmentRole)
        return index.column() == Reason ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                        : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // A missing value gives a blank cell, which keeps "no line at the centre" apart from an
    // elevation of 0.000.
    const auto number = [](std::optional<double> value) {
        return value ? QString::number(*value, 'f', 3) : QString();
    };
    switch (index.column()) {
    case Station:
        return roadStationText(station.station);
    case GroundElevation:
        return number(centreElevationOf(station.ground));
    case DesignElevation:
        // A template states its centre elevation directly. Without one it is taken from the
        // computed design line, or from the station's own given line when the computation left
        // none.
        if (station.design)
            return number(station.design->centreElevation);
        return number(centreElevationOf(section.design.empty() ? station.designLine : section.design));
    // The areas of a refused station stay blank, so a shown 0.000 always means a computed area of
    // zero.
    case CutArea:
        return section.ok() ? number(section.areas.cut) : QString();
    case FillArea:
        return section.ok() ? number(section.areas.fill) : QString();
    case Reason:
        return section.ok() ? QString() : withoutStation(section.refusal, station.station);
    default:
        return {};
    }
}

QVariant RoadStationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // The place in the list is the column number, so the order must match the column names used in
    // data(). The list is built at the first call and kept; value() gives an empty string for a
    // column outside it.
    static const QStringList headings{CRoadView::tr("桩号"),         CRoadView::tr("中桩地面高程"),
                                      CRoadView::tr("设计高程"),     CRoadView::tr("挖方面积 (m²)"),
                                      CRoadView::tr("填方面积 (m²)"), CRoadView::tr("说明")};
    return headings.value(section);
}

// ---- the section

CRoadSectionView::CRoadSectionView(CRoadDoc *doc, QWidget *parent)
    : QWidget(parent), m_pDoc(doc)
{
    // Focus by click or Tab is what lets the arrow keys reach this widget, where the view's event
    // filter turns them into station changes.
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent() has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

// Any index is accepted, -1 included, because draw() checks it. The repaint is asked for even when
// the index is unchanged: that is how an edited station gets redrawn.
void CRoadSectionView::setStation(qsizetype index)
{
    m_nStation = index;
    update();
}

void CRoadSectionView::draw(CDC &dc, const LogicalBox &box) const
{
    if (m_nStation >= 0 && m_nStation < m_pDoc->stationCount()) {
        drawRoadSection(dc, m_pDoc->station(m_nStation), m_pDoc->section(m_nStation), box);
        return;
    }
    // Under the map mode set in paintEvent() a unit is 0.1 mm and y grows upwards, so the hint is
    // 3.5 mm high and starts 10 mm right of the box's left edge and 10 mm below its top.
    const SelectedObject font(dc, FontDesc{.height = 35});
    dc.TextOut(numbers::truncToInt(double(box.left) + 100), numbers::truncToInt(double(box.top) - 100),
               CRoadView::tr("道路中还没有桩号：请从“道路”菜单导入地面线。"));
}

void CRoadSectionView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    CPainterDC dc(&painter);
    // Set before the clip box is read, so that the box is in the same 0.1 mm units that draw()
    // works in.
    dc.SetMapMode(MM_LOMETRIC);
    draw(dc, dc.GetClipBox());
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        // A one-pixel pen draws a QRect's right and bottom sides one pixel outside it. Taking 1
        // off both keeps the frame visible: in a widget 200 wide the right side falls on pixel
        // 199, the last one.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// ---- the window

CRoadView::CRoadView(CRoadDoc *doc, QWidget *parent)
    : QWidget(parent), m_pDoc(doc)
{
    m_pModel = new RoadStationModel(doc, this);
    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pTable = new QTableView(m_pSplitter);
    m_pTable->setModel(m_pModel);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the next widget instead of stepping from cell to cell.
    m_pTable->setTabKeyNavigation(false);
    m_pTable->verticalHeader()->setDefaultSectionSize(m_pTable->fontMetrics().height() + 6);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->setWordWrap(false);
    // Each column as wide as its heading or a long value, the reason taking what is left.
    const QStringList samples{QStringLiteral("K12+340.000"), QStringLiteral("12345.678"), QStringLiteral("12345.678"),
                              QStringLiteral("123456.789"), QStringLiteral("123456.789")};
    // The samples cover the columns before the reason. The 240 pixels are the room kept for that
    // last, stretched column when the splitter's first sizes are set.
    int tableWidth = m_pTable->verticalHeader()->sizeHint().width() + 240;
    for (int column = 0; column < samples.size(); ++column) {
        const QString heading = m_pModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // The wider of heading and sample, plus 24 pixels of margin: a heading of 90 and a sample
        // of 70 give 114.
        const int width = std::max(m_pTable->horizontalHeader()->fontMetrics().horizontalAdvance(heading),
                                   m_pTable->fontMetrics().horizontalAdvance(samples.at(column)))
                          + 24;
        m_pTable->setColumnWidth(column, width);
        tableWidth += width;
    }

    auto *panel = new QWidget(m_pSplitter);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 0, 0, 0);
    m_pSection = new CRoadSectionView(doc, panel);
    panelLayout->addWidget(m_pSection, 1);
    buildFields(panel);
    m_pSummary = new QLabel(panel);
    m_pSummary->setWordWrap(true);
    m_pSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    panelLayout->addWidget(m_pSummary);

    // Adding them in this order fixes the table as pane 0 and the panel as pane 1, which the
    // stretch factors and sizes below count on.
    m_pSplitter->addWidget(m_pTable);
    m_pSplitter->addWidget(panel);
    // When the window grows, the added width goes to the section and the table keeps its own.
    m_pSplitter->setStretchFactor(0, 0);
    m_pSplitter->setStretchFactor(1, 1);
    m_pSplitter->setSizes({tableWidth, 600});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pSplitter);

    m_pSummaryTimer = new QTimer(this);
    m_pSummaryTimer->setSingleShot(true);
    // A single shot of 0 ms fires once control is back in the event loop, after all the changes
    // made in the current event.
    m_pSummaryTimer->setInterval(0);
    connect(m_pSummaryTimer, &QTimer::timeout, this, &CRoadView::updateSummary);

    m_pSection->installEventFilter(this);
    // The selection model comes into being with setModel(), so this has to follow it. Setting
    // another model later would bring a new selection model, without this connection.
    connect(m_pTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CRoadView::onCurrentRowChanged);
    connect(doc, &CRoadDoc::stationChanged, this, &CRoadView::onStationChanged);
    connect(doc, &CRoadDoc::roadChanged, this, &CRoadView::onRoadChanged);
    // Fills the view for the first time. It uses the table, section, fields and timer, so it must
    // stay after all of them are made.
    onRoadChanged();
}

// The fields lose the focus as they go: nothing is taken from them then.
CRoadView::~CRoadView()
{
    // The fields are deleted by QWidget's destructor, when the CRoadView part is already gone. An
    // editingFinished sent then would run commitField() on a destroyed object.
    for (QLineEdit *edit : m_fields)
        disconnect(edit, nullptr, this, nullptr);
}

void CRoadView::buildFields(QWidget *panel)
{
    auto *box = new QWidget(panel);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 4, 0, 4);
    for (int i = 0; i < FieldCount; ++i) {
        const FieldInfo &info = kFields[size_t(i)];
        auto *label = new QLabel(QStringLiteral("%1 %2").arg(fieldName(info), CRoadView::tr(info.label)), box);
        auto *edit = new QLineEdit(box);
        edit->setObjectName(fieldName(info));
        edit->setMaxLength(32);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-10000.000")) + 16);
        edit->setToolTip(CRoadView::tr("%1：%2").arg(fieldName(info), CRoadView::tr(info.label)));
        label->setBuddy(edit);
        // Each field takes two grid columns, label then edit: field 4 goes to row 1, with its
        // label in column 2 and its edit in column 3.
        const int row = i / 3, column = (i % 3) * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        m_fields[size_t(i)] = edit;
        edit->installEventFilter(this);
        // Emitted on Enter and on losing the focus, so leaving a field takes its value. The result
        // is not needed here, as commitField() deals with a refusal itself.
        connect(edit, &QLineEdit::editingFinished, this, [this, i] { commitField(Field(i)); });
    }
    m_pDesignNote = new QLabel(box);
    m_pDesignNote->setWordWrap(true);
    // The nine fields fill rows 0 to 2; the note runs under them across all six columns.
    grid->addWidget(m_pDesignNote, 3, 0, 1, 6);
    // The panel must already have its layout when this is called; the constructor sets it first,
    // and the fields land between the section and the summary.
    panel->layout()->addWidget(box);
}

// Gives -1 when no row is current, as with an empty road; callers test for it.
qsizetype CRoadView::currentStation() const
{
    const QModelIndex current = m_pTable->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// An index outside the road is ignored. Moving to another row reaches onCurrentRowChanged()
// through the selection model; naming the row that is already current sends no signal.
void CRoadView::setCurrentStation(qsizetype index)
{
    if (index < 0 || index >= m_pDoc->stationCount())
        return;
    m_pTable->setCurrentIndex(m_pModel->index(int(index), 0));
    m_pTable->scrollTo(m_pModel->index(int(index), 0));
}

void CRoadView::onCurrentRowChanged()
{
    m_pSection->setStation(currentStation());
    loadFields();
}

void CRoadView::onStationChanged(qsizetype index)
{
    emit m_pModel->dataChanged(m_pModel->index(int(index), 0),
                               m_pModel->index(int(index), RoadStationModel::ColumnCount - 1));
    // An undone or redone edit shows where it happened.
    if (index != currentStation())
        setCurrentStation(index);
    else
        onCurrentRowChanged();
    scheduleSummary();
}

void CRoadView::onRoadChanged()
{
    // Read before reload(), which may leave the table without a current row.
    const qsizetype previous = currentStation();
    m_pModel->reload();
    const qsizetype count = m_pDoc->stationCount();
    // Keeps the same row where it can: row 7 becomes 4 when five stations are left, and -1 becomes
    // 0. The test for an empty road is needed because std::clamp must not be given an upper bound
    // below the lower one.
    if (count > 0)
        setCurrentStation(std::clamp<qsizetype>(previous, 0, count - 1));
    // Called directly because the row number may be unchanged while the station behind it is new,
    // and then no signal comes.
    onCurrentRowChanged();
    scheduleSummary();
}

void CRoadView::loadFields()
{
    const qsizetype index = currentStation();
    const bool hasStation = index >= 0 && index < m_pDoc->stationCount();
    const RoadStation *station = hasStation ? &m_pDoc->station(index) : nullptr;
    // A line given point by point has no template values to show or edit. A station with neither
    // line nor template stays editable, since typing a value creates its design.
    const bool byPoints = station && !station->design && !station->designLine.empty();
    for (int i = 0; i < FieldCount; ++i) {
        QLineEdit *edit = m_fields[size_t(i)];
        const QString text = station && station->design
            ? numbers::formatG15((*station->design).*(kFields[size_t(i)].member))
            : QString();
        // setText() moves the cursor and clears the line's undo history, so it is left out when
        // nothing differs. A text that is equal but still marked modified is set again to drop the
        // mark.
        if (edit->text() != text || edit->isModified()) {
            edit->setText(text);
            if (edit->hasFocus())
                edit->selectAll();
        }
        edit->setEnabled(station && !byPoints);
    }
    if (!station)
        m_pDesignNote->setText(QString());
    else if (byPoints)
        m_pDesignNote->setText(CRoadView::tr("此桩号的设计线逐点给出，不能按模板修改；导入设计表可替换它。"));
    else if (!station->design)
        m_pDesignNote->setText(CRoadView::tr("此桩号还没有设计：键入一项即按前一桩号的设计建立。"));
    else
        m_pDesignNote->setText(QString());
}

// True means nothing stands in the way, which includes a field that was not touched; false means
// the value was refused and the field still holds it. An accepted value goes to the document as a
// complete template with this one member changed.
bool CRoadView::commitField(Field f)
{
    QLineEdit *edit = m_fields[size_t(f)];
    const qsizetype index = currentStation();
    if (m_bCommitting || !edit->isModified() || index < 0)
        return true;
    // A message box takes the focus from the field, which sends editingFinished and calls this
    // method again. The flag makes that inner call return at once instead of showing a second
    // message.
    m_bCommitting = true;
    const FieldInfo &info = kFields[size_t(f)];
    double value = 0;
    CDataExchange dx(true);
    DDX_Text(dx, edit, value);
    if (!dx.m_bFailed && (value < info.least || value > info.most)) {
        AfxMessageBox(CRoadView::tr("%1 须在 %2 到 %3 之间。")
                          .arg(fieldName(info), numbers::formatG15(info.least), numbers::formatG15(info.most)),
                      window());
        GotoDlgCtrl(edit);
        // Joins the range refusal to the parse failure, so both leave by the same test once the
        // flag is cleared.
        dx.m_bFailed = true;
    }
    m_bCommitting = false;
    if (dx.m_bFailed)
        return false;

    const RoadStation &station = m_pDoc->station(index);
    DesignTemplate design;
    if (station.design) {
        design = *station.design;
    } else {
        // A station without a design starts from its nearest neighbour's, the one before first.
        const Road &road = m_pDoc->road();
        bool found = false;
        // All the stations before are searched before any after: for station 3, with designs at 1
        // and 4, this finds 1 although 4 is closer.
        for (qsizetype i = index - 1; i >= 0 && !found; --i) {
            if (road.stations[size_t(i)].design) {
                design = *road.stations[size_t(i)].design;
                found = true;
            }
        }
        for (qsizetype i = index + 1; i < m_pDoc->stationCount() && !found; ++i) {
            if (road.stations[size_t(i)].design) {
                design = *road.stations[size_t(i)].design;
                found = true;
            }
        }
        // With no design on the whole road, a default template is put at ground level in the
        // centre, or at 0 when the ground does not reach it.
        if (!found)
            design.centreElevation = centreElevationOf(station.ground).value_or(0);
    }
    design.*(info.member) = value;
    // Cleared before the document changes, so that a focus change or reload caused by the edit
    // does not take the same text again.
    edit->setModified(false);
    // Retyping the same value, such as 3.0 over 3, adds no undo step; the reload only restores the
    // usual spelling. A station without a design never compares equal, so its first value is
    // always stored.
    if (station.design == design) {
        loadFields();
        return true;
    }
    m_pDoc->editDesign(index, design, CRoadView::tr("修改 %1").arg(fieldName(info)));
    return true;
}

// Stops at the first refused field; fields before it have already been taken. A caller should go
// on only when this returns true.
bool CRoadView::commitFields()
{
    for (int i = 0; i < FieldCount; ++i) {
        if (!commitField(Field(i)))
            return false;
    }
    return true;
}

// Lets Up, Down, Page Up and Page Down change the station while the focus stays in a field or on
// the section. Other events pass through untouched.
bool CRoadView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // Shift, Ctrl and Alt combinations keep their usual meaning. The keypad flag is let through
    // because arrow keys can carry it.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return QWidget::eventFilter(watched, event);
    // From a field its value is taken first; one that is refused keeps the station.
    for (int i = 0; i < FieldCount; ++i) {
        // Returning true swallows the key, so the table never moves. For the section no field
        // matches, and nothing has to be taken.
        if (watched == m_fields[size_t(i)] && !commitField(Field(i)))
            return true;
    }
    // The table gets a new event of its own. sendEvent() returns only after it is handled, so a
    // local object is enough.
    QKeyEvent forwarded(QEvent::KeyPress, key->key(), key->modifiers());
    QApplication::sendEvent(m_pTable, &forwarded);
    // The next typing then replaces the new station's value, also when its text equals the last
    // one and loadFields() left it alone.
    if (auto *edit = qobject_cast<QLineEdit *>(watched))
        edit->selectAll();
    return true;
}

// Typing that has not been taken yet is undone inside the field. Once it is committed the modified
// mark is gone, and undo goes to the document's stack instead.
void CRoadView::OnEditUndo()
{
    if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        edit && isAncestorOf(edit) && edit->isUndoAvailable() && edit->isModified()) {
        edit->undo();
        return;
    }
    m_pDoc->undoStack()->undo();
}

void CRoadView::OnEditRedo()
{
    // The modified mark is not asked for here, unlike in undo: undoing back to the original text
    // clears it while there is still typing to redo.
    if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        edit && isAncestorOf(edit) && edit->isRedoAvailable()) {
        edit->redo();
        return;
    }
    m_pDoc->undoStack()->redo();
}

void CRoadView::OnEditCopy()
{
    if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        edit && isAncestorOf(edit) && edit->hasSelectedText()) {
        edit->copy();
        return;
    }
    // With no text selected in a field, the whole table is copied, not just the current row.
    QApplication::clipboard()->setText(tableText());
}

// Tabs between columns and a newline after each row, headings first, so it pastes into a
// spreadsheet. Texts come from the model and so match the screen, blanks included.
QString CRoadView::tableText() const
{
    QString text;
    const auto addLine = [&](const auto &valueAt) {
        for (int column = 0; column < RoadStationModel::ColumnCount; ++column) {
            if (column > 0)
                text += QLatin1Char('\t');
            text += valueAt(column);
        }
        text += QLatin1Char('\n');
    };
    addLine([&](int column) { return m_pModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(); });
    for (int row = 0; row < m_pModel->rowCount(); ++row)
        addLine([&](int column) { return m_pModel->index(row, column).data().toString(); });
    return text;
}

// ---- imports and settings

Result CRoadView::importGround(const FileName &name)
{
    Expected<std::vector<RoadStation>> imported = importGroundFile(name);
    if (!imported.result.ok)
        return imported.result;
    // The work is done on a copy: the document changes once, through replaceRoad(), and the
    // settings are carried over.
    Road road = m_pDoc->road();
    std::vector<RoadStation> stations = std::move(imported.value);
    // Moves only forward through the old stations while the new ones are walked, so both lists
    // must be in ascending order of station.
    size_t old = 0;
    for (RoadStation &station : stations) {
        // Skips old stations more than half a millimetre before the new one. For a new 120.000, an
        // old 100.000 is passed and an old 120.0003 is kept as the same station.
        while (old < road.stations.size() && road.stations[old].station < station.station - 0.0005)
            ++old;
        // The old design is carried over only when the file brought none, neither template nor
        // line, so new ground does not cost the user the designs.
        if (old < road.stations.size() && std::abs(road.stations[old].station - station.station) < 0.0005
            && !station.design && station.designLine.empty()) {
            station.design = road.stations[old].design;
            station.designLine = road.stations[old].designLine;
        }
    }
    // Stations absent from the file go, along with their designs.
    road.stations = std::move(stations);
    m_pDoc->replaceRoad(road, CRoadView::tr("导入地面线"));
    reportRefusals(CRoadView::tr("地面线已导入 %1 个桩号。").arg(m_pDoc->stationCount()));
    return {};
}

Result CRoadView::importDesignTable(const FileName &name)
{
    return applyDesignRows(readDesignTableFile(name), CRoadView::tr("导入设计表"));
}

Result CRoadView::applyDesignTableText(const QString &text)
{
    return applyDesignRows(parseDesignTable(text), CRoadView::tr("粘贴设计表"));
}

Result CRoadView::applyDesignRows(const Expected<std::vector<DesignRow>> &rows, const QString &what)
{
    // A failed read or parse returns here, before the document is touched.
    if (!rows.result.ok)
        return rows.result;
    Road road = m_pDoc->road();
    applyDesignTable(road, rows.value);
    m_pDoc->replaceRoad(road, what);
    reportRefusals(CRoadView::tr("设计表共 %1 行，已用于 %2 个桩号。").arg(rows.value.size()).arg(m_pDoc->stationCount()));
    return {};
}

Result CRoadView::applyVolumeSettings(VolumeMethod method, double factor)
{
    // Written as a negated condition so that NaN, for which every comparison is false, is refused
    // too. 0 is refused, 10 accepted.
    if (!(factor > 0 && factor <= kMostFactor))
        return Result::failure(CRoadView::tr("换算系数 k 须大于 0 且不超过 %1。").arg(kMostFactor));
    Road road = m_pDoc->road();
    road.settings.method = method;
    road.settings.fillFactor = factor;
    m_pDoc->replaceRoad(road, CRoadView::tr("土方设置"));
    return {};
}

// After an import, the stations that still cannot be computed, the first of them by name.
void CRoadView::reportRefusals(const QString &heading)
{
    // Read after the road is replaced, so it tells of the new state. Without refusals no message
    // appears and the heading is dropped.
    const QStringList refusals = m_pDoc->refusals();
    if (refusals.isEmpty())
        return;
    QStringList lines{heading, CRoadView::tr("以下 %1 个桩号尚不能计算，改正后才能算土方：").arg(refusals.size())};
    // With 25 refusals the message has the heading, the line giving 25, the first 20 and a line of
    // dots.
    lines += refusals.mid(0, kListedRefusals);
    if (refusals.size() > kListedRefusals)
        lines.append(QStringLiteral("……"));
    showPrompt(lines.join(QLatin1Char('\n')), window());
}

// Asks for a file to read in; what refuses it is told with the file's name.
void CRoadView::importChosenFile(const QString &title, const QString &filter,
                                 Result (CRoadView::*import)(const FileName &))
{
    const QString path = QFileDialog::getOpenFileName(window(), title, startFolder(m_pDoc),
                                                      filter + CRoadView::tr(";;所有文件 (*.*)"));
    // An empty path means the user cancelled, which is no failure.
    if (path.isEmpty())
        return;
    if (const Result imported = (this->*import)(FileName(path)); !imported.ok)
        showPrompt(imported.about(path).message, window());
}

void CRoadView::OnImportGround()
{
    importChosenFile(CRoadView::tr("导入地面线"), CRoadView::tr("地面线文件 (*.hdm *.csv *.xml)"),
                     &CRoadView::importGround);
}

void CRoadView::OnImportDesignTable()
{
    importChosenFile(CRoadView::tr("导入设计表"), CRoadView::tr("设计表 (*.csv *.txt)"),
                     &CRoadView::importDesignTable);
}

void CRoadView::OnPasteDesignTable()
{
    QDialog dialog(window());
    dialog.setWindowTitle(CRoadView::tr("粘贴设计表"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(CRoadView::tr("每行一个桩号：桩号, H, WL, WR, iL, iR, m填, m挖, d, b"
                                               "（逗号或制表符分隔，第一行为表头）"),
                                 &dialog));
    auto *text = new QPlainTextEdit(&dialog);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // OK is not tied straight to accept(): the table is applied first, and the dialog closes only
    // on success. The captured references hold because exec() keeps this function's locals alive.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // A refused table keeps the dialog and its text for mending.
        if (const Result applied = applyDesignTableText(text->toPlainText()); !applied.ok)
            showPrompt(applied.message, &dialog);
        else
            dialog.accept();
    });
    dialog.resize(640, 400);
    dialog.exec();
}

void CRoadView::OnVolumeSettings()
{
    // Refers into the document's road, which applyVolumeSettings() replaces; it is used only to
    // fill the controls before exec().
    const RoadSettings &settings = m_pDoc->road().settings;
    QDialog dialog(window());
    dialog.setWindowTitle(CRoadView::tr("土方设置"));
    auto *form = new QFormLayout(&dialog);
    // Radio buttons under one parent exclude each other, so no button group is needed. By the
    // formulas shown, L = 20 with areas 4 and 9 gives 130 by the average and 126.667 by the
    // frustum.
    auto *average = new QRadioButton(CRoadView::tr("平均断面法(&A)  L·(A1+A2)/2"), &dialog);
    auto *frustum = new QRadioButton(CRoadView::tr("棱台法(&F)  L·(A1+A2+√(A1·A2))/3"), &dialog);
    (settings.method == VolumeMethod::Frustum ? frustum : average)->setChecked(true);
    form->addRow(CRoadView::tr("体积计算方法："), average);
    form->addRow(QString(), frustum);
    auto *factor = new QLineEdit(numbers::formatG15(settings.fillFactor), &dialog);
    form->addRow(CRoadView::tr("换算系数 k(&K)（1 m³ 压实填方所需天然方）："), factor);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        double k = 0;
        CDataExchange dx(true);
        DDX_Text(dx, factor, k);
        // Leaves the dialog open with the text as typed.
        if (dx.m_bFailed)
            return;
        const Result applied = applyVolumeSettings(frustum->isChecked() ? VolumeMethod::Frustum
                                                                        : VolumeMethod::AverageEndArea, k);
        if (!applied.ok) {
            AfxMessageBox(applied.message, &dialog);
            GotoDlgCtrl(factor);
            return;
        }
        dialog.accept();
    });
    dialog.exec();
}

// ---- the earthwork of the whole road

void CRoadView::scheduleSummary()
{
    // Starting a timer that is already running only restarts it, so repeated calls still end in
    // one update.
    m_pSummaryTimer->start();
}

// Shows one of three texts: how many stations are refused, the first reason the road as a whole
// cannot be computed, or the totals. The earlier tests return first, so totals never appear for a
// road with a refused station.
void CRoadView::updateSummary()
{
    const Road &road = m_pDoc->road();
    const QString settings = CRoadView::tr("%1，k = %2").arg(methodName(road.settings.method),
                                                              QString::number(road.settings.fillFactor, 'f', 2));
    const QStringList refusals = m_pDoc->refusals();
    if (!refusals.isEmpty()) {
        m_pSummary->setText(CRoadView::tr("土方（%1）：%2 个桩号不能计算，见表中说明。").arg(settings).arg(refusals.size()));
        return;
    }
    const Earthwork earthwork = computeEarthwork(road);
    if (!earthwork.ok()) {
        m_pSummary->setText(CRoadView::tr("土方（%1）：%2").arg(settings, earthwork.refusals.constFirst()));
        return;
    }
    const EarthworkVolumes &t = earthwork.total;
    // The running value of the last row is the balance at the road's end; without rows it is 0.
    const double running = earthwork.rows.empty() ? 0 : earthwork.rows.back().running;
    const auto m3 = [](double v) { return QString::number(v, 'f', 3); };
    // The two single arg() calls fill %1 and %2, and the last call fills %3 to %9 in the order
    // given, so its values must follow the order of the text.
    m_pSummary->setText(CRoadView::tr("土方合计（%1）：%2 个桩号，长 %3 m；挖方 %4 m³，填方 %5 m³（压实方），"
                                      "本桩利用 %6 m³，填缺 %7 m³，挖余 %8 m³，累计 %9 m³。")
                            .arg(settings)
                            .arg(m_pDoc->stationCount())
                            .arg(m3(t.distance), m3(t.cut), m3(t.fill), m3(t.used), m3(t.shortfall), m3(t.surplus),
                                 m3(running)));
}
