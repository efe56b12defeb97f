#pragma once
// The printed lists of the twelve transaction report windows, built from what a member's report
// is (trading with its partner and reference column, production, correction, sales orders) and
// the ordering chosen: one group per key of the ordering with its sub-totals, the grand total
// after the last group. The orderings are ReportOrdering's (data/procedures/ReportProcedures.h).
#include "data/reports/ReportBands.h"
#include "platform/report/Report.h"

#include <QDate>

class DataSet;

namespace reports {

enum class ReportFamily {
    Trading,      // sales, purchases and their returns: prices, quantities and amounts
    Production,   // quantities
    Correction,   // quantities in and out
    SalesOrder,   // quantities with the controller; a layout per controller
};

// Customers or suppliers, as a trading report names them.
struct PartnerTerms {
    QString codeField;   // Kodecust
    QString nameField;   // Namacust
    QString title;       // "Customer"
};
const PartnerTerms &customerTerms();
const PartnerTerms &supplierTerms();

// The column a member prints where sales print their notes: the document it refers to.
struct ReferenceColumn {
    QString field;       // nopnj
    QString title;       // "No Penjualan"
};

struct TransactionLayoutKind {
    ReportFamily family = ReportFamily::Trading;
    PartnerTerms partner{};          // trading and sales orders
    ReferenceColumn reference{};     // empty field: the notes (keterangan)
    bool partnerCodeByDate = false;  // the per-date layout prints the partner's code, not the name
};

// What the heading line adds to the window's caption: " PER NO BUKTI", " PER CUSTOMER", ...
QString layoutHeading(const TransactionLayoutKind &layoutKind, int ordering);
// "Periode = 01/08/2026 - 31/08/2026"
QString periodLine(QDate first, QDate last);
// The range of the ordering: "No Bukti : A S/d B", "Kode Barang : ...", "Kode Customer : ...",
// "Tanggal : 01/08/2026 S/d 31/08/2026", "Kode Controller : ...".
QString rangeLine(const TransactionLayoutKind &layoutKind, int ordering, const QString &from, const QString &to,
                  QDate first, QDate last);

// The layout of `ordering` over `rows` (transactionRows() of the procedure's result). The
// documents' columns that print once per document hide on their other lines through a detail
// hook that needs no memory of an earlier layout. With no rows the totals of zero print under
// the title.
report::Report transactionLayout(const TransactionLayoutKind &layoutKind, int ordering, const ReportTexts &texts,
                                 const DataSet &rows);

}
