/*
 * Describes the volume dialog as constant data: its controls with their ids, texts, places and
 * flags, and the frame that holds them. CVolumeDlg passes the result to buildDialog and then finds
 * its controls by id, so the ids here must agree with its lookups and its table of click handlers.
 */
#include "volume/volumetemplate.h"

#include <QCoreApplication>

namespace {

// QT_TRANSLATE_NOOP only marks a text for translation, which keeps the array constexpr. Labels
// share IDC_STATIC and have no name, as the dialog never looks them up. The kind matters to
// createControls, which fetches the Edit entries as QLineEdit and the ListView as CListCtrl. The
// total is ReadOnly because it is a result, not an input.
constexpr ControlTemplate volumeDialogControls[] = {
    {IDC_VOL_STATION, "IDC_VOL_STATION", ControlKind::Edit, "", 44, 191, 42, 12, TabStop},
    {IDC_VOL_AREA, "IDC_VOL_AREA", ControlKind::Edit, "", 44, 204, 42, 12, TabStop},
    {IDC_VOL_TOTAL, "IDC_VOL_TOTAL", ControlKind::Edit, "", 160, 204, 72, 12, ReadOnly},
    {IDC_VOL_ADD, "IDC_VOL_ADD", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "添加(&A)"), 24, 220, 41, 14, TabStop},
    {IDC_VOL_INSERT, "IDC_VOL_INSERT", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "插入(&I)"), 24, 236, 41, 14, TabStop},
    {IDC_VOL_MODIFY, "IDC_VOL_MODIFY", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "修改(&M)"), 75, 220, 41, 14, TabStop},
    {IDC_VOL_DELETE, "IDC_VOL_DELETE", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "删除(&D)"), 75, 236, 41, 14, TabStop},
    {IDC_VOL_CLEAR, "IDC_VOL_CLEAR", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "清空(&A)"), 180, 220, 41, 14, TabStop},
    {IDC_VOL_COMPUTE, "IDC_VOL_COMPUTE", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "计算(&J)"), 129, 236, 41, 14, TabStop},
    {IDC_VOL_PRINT, "IDC_VOL_PRINT", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "打印(&P)"), 129, 220, 41, 14, TabStop},
    {IDCANCEL, "IDCANCEL", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "返回(&C)"), 180, 236, 41, 14, TabStop},
    {IDC_VOL_FROM_FILES, "IDC_VOL_FROM_FILES", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "断面文件(&F)..."), 172, 188, 60, 14, TabStop},
    {IDC_STATIC, nullptr, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "桩号:"), 21, 193, 21, 8, 0},
    {IDC_STATIC, nullptr, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "断面积:"), 13, 206, 29, 8, 0},
    {IDC_STATIC, nullptr, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "总体积:"), 129, 206, 29, 8, 0},
    {IDC_VOL_LIST, "IDC_VOL_LIST", ControlKind::ListView, "", 7, 7, 232, 174, TabStop},
    {IDC_STATIC, nullptr, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "←桩号直接输入数字"), 88, 193, 73, 8, 0},
    {IDC_STATIC, nullptr, ControlKind::GroupBox, "", 7, 181, 232, 74, 0},
};

} // namespace

const DialogTemplate &volumeDialogTemplate()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const DialogTemplate dialog{IDD_VOLUME, QT_TRANSLATE_NOOP("DialogTemplate", "计算体积"), 246, 262, 12.0, EnterOnButton::MovesOn,
                                       volumeDialogControls};
    return dialog;
}
