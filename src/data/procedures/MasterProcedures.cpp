// Master procedures: Sp_Customer, Sp_Supplier, Sp_Controller, Sp_Grp and Sp_SubGrp.
//
// Each takes @Choice ("I" insert, "U" update, "D" delete) and the row's code, and writes one row
// of its table. An insert of a code that exists, an update or delete of a code that does not,
// and a delete of a row that documents or items still name are refused with an error, so the
// list window shows its failure message and the table stays as it was. A customer is named by
// sales, sales returns, sales orders and recorded payments; a controller by sales orders; a
// supplier by purchases and purchase returns; a group or sub-group by basic items.
//
// A customer's tax identity is checked as its dialog checks it, and stored normalised (an NPWP
// without its dots, an old 15-digit one with its leading 0); what a caller leaves empty takes the
// defaults: TKU 000000, country IDN, transaction code 04.
#include "data/procedures/MasterProcedures.h"

#include "data/procedures/ChangeHistory.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/TaxIdentity.h"
#include "data/procedures/Procedures.h"
#include "platform/db/DbError.h"

using ProcSql::dec;

namespace {

ProcParam text(const char *name, int size) { return {QLatin1String(name), ParamType::Text, size}; }
ProcParam money(const char *name) { return {QLatin1String(name), ParamType::Decimal, 0}; }

// The partner procedures share the customer procedure's parameters up to @Toleransi.
QList<ProcParam> partnerParams(int npwpSize)
{
    return {text("@Choice", 1),    text("@KodeCust", 20), text("@NamaCust", 255),  text("@Alamat", 255),
            text("@Kota", 100),    text("@Telpon", 100),  text("@Fax", 100),       text("@Person", 25),
            text("@Rekening", 30), text("@Negara", 15),   text("@NPWP", npwpSize), text("@Status", 3),
            money("@Plafon"),      text("@kepada", 50),   text("@att", 50),        text("@cc", 50),
            money("@Toleransi")};
}

// One stored column and the parameter that carries it; the parameter's type says how it is read,
// unless `stored` makes the stored value of the call.
struct ColumnParam {
    const char *column;
    int position;
    QVariant (*stored)(const ProcCall &call) = nullptr;
};

struct Reference {
    const char *table;
    const char *column;
};

struct MasterTable {
    const ProcSignature &signature;
    const char *table;
    const char *codeColumn;   // carried by the parameter after @Choice
    std::vector<ColumnParam> columns;
    std::vector<Reference> references;
    void (*check)(const ProcCall &call) = nullptr;   // refuses the values of an insert or update
    bool partner = false;     // customers and suppliers: the history files the code as a partner
};

constexpr int CodePosition = PartnerParam::KodeCust;
static_assert(CodePosition == int(GroupParam::Kode) && int(PartnerParam::Choice) == int(GroupParam::Choice));

std::vector<ColumnParam> contactColumns(const char *nameColumn)
{
    using namespace PartnerParam;
    return {{nameColumn, NamaCust}, {"Alamat", Alamat}, {"Kota", Kota}, {"Telpon", Telpon}, {"Fax", Fax}};
}

QString textOr(const ProcCall &call, int position, const QString &fallback)
{
    const QString value = call.text(position).trimmed();
    return value.isEmpty() ? fallback : value;
}

TaxIdentity::Buyer buyerOf(const ProcCall &call)
{
    using namespace PartnerParam;
    const TaxIdentity::IdType type = TaxIdentity::idTypeOf(call.text(JenisID));
    return {.type = type,
            .number = TaxIdentity::normalisedNumber(type, call.text(NoID)),
            .tku = textOr(call, TKU, TaxIdentity::HeadOfficeTku),
            .country = textOr(call, KodeNegara, TaxIdentity::DefaultCountry).toUpper(),
            .email = call.text(Email).trimmed(),
            .trxCode = textOr(call, KodeTransaksi, TaxIdentity::OrdinaryTransaction),
            .addInfo = call.text(InfoTambahan).trimmed(),
            .facility = call.text(KodeFasilitas).trimmed()};
}

// A customer may be stored without identity (its tax invoices wait until it has one); what it
// has must be right.
void checkBuyer(const ProcCall &call)
{
    const QStringList problems = TaxIdentity::entryProblems(buyerOf(call));
    if (!problems.isEmpty()) { throw DbError(problems.join(u'\n'), spCustomer().name); }
}

// Only customers store the tax number, the credit term, the credit limit and the tax identity.
std::vector<ColumnParam> customerColumns()
{
    using namespace PartnerParam;
    auto columns = contactColumns("NamaCust");
    columns.insert(columns.end(),
                   {{"NPWP", NPWP},
                    {"JatuhTempo", JatuhTempo},
                    {"Plafond", Plafond},
                    {"JenisID", JenisID, [](const ProcCall &c) -> QVariant { return TaxIdentity::storedIdType(buyerOf(c).type); }},
                    {"NoID", NoID, [](const ProcCall &c) -> QVariant { return buyerOf(c).number; }},
                    {"TKU", TKU, [](const ProcCall &c) -> QVariant { return buyerOf(c).tku; }},
                    {"Email", Email, [](const ProcCall &c) -> QVariant { return buyerOf(c).email; }},
                    {"KodeNegara", KodeNegara, [](const ProcCall &c) -> QVariant { return buyerOf(c).country; }},
                    {"KodeTransaksi", KodeTransaksi, [](const ProcCall &c) -> QVariant { return buyerOf(c).trxCode; }},
                    {"InfoTambahan", InfoTambahan},
                    {"KodeFasilitas", KodeFasilitas}});
    return columns;
}

const std::vector<MasterTable> &masterTables()
{
    static const std::vector<MasterTable> tables{
        {.signature = spCustomer(), .table = "dbCustomer", .codeColumn = "KodeCust", .columns = customerColumns(),
         .references = {{"dbJual", "KodeCust"}, {"dbRJual", "KodeCust"}, {"dbSO", "KodeCust"},
                        {"dbjatuhtempodet", "kodecust"}},
         .check = checkBuyer,
         .partner = true},
        {.signature = spSupplier(), .table = "dbSupplier", .codeColumn = "KodeSupp",
         .columns = contactColumns("NamaSupp"), .references = {{"dbBeli", "KodeSupp"}, {"dbRBeli", "KodeSupp"}},
         .partner = true},
        {.signature = spController(), .table = "dbController", .codeColumn = "KodeController",
         .columns = contactColumns("NamaController"), .references = {{"dbSO", "KodeController"}}},
        {.signature = spGrp(), .table = "dbGroup", .codeColumn = "KodeGrp",
         .columns = {{"NamaGrp", GroupParam::Nama}}, .references = {{"dbBarang", "KodeGrp"}}},
        {.signature = spSubGrp(), .table = "dbSubGroup", .codeColumn = "KodeSubGrp",
         .columns = {{"NamaSubGrp", GroupParam::Nama}}, .references = {{"dbBarang", "KodeSubGrp"}}},
    };
    return tables;
}

// The call's value of `p`, as its parameter's type reads it.
QVariant valueOf(const MasterTable &t, const ProcCall &call, const ColumnParam &p)
{
    if (p.stored) { return p.stored(call); }
    switch (t.signature.params[p.position - 1].type) {
    case ParamType::Integer: return call.integer(p.position);
    case ParamType::Decimal: return dec(call.decimal(p.position));
    case ParamType::DateTime: return call.dateTime(p.position);
    case ParamType::Text: break;
    }
    return call.text(p.position);
}

void recordChange(Connection &c, const MasterTable &t, ChangeHistory::Action action, const QString &code,
                  ChangeHistory::Row before, ChangeHistory::Row after)
{
    ChangeHistory::Key key;
    (t.partner ? key.partner : key.other) = code;
    ChangeHistory::record(c, {.action = action, .table = QLatin1String(t.table), .key = key, .before = std::move(before),
                              .after = std::move(after)});
}

ProcSql::Rows storedRow(Connection &c, const MasterTable &t, const QString &code, bool forUpdate = false)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2=:0").arg(QLatin1String(t.table), QLatin1String(t.codeColumn));
    return forUpdate ? ProcSql::selectForUpdate(c, sql, {code}) : ProcSql::select(c, sql, {code});
}

