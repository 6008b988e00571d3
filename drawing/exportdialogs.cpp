#include "drawing/exportdialogs.h"

#include "drawing/outputformats.h"
#include "drawing/sectionpdf.h"
#include "platform/messagebox.h"
#include "document/vorndoc.h"
#include "road/road.h"
#include "road/roadpage.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// A save dialog of the given types, opening in folder (when known) on the name proposed for the
// first type; choosing another type proposes that type's name.
QString askFileName(QWidget *parent, const QString &title, const QStringList &filters, const QString &folder,
                    const QStringList &names, QString *chosenFilter)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.selectFile(names.constFirst());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
        if (const qsizetype i = filters.indexOf(filter); i >= 0 && i < names.size())
            dialog.selectFile(names.at(i));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (chosenFilter)
        *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

// A failure is told, and so is what a written file had to leave out (characters SVG cannot hold,
// the hidden files of a folder), as the batch export tells it.
void write(QWidget *parent, const OutputRequest &request)
{
    const OutputResult written = writeOutput(request);
    if (!written.result.ok)
        AfxMessageBox(written.result.message, parent);
    else if (!written.notice.isEmpty())
        AfxMessageBox(written.notice, parent);
}

} // namespace

// The file gets the extension of the chosen type unless its name already asks for one of the
// formats; a name with the chosen type's extension is written in that type (a DXF in metres
// when the metres type is chosen).
void runExportDialog(QWidget *parent, const CVornDoc &doc, const PlotState &state)
{
    const QString path = doc.GetPathName();
    const QString base = sectionDocName(doc.GetTitle());
    // The two kinds of DXF are told apart by name, the section in metres as "NAME-米.dxf".
    QList<const OutputFormatInfo *> offered;
    QStringList filters, names;
    for (const OutputFormatInfo &row : outputFormats()) {
        // A section's drawing; the formats that write roads are for roads.
        if (!row.filter.isEmpty() && row.write) {
            offered << &row;
            filters << row.filter;
            // The names offered are those the batch export gives, in Chinese in every language.
            names << base + (row.metres ? QStringLiteral("-米.") : QStringLiteral(".")) + row.extension;
        }
    }
    QString filter;
    QString target = askFileName(parent, QCoreApplication::translate("ExportDialogs", "导出"), filters,
                                 path.isEmpty() ? QString() : QFileInfo(path).absolutePath(), names, &filter);
    if (target.isEmpty())
        return;

    const OutputFormatInfo *chosen = offered.value(filters.indexOf(filter), offered.constFirst());
    const OutputFormatInfo *named = outputFormatForPath(target);
    if (!named)
        target += QLatin1Char('.') + chosen->extension;
    else if (named->extension != chosen->extension)
        chosen = named;
    OutputRequest request;
    request.path = target;
    request.format = chosen->format;
    request.sections = {{.open = &doc, .state = state}};
    write(parent, request);
}

// A name without the PDF extension gets it; the type chosen sets the order of the pages.
void runBookDialog(QWidget *parent, const QString &folder, const QList<BookSection> &sections)
{
    const OutputFormatInfo &pdf = outputFormat(OutputFormat::Pdf);
    const QString pattern = QStringLiteral(" (*.") + pdf.extension + QLatin1Char(')');
    const QString byStation = QCoreApplication::translate("ExportDialogs", "PDF 图册，按桩号排序") + pattern;
    QString filter;
    QString target = askFileName(parent, QCoreApplication::translate("ExportDialogs", "导出全部断面"),
                                 {QCoreApplication::translate("ExportDialogs", "PDF 图册，按窗口顺序") + pattern, byStation}, folder,
                                 {QStringLiteral("横断面图册.") + pdf.extension}, &filter);
    if (target.isEmpty())
        return;
    if (QFileInfo(target).suffix().compare(pdf.extension, Qt::CaseInsensitive) != 0)
        target += QLatin1Char('.') + pdf.extension;
    OutputRequest request;
    request.path = target;
    request.format = OutputFormat::Pdf;
    request.sections = sections;
    request.book = true;
    request.sortByStation = filter == byStation;
    write(parent, request);
}

// The file gets the extension of the chosen type unless its name already asks for one the drawing
// is written in.
void runRoadExportDialog(QWidget *parent, const Road &road, const QString &folder, RoadDrawing drawing, int scale,
                         int page)
{
    const QString base = roadpage::docName(road.name, roadDrawingFileName(drawing));
    QStringList filters, names;
    const QList<OutputFormat> formats = roadDrawingFormats(drawing);
    for (const OutputFormat format : formats) {
        const OutputFormatInfo &row = outputFormat(format);
        filters << row.filter;
        // A page of the sheets is named by its number, the DXF in metres as "NAME-米.dxf".
        const bool onePage = drawing == RoadDrawing::Sheets && (format == OutputFormat::Svg || format == OutputFormat::Png);
        names << base + (onePage ? QStringLiteral("-%1.").arg(page) : row.metres ? QStringLiteral("-米.") : QStringLiteral("."))
                     + row.extension;
    }
    QString filter;
    QString target = askFileName(parent, QCoreApplication::translate("ExportDialogs", "导出%1").arg(roadDrawingName(drawing)), filters, folder, names,
                                 &filter);
    if (target.isEmpty())
        return;
    OutputFormat chosen = formats.value(filters.indexOf(filter), formats.constFirst());
    // A name that asks for another of the drawing's formats is written in it; the two DXF types
    // share one extension, and the type chosen tells them apart.
    const OutputFormatInfo *named = outputFormatForPath(target);
    if (!named || !formats.contains(named->format))
        target += QLatin1Char('.') + outputFormat(chosen).extension;
    else if (named->extension != outputFormat(chosen).extension)
        chosen = named->format;
    OutputRequest request;
    request.path = target;
    request.format = chosen;
    request.road = &road;
    request.drawing = drawing;
    if (drawing == RoadDrawing::Sheets) {
        request.scale = scale;
        if (chosen == OutputFormat::Svg || chosen == OutputFormat::Png)
            request.page = page;
    }
    write(parent, request);
}
