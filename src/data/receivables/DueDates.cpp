/*
 * Supplies the due-date window's data and its printed list. openSales reads the credit sales up to
 * a day, keeps the open ones, adds each customer's name by normalised code and sorts them. salesOf
 * and dueDateReportRows re-sort those same rows for one customer or for printing. latestPayment
 * reads the newest dbjatuhtempodet row of a customer for undoQuestion to word. dueDateReport
 * builds the page header, one group per customer code and one detail line per sale from a single
 * column table.
 */
#include "data/receivables/DueDates.h"

#include "data/procedures/Receivables.h"
#include "data/procedures/ReportFilter.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/report/ReportFormat.h"

#include <QHash>
#include <algorithm>

namespace Receivables {

namespace {

// Must stay in the order of the row that openSales builds and of its sort enum (Kode 0, Nama 1,
// Tanggal 2, NoBukti 3).
const QStringList SaleFields{"kodecust", "namacust", "tanggalorder", "nobukti", "noso", "hari",
                             "tglPembayaran", "jmltagihan", "terbayar", "sisajmltagihan"};

// Example: " c01" and "C01" both become "C01". Name lookup and salesOf both match codes through
// it.
QString keyOf(const QString &code) { return code.trimmed().toUpper(); }

// Every customer's name by code, without regard to case.
QHash<QString, QString> customerNames(Connection &c)
{
    Query q(c);
    q.add(QStringLiteral("SELECT KodeCust, NamaCust FROM dbCustomer"));
    q.open();
    QHash<QString, QString> names;
    for (q.first(); !q.eof(); q.next()) {
        // Codes that are equal once normalised keep only the name of the last row read.
        names.insert(keyOf(q.fieldByName(QStringLiteral("KodeCust")).asString()),
                     q.fieldByName(QStringLiteral("NamaCust")).asString());
    }
    return names;
}

// Keeps amounts as Decimal inside the row set instead of converting them to another type.
QVariant amount(Decimal d) { return QVariant::fromValue(d); }

int compareText(const QVariant &a, const QVariant &b)
{
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

} // namespace

report::RowSet openSales(Connection &c, const QDate &tanggal)
{
    ReportFilter f;
    // Limits h.Tanggal with an empty start and the start of `tanggal` as the end.
    f.days(QStringLiteral("h.Tanggal"), QDateTime(), tanggal.startOfDay());
    const QHash<QString, QString> names = customerNames(c);
    std::vector<QVariantList> rows;
    for (const CreditSale &s : creditSales(c, f.conditions(), f.params())) {
        // Settled sales are left out.
        if (!s.isOpen()) { continue; }
        // A code with no customer gets an empty name.
        rows.push_back({s.kodeCust, names.value(keyOf(s.kodeCust)), s.tanggal, s.noBukti, s.noSo, s.hari, s.dueDate(),
                        amount(s.nilai), amount(s.terbayar), amount(s.sisa())});
    }
    enum { Kode, Nama, Tanggal, NoBukti };
    // A stable sort keeps the order of creditSales among rows that tie on name, code and number.
    // Each column is compared as text, ignoring case.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantList &a, const QVariantList &b) {
        for (const int column : {int(Nama), int(Kode), int(NoBukti)}) {
            // The first column that differs decides the order.
            if (const int order = compareText(a[column], b[column])) { return order < 0; }
        }
        return false;
    });
    return report::RowSet(SaleFields, std::move(rows));
}

report::RowSet salesOf(const DataSet &sales, const QString &kodeCust)
{
    const int code = sales.fieldIndex(QStringLiteral("kodecust"));
    std::vector<QVariantList> rows;
    for (const QVariantList &row : sales.allRows()) {
        // Both codes go through keyOf, so case and outer spaces never split a customer.
        if (keyOf(row.value(code).toString()) == keyOf(kodeCust)) { rows.push_back(row); }
    }
    report::RowSet out(sales.fieldNames(), std::move(rows));
    out.setSort(QStringLiteral("tanggalorder,nobukti"));
    return out;
}

std::optional<Payment> latestPayment(Connection &c, const QString &kodeCust)
{
    Query q(c);
    q.add(QStringLiteral("SELECT a.id, a.pembayaranK, b.namacust, a.tanggal"));
    q.add(QStringLiteral("FROM dbjatuhtempodet a"));
    q.add(QStringLiteral("LEFT OUTER JOIN dbcustomer b ON a.kodecust=b.kodecust"));
    q.add(QStringLiteral("WHERE a.kodecust=:0"));
    // The newest recording time wins, and a higher id breaks a tie.
    q.add(QStringLiteral("ORDER BY a.tanggalstamp DESC, a.id DESC LIMIT 1"));
    q.setParam(0, kodeCust);
    q.open();
    if (q.isEmpty()) { return std::nullopt; }
    return Payment{.id = q.fieldByName(QStringLiteral("id")).asInteger(),
                   .amount = q.fieldByName(QStringLiteral("pembayaranK")).asDecimal(),
                   .namaCust = q.fieldByName(QStringLiteral("namacust")).asString(),
                   .tanggal = q.fieldByName(QStringLiteral("tanggal")).asDateTime()};
}

QString undoQuestion(const Payment &p)
{
    return QStringLiteral("Anda yakin pembayaran Rp. %1 \nPada tanggal %2 \nAtas nama %3\ndibatalkan ?")
        .arg(formatWith(QStringLiteral(",0."), p.amount), p.tanggal.toString(QStringLiteral("dd/MM/yyyy")), p.namaCust);
}

