#pragma once
// The firm of the receivables tests: customers (two of them share a name), credit sales entered
// through sp_Jlr as the sales window enters them, and payments through sp_JatuhTempo.
#include "data/procedures/Receivables.h"
#include "support/StockTestSupport.h"

namespace ReceivablesFixture {

using namespace StockTest;

// C1 and C3 are both "Toko Satu"; C4's address runs over several printed lines.
inline void addCustomers()
{
    exec("INSERT INTO dbCustomer (KodeCust,NamaCust,Alamat,Plafond) VALUES "
         "('C1','Toko Satu','Jl. Satu 1, Solo',5000000),('C2','Toko Dua','Jl. Dua 2, Klaten',0),"
         "('C3','Toko Satu','Jl. Tiga 3, Kudus',1500000),"
         "('C4','Toko Empat','Jl. Empat Puluh Empat nomor 44, Kompleks Pertokoan Sinar Jaya blok C nomor 12, "
         "Kelurahan Sukamaju, Kecamatan Banjarsari, Surakarta, Jawa Tengah 57131',0)");
    addMade("Jadi", "J1");
}

// A credit sale of one line worth `nilai` at `tanggal` (its time of day kept), due `hari` days later.
inline void creditSale(const QString &noBukti, const QString &cust, const QDateTime &tanggal, const char *nilai,
                       int hari = 30)
{
    send({.noBukti = noBukti, .code = "J1", .jenis = "Barang Jadi", .qnt = 1, .harga = dec(nilai),
          .tanggal = tanggal.date(), .partner = cust});
    exec("UPDATE dbJual SET Tipe='K', Hari=:0, Tanggal=:1 WHERE NoBukti=:2", {hari, tanggal, noBukti});
}

inline void creditSale(const QString &noBukti, const QString &cust, QDate tanggal, const char *nilai, int hari = 30)
{
    creditSale(noBukti, cust, tanggal.startOfDay(), nilai, hari);
}

inline void pay(const QString &cust, QDate tanggal, const char *amount, Connection &c = db())
{
    namespace P = JatuhTempoParam;
    StoredProc sp(c, jatuhTempoSignature());
    sp.setParam(P::KodeCust, cust);
    sp.setParam(P::Tanggal, tanggal.startOfDay());
    sp.setParam(P::PembayaranK, dec(amount));
    sp.setParam(P::Carabayar, "Transfer Bank");
    sp.setParam(P::Ketcarabayar, "");
    sp.setParam(P::Keterangan, "");
    sp.execProc();
}

// Before January 2024 C1 bought for 100 and paid 40; in January it bought for 150 and 50 and paid
// 30 (the oldest due sale takes it). C2 bought once in January, C3 on the afternoon of its last
// day, C4 for an amount with cents. S7 of C2 is dated in February.
inline void addJanuary()
{
    creditSale("S1", "C1", QDate(2023, 12, 20), "100");
    pay("C1", QDate(2023, 12, 28), "40");
    creditSale("S2", "C1", QDate(2024, 1, 10), "150");
    creditSale("S3", "C1", QDate(2024, 1, 12), "50", 14);
    pay("C1", QDate(2024, 1, 15), "30");
    creditSale("S4", "C2", QDate(2024, 1, 5), "70", 14);
    creditSale("S5", "C3", QDateTime(QDate(2024, 1, 31), QTime(16, 30)), "200", 7);
    creditSale("S6", "C4", QDate(2024, 1, 2), "1234567.89", 60);
    creditSale("S7", "C2", QDate(2024, 2, 1), "500");
}

}
