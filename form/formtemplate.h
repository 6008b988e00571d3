#pragma once

#include <span>

// Control ids of the point entry form; the numbers are those of its dialog template.
enum FormControlId : int {
    IDC_STATIC = -1,
    IDD_POINT_FORM = 101,
    IDC_BUTTON_DRAW = 1000,
    IDC_EDIT_X = 1002,
    IDC_EDIT_Y = 1003,
    IDC_BUTTON_ADD = 1004,
    IDC_BUTTON_DELETE = 1005,
    IDC_LIST_POINTS = 1006,
    IDC_BUTTON_INSERT = 1007,
    IDC_EDIT_POINTNO = 1008,
    IDC_BUTTON_CLEAR = 1009,
    IDC_EDIT_STATION = 1013,
    IDC_BUTTON_IMPORT = 1014,
    IDC_CHECK_CMGRID = 1015,
    IDC_COMBO_SCALEX = 1021,
    IDC_COMBO_SCALEY = 1022,
};

enum class ControlKind { Edit, PushButton, ComboBox, ListView, Static, GroupBox, CheckBox };

enum ControlStyle : unsigned {
    TabStop = 1u << 0,
    Hidden = 1u << 1,
    ReadOnly = 1u << 2,
};

// One control of a dialog template; the rectangle is in dialog units, and a combo box's
// height includes its dropped-down list.
struct ControlTemplate
{
    int id;
    ControlKind kind;
    const char *caption;   // UTF-8
    int x;
    int y;
    int width;
    int height;
    unsigned style;
};

// A dialog template: its size in dialog units, its font, and its controls in template order,
// which is also the tab order among the controls that have a tab stop.
struct FormTemplate
{
    int id;
    int width;
    int height;
    double pointSize;      // of "宋体"
    std::span<const ControlTemplate> controls;
};

// The point entry form.
const FormTemplate &pointFormTemplate();
