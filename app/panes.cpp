#include "panes.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PendingDrawView::PendingDrawView(CVornDoc *, QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setStyleSheet(QStringLiteral("background: white"));
}

PendingVornView::PendingVornView(CVornDoc *, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("桩号"), this));
    layout->addWidget(new QLineEdit(this));
    layout->addStretch();
}

PendingVolumeDlg::PendingVolumeDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("计算体积"));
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
