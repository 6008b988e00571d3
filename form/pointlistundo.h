#pragma once

#include "form/pointtext.h"

#include <QList>
#include <QString>
#include <QUndoCommand>

class CListCtrl;

// What the point list shows: the X and Y texts of its rows (each numbered by its place from 1)
// and the selected row, -1 for none.
struct PointListState
{
    QList<pointtext::RowTexts> rows;
    int selected = -1;
    bool operator==(const PointListState &) const = default;
};

PointListState pointListState(const CListCtrl &list);

// One edit of the point list as one step of its undo history: undoing puts back the rows and the
// selection it had before, redoing those after. The rows that differ are scrolled into view.
class PointListEdit : public QUndoCommand
{
public:
    PointListEdit(CListCtrl *list, const QString &name, PointListState before, PointListState after);
    void undo() override;
    void redo() override;

private:
    CListCtrl *m_list;
    PointListState m_before;
    PointListState m_after;
};
