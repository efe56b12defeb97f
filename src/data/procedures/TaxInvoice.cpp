#include "data/procedures/TaxInvoice.h"

#include "data/procedures/ChangeHistory.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/TaxIdentity.h"
#include "data/procedures/Procedures.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>
#include <algorithm>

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

struct Series {
    QString depan, belakang;
    // Both parts entered; a front part of zeros only is the placeholder older databases were
    // created with, not a series the tax office gave.
    bool ready() const
    {
        return !depan.isEmpty() && !belakang.isEmpty() && std::any_of(depan.begin(), depan.end(), [](QChar ch) {
                   return ch.isDigit() && ch != u'0';
               });
    }
};

Series settingsSeries(Connection &c)
{
    const ProcSql::Rows settings =
        ProcSql::select(c, QStringLiteral("SELECT nourutpajakdepan, nourutpajakbelakang FROM dbparameterPPN"));
    if (settings.isEmpty()) { return {}; }
    return {settings.text(0, QStringLiteral("nourutpajakdepan")).trimmed(), settings.text(0, QStringLiteral("nourutpajakbelakang")).trimmed()};
}

// A sale without VAT gives up the serial it had: kept as void, never given again.
void voidSerial(Connection &c, const QString &noBukti, const ProcSql::Rows &sale)
{
    ProcSql::exec(c,
                  QStringLiteral("INSERT INTO dbNoPPNBatal (depan, belakang, noppn, nobukti, dibatalkan) VALUES (:0, :1, :2, :3, :4)"),
                  {sale.text(0, QStringLiteral("nourutpajakdepan")), sale.text(0, QStringLiteral("nourutpajakbelakang")),
                   sale.integer(0, QStringLiteral("noppn")), noBukti, QDateTime::currentDateTime()});
    ProcSql::exec(c, QStringLiteral("UPDATE dbJual SET noppn=0, nourutpajakdepan='', nourutpajakbelakang='' WHERE NoBukti=:0"),
                  {noBukti});
}

// Sp_getnoppn: gives the sale its serial when it carries VAT and has none yet (refused while the
// settings have no number series); takes a serial away as void when the sale no longer carries
// VAT. A sale not stored yet gets its serial with the next call after its header exists.
void Sp_getnoppn(ProcCall &call)
{
    using namespace GetNoPpnParam;
    Connection &c = call.connection();
    const QString noBukti = call.text(NoBukti).trimmed();
    const ProcSql::Rows sale = ProcSql::selectForUpdate(
        c, QStringLiteral("SELECT noppn, nourutpajakdepan, nourutpajakbelakang FROM dbJual WHERE NoBukti=:0"), {noBukti});
    if (sale.isEmpty()) { return; }
    const bool hasSerial = sale.integer(0, QStringLiteral("noppn")) > 0;
    if (!carriesVat(call.text(Ppn))) {
        if (hasSerial) { voidSerial(c, noBukti, sale); }
        return;
    }
    if (hasSerial) { return; }
    const Series series = settingsSeries(c);
    if (!series.ready()) { throw DbError(taxSeriesMissingText(), getNoPpnSignature().name); }
    const int serial = nextSerial(c, series.depan, series.belakang);
    ProcSql::exec(c,
                  QStringLiteral("UPDATE dbJual SET noppn=:0, nourutpajakdepan=:1, nourutpajakbelakang=:2 WHERE NoBukti=:3"),
                  {serial, series.depan, series.belakang, noBukti});
}

// sp_parameterPPN: the settings are one row; the unique index of the schema lets the insert-if-absent
// and the update that follows run as one step, also when two workstations save at once.
void sp_parameterPPN(ProcCall &call)
{
    using namespace ParameterPpnParam;
    Connection &c = call.connection();
    const QString digits = call.text(NoUrutPajakBelakang).trimmed();
    if (!digits.isEmpty() && !QRegularExpression(QStringLiteral("^[0-9]+$")).match(digits).hasMatch()) {
        throw DbError(QStringLiteral("Digit belakang nomor faktur pajak hanya angka"), parameterPpnSignature().name);
    }
    // The 16-digit NPWP may wait until the firm has it; the TKU defaults to the head office's.
    const QString npwp16 = TaxIdentity::normalisedNumber(TaxIdentity::IdType::Npwp, call.text(Npwp16));
    const QString tku = call.text(Tku).trimmed().isEmpty() ? TaxIdentity::HeadOfficeTku : call.text(Tku).trimmed();
    for (const QString &problem : {npwp16.isEmpty() ? QString() : TaxIdentity::checkFirmNpwp(npwp16), TaxIdentity::checkTku(tku)}) {
        if (!problem.isEmpty()) { throw DbError(problem, parameterPpnSignature().name); }
    }
    ProcSql::exec(c, QStringLiteral("INSERT INTO dbparameterPPN (namaprsh) VALUES ('') ON CONFLICT DO NOTHING"));
    ChangeHistory::Watch history(c, QStringLiteral("dbparameterPPN"), QStringLiteral("1=1"), {}, {.other = QStringLiteral("PPN")},
                                 ChangeHistory::Action::Settings);
    QVariantList values;
    for (int p = NamaPrsh; p <= NoUrutPajakBelakang; ++p) { values << call.text(p); }
    values << npwp16 << tku;
    ProcSql::exec(c,
                  QStringLiteral("UPDATE dbparameterPPN SET namaprsh=:0, alamat=:1, npwp=:2, namapenandatangan=:3, "
                                 "kotapenandatangan=:4, nourutpajakdepan=:5, nourutpajakbelakang=:6, NPWP16=:7, TKU=:8"),
                  values);
    history.finish();
}

