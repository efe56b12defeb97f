/*
 * Holds the program's one data module, reached through the global DM: the connection MyStock, four
 * queries on it and two stored-procedure declarations with their parameter lists. Connect opens
 * the connection and runs Schema::ensure on it. LoadKoneksi then fills MyKoneksi from dbkoneksi,
 * so it needs a connected module.
 */
#include "app/MyModul.h"

#include "app/MyGlobal.h"
#include "data/Schema.h"

TDM *DM = nullptr;

TDM::TDM()
    : QuCari(MyStock), QuNomor(MyStock), DaftarNO(MyStock), QuBukaKunci(MyStock),
      sp_ceksaldoakhir(MyStock, QStringLiteral("sp_ceksaldoakhir;1"),
                       {{QStringLiteral("@RETURN_VALUE"), QMetaType::Int},
                        {QStringLiteral("@kodegdg"), QMetaType::QString, 3},
                        {QStringLiteral("@kodebrg"), QMetaType::QString, 20},
                        {QStringLiteral("@bulan"), QMetaType::Int},
                        {QStringLiteral("@tahun"), QMetaType::Int},
                        {QStringLiteral("@nosat"), QMetaType::Int}}),
      sp_cekDeletePO(MyStock, QStringLiteral("sp_cekDeletePO;1"),
                     {{QStringLiteral("@RETURN_VALUE"), QMetaType::Int},
                      {QStringLiteral("@NoPO"), QMetaType::QString, 20},
                      {QStringLiteral("@kodebrg"), QMetaType::QString, 20},
                      {QStringLiteral("@tipe"), QMetaType::Int}})
{
}

void TDM::Connect(const DatabaseUrl &url)
{
    // On a reconnect the queries are closed before the connection they run on.
    if (MyStock.isOpen()) {
        QuCari.close();
        QuNomor.close();
        DaftarNO.close();
        QuBukaKunci.close();
        MyStock.close();
    }
    MyStock.open(url);
    // Runs after every open, before any other query reaches the new database.
    Schema::ensure(MyStock);
}

void TDM::LoadKoneksi()
{
    QuCari.close();
    QuCari.clear();
    QuCari.add(QStringLiteral("select * from dbkoneksi"));
    QuCari.open();
    // Slots 0 to 4 take columns koneksi0 to koneksi4 of the current row; an empty dbkoneksi leaves
    // all five as empty strings.
    for (int i = 0; i <= 4; ++i) {
        const QString column = QStringLiteral("koneksi%1").arg(i);
        MyKoneksi[i] = QuCari.isEmpty() ? QString() : QuCari.fieldByName(column).asString();
    }
}
