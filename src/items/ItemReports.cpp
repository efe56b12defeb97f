// The printed list of basic items: the rows the grid shows, in the order the print dialog asks for.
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

struct PrintedColumn {
    const char *title;
    const char *field;
    double width;             // mm; 0 takes what is left
    bool amount = false;      // right-aligned as ",0.00"
};

const PrintedColumn Columns[] = {{"Kode", "KODEBRG", 30},          {"Nama Barang", "NAMABRG", 70},
                                 {"Group", "namagrp", 35},         {"Sub Group", "namasubgrp", 35},
                                 {"Harga Beli", "HRGBELI_1", 28, true}, {"Harga Jual", "HRGJUAL_1", 28, true},
                                 {"Satuan", "SAT_1", 18},          {"Isi", "ISI1", 0, true}};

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
    double x = 0;
    for (const PrintedColumn &c : Columns) {
        const double w = c.width > 0 ? c.width : width - x;
        Element title = Element::label(QLatin1String(c.title), QRectF(x + 1, 1, w - 2, 4.5)).size(10).bold();
        Element field = Element::field(QLatin1String(c.field), QRectF(x + 1, 0.5, w - 2, 3.5)).size(7);
        if (c.amount) {
            title.right();
            field.right().format(QStringLiteral(",0.00"));
        }
        r.pageHeader.add(title);
        r.detail.add(field);
        if (x > 0) {
            r.pageHeader.add(Element::vLine(x, 0, 6));
            r.detail.add(Element::vLine(x, 0, 4.5));
        }
        x += w;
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

report::Report TFrItemList::listReport() const
{
    Report r = basicItemsReport();
    r.data = &QuList;
    r.setText(FirmLineName, m_firmLine);
    return r;
}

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
