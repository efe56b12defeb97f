#pragma once
// A January 2025 of VAT sales for the tax office's import file: the firm's 16-digit NPWP, a buyer
// with NPWP, one with NIK and one without identity; ordinary goods, luxury goods and a service on
// units with and without a tax-office code.
#include "data/procedures/DocumentTotals.h"
#include "data/procedures/TaxInvoice.h"
#include "support/StockTestSupport.h"

namespace CoretaxFixture {

using namespace StockTest;

struct SaleLine {
    QString jenisBrg;
    QString code;
    const char *qnt;
    const char *harga;
    const char *discRp = "0";
    QString satuan = QStringLiteral("PCS");
    int mewah = 0;
};

inline void setFirm(const QString &npwp16, const QString &tku = QStringLiteral("000000"))
{
    using namespace ParameterPpnParam;
    StoredProc sp(db(), parameterPpnSignature());
    const QStringList values{"PT Kelvora Jaya", "Jl. Industri 5, Cimahi", "01.234.567.8-901.000", "Budi Santoso", "Cimahi", "", "",
                             npwp16, tku};
    for (int p = NamaPrsh; p <= Tku; ++p) { sp.setParam(p, values.value(p - 1)); }
    sp.execProc();
}

inline void addCustomer(const QString &code, const QString &name, const QString &jenisID, const QString &noID, const QString &tku = "000000",
                        const QString &email = QString())
{
    exec("insert into dbCustomer (KodeCust, NamaCust, Alamat, Kota, JenisID, NoID, TKU, Email, KodeNegara, KodeTransaksi) "
         "values (:0, :1, :2, 'Jakarta', :3, :4, :5, :6, 'IDN', '04')",
         {code, name, QStringLiteral("Jl. Sudirman \"5\""), jenisID, noID, tku, email});
}

inline void setItemTax(const QString &table, const QString &codeColumn, const QString &code, const QString &opt, const QString &taxCode,
                       int mewah = 0)
{
    exec(QStringLiteral("update %1 set JenisPajak=:0, KodePajak=:1, Mewah=:2 where %3=:3").arg(table, codeColumn),
         {opt, taxCode, mewah, code});
}

// The firm, three buyers and three items: paper (ordinary goods), a gold watch (luxury goods),
// a repair (a service).
inline void addParties()
{
    workInPeriod(1, 2025);
    setFirm(QStringLiteral("01.234.567.8-901.000"));
    addCustomer("C1", "PT Maju & Jaya <Pusat>", "NPWP", "0987654321098765", "000001", "pajak@maju.co.id");
    addCustomer("C2", "Budi Santoso", "NIK", "3173010101800001");
    addCustomer("C3", "Tanpa Identitas", "", "");
    addBasic("B1");
    exec("update dbBarang set NamaBrg='Kertas A4' where KodeBrg='B1'");
    addMade("Jadi", "J1");
    exec("update dbBarangJadi set NamaBrgJadi='Jam Tangan Emas' where KodeBrgJadi='J1'");
    setItemTax("dbBarangJadi", "KodeBrgJadi", "J1", "A", "710812", 1);
    addMade("Rakit1", "R1");
    exec("update dbBarangRakit1 set NamaBrgRakit1='Jasa Servis' where KodeBrgRakit1='R1'");
    setItemTax("dbBarangRakit1", "KodeBrgRakit1", "R1", "B", "000000");
}

// Stores the sale with `lines` under the VAT rule of 2025 and its totals as the document logic
// writes them.
inline void storeSale(const QString &noBukti, const QDateTime &tanggal, const QString &kodeCust, const QString &ppn, const char *disc,
                      const QList<SaleLine> &lines)
{
    exec("insert into dbJual (NoBukti, Tanggal, KodeCust, KodeGdg, NoSO, Tipe, Disc, PPn, TarifPPN, DppPembilang, DppPenyebut) "
         "values (:0, :1, :2, 'A', '-', 'K', :3, :4, 12, 11, 12)",
         {noBukti, tanggal, kodeCust, dec(disc), ppn});
    int urut = 0;
    for (const SaleLine &l : lines) {
        exec("insert into dbJualDet (NoBukti, Urut, KodeBrgJadi, JenisBrg, Qnt, Satuan, NoSat, Isi, Harga, DiscRp, Mewah) "
             "values (:0, :1, :2, :3, :4, :5, 1, 1, :6, :7, :8)",
             {noBukti, ++urut, l.code, l.jenisBrg, dec(l.qnt), l.satuan, dec(l.harga), dec(l.discRp), l.mewah});
    }
    storeDocumentTotals(db(), salesDocument(), noBukti);
}

inline QDateTime on(int day) { return QDateTime(QDate(2025, 1, day), QTime(10, 0)); }

// The month: a sale to the NPWP buyer with a line discount and luxury goods, one to the NIK buyer
// with a document discount and a service on an unmapped unit, one with prices that include VAT,
// and what the export leaves alone: a sale without VAT and one of December.
inline void storeMonth()
{
    addParties();
    storeSale("0000001/01/QZ/2025", on(6), "C1", "+", "0",
              {{"Barang Dasar", "B1", "10", "50000", "1000"}, {"Barang Jadi", "J1", "1", "5000000", "0", "UNIT", 1}});
    storeSale("0000002/01/QZ/2025", on(15), "C2", "+", "10",
              {{"Barang Dasar", "B1", "3", "100000", "5000"}, {"Barang Rakit", "R1", "2.5", "40000", "0", "JAM"}});
    storeSale("0000003/01/QZ/2025", on(20), "C2", "I", "0", {{"Barang Dasar", "B1", "2", "111000"}});
    storeSale("0000004/01/QZ/2025", on(21), "C1", "", "0", {{"Barang Dasar", "B1", "1", "1000"}});
    storeSale("0000001/12/QZ/2024", QDateTime(QDate(2024, 12, 30), QTime(9, 0)), "C1", "+", "0", {{"Barang Dasar", "B1", "1", "1000"}});
}

}
