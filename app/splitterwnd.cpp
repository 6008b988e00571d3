/*
 * Shares the splitter's width between two columns from their stored ideal widths, again after
 * every resize. SetColumnInfo just stores a width; RecalcLayout applies it.
 */
#include "app/splitterwnd.h"

CSplitterWnd::CSplitterWnd(QWidget *parent)
    : QSplitter(Qt::Horizontal, parent)
{
    setChildrenCollapsible(true);
    connect(this, &QSplitter::splitterMoved, this, [this](int pos, int index) {
        if (index == 1)
            m_nIdealWidth = pos;
    });
}

void CSplitterWnd::SetColumnInfo(int column, int idealWidth)
{
    if (column == 0)
        m_nIdealWidth = qMax(0, idealWidth);
    else
        m_nLastIdealWidth = qMax(0, idealWidth);
}

void CSplitterWnd::RecalcLayout()
{
    if (count() < 2)
        return;
    QWidget *first = widget(0);
    const int available = width() - handleWidth();
    if (available <= m_nLastIdealWidth) {
        if (!first->isHidden())
            first->hide();
        setSizes({0, width()});
        return;
    }
    if (first->isHidden())
        first->show();
    // With ideals of 300 and 400 and 596 pixels available, the first column gets min(300, 196) =
    // 196 and the last keeps 400.
    const int firstWidth = qMin(m_nIdealWidth, available - m_nLastIdealWidth);
    setSizes({firstWidth, available - firstWidth});
}

void CSplitterWnd::resizeEvent(QResizeEvent *event)
{
    QSplitter::resizeEvent(event);
    RecalcLayout();
}
