// Master procedures: Sp_Customer, Sp_Supplier, Sp_Controller, Sp_Grp and Sp_SubGrp.
//
// Each takes @Choice ("I" insert, "U" update, "D" delete) and the row's code, and writes one row
// of its table. An insert of a code that exists, an update or delete of a code that does not,
// and a delete of a row that documents or items still name are refused with an error, so the
// list window shows its failure message and the table stays as it was. A customer is named by
// sales, sales returns, sales orders and recorded payments; a controller by sales orders; a
// supplier by purchases and purchase returns; a group or sub-group by basic items.
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"

using ProcSql::dec;
using ProcSql::textOf;

namespace {

enum class Kind { Text, Integer, Money };

// One stored column and the parameter position (1 = @Choice) that carries it.
struct ColumnParam {
    const char *column;
    int position;
    Kind kind = Kind::Text;
};

struct Reference {
    const char *table;
    const char *column;
};

struct MasterTable {
    const char *procedure;
    const char *table;
    const char *codeColumn;   // parameter 2 in every procedure
    std::vector<ColumnParam> columns;
    std::vector<Reference> references;
};

// Partners share the parameter layout of the customer procedure up to @Toleransi (17); only
// customers store the tax number (11), the credit term (18) and the credit limit (19).
std::vector<ColumnParam> contactColumns(const char *nameColumn)
{
    return {{nameColumn, 3}, {"Alamat", 4}, {"Kota", 5}, {"Telpon", 6}, {"Fax", 7}};
}

std::vector<ColumnParam> customerColumns()
{
    auto columns = contactColumns("NamaCust");
    columns.push_back({"NPWP", 11});
    columns.push_back({"JatuhTempo", 18, Kind::Integer});
    columns.push_back({"Plafond", 19, Kind::Money});
    return columns;
}

const std::vector<MasterTable> &masterTables()
{
    static const std::vector<MasterTable> tables{
        {"Sp_Customer", "dbCustomer", "KodeCust", customerColumns(),
         {{"dbJual", "KodeCust"}, {"dbRJual", "KodeCust"}, {"dbSO", "KodeCust"},
          {"dbjatuhtempodet", "kodecust"}}},
        {"Sp_Supplier", "dbSupplier", "KodeSupp", contactColumns("NamaSupp"),
         {{"dbBeli", "KodeSupp"}, {"dbRBeli", "KodeSupp"}}},
        {"Sp_Controller", "dbController", "KodeController", contactColumns("NamaController"),
         {{"dbSO", "KodeController"}}},
        {"Sp_Grp", "dbGroup", "KodeGrp", {{"NamaGrp", 3}}, {{"dbBarang", "KodeGrp"}}},
        {"Sp_SubGrp", "dbSubGroup", "KodeSubGrp", {{"NamaSubGrp", 3}}, {{"dbBarang", "KodeSubGrp"}}},
    };
    return tables;
}

QVariant valueOf(const ProcCall &call, const ColumnParam &p)
{
    const QVariant v = call.value(p.position);
    switch (p.kind) {
    case Kind::Integer: return v.toInt();
    case Kind::Money: return dec(Decimal::fromVariant(v));
    case Kind::Text: break;
    }
    return textOf(v);
}

void insertRow(Connection &c, const MasterTable &t, const ProcCall &call, const QString &code)
{
    QStringList columns{QLatin1String(t.codeColumn)};
    QStringList marks{QStringLiteral(":0")};
    QVariantList values{code};
    for (const ColumnParam &p : t.columns) {
        marks << QStringLiteral(":%1").arg(columns.size());
        columns << QLatin1String(p.column);
        values << valueOf(call, p);
    }
    // The key refuses a code that exists, in any case of its letters.
    ProcSql::exec(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QLatin1String(t.table), columns.join(u','), marks.join(u',')),
                  values);
}

void updateRow(Connection &c, const MasterTable &t, const ProcCall &call, const QString &code)
{
    QStringList sets;
    QVariantList values{code};
    for (const ColumnParam &p : t.columns) {
        sets << QStringLiteral("%1=:%2").arg(QLatin1String(p.column)).arg(values.size());
        values << valueOf(call, p);
    }
    const int rows = ProcSql::exec(c, QStringLiteral("UPDATE %1 SET %2 WHERE %3=:0")
                                          .arg(QLatin1String(t.table), sets.join(u','),
                                               QLatin1String(t.codeColumn)),
                                   values);
    if (rows == 0) { throw DbError(QStringLiteral("Kode %1 tidak ada").arg(code), QLatin1String(t.procedure)); }
}

void deleteRow(Connection &c, const MasterTable &t, const QString &code)
{
    for (const Reference &r : t.references) {
        const auto used = ProcSql::select(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:0 LIMIT 1")
                                                 .arg(QLatin1String(r.table), QLatin1String(r.column)),
                                          {code});
        if (!used.isEmpty()) {
            throw DbError(QStringLiteral("Kode %1 masih dipakai di %2").arg(code, QLatin1String(r.table)),
                          QLatin1String(t.procedure));
        }
    }
    const int rows = ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE %2=:0")
                                          .arg(QLatin1String(t.table), QLatin1String(t.codeColumn)),
                                   {code});
    if (rows == 0) { throw DbError(QStringLiteral("Kode %1 tidak ada").arg(code), QLatin1String(t.procedure)); }
}

void runMaster(const MasterTable &t, ProcCall &call)
{
    Connection &c = call.connection();
    const QString choice = textOf(call.value(1)).trimmed().toUpper();
    const QString code = textOf(call.value(2)).trimmed();
    if (code.isEmpty()) { throw DbError(QStringLiteral("Kode kosong"), QLatin1String(t.procedure)); }
    if (choice == u"I") {
        insertRow(c, t, call, code);
    } else if (choice == u"U") {
        updateRow(c, t, call, code);
    } else if (choice == u"D") {
        deleteRow(c, t, code);
    } else {
        throw DbError(QStringLiteral("Pilihan %1 tidak dikenal").arg(choice), QLatin1String(t.procedure));
    }
}

} // namespace

void registerMasterProcedures()
{
    for (const MasterTable &t : masterTables()) {
        Procedures::add(QLatin1String(t.procedure), [&t](ProcCall &call) { runMaster(t, call); });
    }
}
