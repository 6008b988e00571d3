/*
 * Undoes and redoes point list edits by restoring snapshots of the rows and the selection.
 * pointListState takes a snapshot, PointListEdit keeps one from before and one from after, and
 * undo and redo pass them to showState in opposite order.
 */
#include "form/pointlistundo.h"

#include "platform/listctrl.h"

#include <algorithm>

namespace {

// Takes the list from the state `from` to `to`, touching only the rows that differ.
void showState(CListCtrl &list, const PointListState &from, const PointListState &to)
{
    // The row count is matched first, at the end of the list, so that every row index used below
    // exists.
    const int count = int(to.rows.size());
    while (list.GetItemCount() > count)
        list.DeleteItem(list.GetItemCount() - 1);
    while (list.GetItemCount() < count)
        list.InsertItem(list.GetItemCount(), QString());
    int firstChanged = -1;
    int lastChanged = -1;
    for (int row = 0; row < count; ++row) {
        const pointtext::RowTexts &texts = to.rows[row];
        const QString number = QString::number(row + 1);
        if (list.GetItemText(row, 0) != number)
            list.SetItemText(row, 0, number);
        if (list.GetItemText(row, 1) != texts.x)
            list.SetItemText(row, 1, texts.x);
        if (list.GetItemText(row, 2) != texts.y)
            list.SetItemText(row, 2, texts.y);
        // Compared with `from` rather than with the list: a redo whose rows are already on show
        // writes no cells but still scrolls to them.
        if (row >= from.rows.size() || from.rows[row] != texts) {
            if (firstChanged < 0)
                firstChanged = row;
            lastChanged = row;
        }
    }
    if (list.GetFirstSelectedItem() != to.selected)
        list.SelectItem(to.selected);
    if (firstChanged < 0)
        return;
    // Rows added at the end show from the first of them on, as many as fit; any other change
    // shows its first row.
    if (firstChanged >= from.rows.size())
        list.EnsureVisible(lastChanged);
    // Growing from 10 rows to 30 gives firstChanged 10 and lastChanged 29. Row 29 is shown first,
    // then this call brings row 10 back if that pushed it out of view.
    list.EnsureVisible(firstChanged);
}

} // namespace

PointListState pointListState(const CListCtrl &list)
{
    PointListState state;
    for (int row = 0; row < list.GetItemCount(); ++row)
        state.rows.append({list.GetItemText(row, 1), list.GetItemText(row, 2)});
    state.selected = list.GetFirstSelectedItem();
    return state;
}

PointListEdit::PointListEdit(CListCtrl *list, const QString &name, PointListState before, PointListState after)
    : QUndoCommand(name), m_list(list), m_before(std::move(before)), m_after(std::move(after))
{
}

void PointListEdit::undo()
{
    showState(*m_list, m_after, m_before);
}

void PointListEdit::redo()
{
    showState(*m_list, m_before, m_after);
}
