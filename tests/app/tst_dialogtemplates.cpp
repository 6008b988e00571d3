/*
 * Builds the point form and the volume dialog for real and compares the widgets with the templates
 * they were made from. One set of tests goes from template row to widget: kind, place, caption,
 * style and tab order. Another compares template and widget with rectangles written out in this
 * file, so an accidental change to a template shows as well. Sizes are in dialog units, which the
 * font's base units turn into pixels. The tests rely on the control list having the same order as
 * the template rows.
 */
#include "document/vorndoc.h"
#include "form/formtemplate.h"
#include "form/vornview.h"
#include "platform/dialogtemplate.h"
#include "platform/dialogunits.h"
#include "platform/fonts.h"
#include "platform/listctrl.h"
#include "volume/volumedlg.h"
#include "volume/volumetemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// A dialog built from its template, shown and active; a form sits in a window beside a field
// of its own, so a focus that leaves the form would show.
struct Shown
{
    // Accepts the two names given by dialogRows(); any name other than "point form" makes the
    // volume dialog.
    explicit Shown(const QString &which)
    {
        if (which == QLatin1String("point form")) {
            doc = std::make_unique<CVornDoc>();
            // The view is created on a document that has already been initialised, and its initial
            // update comes only after it is in the layout.
            doc->OnNewDocument();
            window = std::make_unique<QWidget>();
            auto *view = new CVornView(doc.get(), window.get());
            auto *layout = new QHBoxLayout(window.get());
            layout->addWidget(view);
            layout->addWidget(new QLineEdit);
            view->OnInitialUpdate();
            // The extra 200 pixels leave room for the neighbouring line edit, so the form is not
            // squeezed below the size its template asks for.
            window->resize(view->sizeHint() + QSize(200, 0));
            dialog = &pointFormTemplate();
            controls = &view->dialogControls();
        } else {
            auto *dlg = new CVolumeDlg;
            // The smart pointer takes the dialog as the window itself, so both branches are shown
            // and destroyed in the same way.
            window.reset(dlg);
            dialog = &volumeDialogTemplate();
            controls = &dlg->dialogControls();
        }
        window->show();
        window->activateWindow();
        // Only warns, since a constructor cannot end the test; without activation the focus checks
        // of the tab test are the ones to fail.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the dialog did not become active");
        // The controls are children of the widget laid out by the template, which need not be the
        // window, so it is reached through the first control.
        parent = controls->order().first()->parentWidget();
    }

    // The template row of the control holding the focus, or -1.
    int focusRow() const
    {
        QWidget *focus = QApplication::focusWidget();
        // The focus may sit on an inner widget of a compound control, so a row also counts when
        // its control is an ancestor of the focus widget.
        for (int row = 0; row < controls->order().size(); ++row)
            if (focus && (controls->order()[row] == focus || controls->order()[row]->isAncestorOf(focus)))
                return row;
        return -1;
    }

    // Declared before the window and therefore destroyed after it: the view inside the window was
    // given a plain pointer to this document.
    std::unique_ptr<CVornDoc> doc;
    std::unique_ptr<QWidget> window;
    const DialogTemplate *dialog = nullptr;
    // Points into the view or dialog that the window owns, so it must not be used after the window
    // is gone.
    const DialogControls *controls = nullptr;
    QWidget *parent = nullptr;
};

// The switch has no default, so a compiler that warns about unhandled enum values points here when
// a control kind is added. Each cast yields null for the wrong class, which converts to false.
bool isKind(const QWidget *w, ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit: return qobject_cast<const QLineEdit *>(w);
    case ControlKind::PushButton: return qobject_cast<const QPushButton *>(w);
    case ControlKind::ComboBox: return qobject_cast<const QComboBox *>(w);
    case ControlKind::ListView: return qobject_cast<const CListCtrl *>(w);
    case ControlKind::Static: return qobject_cast<const QLabel *>(w);
    case ControlKind::GroupBox: return qobject_cast<const QGroupBox *>(w);
    case ControlKind::CheckBox: return qobject_cast<const QCheckBox *>(w);
    }
    return false;
}

// Buttons and check boxes share the QAbstractButton branch. Widgets without a caption, such as
// edits, combo boxes and lists, give an empty string.
QString shownCaption(const QWidget *w)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *group = qobject_cast<const QGroupBox *>(w))
        return group->title();
    return QString();
}

void dialogRows()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("point form") << "point form";
    QTest::newRow("volume dialog") << "volume dialog";
}

} // namespace

