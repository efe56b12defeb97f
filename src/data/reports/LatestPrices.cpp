/*
 * Builds the latest-prices list per partner. partnerLines picks one partner's rows, and
 * priceListRows adds FirstOfItemField, which marks the row that begins each run of one partner and
 * item. priceListLayout prints a page per partner with a shaded title strip, a boxed detail line
 * per row and rules between the columns. The item code and name cells and the row box share the
 * element name ItemElement, and the detail band's beforePrint hook is built from that name and the
 * flag.
 */
#include "data/reports/LatestPrices.h"

#include "data/reports/ReportRows.h"
#include "platform/db/DataSet.h"

namespace reports {

using report::Element;

namespace {
const QString PartnerField = QStringLiteral("kodesupp");
const QString ItemElement = QStringLiteral("item");
}

report::RowSet partnerLines(const DataSet &lines, const QString &partner)
{
    const int column = lines.fieldIndex(PartnerField);
    std::vector<QVariantList> rows;
    // Without a kodesupp column no row is taken, and the result is empty but keeps every field
    // name.
    for (int r = 0; r < lines.recordCount() && column >= 0; ++r) {
        // Matches the partner code ignoring case; Field turns any stored value into text first.
        if (Field(QString(), lines.value(r, column)).asString().compare(partner, Qt::CaseInsensitive) != 0) { continue; }
        QVariantList row;
        for (int c = 0; c < lines.fieldCount(); ++c) { row << lines.value(r, c); }
        rows.push_back(std::move(row));
    }
    return report::RowSet(lines.fieldNames(), std::move(rows));
}

report::RowSet priceListRows(const DataSet &lines)
{
    // A run is keyed by partner code and item code together.
    const QList<int> keys{lines.fieldIndex(PartnerField), lines.fieldIndex(QStringLiteral("kodebrg"))};
    return withColumns(lines, {FirstOfItemField}, [&](const DataSet &s, int r) { return QVariantList{beginsRun(s, r, keys)}; });
}

report::Report priceListLayout(const QString &partnerLabel, const ReportTexts &texts, const DataSet &rows)
{
    report::Report r;
    r.page = {.paper = report::Paper::A4, .orientation = report::Orientation::Portrait,
              .margins = {.left = 13.97, .top = 6.35, .right = 6.35, .bottom = 6.35}};
    r.data = &rows;
    const double width = r.page.printableWidth();
    addTitleLines(r.pageHeader, texts, width);

    QList<ListColumn> columns{{"No.", {}, 12, {}, report::Align::Right},
                              {"Kode", "KODEBRG", 30, {}, report::Align::Left, {}, ItemElement},
                              {"Nama Barang", "NAMABRG", 0, {}, report::Align::Left, {}, ItemElement},
                              {"Tanggal", "tanggal", 25, "dd/mm/yyyy", report::Align::Center},
                              {"Harga", "harga", 35, ",0.00", report::Align::Right}};
    const QList<double> lefts = placeColumns(columns, width);

    report::Group partner;
    partner.field = PartnerField;
    // Each partner starts on a new page.
    partner.newPage = true;
    partner.header.height = 14;
    partner.header.add(Element::label(partnerLabel, {0, 1, 25, 5}).size(10).bold());
    partner.header.add(Element::field(PartnerField, {25, 1, 30, 5}).size(10));
    partner.header.add(Element::field(QStringLiteral("namasupp"), {55, 1, width - 55, 5}).size(10));
    // A grey strip behind the column titles, which sit 0.5 mm lower inside it.
    partner.header.add(Element::box({0, 7.5, width, 6}, QColor(192, 192, 192)));
    partner.footer.height = 2;
    partner.footer.add(Element::hLine(0, 1, width).penWidth(0.1));

    r.detail.height = 5;
    r.detail.add(Element::box({0, 0, width, 5}).named(ItemElement));
    for (int i = 0; i < columns.size(); ++i) {
        const ListColumn &c = columns[i];
        partner.header.add(Element::label(c.title, {lefts[i] + 1, 8, c.width - 2, 5}).size(9).bold().align(c.align));
        const QRectF place(lefts[i] + 1, 0, c.width - 2, 5);   // clear of the rules between the columns
        Element value = c.field.isEmpty() ? Element::runningCount(place) : Element::field(c.field, place).format(c.format);
        r.detail.add(value.size(8).align(c.align).named(c.element));
        // Each column but the first gets a rule at its left edge; the row box draws the outer
        // edges.
        if (i > 0) { r.detail.add(Element::vLine(lefts[i], 0, 5)); }
    }
    // The hook gets both the first-of-run flag and the shared element name.
    r.detail.beforePrint = oncePerRun(FirstOfItemField, ItemElement);
    r.groups.append(partner);
    addPrintedFooter(r.pageFooter, width);
    return r;
}

}
