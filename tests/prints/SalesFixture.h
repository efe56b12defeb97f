#pragma once
// A stored sale for the print tests: a customer, items of three kinds, the firm's texts (no bank
// account), and the sale's lines with the totals the sales window writes to its header.
#include "data/documents/DocumentSession.h"
#include "data/procedures/PackingList.h"
#include "data/procedures/TaxInvoice.h"
#include "support/StockTestSupport.h"

namespace SalesFixture {

using namespace StockTest;

struct SaleLine {
    QString jenisBrg;
    QString code;
    const char *qnt;
    const char *harga;
    const char *discRp = "0";
    QString satuan = QStringLiteral("PCS");
};

inline const QDateTime SaleDate(QDate(2024, 3, 5), QTime(9, 30));

inline void addPartiesAndItems()
{
    workInPeriod(3, 2024);
    exec("insert into dbCustomer (KodeCust, NamaCust, Alamat, Kota, Telpon, NPWP) "
         "values ('C1', 'Toko Satu', 'Jl. Merdeka 1', 'Bandung', '022-123456', '01.234.567.8-901.000')");
    exec("update dbkoneksi set koneksi1='PT Kelvora Jaya', koneksi2='Jl. Industri 7', koneksi3='Cimahi', koneksi4='022-555',"
         " koneksi5='Budi Santoso'");
    addBasic("B1");
    addMade("Rakit1", "R1");
    addMade("Jadi", "J1");
}

// Stores the sale with `lines` and writes brutto, dpp and ppnrp as the sales window does.
inline void storeSale(const QString &noBukti, const QString &ppn, const char *disc, const QList<SaleLine> &lines,
                      const QString &noSjln = QStringLiteral("000103-24"), const QDateTime &tanggal = SaleDate)
{
    exec("insert into dbJual (NoBukti, Tanggal, KodeCust, KodeGdg, NoSO, Tipe, Disc, PPn, NoSjln, Keterangan) "
         "values (:0, :1, 'C1', 'A', '-', 'K', :2, :3, :4, 'Kirim pagi')",
         {noBukti, tanggal, dec(disc), ppn, noSjln});
    int urut = 0;
    for (const SaleLine &l : lines) {
        exec("insert into dbJualDet (NoBukti, Urut, KodeBrgJadi, JenisBrg, Qnt, Satuan, NoSat, Isi, Harga, DiscRp) "
             "values (:0, :1, :2, :3, :4, :5, 1, 1, :6, :7)",
             {noBukti, ++urut, l.code, l.jenisBrg, dec(l.qnt), l.satuan, dec(l.harga), dec(l.discRp)});
    }
    const VatRule rule = vatRuleOn(db(), tanggal.date());
    exec("update dbJual set TarifPPN=:0, DppPembilang=:1, DppPenyebut=:2 where NoBukti=:3",
         {QVariant::fromValue(rule.rate), rule.baseNum, rule.baseDen, noBukti});
    storeDocumentTotals(db(), salesDocument(), noBukti);
}

// A line with a line discount, one of each other kind.
inline QList<SaleLine> mixedLines()
{
    return {{"Barang Jadi", "J1", "3", "125000", "5000"}, {"Barang Dasar", "B1", "10", "7500"}, {"Barang Rakit", "R1", "2.5", "40000", "0", "SET"}};
}

// The parties and items, and the sale `noBukti` of mixedLines() stored.
inline void storeMixedSale(const QString &noBukti)
{
    addPartiesAndItems();
    storeSale(noBukti, "", "0", mixedLines());
}

inline Decimal storedAmount(const QString &noBukti, const QString &column)
{
    return open(QStringLiteral("select %1 from dbJual where NoBukti=:0").arg(column), {noBukti}).field(0).asDecimal();
}

// A query over `sql` (lines) with :0 = `param`, opened.
inline std::unique_ptr<Query> openLines(const QStringList &sql, const QVariantList &params)
{
    auto q = std::make_unique<Query>(db());
    for (const QString &line : sql) { q->add(line); }
    for (int i = 0; i < params.size(); ++i) { q->setParam(i, params[i]); }
    q->open();
    return q;
}

inline void sendPacking(const QString &choice, const QString &noBukti, int urut, const QString &code, const char *qnt, const char *isi,
                        const QString &pack = QStringLiteral("Karton"), const QString &jenisBrg = QStringLiteral("Barang Jadi"),
                        Connection &c = db())
{
    using namespace PackingListParam;
    StoredProc sp(c, packingListSignature());
    sp.setParam(Choice, choice);
    sp.setParam(NoBukti, noBukti);
    sp.setParam(Urut, urut);
    sp.setParam(KodeBrgJadi, code);
    sp.setParam(Pack, pack);
    sp.setParam(Qnt, dec(qnt));
    sp.setParam(Isi, dec(isi));
    sp.setParam(Total, 0);
    sp.setParam(TglInput, SaleDate);
    sp.setParam(Pemakai, QStringLiteral("SA"));
    sp.setParam(Harga, dec("1000"));
    sp.setParam(JenisBrg, jenisBrg);
    sp.execProc();
}

// "urut code pack qnt isi total" of every packing line of a sale, amounts with two places.
inline QStringList packingLines(const QString &sale)
{
    QStringList out;
    Query q = TestSql::open("select urut, kodebrgjadi, pack, qnt, isi, total from dbjualpackinglist where nobukti=:0 order by urut", {sale});
    for (q.first(); !q.eof(); q.next()) {
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(q.field(0).asInteger())
                   .arg(q.field(1).asString(), q.field(2).asString(), q.field(3).asDecimal().toString(2), q.field(4).asDecimal().toString(2),
                        q.field(5).asDecimal().toString(2));
    }
    return out;
}

// A tax-invoice serial for a stored March sale, as the sales window asks it (Sp_getnoppn).
inline void giveSerial(const QString &noBukti, const QString &ppn = "+")
{
    using namespace GetNoPpnParam;
    StoredProc sp(db(), getNoPpnSignature());
    sp.setParam(Bulan, 3);
    sp.setParam(Tahun, 2024);
    sp.setParam(Tanggal, SaleDate);
    sp.setParam(NoBukti, noBukti);
    sp.setParam(Ppn, ppn);
    sp.execProc();
}

}