class tst_DialogTemplates : public QObject
{
    Q_OBJECT
private slots:
    void controlsSitWhereTheirRowsSay_data() { dialogRows(); }
    void controlsSitWhereTheirRowsSay();
    void tabWalksTheTemplateOrderRound_data() { dialogRows(); }
    void tabWalksTheTemplateOrderRound();
    void controlsSitAtTheirDesignedPlaces_data();
    void controlsSitAtTheirDesignedPlaces();
    void dialogUnitsAtKnownBaseUnits_data();
    void dialogUnitsAtKnownBaseUnits();
};

void tst_DialogTemplates::controlsSitWhereTheirRowsSay()
{
    QFETCH(QString, which);
    const Shown shown(which);
    const DialogTemplate &dialog = *shown.dialog;
    // The same font that the dialog should use is measured again here, so the expected pixels
    // follow whatever face this machine supplies.
    const DialogUnits units(songFont(dialog.pointSize));
    QCOMPARE(shown.parent->size(), units.toPixels(0, 0, dialog.width, dialog.height).size());
    QCOMPARE(shown.parent->font(), songFont(dialog.pointSize));
    QCOMPARE(shown.controls->order().size(), qsizetype(dialog.controls.size()));

    for (int row = 0; row < int(dialog.controls.size()); ++row) {
        const ControlTemplate &t = dialog.controls[row];
        QWidget *w = shown.controls->order()[row];
        // Names the row in failure messages: its number, then the control's name, or the caption
        // where the template gives no name.
        const QByteArray where = QByteArray::number(row) + ' ' + (t.name ? t.name : t.caption);
        QVERIFY2(isKind(w, t.kind), where);
        QCOMPARE(w->parentWidget(), shown.parent);
        // Controls with IDC_STATIC share that one id, so neither a lookup by id nor an object name
        // could tell them apart.
        if (t.id != IDC_STATIC) {
            QCOMPARE(shown.controls->item(t.id), w);
            QCOMPARE(w->objectName(), QLatin1String(t.name));
        }
        const QRect expected = units.toPixels(t.x, t.y, t.width, t.height);
        QCOMPARE(w->geometry().topLeft(), expected.topLeft());
        QCOMPARE(w->width(), expected.width());
        // A combo box's row counts its dropped-down list; closed it is one line.
        if (t.kind != ControlKind::ComboBox)
            QCOMPARE(w->height(), expected.height());
        // isVisible() also depends on the parents, so this comparison means something only because
        // the window is already shown.
        QCOMPARE(w->isVisible(), !(t.style & Hidden));
        // The remaining kinds have a caption, including an empty one for an unlabelled frame.
        // Edits, combo boxes and lists are left out because they have none to show.
        if (t.kind != ControlKind::Edit && t.kind != ControlKind::ComboBox && t.kind != ControlKind::ListView)
            QCOMPARE(shownCaption(w), QString::fromUtf8(t.caption));
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            const bool readOnly = t.style & ReadOnly;
            QCOMPARE(edit->isReadOnly(), readOnly);
            // A box that cannot be typed into shows the dialog's face colour.
            const QPalette palette = edit->palette();
            // Read in both directions: a read-only box must have equal base and window colours,
            // and an editable box must have different ones.
            QCOMPARE(palette.color(QPalette::Base) == palette.color(QPalette::Window), readOnly);
        }
        // Nothing made later (a group box) lies over the control and takes its clicks.
        if (w->isVisible() && t.kind != ControlKind::GroupBox) {
            // childAt() returns the topmost visible child at that point, which can be an inner
            // part of the control, hence the ancestor check.
            QWidget *hit = shown.parent->childAt(w->geometry().center());
            QVERIFY2(hit == w || w->isAncestorOf(hit), where);
        }
    }
}

void tst_DialogTemplates::tabWalksTheTemplateOrderRound()
{
    QFETCH(QString, which);
    const Shown shown(which);
    QList<int> tabStops;
    for (int row = 0; row < int(shown.dialog->controls.size()); ++row) {
        const unsigned style = shown.dialog->controls[row].style;
        // Hidden controls are left out, because Qt passes over them when the focus moves.
        if ((style & TabStop) && !(style & Hidden))
            tabStops.append(row);
    }
    // At least three stops are needed, so that the first, the last and the one before the last are
    // different rows below.
    QVERIFY(tabStops.size() > 2);

    shown.controls->order()[tabStops.first()]->setFocus();
    QList<int> walked;
    for (int step = 0; step < tabStops.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Should the focus leave the form for the line edit beside it, focusRow() gives -1 here
        // and the comparison fails.
        walked.append(shown.focusRow());
    }
    // The walk begins with the second stop and ends on the first: stops 0, 1, 2 must be walked as
    // 1, 2, 0.
    QCOMPARE(walked, tabStops.mid(1) + tabStops.mid(0, 1));

    // The full round has brought the focus back to the first stop, so one step backwards has to
    // wrap to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(shown.focusRow(), tabStops.last());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(shown.focusRow(), tabStops[tabStops.size() - 2]);
}

