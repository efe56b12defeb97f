// Item procedures: sp_barang (basic items) and sp_barangJadi / sp_barangRakit1 / sp_barangRakit2
// (made items with their bills of materials).
#include "data/procedures/Documents.h"
#include "data/procedures/ItemProcedures.h"

#include "data/procedures/ChangeHistory.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/Procedures.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"

using ProcSql::dec;

namespace {

QVariant dateAt(const ProcCall &call, int pos)
{
    const QDateTime dt = call.dateTime(pos);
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
// The item's row is locked first, as every line that names the item locks it: a line being saved
// meanwhile is seen once committed, one saved after finds no item.
void deleteItem(Connection &c, ItemKind kind, const QString &code)
{
    const KindInfo &k = kindInfo(kind);
    const ProcSql::Rows item = ProcSql::selectForUpdate(c, QStringLiteral("SELECT * FROM %1 WHERE %2=:0").arg(k.itemTable, k.codeColumn), {code});
    if (itemInUse(c, kind, code)) {
        throw DbError(QStringLiteral("Barang %1 berkaitan dengan transaksi").arg(code), k.itemTable);
    }
    ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE %2=:0").arg(k.stockTable, k.codeColumn), {code});
    if (k.made) { ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE %2=:0").arg(k.bomTable, k.codeColumn), {code}); }
    ChangeHistory::record(c, {.action = ChangeHistory::Action::Delete, .table = k.itemTable, .key = {.kodeBrg = code},
                              .before = ChangeHistory::rowOf(item)});
    ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE %2=:0").arg(k.itemTable, k.codeColumn), {code});
}

// sp_barang: "I" adds a basic item, "U" rewrites it (adding it when missing), "D" deletes it.
void sp_barang(ProcCall &call)
{
    Connection &c = call.connection();
    using namespace BarangParam;
    const QString choice = call.text(Choice).trimmed().toUpper();
    const QString code = call.text(KodeBrg).trimmed();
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
    // Every parameter after the code, in order, by its declared type.
    QVariantList values{code};
    const QList<ProcParam> &params = barangSignature().params;
    for (int pos = NamaBrg; pos <= KodeSubGrp; ++pos) {
        switch (params[pos - 1].type) {
        case ParamType::Decimal: values << dec(call.decimal(pos)); break;
        case ParamType::DateTime: values << dateAt(call, pos); break;
        case ParamType::Integer: values << call.integer(pos); break;
        case ParamType::Text: values << call.text(pos); break;
        }
    }
    // "I" adds (a code that exists fails on the key); "U" rewrites, adding the item when missing.
    const ProcSql::Rows before =
        choice == u"I" ? ProcSql::Rows() : ProcSql::selectForUpdate(c, QStringLiteral("SELECT * FROM dbBarang WHERE KodeBrg=:0"), {code});
    ProcSql::Batch writes;
    writes.upsert(QStringLiteral("dbBarang"), cols, choice == u"I" ? 0 : 1, {values});
    ChangeHistory::add(writes, {.action = before.isEmpty() ? ChangeHistory::Action::Insert : ChangeHistory::Action::Update,
                                .table = QStringLiteral("dbBarang"), .key = {.kodeBrg = code},
                                .before = ChangeHistory::rowOf(before), .after = {cols, values}});
    writes.run(c);
}

// The bill-of-materials procedures. Modes: "I" adds an unsaved component line (a component already
// in the bill is left as it is; a negative quantity or price is refused), "D1" removes one, "U"
// writes the item row with the bill's totals (adding it when missing), "Y" saves the lines, "N"
// discards the unsaved ones, "D" deletes the item and its bill (refused while the item is in use).
// Unsaved lines belong to the user who added them (@IDUser): "Y", "N" and "D1" touch only that
// user's unsaved lines, so that two workstations editing the same bill never save or discard each
// other's lines.
// The components a save ("Y") makes part of the bill, each recorded as added.
void recordSavedComponents(Connection &c, const KindInfo &k, const QString &code, const QString &user)
{
    const ProcSql::Rows added = ProcSql::select(
        c, QStringLiteral("SELECT * FROM %1 WHERE %2=:0 AND isSave='N' AND IDUser=:1").arg(k.bomTable, k.codeColumn), {code, user});
    for (int i = 0; i < added.size(); ++i) {
        ChangeHistory::record(c, {.action = ChangeHistory::Action::Insert, .table = k.bomTable,
                                  .key = {.kodeBrg = code, .other = added.text(i, QStringLiteral("KodeBrg"))},
                                  .after = ChangeHistory::rowOf(added, i)});
    }
}

template <ItemKind Owner>
void bomProcedure(ProcCall &call)
{
    using namespace BomParam;
    Connection &c = call.connection();
    const KindInfo &k = kindInfo(Owner);
    const QString mode = call.text(Mode).trimmed().toUpper();
    const QString code = call.text(KodeBrgMade).trimmed();
    if (mode == u"I") {
        const QString component = call.text(KodeBrg).trimmed();
        const auto kind = kindFromLabel(call.text(TipeKodeBrg));
        if (!kind || !allowedComponent(Owner, *kind)) {
            throw DbError(QStringLiteral("%1 tidak boleh menjadi bahan %2").arg(call.text(TipeKodeBrg), k.jenisBrg), k.bomTable);
        }
        if (call.decimal(Qnt).isNegative() || call.decimal(HrgBeli1).isNegative() || call.decimal(HrgJual1).isNegative()) {
            throw DbError(QStringLiteral("Quantity dan harga bahan %1 tidak boleh negatif").arg(component), k.bomTable);
        }
        const KindInfo &ck = kindInfo(*kind);
        if (!any(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:0").arg(ck.itemTable, ck.codeColumn), {component})) {
            throw DbError(QStringLiteral("Kode barang %1 tidak ada").arg(component), ck.itemTable);
        }
        ProcSql::exec(c,
                      QStringLiteral("INSERT INTO %1 (%2,KodeBrg,TipeKodeBrg,Qnt,HRGBELI_1,HRGJUAL_1,isSave,TglInput,IDUser) "
                                     "VALUES (:0,:1,:2,:3,:4,:5,:6,:7,:8) ON CONFLICT (%2,KodeBrg) DO NOTHING")
                          .arg(k.bomTable, k.codeColumn),
                      {code, component, call.text(TipeKodeBrg), dec(call.decimal(Qnt)), dec(call.decimal(HrgBeli1)),
                       dec(call.decimal(HrgJual1)), call.text(IsSave).isEmpty() ? QStringLiteral("N") : call.text(IsSave),
                       dateAt(call, TglInput), call.text(IDUser)});
    } else if (mode == u"D1") {
        ChangeHistory::Watch watch(c, k.bomTable, QStringLiteral("%1=:0 AND KodeBrg=:1 AND isSave='Y'").arg(k.codeColumn),
                                   {code, call.text(KodeBrg).trimmed()}, {.kodeBrg = code, .other = call.text(KodeBrg).trimmed()});
        ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE %2=:0 AND KodeBrg=:1 AND (isSave='Y' OR IDUser=:2)").arg(k.bomTable, k.codeColumn),
                      {code, call.text(KodeBrg).trimmed(), call.text(IDUser)});
        watch.finish();
    } else if (mode == u"U") {
        if (code.isEmpty()) { throw DbError(QStringLiteral("Kode barang kosong"), k.itemTable); }
        ChangeHistory::Watch watch(c, k.itemTable, k.codeColumn + QStringLiteral("=:0"), {code}, {.kodeBrg = code});
        ProcSql::exec(c,
                      QStringLiteral("INSERT INTO %1 (%2,%3,Aktif,TglInput,IDUser,HrgBeli_1,HrgJual_1,Sat1) "
                                     "VALUES (:0,:1,:2,:3,:4,:5,:6,:7) ON CONFLICT (%2) DO UPDATE SET %3=excluded.%3,"
                                     "Aktif=excluded.Aktif,TglInput=excluded.TglInput,IDUser=excluded.IDUser,"
                                     "HrgBeli_1=excluded.HrgBeli_1,HrgJual_1=excluded.HrgJual_1,Sat1=excluded.Sat1")
                          .arg(k.itemTable, k.codeColumn, k.nameColumn),
                      {code, call.text(NamaBrgMade), call.integer(Aktif), dateAt(call, TglInput), call.text(IDUser),
                       dec(call.decimal(TotHrgBeli1)), dec(call.decimal(TotHrgJual1)), call.text(Sat1)});
        watch.finish();
    } else if (mode == u"Y") {
        recordSavedComponents(c, k, code, call.text(IDUser));
        ProcSql::exec(c, QStringLiteral("UPDATE %1 SET isSave='Y' WHERE %2=:0 AND isSave='N' AND IDUser=:1").arg(k.bomTable, k.codeColumn),
                      {code, call.text(IDUser)});
    } else if (mode == u"N") {
        ProcSql::exec(c, QStringLiteral("DELETE FROM %1 WHERE %2=:0 AND isSave='N' AND IDUser=:1").arg(k.bomTable, k.codeColumn),
                      {code, call.text(IDUser)});
    } else if (mode == u"D") {
        deleteItem(c, Owner, code);
    } else {
        throw DbError(QStringLiteral("Mode %1 tidak dikenal").arg(mode), k.bomTable);
    }
}

ProcParam text(const char *name, int size) { return {QLatin1String(name), ParamType::Text, size}; }
ProcParam number(const char *name) { return {QLatin1String(name), ParamType::Decimal, 0}; }
ProcParam integer(const char *name) { return {QLatin1String(name), ParamType::Integer, 0}; }
ProcParam date(const char *name) { return {QLatin1String(name), ParamType::DateTime, 0}; }

ProcSignature bomSignatureOf(ItemKind made)
{
    const QString suffix = kindInfo(made).codeColumn.mid(7);   // "Jadi", "Rakit1", "Rakit2"
    const QByteArray code = ("@KodeBrg" + suffix).toLatin1(), name = ("@NamaBrg" + suffix).toLatin1();
    return {QStringLiteral("sp_barang") + suffix,
            {text("@Mode", 5), text(code.constData(), 20), text(name.constData(), 100), integer("@Aktif"), text("@KodeBrg", 20),
             text("@TipeKodeBrg", 20), number("@Qnt"), text("@isSave", 1), date("@tglInput"), text("@IDUser", 100),
             number("@Hrgbeli_1"), number("@Hrgjual_1"), number("@totHrgbeli_1"), number("@totHrgjual_1"), text("@sat1", 50)}};
}

} // namespace

const ProcSignature &barangSignature()
{
    static const ProcSignature s{
        "sp_barang",
        {text("@choice", 1),      text("@kodebrg", 20),     text("@namabrg", 40),     text("@KodeGrp", 20),
         text("@Sat_1", 5),       text("@Sat_2", 5),        text("@Sat_3", 5),        number("@Isi1"),
         number("@Isi2"),         number("@Isi3"),          number("@HrgBeli_1"),     number("@HrgBeli_2"),
         number("@HrgBeli_3"),    number("@HrgJual_1"),     number("@HrgJual_2"),     number("@HrgJual_3"),
         number("@HrgJLMin_1"),   number("@HrgJLMin_2"),    number("@QntMin"),        date("@TglInput"),
         date("@TglBeli"),        text("@Pemakai", 10),     text("@Perkiraan", 15),   text("@Lokasi", 50),
         integer("@Aktif"),       number("@DiskonToko"),    number("@QntMax"),        integer("@Kategori"),
         number("@QntAwal"),      number("@RpAwal"),        text("@kodesubgrp", 20)}};
    return s;
}

const ProcSignature &bomSignature(ItemKind made)
{
    static const ProcSignature jadi = bomSignatureOf(ItemKind::Jadi);
    static const ProcSignature rakit1 = bomSignatureOf(ItemKind::Rakit1);
    static const ProcSignature rakit2 = bomSignatureOf(ItemKind::Rakit2);
    switch (made) {
    case ItemKind::Jadi: return jadi;
    case ItemKind::Rakit1: return rakit1;
    case ItemKind::Rakit2: return rakit2;
    case ItemKind::Basic: break;
    }
    throw DbError(QStringLiteral("Barang dasar tidak punya daftar bahan"), QStringLiteral("bill of materials"));
}

void registerItemProcedures()
{
    Procedures::add(barangSignature(), sp_barang);
    Procedures::add(bomSignature(ItemKind::Jadi), bomProcedure<ItemKind::Jadi>);
    Procedures::add(bomSignature(ItemKind::Rakit1), bomProcedure<ItemKind::Rakit1>);
    Procedures::add(bomSignature(ItemKind::Rakit2), bomProcedure<ItemKind::Rakit2>);
}
