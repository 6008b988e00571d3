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
}

void CSplitterWnd::RecalcLayout()
{
    if (count() < 2)
        return;
    QWidget *last = widget(count() - 1);
    const int available = width() - handleWidth();
    if (available >= m_nIdealWidth) {
        if (last->isHidden())
            last->show();
        setSizes({m_nIdealWidth, available - m_nIdealWidth});
    } else {
        if (!last->isHidden())
            last->hide();
        setSizes({width(), 0});
    }
}

void CSplitterWnd::resizeEvent(QResizeEvent *event)
{
    QSplitter::resizeEvent(event);
    RecalcLayout();
}
