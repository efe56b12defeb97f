// The printed list of basic items: the rows the grid shows, in the order the print dialog asks for.
#include "data/reports/ReportBands.h"
#include "items/FrmItemList.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "shell/FrmPrintDialog.h"
#include "shell/ReportFirm.h"
#include "shell/frmPreview.h"

#include <QLineEdit>

using namespace report;

namespace {

using reports::ListColumn;

// The number format of the price columns and of "Isi".
const QString Amount = QStringLiteral(",0.00");
const QList<ListColumn> Columns{{"Kode", "KODEBRG", 30},
                                {"Nama Barang", "NAMABRG", 70},
                                {"Group", "namagrp", 35},
                                {"Sub Group", "namasubgrp", 35},
                                {"Harga Beli", "HRGBELI_1", 28, Amount, Align::Right},
                                {"Harga Jual", "HRGJUAL_1", 28, Amount, Align::Right},
                                {"Satuan", "SAT_1", 18},
                                {"Isi", "ISI1", 0, Amount, Align::Right}};

// A landscape A4 layout. The title band holds the firm line, named so it can be filled later,
// above the report name. Below come a boxed header of column titles, one boxed 4.5-high detail row
// per item, and a footer with the print time and the page number.
Report basicItemsReport()
{
    Report r;
    r.page = {.paper = Paper::A4, .orientation = Orientation::Landscape, .margins = {.left = 13.97}};
    const double width = r.page.printableWidth();

    r.title.height = 16;
    r.title.add(Element::label(QString(), QRectF(0, 0, width, 7)).named(FirmLineName).size(14).center());
    r.title.add(Element::label(QStringLiteral("Laporan Master Barang"), QRectF(0, 8, width, 6)).size(12).bold().center());

    r.pageHeader.height = 7;
    r.pageHeader.add(Element::box(QRectF(0, 0, width, 6)));
    r.detail.height = 4.5;
    r.detail.add(Element::box(QRectF(0, 0, width, 4.5)));
    QList<ListColumn> columns = Columns;
    const QList<double> lefts = reports::placeColumns(columns, width);
    for (int i = 0; i < columns.size(); ++i) {
        const ListColumn &c = columns[i];
        const double x = lefts[i];
        // Text sits 1 inside each edge of its column, so a column 30 wide holds a title 28 wide.
        Element title = Element::label(c.title, QRectF(x + 1, 1, c.width - 2, 4.5)).size(10).bold();
        Element field = Element::field(c.field, QRectF(x + 1, 0.5, c.width - 2, 3.5)).size(7).format(c.format);
        if (c.align == Align::Right) {
            title.right();
            field.right();
        }
        r.pageHeader.add(title);
        r.detail.add(field);
        // The first column needs no divider, since the band's box already draws its left edge.
        if (x > 0) {
            r.pageHeader.add(Element::vLine(x, 0, 6));
            r.detail.add(Element::vLine(x, 0, 4.5));
        }
    }

    r.pageFooter.height = 7;
    r.pageFooter.add(Element::hLine(0, 1, width));
    r.pageFooter.add(Element::label(QStringLiteral("Tanggal Cetak"), QRectF(0, 2, 24, 4)).size(8));
    r.pageFooter.add(Element::printDateTime(QRectF(24, 2, 40, 4)).size(8));
    r.pageFooter.add(Element::label(QStringLiteral("Halaman"), QRectF(width - 35, 2, 18, 4)).size(8).right());
    r.pageFooter.add(Element::pageNumber(QRectF(width - 15, 2, 15, 4)).size(8).right());
    return r;
}

} // namespace

// The report reads its rows straight from QuList, so it prints what the grid holds in its current
// sort; the firm line is put into the element named FirmLineName.
report::Report TFrItemList::listReport() const
{
    Report r = basicItemsReport();
    r.data = &QuList;
    r.setText(FirmLineName, m_firmLine);
    return r;
}

// Only kinds marked printable print. For printing the list is sorted by the field the print dialog
// returns; afterwards it is sorted back by the kind's search column and moved to its first row.
// Focus returns to the search box whether or not the user printed.
void TFrItemList::Print()
{
    if (!m_kind.printable) { return; }
    TFrPrintDialog order(this);
    if (execModal(order) == QDialog::Accepted) {
        QuList.setSort(order.UrutField + QStringLiteral(" ASC"));
        wwDBGrid1->refresh();
        m_firmLine = firmName();
        TfmPreview::preview(listReport(), this);
        QuList.setSort(kindState(m_kind.id).searchColumn + QStringLiteral(" ASC"));
        QuList.first();
        wwDBGrid1->refresh();
    }
    Cari->setFocus();
}
