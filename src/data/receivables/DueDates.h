#pragma once
// What the due-date and payment window shows without its widgets: the open credit sales up to a
// day, one customer's part of them, the customer's latest payment with the question that undoes
// it, and the printed due-date list. Customers are told apart by their code, never by their name.
#include "platform/db/Decimal.h"
#include "platform/report/Report.h"
#include "platform/report/RowSet.h"

#include <QDateTime>
#include <optional>

class Connection;
class DataSet;

namespace Receivables {

// Every open credit sale dated up to the end of `tanggal`, measured as creditSalesSql measures
// it, with the columns kodecust, namacust, tanggalorder, nobukti, noso, hari, tglPembayaran (the
// due day), jmltagihan, terbayar and sisajmltagihan; ordered by customer name, code and number.
report::RowSet openSales(Connection &c, const QDate &tanggal);

// The rows of `sales` (filter and sort aside) of the customer `kodeCust`, compared without regard
// to case, by date and number.
report::RowSet salesOf(const DataSet &sales, const QString &kodeCust);

// The payment that "B&atal Bayar" offers: the customer's latest, by the time it was recorded.
struct Payment {
    int id = 0;              // dbjatuhtempodet.id, handed to sp_UndoJatuhTempo
    Decimal amount;
    QString namaCust;
    QDateTime tanggal;
};
std::optional<Payment> latestPayment(Connection &c, const QString &kodeCust);
// "Anda yakin pembayaran Rp. 1.500 / Pada tanggal 31/01/2024 / Atas nama ... / dibatalkan ?"
QString undoQuestion(const Payment &p);

// The printed due-date list: every row of `sales` (filter aside) per customer, by name, code,
// date and number.
report::RowSet dueDateReportRows(const DataSet &sales);
// "LAPORAN JATUH TEMPO / SALDO PIUTANG CUSTOMER" on A4 over `rows`, grouped by customer code
// under the customer's name, headed by `firm` and "s/d tanggal : dd/mm/yyyy".
report::Report dueDateReport(const DataSet &rows, const QString &firm, const QDate &tanggal);

}
