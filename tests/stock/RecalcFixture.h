#pragma once
// A small firm for the recalculation tests: basic items B2 and B1 (entered out of code order),
// assembly I R1, assembly II R2 made of R1 and B2, finished item J1; January opening stock,
// purchases in February and March, productions of R1, R2 and J1 in March.
#include "support/StockTestSupport.h"

#include <QRegularExpression>

namespace RecalcFixture {

using namespace StockTest;

inline void enterSmallFirm()
{
    addPartners();
    addBasic("B2");   // entered before B1: the calls still go in code order
    addBasic("B1");
    addMade("Rakit1", "R1", {{"Barang Dasar", "B1", "2"}});
    addMade("Rakit2", "R2", {{"Barang Rakit", "R1", "1"}, {"Barang Dasar", "B2", "1"}});
    addMade("Jadi", "J1", {{"Barang Dasar", "B1", "1"}});
    setOpening("Sp_SetQnt", "B1", 1, 2024, "10", "1000");
    setOpening("Sp_SetQnt", "B2", 1, 2024, "4", "40");
    setOpening("Sp_SetQntBarangRakit1", "R1", 1, 2024, "3", "600");
    setOpening("Sp_SetQntBarangRakit2", "R2", 1, 2024, "1", "900");
    setOpening("Sp_SetQntBarangJadi", "J1", 1, 2024, "2", "300");
    send(purchaseLine("B1", 5, 120, "0000001/02/2024", QDate(2024, 2, 10)));
    send(purchaseLine("B2", 3, 12, "0000002/02/2024", QDate(2024, 2, 11)));
    send(purchaseLine("B1", 5, 130, "0000001/03/2024", QDate(2024, 3, 10)));
    const QList<std::tuple<QString, QString, int>> productions{
        {"sp_PrdBarangRakit1", "R1", 12}, {"sp_PrdBarangRakit2", "R2", 13}, {"sp_PrdBarangJadi", "J1", 14}};
    for (const auto &[proc, code, day] : productions) {
        Line made;
        made.proc = proc;
        made.noBukti = "0000001/03/2024";
        made.tanggal = QDate(2024, 3, day);
        made.code = code;
        made.qnt = 2;
        send(made);
    }
}

// The rows of `rows` that match `pattern` (column names in any case, as the engine spells them).
inline QStringList matching(const QStringList &rows, const QString &pattern)
{
    return rows.filter(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
}

// Wrong figures in every kind. Assembly I's wrong March average would also cost assembly II's
// production wrongly if assembly II were recalculated before it.
inline void spoilFebruaryAndMarch()
{
    exec("UPDATE dbStock SET QntPbl=QntPbl+7, HrgPbl=0, QntAwl=0, HrgRata=1 WHERE Bulan IN (2,3)");
    exec("UPDATE dbStockBarangRakit1 SET HrgRata=HrgRata+1000, QntAwl=QntAwl+1 WHERE Bulan IN (2,3)");
    exec("UPDATE dbStockBarangRakit2 SET HrgPro=0, HrgRata=0 WHERE Bulan IN (2,3)");
    exec("UPDATE dbStockBarangJadi SET HrgPro=0, QntAwl=QntAwl+3 WHERE Bulan IN (2,3)");
}

}
