/*
 * Prepares and lays out the receivables report. withRunningBalance copies each movement row and
 * appends a running balance per customer code. receivablesReport prints those rows in one group
 * per customer: a header with the customer's details and the column titles, a footer with the
 * customer's sums, a grand-total summary and a page footer. movementColumns places titles, detail
 * values and sums alike, so one change there moves all three.
 */
#include "data/receivables/ReceivablesReport.h"

#include "platform/db/DataSet.h"

namespace Receivables {

report::RowSet withRunningBalance(const DataSet &movements)
{
    const int code = movements.fieldIndex(QStringLiteral("kodecust"));
    const int sisa = movements.fieldIndex(QStringLiteral("sisa"));
    std::vector<QVariantList> rows;
    // Each movement yields exactly one output row.
    rows.reserve(movements.allRows().size());
    QString customer;
    Decimal balance;
    for (const QVariantList &movement : movements.allRows()) {
        const QString key = movement.value(code).toString().trimmed().toUpper();
        // The balance starts again at the first row and at each change of normalised code, so the
        // rows must come sorted by code. Example: C01 sisa 100, c01 sisa -40, C02 sisa 50 give
        // saldo 100, 60, 50.
        if (rows.empty() || key != customer) {
            customer = key;
            balance = Decimal();
        }
        balance += Decimal::fromVariant(movement.value(sisa));
        // Copies the movement with every column in its original position, then appends the balance
        // as the last value.
        QVariantList row = movement;
        row.append(QVariant::fromValue(balance));
        rows.push_back(std::move(row));
    }
    // The balance's name is appended last, matching the value appended to each row.
    return report::RowSet(movements.fieldNames() << RunningBalanceField, std::move(rows));
}

namespace {

using report::Align;
using report::Element;

constexpr double Width = 197.3;   // A4 between margins of 6.35 mm
const QString Money = QStringLiteral(",0.00");

struct MovementColumn {
    QString title;
    QString field;
    double x = 0, width = 0;
    QString format{};
    Align align = Align::Left;
    bool bold = false;
    bool summed = false;          // the customer's closing line sums it
};

const QList<MovementColumn> &movementColumns()
{
    static const QList<MovementColumn> columns{
        {.title = "Tanggal", .field = "tanggal", .x = 0, .width = 18, .format = "dd/mm/yyyy", .align = Align::Center},
        {.title = "Keterangan", .field = "keterangan", .x = 19, .width = 62},
        {.title = "No. Bukti", .field = "nobukti", .x = 82, .width = 30, .align = Align::Center},
        {.title = "Debet", .field = "debet", .x = 113, .width = 26, .format = Money, .align = Align::Right, .summed = true},
        {.title = "Kredit", .field = "kredit", .x = 140, .width = 26, .format = Money, .align = Align::Right, .summed = true},
        {.title = "D/K", .field = "DK", .x = 167, .width = 6, .align = Align::Center},
        {.title = "Sisa", .field = RunningBalanceField, .x = 174, .width = 23.3, .format = Money, .align = Align::Right,
         .bold = true},
    };
    return columns;
}

// "Kode Customer : C01" at `x`, `y`: a caption, a colon and the value.
void addCaptioned(report::Band &band, const QString &caption, const Element &value, double x, double y)
{
    // The caption is 22 mm wide and the colon takes the next 2 mm. The value keeps its own
    // rectangle, so callers place it from x + 25.
    band.add(Element::label(caption, {x, y, 22, 3.5}).size(8));
    band.add(Element::label(QStringLiteral(":"), {x + 22, y, 2, 3.5}).size(8));
    band.add(Element(value).size(8));
}

report::Band customerHeader()
{
    report::Band h;
    // 19.5 mm leaves room for the lower rule at 18.5.
    h.height = 19.5;
    addCaptioned(h, QStringLiteral("Kode Customer"), Element::field(QStringLiteral("kodecust"), {25, 0.5, 60, 3.5}).bold(), 0, 0.5);
    addCaptioned(h, QStringLiteral("Nama Customer"), Element::field(QStringLiteral("namacust"), {25, 4.5, 75, 3.5}).bold(), 0, 4.5);
    addCaptioned(h, QStringLiteral("Batas Plafond"),
                 Element::field(QStringLiteral("plafond"), {25, 8.5, 60, 3.5}).format(QStringLiteral("Rp ,0.00")), 0, 8.5);
    // Room for four lines of a long address beside the code, name and credit limit.
    addCaptioned(h, QStringLiteral("Alamat"),
                 Element::field(QStringLiteral("alamat"), {120, 0.5, Width - 120, 12.5}).size(7).wrap(), 96, 0.5);
    h.add(Element::hLine(0, 13.5, Width));
    for (const MovementColumn &c : movementColumns()) {
        h.add(Element::label(c.title, {c.x, 14.2, c.width, 3.5}).size(8).bold().align(c.align));
    }
    h.add(Element::hLine(0, 18.5, Width));
    return h;
}

report::Band customerFooter(const QDate &akhir)
{
    report::Band f;
    f.height = 7;
    // The rule starts at 113, over Debet, Kredit, D/K and Sisa.
    f.add(Element::hLine(113, 0.5, Width - 113));
    f.add(Element::label(QStringLiteral("Saldo Piutang Hingga Tanggal ") + akhir.toString(QStringLiteral("dd/MM/yyyy")),
                         {19, 1.2, 90, 3.5})
              .size(7)
              .bold());
    for (const MovementColumn &c : movementColumns()) {
        // Only Debet and Kredit carry the summed flag.
        if (c.summed) { f.add(Element::sum(c.field, {c.x, 1.2, c.width, 3.5}).format(Money).size(7).bold().right()); }
    }
    // The closing balance: the sum of the customer's movements, as the last running balance.
    const MovementColumn &balance = movementColumns().last();
    // Sums sisa, not saldo: the saldo values are cumulative, so 100 and 60 would sum to 160, while
    // the sisa values 100 and -40 give the true 60.
    f.add(Element::sum(QStringLiteral("sisa"), {balance.x, 1.2, balance.width, 3.5}).format(Money).size(7).bold().right());
    return f;
}

} // namespace

report::Report receivablesReport(const DataSet &rows, const QString &firm, const QDate &awal, const QDate &akhir)
{
    const QString day = QStringLiteral("dd/MM/yyyy");
    report::Report r;
    r.data = &rows;
    r.pageHeader.height = 19;
    r.pageHeader.add(Element::label(firm, {0, 0, Width, 7}).size(14).bold().center());
    r.pageHeader.add(Element::label(QStringLiteral("LAPORAN SALDO PIUTANG CUSTOMER"), {0, 7, Width, 6}).size(12).bold().center());
    r.pageHeader.add(Element::label(QStringLiteral("Periode = ") + awal.toString(day) + QStringLiteral(" - ") + akhir.toString(day),
                                    {0, 13, Width, 4.5})
                         .size(9)
                         .center());

    report::Group customer;
    customer.field = QStringLiteral("kodecust");
    customer.header = customerHeader();
    customer.footer = customerFooter(akhir);
    customer.reprintHeader = true;   // the column titles head every page the customer runs onto
    r.groups.append(customer);

    r.detail.height = 4;
    for (const MovementColumn &c : movementColumns()) {
        // Only the Sisa column prints in bold.
        r.detail.add(Element::field(c.field, {c.x, 0.3, c.width, 3.4}).format(c.format).size(7).align(c.align).bold(c.bold));
    }

    // The grand total of every customer of the range.
    r.summary.height = 8;
    // A double rule over the money columns sets the grand total apart from the last customer's
    // footer.
    r.summary.add(Element::hLine(113, 0.5, Width - 113)).add(Element::hLine(113, 1.2, Width - 113));
    r.summary.add(Element::label(QStringLiteral("Total Seluruh Customer"), {19, 2, 90, 4}).size(8).bold());
    for (const MovementColumn &c : movementColumns()) {
        if (c.summed) {
            // ReportScope sums over every row of the report, not just the current customer.
            r.summary.add(Element::sum(c.field, {c.x, 2, c.width, 4}).over(Element::ReportScope).format(Money).size(8).bold().right());
        }
    }
    const MovementColumn &balance = movementColumns().last();
    // The grand balance again sums sisa, for the same reason as in the customer footer.
    r.summary.add(Element::sum(QStringLiteral("sisa"), {balance.x, 2, balance.width, 4})
                      .over(Element::ReportScope)
                      .format(Money)
                      .size(8)
                      .bold()
                      .right());

    r.pageFooter.height = 7;
    r.pageFooter.add(Element::hLine(0, 1, Width));
    r.pageFooter.add(Element::label(QStringLiteral("Tanggal Cetak"), {0, 2, 20, 4}).size(8));
    r.pageFooter.add(Element::printDateTime({20, 2, 40, 4}).size(8));
    r.pageFooter.add(Element::label(QStringLiteral("Halaman"), {Width - 30, 2, 15, 4}).size(8).right());
    // The page number takes the last 14 mm, right-aligned to the printable edge.
    r.pageFooter.add(Element::pageNumber({Width - 14, 2, 14, 4}).size(8).right());
    return r;
}

}
