#include "data/procedures/TaxInvoice.h"

#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "platform/db/DbError.h"

namespace {

bool carriesVat(const QString &ppn)
{
    const QString key = ppn.trimmed().toUpper();
    return key == u"+" || key == u"I";
}

// The next serial of a series; the row lock of the update keeps two workstations apart.
int nextSerial(Connection &c, const QString &depan, const QString &belakang)
{
    ProcSql::exec(c,
                  QStringLiteral("INSERT INTO dbNoPPNSeri (depan, belakang, terakhir) VALUES (:0, :1, 0) "
                                 "ON CONFLICT (depan, belakang) DO NOTHING"),
                  {depan, belakang});
    ProcSql::exec(c, QStringLiteral("UPDATE dbNoPPNSeri SET terakhir=terakhir+1 WHERE depan=:0 AND belakang=:1"), {depan, belakang});
    return ProcSql::select(c, QStringLiteral("SELECT terakhir FROM dbNoPPNSeri WHERE depan=:0 AND belakang=:1"), {depan, belakang})
        .integer(0, QStringLiteral("terakhir"));
}

// Sp_getnoppn: gives the sale its serial when it carries VAT and has none yet; a sale not stored
// yet gets it with the next call after its header exists.
void Sp_getnoppn(ProcCall &call)
{
    using namespace GetNoPpnParam;
    Connection &c = call.connection();
    if (!carriesVat(call.text(Ppn))) { return; }
    const ProcSql::Rows sale =
        ProcSql::selectForUpdate(c, QStringLiteral("SELECT noppn FROM dbJual WHERE NoBukti=:0"), {call.text(NoBukti).trimmed()});
    if (sale.isEmpty() || sale.integer(0, QStringLiteral("noppn")) > 0) { return; }
    const ProcSql::Rows settings =
        ProcSql::select(c, QStringLiteral("SELECT nourutpajakdepan, nourutpajakbelakang FROM dbparameterPPN"));
    const QString depan = settings.isEmpty() ? QString() : settings.text(0, QStringLiteral("nourutpajakdepan")).trimmed();
    const QString belakang = settings.isEmpty() ? QString() : settings.text(0, QStringLiteral("nourutpajakbelakang")).trimmed();
    const int serial = nextSerial(c, depan, belakang);
    ProcSql::exec(c,
                  QStringLiteral("UPDATE dbJual SET noppn=:0, nourutpajakdepan=:1, nourutpajakbelakang=:2 WHERE NoBukti=:3"),
                  {serial, depan, belakang, call.text(NoBukti).trimmed()});
}

} // namespace

const ProcSignature &getNoPpnSignature()
{
    static const ProcSignature s{"Sp_getnoppn",
                                 {{"@bulan", ParamType::Integer}, {"@tahun", ParamType::Integer}, {"@tanggal", ParamType::DateTime},
                                  {"@nobukti", ParamType::Text, 20}, {"@ppn", ParamType::Text, 4}}};
    return s;
}

void registerTaxInvoiceProcedures()
{
    Procedures::add(getNoPpnSignature().name, Sp_getnoppn);
}
