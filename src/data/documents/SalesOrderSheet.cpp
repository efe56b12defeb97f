/*
 * Builds the query and the printed layout of one sales order. salesOrderSheetSql() returns one row
 * per order line, joined to its order header, the controller and the three item tables.
 * salesOrderSheet() places the header fields, then a detail band for each row, then a group footer
 * over those rows. The SQL must be opened with the order number as :0 first, and the resulting
 * data set handed to the report, which only keeps a pointer to it.
 */
#include "data/documents/SalesOrderSheet.h"

#include "data/procedures/ItemKindCase.h"
#include "platform/report/ReportFormat.h"

using report::Element;

const QStringList &salesOrderSheetSql()
{
    // Built on the first call and kept from then on. The item name column is made by itemKindCase
    // from b.JENISBRG and the three joined name columns, under the alias NamaBrgJadi that the
    // detail band reads. Lines come out in b.urut order.
    static const QStringList sql{
        "select a.tanggal,a.kodecust,a.nobukti,d.namacontroller,",
        "b.kodebrgjadi,",
        itemKindCase("b.JENISBRG", "f.NAMABRG", "e.NamaBrgRakit1", "c.NamaBrgJadi", "NamaBrgJadi") + ",b.qnt",
        "from dbsodet b",
        "  left outer join dbso a on a.nobukti=b.nobukti",
        "  left outer join dbbarangjadi c on b.kodebrgjadi=c.kodebrgjadi",
        "  left outer join dbBarangRakit1 e on b.kodebrgjadi=e.kodebrgrakit1",
        "  left outer join dbBarang f on b.kodebrgjadi=f.kodebrg",
        "  left outer join dbcontroller d on a.kodecontroller=d.kodecontroller",
        "where a.nobukti=:0",
        "order by b.urut"};
    return sql;
}

// Letter paper; the places of the header fields fit the boxes of the pre-printed form (no firm
// texts are printed, the form carries them).
report::Report salesOrderSheet(const DataSet &rows)
{
    report::Report r;
    r.page.paper = report::Paper::Letter;
    r.page.margins = {10, 10, 10, 10};
    r.data = &rows;
    // The quantity column starts 30 units before the printable right edge, in both the header
    // label and the detail field, so the label stays over its right-aligned figures whatever the
    // margins are.
    const double width = r.page.printableWidth();
    r.pageHeader.height = 48;
    r.pageHeader.add(Element::field(QStringLiteral("tanggal"), {140, 12, 50, 5}).format(report::DayFormat))
        .add(Element::field(QStringLiteral("kodecust"), {30, 20, 80, 5}))
        .add(Element::field(QStringLiteral("nobukti"), {140, 20, 50, 5}))
        .add(Element::label(QStringLiteral("Kode"), {0, 40, 35, 5}).bold())
        .add(Element::label(QStringLiteral("Deskripsi"), {37, 40, 120, 5}).bold())
        .add(Element::label(QStringLiteral("Qnt."), {width - 30, 40, 30, 5}).bold().right());
    r.detail.height = 5.5;
    r.detail.add(Element::field(QStringLiteral("kodebrgjadi"), {0, 0, 35, 5}))
        .add(Element::field(QStringLiteral("NamaBrgJadi"), {37, 0, 120, 5}))
        .add(Element::field(QStringLiteral("qnt"), {width - 30, 0, 30, 5}).format(QStringLiteral(",0.")).right());
    // The order's footer (a group of its one number, so that it reads the order's row).
    report::Group order;
    order.field = QStringLiteral("nobukti");
    order.footer.height = 12;
    order.footer.add(Element::field(QStringLiteral("namacontroller"), {140, 6, 55, 5}));
    r.groups.append(order);
    return r;
}
