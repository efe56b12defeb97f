#include "data/procedures/Documents.h"

#include "data/procedures/ProcSql.h"
#include "platform/db/DbError.h"

const DocumentType &salesDocument()
{
    static const DocumentType d{"dbJual", "dbJualDet", "KodeBrgJadi", Move::Pnj, {}, false, false};
    return d;
}

const DocumentType &salesReturnDocument()
{
    static const DocumentType d{"dbRJual", "dbRJualDet", "KodeBrgJadi", Move::Rpj, {}, false, false};
    return d;
}

const DocumentType &purchaseDocument()
{
    static const DocumentType d{"dbBeli", "dbBeliDet", "KodeBrg", Move::Pbl, {}, false, false};
    return d;
}

const DocumentType &purchaseReturnDocument()
{
    static const DocumentType d{"dbRBeli", "dbRBeliDet", "KodeBrg", Move::Rpb, {}, false, false};
    return d;
}

const DocumentType &salesOrderDocument()
{
    static const DocumentType d{"dbSO", "dbSODet", "KodeBrgJadi", std::nullopt, {}, false, false};
    return d;
}

const DocumentType &productionDocument(ItemKind made)
{
    static const DocumentType rakit1{"dbprdBarangRakit1", "dbprdBarangRakit1Det", "KodeBrgRakit1", Move::Pro,
                                     ItemKind::Rakit1, true, false};
    static const DocumentType rakit2{"dbprdBarangRakit2", "dbprdBarangRakit2Det", "KodeBrgRakit2", Move::Pro,
                                     ItemKind::Rakit2, true, false};
    static const DocumentType jadi{"dbprdbarangjadi", "dbprdbarangjadiDet", "KodeBrgJadi", Move::Pro,
                                   ItemKind::Jadi, true, false};
    switch (made) {
    case ItemKind::Rakit1: return rakit1;
    case ItemKind::Rakit2: return rakit2;
    case ItemKind::Jadi: return jadi;
    case ItemKind::Basic: break;
    }
    throw DbError(QStringLiteral("Barang dasar tidak diproduksi"), QStringLiteral("production"));
}

const DocumentType &correctionDocument(ItemKind kind)
{
    // Corrections carry two movements (QntIn, QntOut); `move` names the in.
    static const DocumentType basic{"dbKoreksi", "dbKoreksidet", "KodeBrg", Move::Adi, ItemKind::Basic, false, true};
    static const DocumentType rakit1{"dbKoreksiBarangRakit1", "dbKoreksiBarangRakit1det", "KodeBrgRakit1", Move::Adi,
                                     ItemKind::Rakit1, false, true};
    static const DocumentType rakit2{"dbKoreksiBarangRakit2", "dbKoreksiBarangRakit2det", "KodeBrgRakit2", Move::Adi,
                                     ItemKind::Rakit2, false, true};
    static const DocumentType jadi{"dbKoreksiBarangJadi", "dbKoreksiBarangJadidet", "KodeBrgJadi", Move::Adi,
                                   ItemKind::Jadi, false, true};
    switch (kind) {
    case ItemKind::Basic: return basic;
    case ItemKind::Rakit1: return rakit1;
    case ItemKind::Rakit2: return rakit2;
    case ItemKind::Jadi: return jadi;
    }
    return basic;
}

std::vector<const DocumentType *> stockDocuments()
{
    return {&salesDocument(), &salesReturnDocument(), &purchaseDocument(), &purchaseReturnDocument(),
            &productionDocument(ItemKind::Rakit1), &productionDocument(ItemKind::Rakit2),
            &productionDocument(ItemKind::Jadi), &correctionDocument(ItemKind::Basic),
            &correctionDocument(ItemKind::Rakit1), &correctionDocument(ItemKind::Rakit2),
            &correctionDocument(ItemKind::Jadi)};
}

Decimal purchaseLineValue(Decimal qnt, Decimal harga, Decimal discRp, Decimal docDisc, const QString &ppn)
{
    Decimal value = qnt * harga - qnt * discRp;
    value = value * (Decimal(100) - docDisc) / Decimal(100);
    if (ppn.trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) == 0) {
        value = value / Decimal::fromString(QStringLiteral("1.10"));
    }
    return round2(value);
}

QString stockWarehouse(const QString &kodeGdg)
{
    const QString g = kodeGdg.trimmed();
    return g.isEmpty() ? QStringLiteral("A") : g;
}

std::vector<BomLine> billOfMaterials(Connection &c, ItemKind made, const QString &code)
{
    const KindInfo &k = kindInfo(made);
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT KodeBrg,TipeKodeBrg,Qnt FROM %1 WHERE %2=:0 ORDER BY KodeBrg").arg(k.bomTable, k.codeColumn),
        {code});
    std::vector<BomLine> out;
    for (int i = 0; i < r.size(); ++i) {
        const auto kind = kindFromLabel(r.text(i, QStringLiteral("TipeKodeBrg")));
        if (!kind) {
            throw DbError(QStringLiteral("Tipe barang %1 tidak dikenal").arg(r.text(i, QStringLiteral("TipeKodeBrg"))),
                          k.bomTable);
        }
        out.push_back({*kind, r.text(i, QStringLiteral("KodeBrg")), r.decimal(i, QStringLiteral("Qnt"))});
    }
    return out;
}
