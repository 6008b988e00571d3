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
    explicit Shown(const QString &which)
    {
        if (which == QLatin1String("point form")) {
            doc = std::make_unique<CVornDoc>();
            doc->OnNewDocument();
            window = std::make_unique<QWidget>();
            auto *view = new CVornView(doc.get(), window.get());
            auto *layout = new QHBoxLayout(window.get());
            layout->addWidget(view);
            layout->addWidget(new QLineEdit);
            view->OnInitialUpdate();
            window->resize(view->sizeHint() + QSize(200, 0));
            dialog = &pointFormTemplate();
            controls = &view->dialogControls();
        } else {
            auto *dlg = new CVolumeDlg;
            window.reset(dlg);
            dialog = &volumeDialogTemplate();
            controls = &dlg->dialogControls();
        }
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the dialog did not become active");
        parent = controls->order().first()->parentWidget();
    }

    // The template row of the control holding the focus, or -1.
    int focusRow() const
    {
        QWidget *focus = QApplication::focusWidget();
        for (int row = 0; row < controls->order().size(); ++row)
            if (focus && (controls->order()[row] == focus || controls->order()[row]->isAncestorOf(focus)))
                return row;
        return -1;
    }

    std::unique_ptr<CVornDoc> doc;
    std::unique_ptr<QWidget> window;
    const DialogTemplate *dialog = nullptr;
    const DialogControls *controls = nullptr;
    QWidget *parent = nullptr;
};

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
};

void tst_DialogTemplates::controlsSitWhereTheirRowsSay()
{
    QFETCH(QString, which);
    const Shown shown(which);
    const DialogTemplate &dialog = *shown.dialog;
    const DialogUnits units(songFont(dialog.pointSize));
    QCOMPARE(shown.parent->size(), units.toPixels(0, 0, dialog.width, dialog.height).size());
    QCOMPARE(shown.parent->font(), songFont(dialog.pointSize));
    QCOMPARE(shown.controls->order().size(), qsizetype(dialog.controls.size()));

    for (int row = 0; row < int(dialog.controls.size()); ++row) {
        const ControlTemplate &t = dialog.controls[row];
        QWidget *w = shown.controls->order()[row];
        const QByteArray where = QByteArray::number(row) + ' ' + (t.name ? t.name : t.caption);
        QVERIFY2(isKind(w, t.kind), where);
        QCOMPARE(w->parentWidget(), shown.parent);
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
        QCOMPARE(w->isVisible(), !(t.style & Hidden));
        if (t.kind != ControlKind::Edit && t.kind != ControlKind::ComboBox && t.kind != ControlKind::ListView)
            QCOMPARE(shownCaption(w), QString::fromUtf8(t.caption));
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            const bool readOnly = t.style & ReadOnly;
            QCOMPARE(edit->isReadOnly(), readOnly);
            // A box that cannot be typed into shows the dialog's face colour.
            const QPalette palette = edit->palette();
            QCOMPARE(palette.color(QPalette::Base) == palette.color(QPalette::Window), readOnly);
        }
        // Nothing made later (a group box) lies over the control and takes its clicks.
        if (w->isVisible() && t.kind != ControlKind::GroupBox) {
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
        if ((style & TabStop) && !(style & Hidden))
            tabStops.append(row);
    }
    QVERIFY(tabStops.size() > 2);

    shown.controls->order()[tabStops.first()]->setFocus();
    QList<int> walked;
    for (int step = 0; step < tabStops.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(shown.focusRow());
    }
    QCOMPARE(walked, tabStops.mid(1) + tabStops.mid(0, 1));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(shown.focusRow(), tabStops.last());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(shown.focusRow(), tabStops[tabStops.size() - 2]);
}

QTEST_MAIN(tst_DialogTemplates)
#include "tst_dialogtemplates.moc"
