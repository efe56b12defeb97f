// Item procedures: sp_barang (basic items) and sp_barangJadi / sp_barangRakit1 / sp_barangRakit2
// (made items with their bills of materials).
#include "data/procedures/Documents.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"

using ProcSql::dec;
using ProcSql::textOf;

namespace {

QString textAt(const ProcCall &call, int pos) { return textOf(call.value(pos)); }
Decimal decAt(const ProcCall &call, int pos) { return Decimal::fromVariant(call.value(pos)); }
QVariant dateAt(const ProcCall &call, int pos)
{
    const QDateTime dt = ProcSql::toDateTime(call.value(pos));
    return dt.isValid() ? QVariant(dt) : QVariant(QMetaType(QMetaType::QDateTime));
}

bool any(Connection &c, const QString &sql, const QVariantList &params)
{
    return !ProcSql::select(c, sql + QStringLiteral(" LIMIT 1"), params).isEmpty();
}

// Bill-of-materials labels that name components of each kind.
QString labelsOf(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Basic: return QStringLiteral("'Barang Dasar'");
    case ItemKind::Rakit1: return QStringLiteral("'Barang Rakit','Barang Rakit I'");
    case ItemKind::Rakit2: return QStringLiteral("'Barang Rakit II'");
    case ItemKind::Jadi: return QStringLiteral("'Barang Jadi'");
    }
    return {};
}

