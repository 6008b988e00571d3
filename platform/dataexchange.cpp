/*
 * Moves values between entry fields and variables, in the direction the exchange object's flag
 * sets. A bad number marks the exchange as failed and later calls return at once, so variables
 * before it are already saved while it and those after it keep their old values.
 */
#include "platform/dataexchange.h"

#include "platform/messagebox.h"
#include "platform/numbers.h"

#include <QLineEdit>

namespace {

void loadField(QLineEdit *field, const QString &text)
{
    field->setText(text);
    // Asked of the window and not the application, so it also holds while the window is inactive.
    if (field->window()->focusWidget() == field)
        field->selectAll();
}

} // namespace

void DDX_Text(CDataExchange &dx, QLineEdit *field, QString &value)
{
    if (dx.m_bFailed)
        return;
    if (dx.m_bSaveAndValidate)
        value = field->text();
    else
        loadField(field, value);
}

void DDX_Text(CDataExchange &dx, QLineEdit *field, double &value)
{
    if (dx.m_bFailed)
        return;
    if (!dx.m_bSaveAndValidate) {
        loadField(field, numbers::formatG15(value));
        return;
    }
    if (const auto parsed = numbers::parseField(field->text())) {
        value = *parsed;
        return;
    }
    AfxMessageBox(numbers::notANumberMessage(), field->window());
    GotoDlgCtrl(field);
    dx.m_bFailed = true;
}

void GotoDlgCtrl(QWidget *control)
{
    control->setFocus(Qt::OtherFocusReason);
    if (auto *field = qobject_cast<QLineEdit *>(control))
        field->selectAll();
}

void SetReadOnly(QLineEdit *field)
{
    field->setReadOnly(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
}