report::RowSet dueDateReportRows(const DataSet &sales)
{
    // Sorting by name before code prints customers alphabetically, while the grouping by code
    // still keeps two customers with one name apart.
    report::RowSet rows(sales.fieldNames(), sales.allRows());
    rows.setSort(QStringLiteral("namacust,kodecust,tanggalorder,nobukti"));
    return rows;
}

// ---- the printed list ------------------------------------------------------------------------

namespace {

using report::Align;
using report::Element;

// One entry places both the column title in the page header and the value in the detail line.
struct DueColumn {
    QString title;
    QString field;              // empty: the running number of the customer's lines
    double x = 0, width = 0;    // mm from the left margin
    QString format{};
    Align align = Align::Left;
};

const QString Money = QStringLiteral(",0.");
const QString Day = QStringLiteral("dd/mm/yyyy");

// The columns of the list, left to right over 196 mm; "PEMBAYARAN" spans Hari and Jatuh Tempo,
// "TAGIHAN" Nilai, Terbayar and Sisa.
const QList<DueColumn> &dueColumns()
{
    static const QList<DueColumn> columns{
        {.title = "NO.", .field = {}, .x = 0, .width = 8, .align = Align::Right},
        {.title = "NO. NOTA", .field = "nobukti", .x = 10, .width = 30},
        {.title = "NO. SO", .field = "noso", .x = 41, .width = 22},
        {.title = "TANGGAL", .field = "tanggalorder", .x = 64, .width = 18, .format = Day, .align = Align::Center},
        {.title = "HARI", .field = "hari", .x = 83, .width = 9, .align = Align::Right},
        {.title = "JATUH TEMPO", .field = "tglPembayaran", .x = 93, .width = 25, .format = Day, .align = Align::Center},
        {.title = "NILAI", .field = "jmltagihan", .x = 119, .width = 25, .format = Money, .align = Align::Right},
        {.title = "TERBAYAR", .field = "terbayar", .x = 145, .width = 25, .format = Money, .align = Align::Right},
        {.title = "SISA", .field = "sisajmltagihan", .x = 171, .width = 25, .format = Money, .align = Align::Right},
    };
    return columns;
}

constexpr double ListWidth = 196;
// Millimetres inside the page header: the span titles, then the column titles 3.5 high beneath
// them.
constexpr double SpanTop = 17.9, TitleTop = 21.4, TitleHeight = 3.5;

void addColumnTitles(report::Band &header)
{
    const auto title = [&](const QString &text, double x, double y, double width) {
        header.add(Element::label(text, {x, y, width, TitleHeight}).size(9).bold().center());
    };
    // PEMBAYARAN runs from 83 over 35 mm, covering Hari (83) through Jatuh Tempo (93 + 25 = 118).
    // TAGIHAN runs from 119 over 77 mm, to the 196 mm right edge.
    title(QStringLiteral("PEMBAYARAN"), 83, SpanTop, 35);
    title(QStringLiteral("TAGIHAN"), 119, SpanTop, 77);
    header.add(Element::hLine(83, TitleTop, 35));
    header.add(Element::hLine(119, TitleTop, 77));
    for (const DueColumn &c : dueColumns()) { title(c.title, c.x, TitleTop, c.width); }
    header.add(Element::hLine(0, SpanTop - 0.4, ListWidth));
    // The lower rule sits at 21.4 + 3.5 + 0.3 = 25.2 mm, inside the 25.4 mm page header.
    header.add(Element::hLine(0, TitleTop + TitleHeight + 0.3, ListWidth));
}

} // namespace

report::Report dueDateReport(const DataSet &rows, const QString &firm, const QDate &tanggal)
{
    report::Report r;
    r.data = &rows;
    r.pageHeader.height = 25.4;
    r.pageHeader.add(Element::label(firm, {0, 0, ListWidth, 7}).size(14).bold().center());
    r.pageHeader.add(Element::label(QStringLiteral("LAPORAN JATUH TEMPO / SALDO PIUTANG CUSTOMER  "), {0, 7, ListWidth, 6})
                         .size(12).bold().center());
    r.pageHeader.add(Element::label(QStringLiteral("s/d tanggal : ") + report::formatDay(tanggal),
                                    {0, 13, ListWidth, 4.5})
                         .size(10).center());
    addColumnTitles(r.pageHeader);

    report::Group customer;
    // Grouped by code, not by name, so customers sharing a name print apart; the name is only
    // shown in the group header.
    customer.field = QStringLiteral("kodecust");
    customer.header.height = 6;
    customer.header.add(Element::label(QStringLiteral("CUSTOMER :"), {0, 1.5, 20, 4}).size(8).bold());
    customer.header.add(Element::field(QStringLiteral("namacust"), {20, 1.5, 120, 4}).size(8).bold());
    r.groups.append(customer);

    r.detail.height = 4.5;
    for (const DueColumn &c : dueColumns()) {
        const QRectF cell(c.x, 0.5, c.width, 3.5);
        // The NO. column has no field and counts the customer's lines instead.
        Element e = c.field.isEmpty() ? Element::runningCount(cell) : Element::field(c.field, cell).format(c.format);
        r.detail.add(e.size(8).align(c.align));
    }
    return r;
}

}