// An item is in use while a document line, a packing line, a bill of materials or a stock row
// with any figure names it. Stock rows that only hold zeros (prepared for opening stock) are not.
bool itemInUse(Connection &c, ItemKind kind, const QString &code)
{
    const KindInfo &k = kindInfo(kind);
    const QString jenis = kindInfo(kind).jenisBrg;
    for (const DocumentType *doc : {&salesDocument(), &salesReturnDocument(), &purchaseDocument(),
                                    &purchaseReturnDocument(), &salesOrderDocument()}) {
        if (kind == ItemKind::Rakit2) { break; }   // trading lines name no assembly-II items
        if (any(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:0 AND JenisBrg=:1").arg(doc->lines, doc->itemColumn),
                {code, jenis})) {
            return true;
        }
    }
    if (kind != ItemKind::Rakit2
        && any(c, QStringLiteral("SELECT 1 FROM dbjualpackinglist WHERE kodebrgjadi=:0 AND jenisbrg=:1"), {code, jenis})) {
        return true;
    }
    std::vector<const DocumentType *> own{&correctionDocument(kind)};
    if (k.made) { own.push_back(&productionDocument(kind)); }
    for (const DocumentType *doc : own) {
        if (any(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:0").arg(doc->lines, doc->itemColumn), {code})) { return true; }
    }
    for (ItemKind owner : {ItemKind::Rakit1, ItemKind::Rakit2, ItemKind::Jadi}) {
        if (any(c, QStringLiteral("SELECT 1 FROM %1 WHERE KodeBrg=:0 AND TipeKodeBrg IN (%2)").arg(kindInfo(owner).bomTable, labelsOf(kind)),
                {code})) {
            return true;
        }
    }
    QStringList figures{"QntAwl", "HrgAwl", "XQntAwl", "XHrgAwl"};
    for (int m = 0; m < MoveCount - (k.made ? 0 : 1); ++m) {
        figures << QStringLiteral("Qnt") + moveName(Move(m)) << QStringLiteral("Hrg") + moveName(Move(m));
    }
    return any(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:0 AND (%3<>0)").arg(k.stockTable, k.codeColumn, figures.join(QStringLiteral("<>0 OR "))),
               {code});
}

// Deletes the item with its empty stock rows (and its bill of materials); refused while in use.
void deleteItem(Connection &c, ItemKind kind, const QString &code)
{
    const KindInfo &k = kindInfo(kind);
    if (itemInUse(c, kind, code)) {
        throw DbError(QStringLiteral("Barang %1 berkaitan dengan transaksi").arg(code), k.itemTable);
    }
    ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE %2=:0").arg(k.stockTable, k.codeColumn), {code});
    if (k.made) { ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE %2=:0").arg(k.bomTable, k.codeColumn), {code}); }
    ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE %2=:0").arg(k.itemTable, k.codeColumn), {code});
}

// sp_barang: "I" adds a basic item, "U" rewrites it (adding it when missing), "D" deletes it.
void sp_barang(ProcCall &call)
{
    Connection &c = call.connection();
    const QString choice = textAt(call, 1).trimmed().toUpper();
    const QString code = textAt(call, 2).trimmed();
    if (code.isEmpty()) { throw DbError(QStringLiteral("Kode barang kosong"), QStringLiteral("sp_barang")); }
    if (choice == u"D") {
        deleteItem(c, ItemKind::Basic, code);
        return;
    }
    if (choice != u"I" && choice != u"U") { throw DbError(QStringLiteral("Pilihan %1 tidak dikenal").arg(choice), QStringLiteral("sp_barang")); }
    const QStringList cols{"KodeBrg", "NamaBrg", "KodeGrp", "Sat_1", "Sat_2", "Sat_3", "Isi1", "Isi2", "Isi3",
                           "HrgBeli_1", "HrgBeli_2", "HrgBeli_3", "HrgJual_1", "HrgJual_2", "HrgJual_3", "HrgJLMin_1",
                           "HrgJLMin_2", "QntMin", "TglInput", "TglBeli", "Pemakai", "Perkiraan", "Lokasi", "Aktif",
                           "DiskonToko", "QntMax", "Kategori", "QntAwl", "RpAwl", "KodeSubGrp"};
    QVariantList values{code};
    for (int pos = 3; pos <= 31; ++pos) {
        if (pos >= 8 && pos <= 19) { values << dec(decAt(call, pos)); }
        else if (pos == 26 || pos == 27 || pos == 29 || pos == 30) { values << dec(decAt(call, pos)); }
        else if (pos == 20 || pos == 21) { values << dateAt(call, pos); }
        else if (pos == 25 || pos == 28) { values << call.value(pos).toInt(); }
        else { values << textAt(call, pos); }
    }
    QStringList marks, sets;
    for (int i = 0; i < cols.size(); ++i) {
        marks << QStringLiteral(":%1").arg(i);
        if (i > 0) { sets << QStringLiteral("%1=excluded.%1").arg(cols[i]); }
    }
    const QString insert = QStringLiteral("INSERT INTO dbBarang (%1) VALUES (%2)").arg(cols.join(u','), marks.join(u','));
    ProcSql::exec(c, choice == u"I" ? insert : insert + QStringLiteral(" ON CONFLICT (KodeBrg) DO UPDATE SET ") + sets.join(u','),
                  values);
}

// Component kinds a made kind's bill may name: assembly I is made of basic items; assembly II
// of basic and assembly-I items; finished items of basic, assembly-I and assembly-II items.
bool allowedComponent(ItemKind owner, ItemKind component)
{
    switch (owner) {
    case ItemKind::Rakit1: return component == ItemKind::Basic;
    case ItemKind::Rakit2: return component == ItemKind::Basic || component == ItemKind::Rakit1;
    case ItemKind::Jadi: return component != ItemKind::Jadi;
    case ItemKind::Basic: break;
    }
    return false;
}

// The bill-of-materials procedures. Modes: "I" adds an unsaved component line (a component already
// in the bill is left as it is), "D1" removes one, "U" writes the item row with the bill's totals
// (adding it when missing), "Y" saves every line, "N" discards the unsaved ones, "D" deletes the
// item and its bill (refused while the item is in use).
template <ItemKind Owner>
void bomProcedure(ProcCall &call)
{
    Connection &c = call.connection();
    const KindInfo &k = kindInfo(Owner);
    const QString mode = textAt(call, 1).trimmed().toUpper();
    const QString code = textAt(call, 2).trimmed();
    if (mode == u"I") {
        const QString component = textAt(call, 5).trimmed();
        const auto kind = kindFromLabel(textAt(call, 6));
        if (!kind || !allowedComponent(Owner, *kind)) {
            throw DbError(QStringLiteral("Tipe barang %1 tidak boleh di %2").arg(textAt(call, 6), k.itemTable), k.bomTable);
        }
        const KindInfo &ck = kindInfo(*kind);
        if (!any(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:0").arg(ck.itemTable, ck.codeColumn), {component})) {
            throw DbError(QStringLiteral("Kode barang %1 tidak ada").arg(component), ck.itemTable);
        }
        ProcSql::exec(c,
                      QStringLiteral("INSERT INTO %1 (%2,KodeBrg,TipeKodeBrg,Qnt,HRGBELI_1,HRGJUAL_1,isSave,TglInput,IDUser) "
                                     "VALUES (:0,:1,:2,:3,:4,:5,:6,:7,:8) ON CONFLICT (%2,KodeBrg) DO NOTHING")
                          .arg(k.bomTable, k.codeColumn),
                      {code, component, textAt(call, 6), dec(decAt(call, 7)), dec(decAt(call, 11)), dec(decAt(call, 12)),
                       textAt(call, 8).isEmpty() ? QStringLiteral("N") : textAt(call, 8), dateAt(call, 9), textAt(call, 10)});
    } else if (mode == u"D1") {
        ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE %2=:0 AND KodeBrg=:1").arg(k.bomTable, k.codeColumn),
                      {code, textAt(call, 5).trimmed()});
    } else if (mode == u"U") {
        if (code.isEmpty()) { throw DbError(QStringLiteral("Kode barang kosong"), k.itemTable); }
        ProcSql::exec(c,
                      QStringLiteral("INSERT INTO %1 (%2,%3,Aktif,TglInput,IDUser,HrgBeli_1,HrgJual_1,Sat1) "
                                     "VALUES (:0,:1,:2,:3,:4,:5,:6,:7) ON CONFLICT (%2) DO UPDATE SET %3=excluded.%3,"
                                     "Aktif=excluded.Aktif,TglInput=excluded.TglInput,IDUser=excluded.IDUser,"
                                     "HrgBeli_1=excluded.HrgBeli_1,HrgJual_1=excluded.HrgJual_1,Sat1=excluded.Sat1")
                          .arg(k.itemTable, k.codeColumn, k.nameColumn),
                      {code, textAt(call, 3), call.value(4).toInt(), dateAt(call, 9), textAt(call, 10),
                       dec(decAt(call, 13)), dec(decAt(call, 14)), textAt(call, 15)});
    } else if (mode == u"Y") {
        ProcSql::exec(c, QStringLiteral("UPDATE %1 SET isSave='Y' WHERE %2=:0").arg(k.bomTable, k.codeColumn), {code});
    } else if (mode == u"N") {
        ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE %2=:0 AND isSave='N'").arg(k.bomTable, k.codeColumn), {code});
    } else if (mode == u"D") {
        deleteItem(c, Owner, code);
    } else {
        throw DbError(QStringLiteral("Mode %1 tidak dikenal").arg(mode), k.bomTable);
    }
}

} // namespace

void registerItemProcedures()
{
    Procedures::add(QStringLiteral("sp_barang"), sp_barang);
    Procedures::add(QStringLiteral("sp_barangJadi"), bomProcedure<ItemKind::Jadi>);
    Procedures::add(QStringLiteral("sp_barangRakit1"), bomProcedure<ItemKind::Rakit1>);
    Procedures::add(QStringLiteral("sp_barangRakit2"), bomProcedure<ItemKind::Rakit2>);
}