void sp_NoFakturPajak(ProcCall &call)
{
    using namespace NoFakturPajakParam;
    const QString number = call.text(NoFakturPajak).trimmed();
    if (const QString refusal = taxOfficeNumberRefusal(number); !refusal.isEmpty()) {
        throw DbError(refusal, noFakturPajakSignature().name);
    }
    const QString sale = call.text(NoBukti).trimmed();
    ChangeHistory::Watch history(call.connection(), QStringLiteral("dbJual"), QStringLiteral("NoBukti=:0"), {sale}, {.noBukti = sale});
    const int rows = ProcSql::exec(call.connection(), QStringLiteral("UPDATE dbJual SET NoFakturPajak=:0 WHERE NoBukti=:1"), {number, sale});
    if (rows == 0) { throw DbError(QStringLiteral("Penjualan %1 tidak ada").arg(call.text(NoBukti)), noFakturPajakSignature().name); }
    history.finish();
}

// setnoppn(depan, belakang, noppn): the front part, ".", then the base digits advanced by
// noppn - 1 and zero-padded to their width, so that the first serial carries the number entered
// in the settings. Base digits that are empty or not all digits count from 1 without padding.
// The same rule is registered on every SQLite connection.
const char *const SetNoPpnFunction =
    "create or replace function setnoppn(depan text, belakang text, serial integer) returns text "
    "language plpgsql immutable as $f$ "
    "declare base text := trim(coalesce(belakang, '')); digits text; "
    "begin "
    "  if serial is null then return null; end if; "
    "  if serial <= 0 then return ''; end if; "
    "  if base !~ '^[0-9]+$' then base := ''; end if; "
    "  digits := (coalesce(cast(nullif(base, '') as numeric), 1) + serial - 1)::text; "
    "  if length(digits) < length(base) then digits := lpad(digits, length(base), '0'); end if; "
    "  return trim(coalesce(depan, '')) || '.' || digits; "
    "end $f$";

} // namespace

bool taxSeriesReady(Connection &c)
{
    return settingsSeries(c).ready();
}

QString taxSeriesMissingText()
{
    return QStringLiteral("Nomor seri faktur pajak belum dapat diberikan: nomor urut faktur pajak belum diisi.\n"
                          "Isi dahulu di menu Cetak Faktur Pajak, tombol \"Setting Faktur Pajak\"; nomor seri diberikan "
                          "saat header penjualan ini dikonfirmasi lagi (Enter di PPn).");
}

QStringList taxInvoiceSchemaStatements(bool postgres)
{
    QStringList statements{
        QStringLiteral("create unique index if not exists ux_dbjual_noppn "
                       "on dbJual (nourutpajakdepan, nourutpajakbelakang, noppn) where noppn > 0"),
        QStringLiteral("create unique index if not exists ux_dbparameterppn_one on dbparameterPPN ((1))")};
    if (postgres) { statements << QString::fromLatin1(SetNoPpnFunction); }
    return statements;
}

const ProcSignature &parameterPpnSignature()
{
    static const ProcSignature s{"sp_parameterPPN",
                                 {{"@namaprsh", ParamType::Text, 80}, {"@alamat", ParamType::Text, 100}, {"@npwp", ParamType::Text, 40},
                                  {"@namapenandatangan", ParamType::Text, 80}, {"@kotapenandatangan", ParamType::Text, 60},
                                  {"@nourutpajakdepan", ParamType::Text, 30}, {"@nourutpajakbelakang", ParamType::Text, 20},
                                  {"@npwp16", ParamType::Text, 30}, {"@tku", ParamType::Text, 6}}};
    return s;
}

QString taxOfficeNumberRefusal(const QString &number)
{
    const QString n = number.trimmed();
    if (n.size() > 30 || !QRegularExpression(QStringLiteral("^[0-9.\\-]*$")).match(n).hasMatch()) {
        return QStringLiteral("Nomor faktur pajak hanya angka, titik dan tanda minus (paling banyak 30).");
    }
    return {};
}

const ProcSignature &noFakturPajakSignature()
{
    static const ProcSignature s{"sp_NoFakturPajak", {{"@nobukti", ParamType::Text, 20}, {"@nofakturpajak", ParamType::Text, 30}}};
    return s;
}

const ProcSignature &getNoPpnSignature()
{
    static const ProcSignature s{"Sp_getnoppn",
                                 {{"@bulan", ParamType::Integer}, {"@tahun", ParamType::Integer}, {"@tanggal", ParamType::DateTime},
                                  {"@nobukti", ParamType::Text, 20}, {"@ppn", ParamType::Text, 4}}};
    return s;
}

void registerTaxInvoiceProcedures()
{
    Procedures::add(getNoPpnSignature(), Sp_getnoppn);
    Procedures::add(parameterPpnSignature(), sp_parameterPPN);
    Procedures::add(noFakturPajakSignature(), sp_NoFakturPajak);
    TaxIdentity::registerTaxIdentityProcedures();
}