void insertRow(Connection &c, const MasterTable &t, const ProcCall &call, const QString &code)
{
    QStringList columns{QLatin1String(t.codeColumn)};
    QStringList marks{QStringLiteral(":0")};
    QVariantList values{code};
    for (const ColumnParam &p : t.columns) {
        marks << QStringLiteral(":%1").arg(columns.size());
        columns << QLatin1String(p.column);
        values << valueOf(t, call, p);
    }
    // The key refuses a code that exists, in any case of its letters.
    ProcSql::exec(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QLatin1String(t.table), columns.join(u','), marks.join(u',')),
                  values);
    recordChange(c, t, ChangeHistory::Action::Insert, code, {}, {columns, values});
}

void updateRow(Connection &c, const MasterTable &t, const ProcCall &call, const QString &code)
{
    QStringList sets;
    QStringList columns;
    QVariantList values{code};
    for (const ColumnParam &p : t.columns) {
        sets << QStringLiteral("%1=:%2").arg(QLatin1String(p.column)).arg(values.size());
        columns << QLatin1String(p.column);
        values << valueOf(t, call, p);
    }
    const ProcSql::Rows before = storedRow(c, t, code, true);
    const int rows = ProcSql::exec(c, QStringLiteral("UPDATE %1 SET %2 WHERE %3=:0")
                                          .arg(QLatin1String(t.table), sets.join(u','),
                                               QLatin1String(t.codeColumn)),
                                   values);
    if (rows == 0) { throw DbError(QStringLiteral("Kode %1 tidak ada").arg(code), t.signature.name); }
    recordChange(c, t, ChangeHistory::Action::Update, code, ChangeHistory::rowOf(before), {columns, values.mid(1)});
}

