/*
 * Names a section's document after its title and sets a PDF writer to the one page size that a
 * section plot fills.
 */
#include "drawing/sectionpdf.h"

#include "drawing/sectionplot.h"

#include <QPageSize>
#include <QPdfWriter>

QString sectionDocName(const QString &title)
{
    const QLatin1String extension(".vrn");
    return title.endsWith(extension, Qt::CaseInsensitive) ? title.chopped(extension.size()) : title;
}

void setUpSectionPdf(QPdfWriter &pdf, const QString &title)
{
    // PageUnits counts tenths of a millimetre: 2900 / 10 gives 290.
    constexpr double millimetres = SectionPlot::PageUnits / 10.0;
    pdf.setPageSize(QPageSize(QSizeF(millimetres, millimetres), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("vorn"));
}
