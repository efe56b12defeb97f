/*
 * Gives the stock procedure tests one shared connection and thin wrappers around it. SQL runs with
 * positional parameters bound by index, and item and bill rows are inserted directly. The line,
 * correction and opening procedures are called with their members set in signature order. A Line
 * value holds one document line with defaults for a January 2024 sale; send builds the procedure's
 * parameter list from the procedure's name and fills it from that value. figure and basicFigure
 * read a single column of one monthly stock row back, so tests can check what each call moved.
 */
#pragma once
// Helpers of the stock procedure tests: items with bills of materials, line procedure calls with
// the parameter lists the windows use, and stock rows read back.
#include "data/MyModul.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDate>
#include <QStringList>

namespace StockTest {

// Every helper defaults to this connection. Passing another Connection runs the same call on it,
// as the concurrency test does per thread.
inline Connection &db() { return DM->MyStock; }

// Parameters bind by position, index i to placeholder ":i", so the SQL strings use ":0", ":1" and
// so on in list order.
inline void exec(const QString &sql, const QVariantList &params = {}, Connection &c = db())
{
    Query q(c);
    q.add(sql);
    for (int i = 0; i < params.size(); ++i) { q.setParam(i, params[i]); }
    q.exec();
}

// Returns the query already opened, so callers read fields of its first row at once.
inline Query open(const QString &sql, const QVariantList &params = {}, Connection &c = db())
{
    Query q(c);
    q.add(sql);
    for (int i = 0; i < params.size(); ++i) { q.setParam(i, params[i]); }
    q.open();
    return q;
}

// Amounts are built as Decimal from text, not as double, so values such as 63.64 compare exactly.
inline QVariant dec(const char *text) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text))); }
inline Decimal d(const char *text) { return Decimal::fromString(QString::fromLatin1(text)); }

inline void addBasic(const QString &code, const char *hrgBeli = "0", const char *hrgJual = "0")
{
    // A basic item with unit PCS and content 1, so one unit on a line is one base unit.
    exec("INSERT INTO dbBarang (KodeBrg,NamaBrg,Sat_1,Isi1,HrgBeli_1,HrgJual_1,Aktif) VALUES (:0,:1,'PCS',1,:2,:3,0)",
         {code, QStringLiteral("Barang ") + code, dec(hrgBeli), dec(hrgJual)});
}

// A made item ("Rakit1", "Rakit2", "Jadi") with its bill: pairs of (type label, code, quantity).
inline void addMade(const QString &suffix, const QString &code, const QList<std::tuple<QString, QString, const char *>> &bom = {})
{
    // The suffix names both the table and its columns: "Jadi" writes dbBarangJadi with
    // KodeBrgJadi, and its bill goes to dbBarangJadidet.
    exec(QStringLiteral("INSERT INTO dbBarang%1 (KodeBrg%1,NamaBrg%1,Sat1,Aktif) VALUES (:0,:1,'SET',0)").arg(suffix),
         {code, QStringLiteral("Barang ") + code});
    for (const auto &[label, component, qnt] : bom) {
        // Each bill row is saved with isSave 'Y' and its quantity as an exact decimal.
        exec(QStringLiteral("INSERT INTO dbBarang%1det (KodeBrg%1,KodeBrg,TipeKodeBrg,Qnt,isSave) VALUES (:0,:1,:2,:3,'Y')").arg(suffix),
             {code, component, label, dec(qnt)});
    }
}

inline QList<ProcParam> params(const QStringList &names)
{
    QList<ProcParam> out;
    // Every member is declared as a text parameter.
    for (const QString &n : names) { out.append({n, ParamType::Text, 0}); }
    return out;
}

// The parameter list of Part 6.1's line procedure and its members.
inline QStringList tradingParamNames(const QString &proc)
{
    // The 36 members shared by the trading line procedures, in the order send fills them.
    QStringList n{"@Choice", "@Kodet", "@NoBukti", "@Urut", "@KodeBrgJadi", "@Qnt", "@Satuan", "@Nosat", "@Isi1",
                  "@Harga", "@DiscP", "@DiscRP", "@TglInput", "@Pemakai", "@Tanggal", "@NoSo", "@Keterangan", "@NoPnj",
                  "@kodeCust", "@KodeGdg", "@KodeVls", "@ppn", "@tipe", "@hari", "@kurs", "@disc", "@Ongkos", "@Lain",
                  "@NOsjln", "@Tglterima", "@Tglfpj", "@noSeri", "@bulanfpj", "@perkiraan", "@kodesls", "@HargaCustom"};
    // Lower-casing lets "sp_Blr" and "sp_blr" pick the same list.
    const QString p = proc.toLower();
    // The purchase list renames slot 4 to @KodeBrg and slot 17 to @NoPBL, then appends @noFaktur;
    // sp_SO appends @KodeController. Production lists stop at the shared 36. Every other list then
    // ends with @JenisBrg, giving 38 names for purchases and orders and 37 for sales.
    if (p == u"sp_blr") {
        n[4] = "@KodeBrg";
        n[17] = "@NoPBL";
        n << "@noFaktur";
    } else if (p == u"sp_so") {
        n << "@KodeController";
    } else if (p.startsWith(u"sp_prd")) {
        return n;
    }
    n << "@JenisBrg";
    return n;
}

