// The printed list of a master window, laid out from its member's descriptor.
#include "data/reports/ReportBands.h"
#include "masters/FrmMasterList.h"
#include "platform/report/Report.h"
#include "shell/ReportFirm.h"
#include "shell/frmPreview.h"

#include <QLineEdit>

using namespace report;

namespace {

const QColor Silver(192, 192, 192);

// Each column's width is read from the copy after placeColumns has run, so whatever widths it sets
// are the widths drawn.
Report buildReport(const ListReport &l)
{
    Report r;
    r.page = l.page;
    const double width = r.page.printableWidth();
    QList<reports::ListColumn> columns = l.columns;
    const QList<double> lefts = reports::placeColumns(columns, width);

    r.title.height = 16;
    // The firm line starts as an empty named label, and listReport puts the text in through
    // setText(FirmLineName).
    r.title.add(Element::label(QString(), QRectF(0, 0, width, 7)).named(FirmLineName).size(14).bold().center());
    r.title.add(Element::label(l.title, QRectF(0, 8, width, 6)).size(12).bold().center());

    r.pageHeader.height = 7;
    r.pageHeader.add(Element::box(QRectF(0, 0, width, 6), Silver));
    r.detail.height = 5;
    r.detail.add(Element::box(QRectF(0, 0, width, 5)));
    for (int i = 0; i < columns.size(); ++i) {
        const double x = lefts[i], w = columns[i].width;
        // Header labels and detail fields sit 1 unit inside their column on each side: a column at
        // 20 that is 30 wide holds its text from 21 to 49.
        r.pageHeader.add(Element::label(columns[i].title, QRectF(x + 1, 1, w - 2, 4)).size(9).bold());
        r.detail.add(Element::field(columns[i].field, QRectF(x + 1, 0.5, w - 2, 4)).size(8));
        // The first column gets no rule, because its left edge is the edge of the outer box.
        if (l.verticalRules && i > 0) {
            r.pageHeader.add(Element::vLine(x, 0, 6));
            r.detail.add(Element::vLine(x, 0, 5));
        }
    }

    r.pageFooter.height = 7;
    r.pageFooter.add(Element::hLine(0, 1, width));
    r.pageFooter.add(Element::label(l.printedLabel, QRectF(0, 2, 24, 4)).size(8));
    r.pageFooter.add(Element::printDateTime(QRectF(24, 2, 40, 4)).size(8));
    // The label ends at width - 17, leaving the last 15 units to the right-aligned page number.
    if (l.pageLabel) { r.pageFooter.add(Element::label(QStringLiteral("Halaman"), QRectF(width - 35, 2, 18, 4)).size(8).right()); }
    if (l.pageNumber) { r.pageFooter.add(Element::pageNumber(QRectF(width - 15, 2, 15, 4)).size(8).right()); }
    return r;
}

} // namespace

report::Report TFrMasterList::listReport() const
{
    Report r = buildReport(m_kind.report);
    r.data = &QuList;
    // The report uses m_firmLine as it is at this moment, so Print has to set it before it calls
    // this.
    r.setText(FirmLineName, m_firmLine);
    return r;
}

void TFrMasterList::Print()
{
    // Partners take the firm name at print time; the group lists took it when shown.
    if (!m_kind.firmLineAtShow) { m_firmLine = firmName(); }
    TfmPreview::preview(listReport(), this);
    Cari->setFocus();
}
