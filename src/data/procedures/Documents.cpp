/*
 * Defines the fixed tables of each stock document kind and the rules that turn its lines into
 * stock movements, values and VAT rules. Each accessor hands out one function-local static, so
 * callers may compare documents by address, as returnedDocument does. stockDocuments and
 * documentOfTipe enumerate those statics, and movementsOf and purchaseLineValue derive what a line
 * moves. headerVatRule, keptVatRule and storedVatRule recover a header's VAT rule with a legacy
 * fallback. billOfMaterials reads saved components and checks them against allowedComponent.
 */
#include "data/procedures/Documents.h"

#include "data/procedures/ProcSql.h"
#include "platform/db/DbError.h"

const DocumentType &salesDocument()
{
    static const DocumentType d{.header = "dbJual", .lines = "dbJualDet", .itemColumn = "KodeBrgJadi", .move = Move::Pnj,
                                .tipe = "PNJ", .partner = "KodeCust", .legacyVatPercent = 11};
    return d;
}

const DocumentType &salesReturnDocument()
{
    static const DocumentType d{.header = "dbRJual", .lines = "dbRJualDet", .itemColumn = "KodeBrgJadi", .move = Move::Rpj,
                                .tipe = "RPJ", .partner = "KodeCust", .legacyVatPercent = 10};
    return d;
}

const DocumentType &purchaseDocument()
{
    static const DocumentType d{.header = "dbBeli", .lines = "dbBeliDet", .itemColumn = "KodeBrg", .move = Move::Pbl,
                                .tipe = "PBL", .partner = "KodeSupp", .legacyVatPercent = 10};
    return d;
}

const DocumentType &purchaseReturnDocument()
{
    static const DocumentType d{.header = "dbRBeli", .lines = "dbRBeliDet", .itemColumn = "KodeBrg", .move = Move::Rpb,
                                .tipe = "RBL", .partner = "KodeSupp", .legacyVatPercent = 10};
    return d;
}

const DocumentType &salesOrderDocument()
{
    static const DocumentType d{.header = "dbSO", .lines = "dbSODet", .itemColumn = "KodeBrgJadi", .tipe = "SO",
                                .partner = "KodeCust", .controller = "KodeController", .legacyVatPercent = 10};
    return d;
}

const DocumentType &productionDocument(ItemKind made)
{
    static const DocumentType rakit1{.header = "dbprdBarangRakit1", .lines = "dbprdBarangRakit1Det",
                                     .itemColumn = "KodeBrgRakit1", .move = Move::Pro, .fixedKind = ItemKind::Rakit1,
                                     .production = true, .tipe = "PR1"};
    static const DocumentType rakit2{.header = "dbprdBarangRakit2", .lines = "dbprdBarangRakit2Det",
                                     .itemColumn = "KodeBrgRakit2", .move = Move::Pro, .fixedKind = ItemKind::Rakit2,
                                     .production = true, .tipe = "PR2"};
    static const DocumentType jadi{.header = "dbprdbarangjadi", .lines = "dbprdbarangjadiDet", .itemColumn = "KodeBrgJadi",
                                   .move = Move::Pro, .fixedKind = ItemKind::Jadi, .production = true, .tipe = "PRD"};
    switch (made) {
    case ItemKind::Rakit1: return rakit1;
    case ItemKind::Rakit2: return rakit2;
    case ItemKind::Jadi: return jadi;
    case ItemKind::Basic: break;
    }
    // Basic items have no production document, so asking for one throws.
    throw DbError(QStringLiteral("Barang dasar tidak diproduksi"), QStringLiteral("production"));
}

