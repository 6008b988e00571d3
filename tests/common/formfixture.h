/*
 * Drives a real form through keyboard and mouse events and reads back what it shows. The
 * constructor fills the document, then the view, and waits for the window to become active,
 * because the typing and focus helpers depend on keyboard focus. Tests then act through the
 * helpers, such as addPoint, and check rows, focusId or the public doc and view.
 */
#pragma once

#include "document/vorndoc.h"
#include "form/formtemplate.h"
#include "form/vornview.h"
#include "platform/listctrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QList>
#include <QPointF>
#include <QPushButton>
#include <QTest>

#include <functional>

// A form on its own document, filled from the document as a new window is, shown and active in
// a window beside another pane that takes the focus too.
struct Form
{
    explicit Form(const std::function<void(CVornDoc &)> &setUp = {})
    {
        doc.OnNewDocument();
        // Changes made here come before OnInitialUpdate, so the form starts out from them.
        if (setUp)
            setUp(doc);
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(outside);
        layout->addWidget(view);
        // With a focusable field on either side of the view, focus can leave it forwards and
        // backwards. The layout makes window the parent of this one.
        layout->addWidget(new QLineEdit);
        view->OnInitialUpdate();
        window.resize(view->sizeHint() + QSize(300, 0));
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the form did not become active");
    }

    // The cast is unchecked: the id must name a control of the returned type, here and in the two
    // functions below.
    QLineEdit *field(int id) const { return static_cast<QLineEdit *>(view->GetDlgItem(id)); }
    QPushButton *button(int id) const { return static_cast<QPushButton *>(view->GetDlgItem(id)); }
    QCheckBox *gridBox() const { return static_cast<QCheckBox *>(view->GetDlgItem(IDC_CHECK_CMGRID)); }
    CListCtrl *list() const { return view->m_listPoints; }

    void type(QWidget *w, const QString &text) const
    {
        w->setFocus();
        // With everything selected, Backspace empties the whole field. The new text then arrives
        // as one key event, not one per character; an empty text leaves the field blank.
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->selectAll();
        QTest::keyClick(w, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text, Qt::NoModifier);
    }

    void addPoint(const QString &x, const QString &y) const
    {
        type(view->m_editX, x);
        type(field(IDC_EDIT_Y), y);
        QTest::mouseClick(button(IDC_BUTTON_ADD), Qt::LeftButton);
    }

    void addPoints(const QList<QPointF> &points) const
    {
        // QString::number keeps six significant digits by default, so 12345.67 would be typed as
        // 12345.7.
        for (const QPointF &p : points)
            addPoint(QString::number(p.x()), QString::number(p.y()));
    }

    void clickRow(int row, Qt::MouseButton button = Qt::LeftButton) const
    {
        // visualRect answers in viewport coordinates, so the click is sent to the viewport and not
        // to the list itself.
        const QRect cell = list()->visualRect(list()->model()->index(row, 1));
        QTest::mouseClick(list()->viewport(), button, {}, cell.center());
    }

    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < list()->GetItemCount(); ++r)
            out.append(list()->GetItemText(r, 0) + '|' + list()->GetItemText(r, 1) + '|' + list()->GetItemText(r, 2));
        return out;
    }

    // The template id of the control holding the focus, or 0.
    int focusId() const
    {
        for (const ControlTemplate &t : pointFormTemplate().controls) {
            QWidget *w = view->GetDlgItem(t.id);
            // The focus may sit in a child widget of a control, which counts as the control.
            if (w && (w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget())))
                return t.id;
        }
        return 0;
    }

    void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Members are destroyed in reverse order, so window deletes the view while the document it was
    // given still exists.
    CVornDoc doc;
    QWidget window;
    QLineEdit *outside = new QLineEdit(&window);
    CVornView *view = new CVornView(&doc, &window);
};
