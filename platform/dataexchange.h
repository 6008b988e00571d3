#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// One exchange between a form's fields and its members. Saving (fields to members) stops at
// the first field that does not hold a number: that field is reported, focused with its text
// selected, and every later call of the same exchange does nothing.
class CDataExchange
{
public:
    explicit CDataExchange(bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}

    bool m_bSaveAndValidate;
    bool m_bFailed = false;
};

// Loading a field that holds its window's focus leaves its new text selected, so what the user
// types next replaces the value instead of being added after it.
void DDX_Text(CDataExchange &dx, QLineEdit *field, QString &value);
// Numbers show in the general format with 15 significant digits; "请键入一个数。" on a bad field.
void DDX_Text(CDataExchange &dx, QLineEdit *field, double &value);

// Puts the focus on a control as the Tab key does: an entry field gets its whole text selected.
void GotoDlgCtrl(QWidget *control);
// A field the user cannot type into shows the dialog's face colour instead of an entry field's.
void SetReadOnly(QLineEdit *field);
