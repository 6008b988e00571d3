#pragma once

#include <QSplitter>

// A one-row splitter whose first column keeps its ideal width in pixels while the last column
// takes what remains; when the window is narrower than the ideal width the first column takes
// it all and the last is hidden. Dragging the bar sets a new ideal width.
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
};
