#pragma once

#include "platform/cdc.h"
#include "formats/dxfdrawing.h"
#include "platform/surfaceobjects.h"

#include <QList>
#include <QPointF>

// The drawing surface of one page as a DXF drawing in millimetres of paper, y upward, the page's
// top-left corner at (0, page height). Device units are 0.1 mm from that corner, y downward, as
// on a printer. What falls outside the page is cut at its edge, as paper cuts it. Connected
// lines become one polyline, closed when they end where they began; each layer hint starts a
// layer of that name.
class CDxfDC : public CDC
{
public:
    static constexpr const char *DefaultLayer = "0";

    explicit CDxfDC(int pageWidth, int pageHeight);    // logical units

    void SetMapMode(MapMode mode) override;
    void SetWindowOrg(int x, int y) override;
    void SetViewportOrg(int x, int y) override;
    Handle CreateFont(const FontDesc &font) override;
    Handle CreatePen(const PenDesc &pen) override;
    Handle SelectObject(Handle object) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const QString &text) override;
    void DeleteObject(Handle object) override;
    LogicalBox GetClipBox() const override;
    int StartDoc(const QString &docName) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;
    void SetLayer(const char *name) override;

    // The drawing so far; lines still being joined are added first.
    const DxfDrawing &drawing();

private:
    QPointF toPage(int x, int y) const;       // page units: 0.1 mm from the top-left corner, y down
    QPointF toDrawing(const QPointF &page) const;
    void flushRun();
    void addPiece(const QList<QPointF> &piece, bool closed);

    DxfDrawing m_drawing{DxfDrawing::Units::Millimetres};
    int m_pageWidth, m_pageHeight;
    int m_windowX = 0, m_windowY = 0;
    int m_viewportX = 0, m_viewportY = 0;
    QPointF m_current;                         // page units
    QList<QPointF> m_run;                      // page units, the lines joined so far
    PenDesc m_runPen;
    QString m_layer = QString::fromLatin1(DefaultLayer);
    SurfaceObjects m_objects;
};