const DocumentType &correctionDocument(ItemKind kind)
{
    // Corrections carry two movements (QntIn, QntOut); `move` names the in.
    static const DocumentType basic{.header = "dbKoreksi", .lines = "dbKoreksidet", .itemColumn = "KodeBrg",
                                    .move = Move::Adi, .fixedKind = ItemKind::Basic, .correction = true, .tipe = "KRD"};
    static const DocumentType rakit1{.header = "dbKoreksiBarangRakit1", .lines = "dbKoreksiBarangRakit1det",
                                     .itemColumn = "KodeBrgRakit1", .move = Move::Adi, .fixedKind = ItemKind::Rakit1,
                                     .correction = true, .tipe = "KR1"};
    static const DocumentType rakit2{.header = "dbKoreksiBarangRakit2", .lines = "dbKoreksiBarangRakit2det",
                                     .itemColumn = "KodeBrgRakit2", .move = Move::Adi, .fixedKind = ItemKind::Rakit2,
                                     .correction = true, .tipe = "KR2"};
    static const DocumentType jadi{.header = "dbKoreksiBarangJadi", .lines = "dbKoreksiBarangJadidet",
                                   .itemColumn = "KodeBrgJadi", .move = Move::Adi, .fixedKind = ItemKind::Jadi,
                                   .correction = true, .tipe = "KRJ"};
    switch (kind) {
    case ItemKind::Basic: return basic;
    case ItemKind::Rakit1: return rakit1;
    case ItemKind::Rakit2: return rakit2;
    case ItemKind::Jadi: return jadi;
    }
    // Reached only with a value outside the four listed kinds; it falls back to the basic
    // correction.
    return basic;
}

std::vector<const DocumentType *> stockDocuments()
{
    // The sales order is left out because it moves no stock; documentOfTipe adds it back.
    return {&salesDocument(), &salesReturnDocument(), &purchaseDocument(), &purchaseReturnDocument(),
            &productionDocument(ItemKind::Rakit1), &productionDocument(ItemKind::Rakit2),
            &productionDocument(ItemKind::Jadi), &correctionDocument(ItemKind::Basic),
            &correctionDocument(ItemKind::Rakit1), &correctionDocument(ItemKind::Rakit2),
            &correctionDocument(ItemKind::Jadi)};
}

QString orderRemainingSql(const QString &order, const QString &item)
{
    // %1 and %2 are pasted into the text, not bound, so they must be SQL expressions. Quantities
    // are multiplied by Isi into base units: ordering 10 with Isi 12 (120), selling 5 (60) and
    // taking 1 back (12) leaves 72.
    return QStringLiteral(
               "((SELECT coalesce(sum(o.Qnt*o.Isi),0) FROM dbSODet o WHERE o.NoBukti=%1 AND o.KodeBrgJadi=%2)"
               " - (SELECT coalesce(sum(s.Qnt*s.Isi),0) FROM dbJual sh JOIN dbJualDet s ON s.NoBukti=sh.NoBukti"
               " WHERE sh.NoSO=%1 AND s.KodeBrgJadi=%2)"
               " + (SELECT coalesce(sum(r.Qnt*r.Isi),0) FROM dbRJual rh JOIN dbRJualDet r ON r.NoBukti=rh.NoBukti"
               " WHERE rh.NoSO=%1 AND r.KodeBrgJadi=%2))")
        .arg(order, item);
}

const DocumentType &documentOfTipe(const QString &tipe)
{
    std::vector<const DocumentType *> all = stockDocuments();
    all.push_back(&salesOrderDocument());
    for (const DocumentType *d : all) {
        // The tipe is trimmed and compared without case, so " pbl" finds the purchase document;
        // the first match wins.
        if (d->tipe.compare(tipe.trimmed(), Qt::CaseInsensitive) == 0) { return *d; }
    }
    throw DbError(QStringLiteral("Tipe dokumen %1 tidak dikenal").arg(tipe), QStringLiteral("documents"));
}

std::vector<Movement> movementsOf(const DocumentType &doc, const LineAmounts &line)
{
    // Sales orders carry no move and so make no movements.
    if (!doc.move) { return {}; }
    if (doc.correction) {
        // Both correction movements carry no value, so they take the month's average.
        return {{Move::Adi, baseQuantity(line.qntIn, line.isi), {}}, {Move::Ado, baseQuantity(line.qntOut, line.isi), {}}};
    }
    const Decimal base = baseQuantity(line.qnt, line.isi);
    // Only purchases carry a value; sales, both returns and production get an empty one.
    if (*doc.move == Move::Pbl) {
        return {{Move::Pbl, base, purchaseLineValue(line)}};
    }
    return {{*doc.move, base, {}}};
}