// The row is locked before its references are read: a document being written for it meanwhile
// holds the row (Guards::holdMasters) and is seen once it is committed, and one written after
// finds the row gone.
void deleteRow(Connection &c, const MasterTable &t, const QString &code)
{
    const ProcSql::Rows row = storedRow(c, t, code, true);
    if (row.isEmpty()) { throw DbError(QStringLiteral("Kode %1 tidak ada").arg(code), t.signature.name); }
    for (const Reference &r : t.references) {
        const auto used = ProcSql::select(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:0 LIMIT 1")
                                                 .arg(QLatin1String(r.table), QLatin1String(r.column)),
                                          {code});
        if (!used.isEmpty()) {
            throw DbError(QStringLiteral("Kode %1 masih dipakai di %2").arg(code, QLatin1String(r.table)),
                          t.signature.name);
        }
    }
    recordChange(c, t, ChangeHistory::Action::Delete, code, ChangeHistory::rowOf(row), {});
    ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE %2=:0").arg(QLatin1String(t.table), QLatin1String(t.codeColumn)), {code});
}

void runMaster(const MasterTable &t, ProcCall &call)
{
    Connection &c = call.connection();
    const QString choice = call.text(PartnerParam::Choice).trimmed().toUpper();
    const QString code = call.text(CodePosition).trimmed();
    if (code.isEmpty()) { throw DbError(QStringLiteral("Kode kosong"), t.signature.name); }
    if ((choice == u"I" || choice == u"U") && t.check) { t.check(call); }
    if (choice == u"I") {
        insertRow(c, t, call, code);
    } else if (choice == u"U") {
        updateRow(c, t, call, code);
    } else if (choice == u"D") {
        deleteRow(c, t, code);
    } else {
        throw DbError(QStringLiteral("Pilihan %1 tidak dikenal").arg(choice), t.signature.name);
    }
}

} // namespace

const ProcSignature &spCustomer()
{
    static const ProcSignature s{QStringLiteral("Sp_Customer"),
                                 partnerParams(40) + QList<ProcParam>{{"@jatuhtempo", ParamType::Integer, 0}, money("@plafond"),
                                                                      text("@JenisID", 6), text("@NoID", 30), text("@TKU", 6),
                                                                      text("@Email", 100), text("@KodeNegara", 3), text("@KodeTransaksi", 2),
                                                                      text("@InfoTambahan", 20), text("@KodeFasilitas", 20)}};
    return s;
}

const ProcSignature &spSupplier()
{
    // The supplier table keeps no tax number; the window sends it empty.
    static const ProcSignature s{QStringLiteral("Sp_Supplier"), partnerParams(20)};
    return s;
}

const ProcSignature &spController()
{
    static const ProcSignature s{QStringLiteral("Sp_Controller"), partnerParams(20)};
    return s;
}

const ProcSignature &spGrp()
{
    static const ProcSignature s{QStringLiteral("Sp_Grp"), {text("@Choice", 1), text("@KodeGrp", 20), text("@NamaGrp", 100)}};
    return s;
}

const ProcSignature &spSubGrp()
{
    static const ProcSignature s{QStringLiteral("Sp_SubGrp"),
                                 {text("@Choice", 1), text("@KodeSubGrp", 20), text("@NamaSubGrp", 100)}};
    return s;
}

void registerMasterProcedures()
{
    for (const MasterTable &t : masterTables()) {
        Procedures::add(t.signature, [&t](ProcCall &call) { runMaster(t, call); });
    }
}
