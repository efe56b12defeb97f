#pragma once
// Customer receivables: what each credit sale owes, the due-date list, payments spread over the
// open sales and undone exactly, and the receivables report.
#include "platform/db/Decimal.h"
#include "platform/db/StoredProc.h"

#include <QDateTime>
#include <vector>

class Connection;

namespace SelectJatuhTempoParam {
enum : int { Tanggal = 1 };
}
namespace JatuhTempoParam {
enum : int { KodeCust = 1, Tanggal, PembayaranK, Carabayar, Ketcarabayar, Keterangan };
}
// @id: the payment the user confirmed (dbjatuhtempodet.id).
namespace UndoJatuhTempoParam {
enum : int { KodeCust = 1, Tanggal, Id };
}
namespace ReportJatuhTempoParam {
enum : int { Awal = 1, Akhir, AwalCust, AkhirCust };
}
const ProcSignature &selectJatuhTempoSignature();   // sp_selectjatuhtempo
const ProcSignature &jatuhTempoSignature();         // sp_JatuhTempo
const ProcSignature &undoJatuhTempoSignature();     // sp_UndoJatuhTempo
const ProcSignature &reportJatuhTempoSignature();   // sp_reportjatuhtempo

namespace Receivables {

// The one measure of what a credit sale (Tipe "K") owes: the grand total its invoice asks (the
// lines after their discounts, less the document discount, plus VAT: the stored Brutto), less what
// the sales returns linked to it give back (their grand totals), less what was paid against it
// (pembayarank). A return linked to no sale changes no receivable. One row per credit sale of
// dbJual `h` that meets `condition`, with the columns nobukti, kodecust, tanggal, hari, noso,
// jmltagihan (invoice total less linked returns) and terbayar.
QString creditSalesSql(const QString &condition);

struct CreditSale {
    QString noBukti, kodeCust, noSo;
    QDateTime tanggal;
    int hari = 0;
    Decimal nilai;      // jmltagihan
    Decimal terbayar;
    Decimal sisa() const { return nilai - terbayar; }
    bool isOpen() const { return sisa() > Decimal(); }   // a sale is open while it owes something
    QDateTime dueDate() const { return tanggal.addDays(hari); }
};

// The credit sales of creditSalesSql(condition), `params` bound to the condition's marks.
std::vector<CreditSale> creditSales(Connection &c, const QString &condition, const QVariantList &params);

}
