#pragma once

#include "platform/dialogtemplate.h"

// Control ids of the point entry form; the numbers are those of its dialog template.
enum FormControlId : int {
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

// The point entry form.
const DialogTemplate &pointFormTemplate();