struct Line {
    QString proc = "sp_Jlr";
    QString choice = "I";
    QString kodet = "BL";
    QString noBukti = "0000001/01/2024";
    int urut = 1;
    QString code;
    QString jenis = "Barang Dasar";
    QVariant qnt = 1, harga = 0, isi = 1, discRp = 0;
    QDate tanggal = QDate(2024, 1, 10);
    QString gdg;
    QVariant disc = 0;
    QString ppn;
    QString noSo = "-";
    QString link = "-";
    QString partner = "C1";
    QString extra;   // @noFaktur / @KodeController
};

// Sends the line the way the document window does; throws DbError when the procedure fails.
inline void send(const Line &l, Connection &c = db())
{
    StoredProc sp(c, l.proc + ";1", params(tradingParamNames(l.proc)));
    // Array position i matches name i of tradingParamNames, from @Choice to @HargaCustom. Unit,
    // price level, user and currency are fixed, and the date is sent as dd/MM/yyyy text.
    const QVariant values[] = {l.choice, l.kodet, l.noBukti, l.urut, l.code, l.qnt, "PCS", 1, l.isi, l.harga, 0,
                               l.discRp, QDateTime::currentDateTime(), "SA", l.tanggal.toString("dd/MM/yyyy"),
                               l.noSo, "ket", l.link, l.partner, l.gdg, "IDR", l.ppn, "T", 0, 1, l.disc, 0, 0, "",
                               QVariant(), QVariant(), "", "", "", "", ""};
    // Parameter indexes run one past the name positions, so the 36 values fill indexes 1 to 36.
    for (int i = 0; i < 36; ++i) { sp.setParam(i + 1, values[i]); }
    // Index 37 is the member after the shared 36, which holds @noFaktur or @KodeController on the
    // lists that have one.
    if (sp.paramCount() > 38) { sp.setParam(37, l.extra); }
    // The item's kind goes into the last parameter, @JenisBrg, except on production procedures,
    // whose list lacks it.
    if (!l.proc.toLower().startsWith(u"sp_prd")) { sp.setParam(sp.paramCount() - 1, l.jenis); }
    sp.execProc();
}

// sp_Koreksi and its members.
inline void sendCorrection(const QString &proc, const QString &choice, const QString &noBukti, int urut,
                           const QString &code, const char *qntIn, const char *qntOut, QDate tanggal = QDate(2024, 1, 10),
                           const QString &gdg = QString(), Connection &c = db())
{
    StoredProc sp(c, proc + ";1",
                  params({"@Choice", "@NoBukti", "@Urut", "@KodeBrg", "@Harga", "@Satuan", "@Nosat", "@Isi",
                          "@TglInput", "@Pemakai", "@Tanggal", "@Keterangan", "@Kodegdg", "@qntIn", "@qntOut"}));
    // Quantity in and quantity out are both sent, so one correction line can move stock in and out
    // at once.
    const QVariant values[] = {choice, noBukti, urut, code, 0, "PCS", 1, 1, QDateTime::currentDateTime(), "SA",
                               tanggal.toString("dd/MM/yyyy"), "koreksi", gdg, dec(qntIn), dec(qntOut)};
    for (int i = 0; i < 15; ++i) { sp.setParam(i + 1, values[i]); }
    sp.execProc();
}

// Sp_SetQnt and its members: opening quantity and value of one row.
inline void setOpening(const QString &proc, const QString &code, int bulan, int tahun, const char *qnt, const char *value,
                       const QString &gdg = "A")
{
    // Sets the opening quantity and value of one stock row for an item, month, year and warehouse.
    StoredProc sp(db(), proc + ";1", params({"@KodeBrg", "@Bulan", "@Tahun", "@QntAwl", "@HrgAWL", "@KodeGdg"}));
    sp.setParam(1, code);
    sp.setParam(2, bulan);
    sp.setParam(3, tahun);
    sp.setParam(4, dec(qnt));
    sp.setParam(5, dec(value));
    sp.setParam(6, gdg);
    sp.execProc();
}

// One stock figure (e.g. "QntPnj") of a row; 0 when the row does not exist.
inline Decimal figure(const QString &table, const QString &codeColumn, const QString &code, const QString &column,
                      int bulan = 1, int tahun = 2024, const QString &gdg = "A")
{
    // Table and column names are spliced into the text while values are bound, so the caller
    // passes names that exist.
    Query q = open(QStringLiteral("SELECT %1 FROM %2 WHERE %3=:0 AND KodeGdg=:1 AND Bulan=:2 AND Tahun=:3")
                       .arg(column, table, codeColumn),
                   {code, gdg, bulan, tahun});
    return q.isEmpty() ? Decimal() : q.fieldByName(column).asDecimal();
}

// Defaults to January 2024 and warehouse A, the row the tests read for a line with the default
// date and no warehouse.
inline Decimal basicFigure(const QString &code, const QString &column, int bulan = 1, int tahun = 2024,
                           const QString &gdg = "A")
{
    return figure("dbStock", "KodeBrg", code, column, bulan, tahun, gdg);
}

inline int count(const QString &sql, const QVariantList &params = {})
{
    // Counts the rows the query returns, so callers pass a plain SELECT.
    return open(sql, params).recordCount();
}

}
