#pragma once
// Helpers of the stock procedure tests: items with bills of materials, document lines sent as the
// windows send them (the firm generator's calls, on DM's connection), and stock rows read back.
#include "data/MyGlobal.h"
#include "data/firm/FirmGenerator.h"
#include "data/procedures/StockInfo.h"
#include "platform/db/StoredProc.h"
#include "support/TestSql.h"

#include <QMap>
#include <QStringList>
#include <QtTest>

namespace StockTest {

using namespace TestSql;
using FirmGenerator::Line;

// SA logged in with the working period of month `bulan` of `tahun`.
inline void workInPeriod(int bulan, int tahun)
{
    MyUser = QStringLiteral("SA");
    MyBulan = QStringLiteral("%1").arg(bulan, 2, 10, QLatin1Char('0'));
    MyTahun = QString::number(tahun);
    MyTglPeriode = QDate(tahun, bulan, 1);
    exec("insert into dbPeriode (pemakai, Bulan, Tahun) values ('SA', :0, :1)", {MyBulan, MyTahun});
}

inline void send(const Line &l, Connection &c = db()) { FirmGenerator::send(c, l); }

inline void sendCorrection(const QString &proc, const QString &choice, const QString &noBukti, int urut,
                           const QString &code, const char *qntIn, const char *qntOut, QDate tanggal = QDate(2024, 1, 10),
                           const QString &gdg = QString(), Connection &c = db())
{
    FirmGenerator::sendCorrection(c, proc, choice, noBukti, urut, code, qntIn, qntOut, tanggal, gdg);
}

inline void setOpening(const QString &proc, const QString &code, int bulan, int tahun, const char *qnt, const char *value,
                       const QString &gdg = "A")
{
    FirmGenerator::setOpening(db(), proc, code, bulan, tahun, qnt, value, gdg);
}

inline void addBasic(const QString &code, const char *hrgBeli = "0", const char *hrgJual = "0")
{
    exec("INSERT INTO dbBarang (KodeBrg,NamaBrg,Sat_1,Isi1,HrgBeli_1,HrgJual_1,Aktif) VALUES (:0,:1,'PCS',1,:2,:3,0)",
         {code, QStringLiteral("Barang ") + code, dec(hrgBeli), dec(hrgJual)});
}

// A made item ("Rakit1", "Rakit2", "Jadi") with its saved bill: (type label, code, quantity).
inline void addMade(const QString &suffix, const QString &code, const QList<std::tuple<QString, QString, const char *>> &bom = {})
{
    exec(QStringLiteral("INSERT INTO dbBarang%1 (KodeBrg%1,NamaBrg%1,Sat1,Aktif) VALUES (:0,:1,'SET',0)").arg(suffix),
         {code, QStringLiteral("Barang ") + code});
    for (const auto &[label, component, qnt] : bom) {
        exec(QStringLiteral("INSERT INTO dbBarang%1det (KodeBrg%1,KodeBrg,TipeKodeBrg,Qnt,isSave) VALUES (:0,:1,:2,:3,'Y')").arg(suffix),
             {code, component, label, dec(qnt)});
    }
}

// Moves the stored document `noBukti` of header table `header` to `tanggal`.
inline void setDocumentDate(const QString &header, const QString &noBukti, const QDateTime &tanggal)
{
    exec(QStringLiteral("UPDATE %1 SET Tanggal=:0 WHERE NoBukti=:1").arg(header), {tanggal, noBukti});
}

// One stock figure (e.g. "QntPnj") of a row; 0 when the row does not exist.
inline Decimal figure(const QString &table, const QString &codeColumn, const QString &code, const QString &column,
                      int bulan = 1, int tahun = 2024, const QString &gdg = "A")
{
    Query q = open(QStringLiteral("SELECT %1 FROM %2 WHERE %3=:0 AND KodeGdg=:1 AND Bulan=:2 AND Tahun=:3")
                       .arg(column, table, codeColumn),
                   {code, gdg, bulan, tahun});
    return q.isEmpty() ? Decimal() : q.fieldByName(column).asDecimal();
}

inline Decimal basicFigure(const QString &code, const QString &column, int bulan = 1, int tahun = 2024,
                           const QString &gdg = "A")
{
    return figure("dbStock", "KodeBrg", code, column, bulan, tahun, gdg);
}

// A purchase of `qnt` of basic item `code` at `harga` from supplier P1.
inline Line purchaseLine(const QString &code, int qnt, int harga, const QString &noBukti = "0000001/01/2024",
                         QDate tanggal = QDate(2024, 1, 10))
{
    Line l;
    l.proc = "sp_Blr";
    l.noBukti = noBukti;
    l.tanggal = tanggal;
    l.code = code;
    l.qnt = qnt;
    l.harga = harga;
    l.partner = "P1";
    return l;
}

// The partners the lines of these helpers name: customer C1, supplier P1, controller K1 and,
// since a line names C1 unless told otherwise, also a supplier C1.
inline void addPartners()
{
    exec("INSERT INTO dbCustomer (KodeCust,NamaCust,Alamat,Plafond) VALUES ('C1','Toko Satu','Jl. Satu',0)");
    exec("INSERT INTO dbSupplier (KodeSupp,NamaSupp) VALUES ('P1','Pemasok Satu'), ('C1','Pemasok C1')");
    exec("INSERT INTO dbController (KodeController,NamaController) VALUES ('K1','Pengawas Satu')");
}

// The ladder of the line procedure tests: basic item B1 (bought at 90, sold at 150), assembly I R1
// of two B1, finished item J1 of one B1 and two R1, with January opening stock at averages 100,
// 50 and 200; customer C1 and supplier P1.
inline void enterLadder()
{
    addPartners();
    addBasic("B1", "90", "150");
    addMade("Rakit1", "R1", {{"Barang Dasar", "B1", "2"}});
    addMade("Jadi", "J1", {{"Barang Dasar", "B1", "1"}, {"Barang Rakit", "R1", "2"}});
    setOpening("Sp_SetQnt", "B1", 1, 2024, "10", "1000");              // average 100
    setOpening("Sp_SetQntBarangRakit1", "R1", 1, 2024, "20", "1000");  // average 50
    setOpening("Sp_SetQntBarangJadi", "J1", 1, 2024, "4", "800");      // average 200
}

// A sale (or, with kodet "BR", a sales return) of the finished item J1 at 100, linked through
// NoSO or NoPnj, as another workstation's line procedure call.
inline Line finishedSaleLine(const QString &noBukti, int qnt, const QString &noSo = "-", const QString &kodet = "BL",
                             const QString &link = "-")
{
    Line l;
    l.kodet = kodet;
    l.noBukti = noBukti;
    l.code = "J1";
    l.jenis = "Barang Jadi";
    l.qnt = qnt;
    l.harga = 100;
    l.noSo = noSo;
    l.link = link;
    return l;
}

// The four stock tables and their item code columns.
inline const QStringList StockTables{"dbStock", "dbStockBarangRakit1", "dbStockBarangRakit2", "dbStockBarangJadi"};
inline const QStringList CodeColumns{"KodeBrg", "KodeBrgRakit1", "KodeBrgRakit2", "KodeBrgJadi"};

// Every row of the four stock tables, every figure, as text for a readable failure.
inline QStringList stockRows()
{
    QStringList out;
    for (const QString &table : StockTables) {
        Query q = open(QStringLiteral("SELECT * FROM %1 ORDER BY 1, KodeGdg, Tahun, Bulan").arg(table));
        for (q.first(); !q.eof(); q.next()) {
            QStringList row{table};
            for (int i = 0; i < q.fieldCount(); ++i) { row << q.fieldNames()[i] + "=" + q.field(i).asString(); }
            out << row.join(' ');
        }
    }
    return out;
}

// Every row of a stock table as "code/gdg/month": column -> value.
inline QMap<QString, QMap<QString, Decimal>> snapshot(const QString &table, const QString &codeColumn)
{
    Query q = open(QStringLiteral("SELECT * FROM %1 ORDER BY %2,KodeGdg,Tahun,Bulan").arg(table, codeColumn));
    QMap<QString, QMap<QString, Decimal>> out;
    for (q.first(); !q.eof(); q.next()) {
        const QString key = QStringLiteral("%1/%2/%3-%4").arg(q.fieldByName(codeColumn).asString().toUpper(),
                                                              q.fieldByName("KodeGdg").asString().toUpper())
                                .arg(q.fieldByName("Tahun").asInteger()).arg(q.fieldByName("Bulan").asInteger(), 2, 10, QLatin1Char('0'));
        QMap<QString, Decimal> row;
        for (const QString &f : q.fieldNames()) {
            if (f.startsWith("Qnt", Qt::CaseInsensitive) || f.startsWith("Hrg", Qt::CaseInsensitive)
                || f.startsWith("XQnt", Qt::CaseInsensitive) || f.startsWith("XHrg", Qt::CaseInsensitive)) {
                row.insert(f.toLower(), q.fieldByName(f).asDecimal());
            }
        }
        out.insert(key, row);
    }
    return out;
}

// The stock inquiry's figures of one month per item code.
struct InfoRow {
    Decimal awal, masuk, keluar, akhir;
};

inline QHash<QString, InfoRow> stockInfo(int bulan, int tahun, int nosat)
{
    StoredProc sp(db(), stockInfoSignature());
    sp.setParam(StockInfoParam::Tahun, tahun);
    sp.setParam(StockInfoParam::Bulan, bulan);
    sp.setParam(StockInfoParam::Nosat, nosat);
    sp.open();
    QHash<QString, InfoRow> out;
    for (sp.first(); !sp.eof(); sp.next()) {
        out.insert(sp.field(0).asString(), {sp.fieldByName("Awal").asDecimal(), sp.fieldByName("Masuk").asDecimal(),
                                            sp.fieldByName("Keluar").asDecimal(), sp.fieldByName("Akhir").asDecimal()});
    }
    return out;
}

// For every kind and month 1..`months` of `tahun`: each of the `items` items closes with its
// opening plus ins minus outs, and opens with what it closed the month before.
inline void checkMonthToMonth(int months, int tahun, int items)
{
    for (int nosat : {1, 2, 3, 4}) {
        QHash<QString, InfoRow> previous;
        for (int bulan = 1; bulan <= months; ++bulan) {
            const QHash<QString, InfoRow> info = stockInfo(bulan, tahun, nosat);
            QCOMPARE(info.size(), items);
            for (auto it = info.cbegin(); it != info.cend(); ++it) {
                const InfoRow &r = it.value();
                QCOMPARE(r.akhir, r.awal + r.masuk - r.keluar);
                if (bulan > 1) { QCOMPARE(r.awal, previous.value(it.key()).akhir); }
            }
            previous = info;
        }
    }
}

}