// The designed rectangles in dialog units, row by row in template order; row -1 is the dialog
// itself. A control is known by its id's name, or by its caption where it has no id.
void tst_DialogTemplates::controlsSitAtTheirDesignedPlaces_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("designed");

    // Repeats the font size as a literal instead of reading it from the template, so a changed
    // template font shows as a difference in pixels.
    const auto form = [](int row, const char *control, int x, int y, int width, int height) {
        QTest::addRow("point form %d %s", row, control)
            << "point form" << 10.0 << row << QString::fromUtf8(control) << QRect(x, y, width, height);
    };
    form(-1, "the form", 0, 0, 152, 358);
    form(0, "IDC_EDIT_STATION", 32, 176, 46, 12);
    form(1, "IDC_EDIT_X", 32, 224, 46, 12);
    form(2, "IDC_EDIT_Y", 32, 242, 46, 12);
    form(3, "IDC_BUTTON_ADD", 85, 206, 53, 16);
    form(4, "IDC_BUTTON_DELETE", 85, 222, 53, 16);
    form(5, "IDC_BUTTON_INSERT", 85, 238, 53, 16);
    // The heights of the two scale boxes, here 99 units, include the dropped-down list and not
    // just the closed box.
    form(6, "IDC_COMBO_SCALEX", 92, 289, 46, 99);
    form(7, "IDC_COMBO_SCALEY", 92, 306, 46, 104);
    form(8, "IDC_BUTTON_DRAW", 81, 334, 57, 16);
    form(9, "IDC_BUTTON_CLEAR", 13, 334, 57, 16);
    form(10, "IDC_BUTTON_IMPORT", 83, 174, 26, 16);
    form(11, "IDC_EDIT_POINTNO", 32, 206, 46, 12);
    form(12, "IDC_LIST_POINTS", 6, 7, 139, 162);
    form(13, "桩号:", 11, 178, 20, 8);
    form(14, "输入坐标(m):", 6, 192, 139, 81);
    form(15, "点号:", 11, 208, 20, 8);
    form(16, "Ｘ＝", 11, 226, 16, 8);
    form(17, "Ｙ＝", 11, 244, 16, 8);
    form(18, "请按顺时针或逆时针方向连续输入各点", 11, 259, 127, 8);
    form(19, "X轴(水平方向)比例尺:", 11, 292, 76, 8);
    form(20, "比例尺：", 6, 277, 139, 51);
    form(21, "Y轴(垂直方向)比例尺:", 11, 310, 76, 8);
    form(22, "IDC_CHECK_CMGRID", 85, 177, 53, 10);

    const auto volume = [](int row, const char *control, int x, int y, int width, int height) {
        // The last row has neither name nor caption, so the row's tag uses a description in its
        // place; the control column itself stays empty.
        QTest::addRow("volume dialog %d %s", row, *control ? control : "frame round the fields")
            << "volume dialog" << 12.0 << row << QString::fromUtf8(control) << QRect(x, y, width, height);
    };
    volume(-1, "the dialog", 0, 0, 246, 262);
    volume(0, "IDC_VOL_STATION", 44, 191, 42, 12);
    volume(1, "IDC_VOL_AREA", 44, 204, 42, 12);
    volume(2, "IDC_VOL_TOTAL", 160, 204, 72, 12);
    volume(3, "IDC_VOL_ADD", 24, 220, 41, 14);
    volume(4, "IDC_VOL_INSERT", 24, 236, 41, 14);
    volume(5, "IDC_VOL_MODIFY", 75, 220, 41, 14);
    volume(6, "IDC_VOL_DELETE", 75, 236, 41, 14);
    volume(7, "IDC_VOL_CLEAR", 180, 220, 41, 14);
    volume(8, "IDC_VOL_COMPUTE", 129, 236, 41, 14);
    volume(9, "IDC_VOL_PRINT", 129, 220, 41, 14);
    volume(10, "IDCANCEL", 180, 236, 41, 14);
    volume(11, "IDC_VOL_FROM_FILES", 172, 188, 60, 14);
    volume(12, "桩号:", 21, 193, 21, 8);
    volume(13, "断面积:", 13, 206, 29, 8);
    volume(14, "总体积:", 129, 206, 29, 8);
    volume(15, "IDC_VOL_LIST", 7, 7, 232, 174);
    volume(16, "←桩号直接输入数字", 88, 193, 73, 8);
    volume(17, "", 7, 181, 232, 74);
}

