#pragma once

#include <QSplitter>

// A one-row splitter whose first column keeps its ideal width in pixels while the last column
// takes what remains. A window narrower than both ideal widths takes the width from the first
// column, so the last keeps its own; narrower than the last column alone, the first is hidden and
// the last takes it all. Dragging the bar sets a new ideal width of the first column.
class CSplitterWnd : public QSplitter
{
    Q_OBJECT
public:
    explicit CSplitterWnd(QWidget *parent = nullptr);

    void SetColumnInfo(int column, int idealWidth);
    int idealWidth() const { return m_nIdealWidth; }
    void RecalcLayout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_nIdealWidth = 0;
    int m_nLastIdealWidth = 0;
};
