#pragma once

#include "platform/dialogtemplate.h"

// Control ids of the volume dialog; the numbers are those of its dialog template.
enum VolumeControlId : int {
    IDD_VOLUME = 131,
    IDC_VOL_STATION = 1000,
    IDC_VOL_AREA = 1001,
    IDC_VOL_TOTAL = 1002,
    IDC_VOL_MODIFY = 1003,
    IDC_VOL_INSERT = 1004,
    IDC_VOL_PRINT = 1005,
    IDC_VOL_COMPUTE = 1007,
    IDC_VOL_ADD = 1008,
    IDC_VOL_DELETE = 1009,
    IDC_VOL_CLEAR = 1010,
    IDC_VOL_LIST = 1012,
    IDC_VOL_FROM_FILES = 1013,
};

// The volume dialog.
const DialogTemplate &volumeDialogTemplate();
