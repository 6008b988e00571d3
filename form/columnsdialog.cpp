/*
 * Lets the user pick the X and Y columns of a block and keeps that choice in the settings. Columns
 * count from 0 in the code and the combo boxes but from 1 in the settings, and the two settings
 * functions convert between them. The dialog does not touch the settings, so its caller passes the
 * proposal in and stores the answer.
 */
#include "form/columnsdialog.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSettings>

namespace {

const QString kColumnsKey = QStringLiteral("Settings/PointColumns");

} // namespace

std::optional<pointtext::Columns> askPointColumns(QWidget *parent, const QStringList &names,
                                                  pointtext::Columns proposed)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("ColumnsDialog", "选择坐标列"));
    auto *layout = new QFormLayout(&dialog);
    auto *x = new QComboBox(&dialog);
    auto *y = new QComboBox(&dialog);
    x->addItems(names);
    y->addItems(names);
    x->setCurrentIndex(proposed.x);
    y->setCurrentIndex(proposed.y);
    layout->addRow(QCoreApplication::translate("ColumnsDialog", "X 坐标列(&X):"), x);
    layout->addRow(QCoreApplication::translate("ColumnsDialog", "Y 坐标列(&Y):"), y);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("ColumnsDialog", "确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("ColumnsDialog", "取消"));
    layout->addRow(buttons);
    // Captures the local pointers by reference, which holds because the dialog runs and ends
    // within this function.
    const auto allowOk = [&] { buttons->button(QDialogButtonBox::Ok)->setEnabled(x->currentIndex() != y->currentIndex()); };
    QObject::connect(x, &QComboBox::currentIndexChanged, &dialog, allowOk);
    QObject::connect(y, &QComboBox::currentIndexChanged, &dialog, allowOk);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The signals fire just on a change, so a proposal with both columns equal needs this first
    // check to disable OK.
    allowOk();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return pointtext::Columns{x->currentIndex(), y->currentIndex()};
}

pointtext::Columns rememberedPointColumns(const QSettings &settings, int columnCount)
{
    // A missing key reads as an empty string, which splits into one part and so falls through to
    // the default.
    const QStringList parts = settings.value(kColumnsKey).toString().split(QLatin1Char(','));
    if (parts.size() == 2) {
        bool xOk = false, yOk = false;
        const int x = parts[0].toInt(&xOk) - 1;
        const int y = parts[1].toInt(&yOk) - 1;
        // The choice may come from a wider block: "3,5" reads as 2 and 4, which a block of 4
        // columns rejects.
        if (xOk && yOk && x != y && x >= 0 && y >= 0 && x < columnCount && y < columnCount)
            return {x, y};
    }
    return {1, 2};
}

void rememberPointColumns(QSettings &settings, pointtext::Columns columns)
{
    settings.setValue(kColumnsKey, QStringLiteral("%1,%2").arg(columns.x + 1).arg(columns.y + 1));
}