void tst_DialogTemplates::controlsSitAtTheirDesignedPlaces()
{
    QFETCH(QString, which);
    QFETCH(double, pointSize);
    QFETCH(int, row);
    QFETCH(QString, control);
    QFETCH(QRect, designed);

    const Shown shown(which);
    const DialogUnits units(songFont(pointSize));
    const QRect expected = units.toPixels(designed.x(), designed.y(), designed.width(), designed.height());
    // The dialog has no row of its own in the template, so -1 checks its size against the template
    // and the parent widget and stops before any indexing.
    if (row < 0) {
        QCOMPARE(QSize(shown.dialog->width, shown.dialog->height), designed.size());
        QCOMPARE(shown.parent->size(), expected.size());
        return;
    }
    // The row number comes from the table in this file, so it is checked before it indexes a
    // template that may have become shorter.
    QVERIFY(row < int(shown.dialog->controls.size()));
    const ControlTemplate &t = shown.dialog->controls[row];
    QCOMPARE(QRect(t.x, t.y, t.width, t.height), designed);
    QWidget *w = shown.controls->order()[row];
    QCOMPARE(t.name ? w->objectName() : shownCaption(w), control);
    QCOMPARE(w->geometry().topLeft(), expected.topLeft());
    QCOMPARE(w->width(), expected.width());
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // Below the closed box the dropped-down list shows as many lines as the height leaves room for.
        const int room = expected.height() - combo->height();
        const int line = combo->fontMetrics().height();
        QVERIFY2(combo->maxVisibleItems() * line <= room, qPrintable(QString::number(combo->maxVisibleItems())));
        QVERIFY2((combo->maxVisibleItems() + 1) * line > room, qPrintable(QString::number(combo->maxVisibleItems())));
    } else {
        QCOMPARE(w->height(), expected.height());
    }
}

// The base units the two dialogs' fonts have in AR PL UMing, the face the test machines install
// for 宋体, and the pixels a few designed rectangles come to there: a quarter of the base width
// across and an eighth of the base height down, each edge rounded to the nearest pixel.
void tst_DialogTemplates::dialogUnitsAtKnownBaseUnits_data()
{
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<QSize>("base");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<QRect>("pixels");

    // Across, 152 * 7 / 4 is 266 exactly; down, 358 * 13 / 8 is 581.75, which rounds to 582.
    QTest::newRow("7 x 13: the point form") << 10.0 << QSize(7, 13) << QRect(0, 0, 152, 358) << QRect(0, 0, 266, 582);
    // Edges are rounded, not sizes. The top is 7 * 13 / 8 = 11.375, so 11, and the bottom 169 * 13
    // / 8 = 274.625, so 275; the height is 264, where scaling 162 by itself would give 263.
    QTest::newRow("7 x 13: the point list")
        << 10.0 << QSize(7, 13) << QRect(6, 7, 139, 162) << QRect(11, 11, 243, 264);
    // The right edge is 78 * 7 / 4 = 136.5, rounded to 137, and 137 - 56 gives 81. The bottom is
    // 188 * 13 / 8 = 305.5, rounded to 306, and 306 - 286 gives 20.
    QTest::newRow("7 x 13: the station field, its half pixels rounded up")
        << 10.0 << QSize(7, 13) << QRect(32, 176, 46, 12) << QRect(56, 286, 81, 20);
    QTest::newRow("7 x 13: Draw, every edge rounded up")
        << 10.0 << QSize(7, 13) << QRect(81, 334, 57, 16) << QRect(142, 543, 100, 26);
    // With 8 x 16 both factors are exactly 2, so no rounding takes part in these rows.
    QTest::newRow("8 x 16: the volume dialog") << 12.0 << QSize(8, 16) << QRect(0, 0, 246, 262) << QRect(0, 0, 492, 524);
    QTest::newRow("8 x 16: the volume list")
        << 12.0 << QSize(8, 16) << QRect(7, 7, 232, 174) << QRect(14, 14, 464, 348);
    QTest::newRow("8 x 16: Compute") << 12.0 << QSize(8, 16) << QRect(129, 236, 41, 14) << QRect(258, 472, 82, 28);
}

void tst_DialogTemplates::dialogUnitsAtKnownBaseUnits()
{
    QFETCH(double, pointSize);
    QFETCH(QSize, base);
    QFETCH(QRect, designed);
    QFETCH(QRect, pixels);

    const QFont font = songFont(pointSize);
    // QFontInfo reports the face really in use, not the one asked for. The numbers in the table
    // hold for that face alone, so another one skips the row instead of failing it.
    if (!QFontInfo(font).family().startsWith(QLatin1String("AR PL UMing")))
        QSKIP("the base units below are those of AR PL UMing, which is not installed");
    const DialogUnits units(font);
    QCOMPARE(QSize(units.baseWidth(), units.baseHeight()), base);
    QCOMPARE(units.toPixels(designed.x(), designed.y(), designed.width(), designed.height()), pixels);
}

QTEST_MAIN(tst_DialogTemplates)
#include "tst_dialogtemplates.moc"
