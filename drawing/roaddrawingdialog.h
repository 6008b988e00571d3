#pragma once

#include "drawing/roadoutput.h"
#include "platform/result.h"

#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
struct Road;

// The printer set up for a road's drawing: A3 landscape on the whole paper (the drawing keeps
// its own margins), named by the drawing in the print queue.
void setUpRoadPrinter(QPrinter &printer, const RoadPages &pages);
// Pages from to to (from 0) through the printer surface, one document; a failure when the
// printer refused a step.
Result printRoadPages(QPrinter *printer, const RoadPages &pages, int from, int to);

// One of a road's drawings before it goes out: what it is and how many A3 pages, for the sheets
// their scale (one of the form's, the road's own at first) and the page an SVG or PNG holds, and
// the buttons that print it, preview it and export it. A road that cannot be drawn lists every
// refused station instead and offers none of them. The road must outlive the dialog.
class RoadDrawingDialog : public QDialog
{
    Q_OBJECT
public:
    RoadDrawingDialog(const Road &road, RoadDrawing drawing, const QString &folder, QWidget *parent = nullptr);
    ~RoadDrawingDialog() override;

    const RoadDrawingPages &drawing() const { return *m_pages; }
    int scale() const;
    void setScale(int scale);
    QString summary() const;
    QString refusalText() const;
    QPushButton *printButton() const { return m_print; }
    QPushButton *previewButton() const { return m_preview; }
    QPushButton *exportButton() const { return m_export; }

    void OnPrint();
    void OnPreview();
    void OnExport();

private:
    void layOutPages();

    const Road &m_road;
    RoadDrawing m_kind;
    QString m_folder;
    std::unique_ptr<RoadDrawingPages> m_pages;
    QComboBox *m_scale = nullptr;
    QSpinBox *m_page = nullptr;
    QLabel *m_summary = nullptr;
    QPlainTextEdit *m_refusals = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_export = nullptr;
};
