/*
 * Describes the point entry form as data: a constant table gives each control its id, kind,
 * caption, rectangle and style flags, and pointFormTemplate() joins it to the form's size. No
 * widget is made here; CVornView hands the template to buildDialog and then finds controls by id.
 * A control's kind has to agree with the widget type CVornView casts it to.
 */
#include "form/formtemplate.h"

#include <QCoreApplication>

namespace {

// Rectangles are x, y, width, height: the group box at 6, 192 sized 139 by 81 ends at 145, 273 and
// so encloses the X and Y fields. Labels share IDC_STATIC and cannot be told apart by id. The
// hidden import button overlaps the grid check box. QT_TRANSLATE_NOOP only marks a caption; the
// table keeps the source text.
constexpr ControlTemplate pointFormControls[] = {
    {IDC_EDIT_STATION, "IDC_EDIT_STATION", ControlKind::Edit, "", 32, 176, 46, 12, TabStop},
    {IDC_EDIT_X, "IDC_EDIT_X", ControlKind::Edit, "", 32, 224, 46, 12, TabStop},
    {IDC_EDIT_Y, "IDC_EDIT_Y", ControlKind::Edit, "", 32, 242, 46, 12, TabStop},
    {IDC_BUTTON_ADD, "IDC_BUTTON_ADD", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "添加(&A)"), 85, 206, 53, 16, TabStop},
    {IDC_BUTTON_DELETE, "IDC_BUTTON_DELETE", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "删除(&D)"), 85, 222, 53, 16, TabStop},
    {IDC_BUTTON_INSERT, "IDC_BUTTON_INSERT", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "插入(&I)"), 85, 238, 53, 16, TabStop},
    {IDC_COMBO_SCALEX, "IDC_COMBO_SCALEX", ControlKind::ComboBox, "", 92, 289, 46, 99, TabStop},
    {IDC_COMBO_SCALEY, "IDC_COMBO_SCALEY", ControlKind::ComboBox, "", 92, 306, 46, 104, TabStop},
    {IDC_BUTTON_DRAW, "IDC_BUTTON_DRAW", ControlKind::PushButton, "Tervan(&D)", 81, 334, 57, 16, TabStop},
    {IDC_BUTTON_CLEAR, "IDC_BUTTON_CLEAR", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "清空数据(&C)"), 13, 334, 57, 16, TabStop},
    {IDC_BUTTON_IMPORT, "IDC_BUTTON_IMPORT", ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "导入图中数据(&T)"), 83, 174, 26, 16, Hidden},
    {IDC_EDIT_POINTNO, "IDC_EDIT_POINTNO", ControlKind::Edit, "", 32, 206, 46, 12, ReadOnly},
    {IDC_LIST_POINTS, "IDC_LIST_POINTS", ControlKind::ListView, "", 6, 7, 139, 162, TabStop},
    {IDC_STATIC, nullptr, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "桩号:"), 11, 178, 20, 8, 0},
    {IDC_STATIC, nullptr, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "输入坐标(m):"), 6, 192, 139, 81, 0},
    {IDC_STATIC, nullptr, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "点号:"), 11, 208, 20, 8, 0},
    {IDC_STATIC, nullptr, ControlKind::Static, "Ｘ＝", 11, 226, 16, 8, 0},
    {IDC_STATIC, nullptr, ControlKind::Static, "Ｙ＝", 11, 244, 16, 8, 0},
    {IDC_STATIC, nullptr, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "请按顺时针或逆时针方向连续输入各点"), 11, 259, 127, 8, 0},
    {IDC_STATIC, nullptr, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "X轴(水平方向)比例尺:"), 11, 292, 76, 8, 0},
    {IDC_STATIC, nullptr, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "比例尺："), 6, 277, 139, 51, 0},
    {IDC_STATIC, nullptr, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Y轴(垂直方向)比例尺:"), 11, 310, 76, 8, 0},
    {IDC_CHECK_CMGRID, "IDC_CHECK_CMGRID", ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "厘米格子线"), 85, 177, 53, 10, TabStop},
};

} // namespace

const DialogTemplate &pointFormTemplate()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const DialogTemplate form{IDD_POINT_FORM, "", 152, 358, 10.0, EnterOnButton::Presses, pointFormControls};
    return form;
}
