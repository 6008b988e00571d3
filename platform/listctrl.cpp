/*
 * Turns QTableWidget into a read-only list addressed by row and column index, with its own heading
 * measurement, click reporting and row alignment. Insertions clamp the index and return where the
 * item landed, while changes to an existing row or cell check the range and report failure. A
 * press settles the selection and the matching release emits leftClicked, so a listener can read
 * the new selection at once. Scrolling and geometry updates both end in alignTopRow, which
 * corrects the offset the base class has just set.
 */
#include "platform/listctrl.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>

namespace {

// The heading row of a report list. Headings are never drawn bold here, so they are measured
// in the list's own font; the stock header measures every heading in bold, which resolves a
// second face only to measure it.
class ListHeader : public QHeaderView
{
public:
    explicit ListHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        if (!model())
            return {};
        // Polishing may change the font, so it has to come before the measurement.
        ensurePolished();
        // A size hint from the model wins over any measurement.
        const QVariant hint = model()->headerData(logicalIndex, orientation(), Qt::SizeHintRole);
        if (hint.isValid())
            return hint.toSize();
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        option.fontMetrics = fontMetrics();
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

} // namespace

CListCtrl::CListCtrl(QWidget *parent)
    : QTableWidget(parent)
{
    auto *header = new ListHeader(this);
    header->setSectionsClickable(true);
    // This replaces the stock header, so it must come before the settings made through
    // horizontalHeader(), which would otherwise go to the discarded one. A plain QHeaderView is
    // not clickable by default, hence the call above.
    setHorizontalHeader(header);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setSortingEnabled(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // Row height follows the font at construction: a 16-pixel font asks for rows of 20.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

int CListCtrl::InsertColumn(int column, const QString &heading)
{
    // With three columns, -1 becomes 0 and 9 becomes 3, which appends.
    column = std::clamp(column, 0, columnCount());
    insertColumn(column);
    auto *item = new QTableWidgetItem(heading);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHorizontalHeaderItem(column, item);
    return column;
}

void CListCtrl::SetColumnWidth(int column, int width)
{
    setColumnWidth(column, width);
}

int CListCtrl::GetItemCount() const
{
    return rowCount();
}

int CListCtrl::InsertItem(int row, const QString &text)
{
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    // Columns must exist first: with none, the row is still added but its text is dropped.
    SetItemText(row, 0, text);
    return row;
}

bool CListCtrl::SetItemText(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    // A cell has no item until its first text. Later texts reuse that item and keep its flags; a
    // new one is made without the editable flag and passes to the table's ownership.
    if (QTableWidgetItem *existing = item(row, column)) {
        existing->setText(text);
    } else {
        auto *cell = new QTableWidgetItem(text);
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, cell);
    }
    return true;
}

QString CListCtrl::GetItemText(int row, int column) const
{
    // A cell without an item and an index outside the table both read as an empty string.
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

bool CListCtrl::DeleteItem(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    removeRow(row);
    // Removing the selected row can move the selection to a neighbour; clearing it leaves no row
    // selected.
    clearSelection();
    return true;
}

void CListCtrl::DeleteAllItems()
{
    clearSelection();
    setRowCount(0);
}

int CListCtrl::GetFirstSelectedItem() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    // The selection model promises no order, so the smallest row is searched for.
    int first = -1;
    for (const QModelIndex &index : rows)
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void CListCtrl::SelectItem(int row)
{
    // A row out of range, such as -1, therefore just clears the selection.
    clearSelection();
    if (row >= 0 && row < rowCount()) {
        setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

bool CListCtrl::EnsureVisible(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    // Rows just added are laid out only later, and the scroll range with them.
    executeDelayedItemsLayout();
    scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
    return true;
}

void CListCtrl::mousePressEvent(QMouseEvent *event)
{
    // Recorded before the early return below, so a click on the empty part is still reported on
    // release, while a release without a left press here is not.
    m_leftPressed = event->button() == Qt::LeftButton;
    if (!indexAt(event->position().toPoint()).isValid()) {
        clearSelection();
        // The base class does not see this press, so the current cell and the focus are set by
        // hand.
        setCurrentIndex(QModelIndex());
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void CListCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class finishes the click first. The flag is cleared before the signal, so a slot
    // that runs its own event loop finds no press pending.
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_leftPressed) {
        m_leftPressed = false;
        emit leftClicked();
    }
}

void CListCtrl::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    // A purely horizontal scroll leaves the row offset alone.
    if (dy)
        alignTopRow();
}

void CListCtrl::updateGeometries()
{
    QTableWidget::updateGeometries();
    alignTopRow();
}

void CListCtrl::alignTopRow()
{
    // At the end of its range the stock view lines the last row up with the bottom edge, which
    // cuts the top row in two; the scroll range already keeps every row from the scroll
    // position down in sight.
    const int top = verticalScrollBar()->value();
    // Scrolling per item makes the scroll value a row number. With 20-pixel rows, value 3 needs
    // offset 60; if the stock view left 50, it is moved, and if it is already 60, no repaint is
    // requested.
    if (top < 0 || top >= rowCount() || verticalHeader()->offset() == verticalHeader()->sectionPosition(top))
        return;
    verticalHeader()->setOffsetToSectionPosition(top);
    viewport()->update();
}
