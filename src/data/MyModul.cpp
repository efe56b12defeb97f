/*
 * Holds the single data module that DM points to. The constructor binds every scratch query and
 * both stored procedures to the one connection, MyStock. Connect reopens that connection, brings
 * its schema up, then clears reservations left by sessions that are gone. LoadKoneksi copies the
 * firm entries from dbkoneksi into MyKoneksi.
 */
#include "data/MyModul.h"

#include "data/MyGlobal.h"
#include "data/Schema.h"
#include "data/procedures/Reservations.h"

TDM *DM = nullptr;

TDM::TDM()
    : QuCari(MyStock), QuNomor(MyStock), DaftarNO(MyStock), QuBukaKunci(MyStock),
      sp_ceksaldoakhir(MyStock, QStringLiteral("sp_ceksaldoakhir;1"),
                       {{QStringLiteral("@RETURN_VALUE"), ParamType::Integer},
                        {QStringLiteral("@kodegdg"), ParamType::Text, 3},
                        {QStringLiteral("@kodebrg"), ParamType::Text, 20},
                        {QStringLiteral("@bulan"), ParamType::Integer},
                        {QStringLiteral("@tahun"), ParamType::Integer},
                        {QStringLiteral("@nosat"), ParamType::Integer}}),
      sp_cekDeletePO(MyStock, QStringLiteral("sp_cekDeletePO;1"),
                     {{QStringLiteral("@RETURN_VALUE"), ParamType::Integer},
                      {QStringLiteral("@NoPO"), ParamType::Text, 20},
                      {QStringLiteral("@kodebrg"), ParamType::Text, 20},
                      {QStringLiteral("@tipe"), ParamType::Integer}})
{
}

void TDM::Connect(const DatabaseUrl &url)
{
    // The queries are closed before the connection, so none of them is left open on the database
    // being dropped.
    if (MyStock.isOpen()) {
        QuCari.close();
        QuNomor.close();
        DaftarNO.close();
        QuBukaKunci.close();
        MyStock.close();
    }
    MyStock.open(url);
    // Creating or upgrading the schema comes first, so the tables releaseGone works on exist on a
    // new SQLite file.
    Schema::ensure(MyStock);
    // Reservations of sessions that are gone hold nothing; they are cleared at the start.
    Reservations::releaseGone(MyStock, QString(), false);
}

void TDM::LoadKoneksi()
{
    QuCari.close();
    QuCari.clear();
    QuCari.add(QStringLiteral("select * from dbkoneksi"));
    QuCari.open();
    // Only entries 0..4 are written; entries 5..100 keep whatever they held.
    for (int i = 0; i <= 4; ++i) {
        const QString column = QStringLiteral("koneksi%1").arg(i);
        // An empty dbkoneksi leaves entries 0..4 empty instead of failing on a missing row.
        MyKoneksi[i] = QuCari.isEmpty() ? QString() : QuCari.fieldByName(column).asString();
    }
}
