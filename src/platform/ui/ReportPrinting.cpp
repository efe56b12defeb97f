/*
 * Sets the printer's paper from the first page's size and lets the user choose the printer and
 * page range. It then paints the chosen pages one after another with paintPage.
 */
#include "platform/ui/ReportPrinting.h"

#include "platform/report/ReportPainter.h"
#include "platform/ui/Dialogs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

bool printPages(const QList<ReportPage> &pages, QWidget *parent)
{
    if (pages.isEmpty()) { return false; }
    QPrinter printer(QPrinter::HighResolution);
    const QSizeF size = pages.first().sizeMm;
    const bool landscape = size.width() > size.height();
    // QPageSize takes portrait measures, so a 297×210 mm page becomes 210×297 with landscape
    // orientation.
    printer.setPageSize(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The painter's origin is the paper's corner, not the printable area's.
    printer.setFullPage(true);
    printer.setFromTo(1, int(pages.size()));

    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, int(pages.size()));
    if (execModal(dialog) != QDialog::Accepted) { return false; }

    QPainter painter;
    if (!painter.begin(&printer)) { return false; }
    // fromPage and toPage are 0 when the user prints all pages.
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? printer.toPage() : int(pages.size());
    // Device pixels per millimetre: 1200 dpi gives about 47.24.
    const double pixelsPerMm = printer.resolution() / 25.4;
    for (int i = from; i <= to && i <= pages.size(); ++i) {
        if (i > from) { printer.newPage(); }
        paintPage(painter, pages[i - 1], pixelsPerMm);
    }
    return painter.end();
}

} // namespace report
