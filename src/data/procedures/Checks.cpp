// Check procedures the document windows open before storing a line or a credit sale:
// sp_cekQntSO, sp_cekQntReturJual, sp_cekQntReturBeli, sp_GetSisaPlafond.
#include "data/procedures/Checks.h"
#include "data/procedures/Documents.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "data/procedures/Receivables.h"
#include "data/procedures/ReportFilter.h"
#include "platform/db/StoredProc.h"

using ProcSql::dec;

namespace {

void singleResult(ProcCall &call, const QString &column, Decimal value)
{
    call.setResult({column}, {QVariantList{dec(value)}});
}

// What remains of an order line in base units.
void sp_cekQntSO(ProcCall &call)
{
    const ProcSql::Rows r = ProcSql::select(call.connection(),
                                            QStringLiteral("SELECT %1 AS sisa").arg(orderRemainingSql(":0", ":1")),
                                            {call.text(CheckParam::NoBukti).trimmed(), call.text(CheckParam::KodeBrg).trimmed()});
    singleResult(call, QStringLiteral("sisa"), r.decimal(0, QStringLiteral("sisa")));
}

// What may still be returned of an item of a document, in the unit of the document's line:
// (base units on the document - base units already returned against it) / the line's content.
void returnable(ProcCall &call, const QString &lines, const QString &returnHeader, const QString &returnLines,
                const QString &itemColumn, const QString &linkColumn)
{
    const ProcSql::Rows r = ProcSql::select(
        call.connection(),
        QStringLiteral("SELECT (SELECT sum(Qnt*Isi) FROM %1 WHERE NoBukti=:0 AND %4=:1) AS taken,"
                       " (SELECT Isi FROM %1 WHERE NoBukti=:0 AND %4=:1 ORDER BY Urut LIMIT 1) AS isi,"
                       " (SELECT sum(d.Qnt*d.Isi) FROM %2 h JOIN %3 d ON d.NoBukti=h.NoBukti"
                       "  WHERE h.%5=:0 AND d.%4=:1) AS returned")
            .arg(lines, returnHeader, returnLines, itemColumn, linkColumn),
        {call.text(CheckParam::NoBukti).trimmed(), call.text(CheckParam::KodeBrg).trimmed()});
    Decimal isi = r.decimal(0, QStringLiteral("isi"));
    if (isi <= Decimal()) { isi = Decimal(1); }
    singleResult(call, QStringLiteral("sisa"),
                 (r.decimal(0, QStringLiteral("taken")) - r.decimal(0, QStringLiteral("returned"))) / isi);
}

void sp_cekQntReturJual(ProcCall &call)
{
    returnable(call, QStringLiteral("dbJualDet"), QStringLiteral("dbRJual"), QStringLiteral("dbRJualDet"),
               QStringLiteral("KodeBrgJadi"), QStringLiteral("NoPnj"));
}

void sp_cekQntReturBeli(ProcCall &call)
{
    returnable(call, QStringLiteral("dbBeliDet"), QStringLiteral("dbRBeli"), QStringLiteral("dbRBeliDet"),
               QStringLiteral("KodeBrg"), QStringLiteral("NoPBL"));
}

// The customer's credit limit less what is open on its credit sales up to the date, each sale
// measured as the receivables window measures it (Receivables::creditSalesSql), counted while
// above 0.
void sp_GetSisaPlafond(ProcCall &call)
{
    Connection &c = call.connection();
    const QDateTime tanggal = call.dateTime(PlafondParam::Tanggal);
    const QString kodeCust = call.text(PlafondParam::KodeCust).trimmed();
    const ProcSql::Rows limit = ProcSql::select(c, QStringLiteral("SELECT Plafond FROM dbCustomer WHERE KodeCust=:0"), {kodeCust});
    Decimal open;
    for (const Receivables::CreditSale &sale :
         Receivables::creditSales(c, QStringLiteral("h.KodeCust=:0 AND h.Tanggal<:1"), {kodeCust, startOfDayAfter(tanggal)})) {
        if (sale.isOpen()) { open += sale.sisa(); }
    }
    const Decimal plafond = limit.isEmpty() ? Decimal() : limit.decimal(0, QStringLiteral("Plafond"));
    singleResult(call, QStringLiteral("sisaplafond"), plafond - open);
}

} // namespace

namespace {
ProcSignature itemCheck(const char *name, const char *item)
{
    return {name, {{"@Nobukti", ParamType::Text, 20}, {item, ParamType::Text, 20}}};
}
}

const ProcSignature &cekQntSOSignature()
{
    static const ProcSignature s = itemCheck("sp_cekQntSO", "@KodeBrgJadi");
    return s;
}

const ProcSignature &cekQntReturJualSignature()
{
    static const ProcSignature s = itemCheck("sp_cekQntReturJual", "@KodeBrg");
    return s;
}

const ProcSignature &cekQntReturBeliSignature()
{
    static const ProcSignature s = itemCheck("sp_cekQntReturBeli", "@KodeBrg");
    return s;
}

const ProcSignature &sisaPlafondSignature()
{
    static const ProcSignature s{"sp_GetSisaPlafond", {{"@tanggal", ParamType::DateTime}, {"@kodecust", ParamType::Text, 20}}};
    return s;
}

void registerCheckProcedures()
{
    Procedures::add(cekQntSOSignature(), sp_cekQntSO);
    Procedures::add(cekQntReturJualSignature(), sp_cekQntReturJual);
    Procedures::add(cekQntReturBeliSignature(), sp_cekQntReturBeli);
    Procedures::add(sisaPlafondSignature(), sp_GetSisaPlafond);
}
