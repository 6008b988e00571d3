/*
 * Creates the drawing and form panes of a document, parented to the given widget; PendingDrawView
 * is a white scroll area that accepts keyboard focus.
 */
#include "panes.h"


PendingDrawView::PendingDrawView(CVornDoc *, QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setStyleSheet(QStringLiteral("background: white"));
}

DrawPane *makeDrawingPane(CVornDoc *doc, QWidget *parent)
{
    return new DrawPane(doc, parent);
}

FormPane *makeFormPane(CVornDoc *doc, QWidget *parent)
{
    return new FormPane(doc, parent);
}

bool printDrawing(CVornDoc *, QPrinter *)
{
    return false;
}
