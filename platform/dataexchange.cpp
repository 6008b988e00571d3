#include "platform/dataexchange.h"

#include "platform/messagebox.h"
#include "platform/numbers.h"

#include <QLineEdit>

void DDX_Text(CDataExchange &dx, QLineEdit *field, QString &value)
{
    if (dx.m_bFailed)
        return;
    if (dx.m_bSaveAndValidate)
        value = field->text();
    else
        field->setText(value);
}

void DDX_Text(CDataExchange &dx, QLineEdit *field, double &value)
{
    if (dx.m_bFailed)
        return;
    if (!dx.m_bSaveAndValidate) {
        field->setText(numbers::formatG15(value));
        return;
    }
    if (const auto parsed = numbers::parseField(field->text())) {
        value = *parsed;
        return;
    }
    AfxMessageBox(QStringLiteral("请键入一个数。"), field->window());
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    dx.m_bFailed = true;
}
