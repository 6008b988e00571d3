#pragma once

#include "drawing/sectionplot.h"

#include <QAbstractScrollArea>
#include <QRgb>

class CVornDoc;
class QPrinter;

// The drawing pane: the section plot on a 290 mm square page at true size, scrolled on the
// screen, printed and previewed on one page and exported to PDF, SVG, PNG and DXF. Offsets are in
// 0.1 mm and belong to this pane alone, like the rule colour.
class CDrawView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int MoveStep = 50;       // 5 mm

    explicit CDrawView(CVornDoc *doc, QWidget *parent = nullptr);

    CVornDoc *GetDocument() const { return m_pDocument; }
    void OnInitialUpdate();
    void OnDraw(CDC &dc);
    // One page at true size, its origin at the printable area's corner, for printing and preview.
    Result printDocument(QPrinter *printer);
    Result printPage(CDC &dc);
    // Whether all the page draws lies on the printable area of the printer's paper, the page's
    // top-left corner at the area's.
    bool fitsPrintableArea(const QPrinter &printer) const;
    PlotState plotState() const;
    // The page in screen pixels, from the display's logical resolution.
    QSize pageSizeInPixels() const;

    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    QRgb m_crGrid;

public slots:
    void OnViewGridColor();
    void OnViewMoveLeft();
    void OnViewMoveRight();
    void OnViewMoveUp();
    void OnViewMoveDown();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFileExport();

signals:
    void activatedByPointer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void SetScrollSizes();
    void moveFigure(int dx, int dy);

    CVornDoc *m_pDocument;
};
