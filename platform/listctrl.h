#pragma once

#include <QTableWidget>

// A list in report view: columns with headings, grid lines, whole rows selected one at a
// time, texts only. Rows and columns are counted from 0. It scrolls by whole rows, and the top
// row always shows whole, at the end of the list too.
class CListCtrl : public QTableWidget
{
    Q_OBJECT
public:
    explicit CListCtrl(QWidget *parent = nullptr);

    int InsertColumn(int column, const QString &heading);
    void SetColumnWidth(int column, int width);
    int GetItemCount() const;
    int InsertItem(int row, const QString &text);     // returns the new row's index
    bool SetItemText(int row, int column, const QString &text);
    QString GetItemText(int row, int column) const;
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetFirstSelectedItem() const;                 // -1 when no row is selected
    void SelectItem(int row);                         // what a user's click on the row selects
    bool EnsureVisible(int row);                      // scrolls the row whole into sight

signals:
    // A left click in the list, after the selection has followed it (a click on the empty
    // part of the list leaves no row selected).
    void leftClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void alignTopRow();

    bool m_leftPressed = false;
};