Decimal purchaseLineValue(const LineAmounts &line)
{
    // Worked: Qnt 10, Harga 1000 and DiscRp 100 give 9000; a 10% document discount leaves 8100;
    // with PPn "I" that is then divided by the rule's factor before rounding to two places.
    Decimal value = line.qnt * line.harga - line.qnt * line.discRp;
    value = value * (Decimal(100) - line.docDisc) / Decimal(100);
    if (line.ppn.trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) == 0) { value = line.vat.withoutVat(value, line.luxury); }
    return round2(value);
}

VatRule headerVatRule(const DocumentType &doc, const QVariant &rate, const QVariant &num, const QVariant &den)
{
    // When the header's columns yield a rule it is kept; otherwise the document's legacy percent
    // applies on the full price, with a base share of 1/1 and no date.
    if (const std::optional<VatRule> kept = vatRuleFromColumns(rate, num, den)) { return *kept; }
    return {QDate(), Decimal(doc.legacyVatPercent), 1, 1};
}

std::optional<ReturnedDocument> returnedDocument(const DocumentType &doc)
{
    // Compares by address, which holds because each accessor returns the same static object every
    // time.
    if (&doc == &salesReturnDocument()) { return ReturnedDocument{&salesDocument(), QStringLiteral("NoPnj")}; }
    if (&doc == &purchaseReturnDocument()) { return ReturnedDocument{&purchaseDocument(), QStringLiteral("NoPBL")}; }
    return std::nullopt;
}

std::optional<VatRule> storedVatRule(Connection &c, const DocumentType &doc, const QString &noBukti)
{
    const QStringList &columns = vatRuleColumns();
    const ProcSql::Rows r =
        ProcSql::select(c, QStringLiteral("SELECT %1 FROM %2 WHERE NoBukti=:0").arg(columns.join(u','), doc.header), {noBukti});
    if (r.isEmpty()) { return std::nullopt; }
    return keptVatRule(doc, r);
}

VatRule keptVatRule(const DocumentType &doc, const ProcSql::Rows &header, int row)
{
    const QStringList &columns = vatRuleColumns();
    // Looks the columns up by name, so `header` must have been selected with all three rule
    // columns, as storedVatRule does.
    return headerVatRule(doc, header.value(row, columns[0]), header.value(row, columns[1]), header.value(row, columns[2]));
}

QString stockWarehouse(const QString &kodeGdg)
{
    const QString g = kodeGdg.trimmed();
    // An empty or blank warehouse code becomes "A"; other codes are only trimmed.
    return g.isEmpty() ? QStringLiteral("A") : g;
}

bool allowedComponent(ItemKind made, ItemKind component)
{
    switch (made) {
    case ItemKind::Rakit1: return component == ItemKind::Basic;
    case ItemKind::Rakit2:
    case ItemKind::Jadi: return component == ItemKind::Basic || component == ItemKind::Rakit1;
    // Basic items are never made, so they allow no component.
    case ItemKind::Basic: break;
    }
    return false;
}

std::vector<BomLine> billOfMaterials(Connection &c, ItemKind made, const QString &code, bool anyKind)
{
    const KindInfo &k = kindInfo(made);
    const ProcSql::Rows r = ProcSql::select(
        c,
        QStringLiteral("SELECT KodeBrg,TipeKodeBrg,Qnt FROM %1 WHERE %2=:0 AND isSave='Y' ORDER BY KodeBrg").arg(k.bomTable, k.codeColumn),
        {code});
    std::vector<BomLine> out;
    for (int i = 0; i < r.size(); ++i) {
        const QString label = r.text(i, QStringLiteral("TipeKodeBrg"));
        const auto kind = kindFromLabel(label);
        // An unknown label always throws; a known kind throws only when `anyKind` is false and the
        // made kind may not use it. The first bad line stops the read, so no partial list is
        // returned.
        if (!kind || (!anyKind && !allowedComponent(made, *kind))) {
            throw DbError(QStringLiteral("%1 tidak boleh menjadi bahan %2 %3").arg(label, k.jenisBrg, code), k.bomTable);
        }
        out.push_back({*kind, r.text(i, QStringLiteral("KodeBrg")), r.decimal(i, QStringLiteral("Qnt"))});
    }
    return out;
}
