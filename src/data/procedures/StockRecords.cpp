/*
 * Fills the stock records that document lines now carry, working from the documents as they stand.
 * fillStockRecords runs four steps in a set order. First, each stock table marks its entered
 * openings. Next, every stock document line gets its warehouse and month from its header. Then
 * purchase lines get their stock value. Last, production lines of each made kind get their
 * components and total value. The line steps only touch lines whose StokBulan or StokNilai is
 * still NULL. The production step reads the warehouse and month the second step wrote, so the
 * steps cannot be reordered.
 */
#include "data/procedures/StockRecords.h"

#include "data/procedures/Documents.h"
#include "data/procedures/ProcSql.h"
#include "data/procedures/StockEffects.h"

using ProcSql::dec;

namespace {

// An entered opening used to be kept as the difference from what the month before carried in;
// the opening the row shows now is what the user entered.
void enteredOpenings(Connection &c)
{
    // For each of the four kinds' stock tables, a row with a nonzero entered quantity or value
    // gets FlagAwl=1. The opening it holds (QntAwl/HrgAwl) becomes its entered opening.
    for (ItemKind kind : {ItemKind::Basic, ItemKind::Rakit1, ItemKind::Rakit2, ItemKind::Jadi}) {
        ProcSql::exec(c, QStringLiteral("UPDATE %1 SET FlagAwl=1, XQntAwl=QntAwl, XHrgAwl=HrgAwl WHERE XQntAwl<>0 OR XHrgAwl<>0")
                             .arg(kindInfo(kind).stockTable));
    }
}

// Every stock line moved in its header's warehouse and month.
void lineWhereabouts(Connection &c, const DocumentType &doc)
{
    // Template of a correlated subquery on the line's header. %1 is filled with the header table
    // now, which leaves %2 for the selected expression and %3 for the lines table, filled per
    // column below.
    const QString header = QStringLiteral("(SELECT %2 FROM %1 h WHERE h.NoBukti=%3.NoBukti)").arg(doc.header);
    // A header warehouse that is NULL or blank is recorded as 'A'. The month and year come from
    // the header date.
    ProcSql::exec(c, QStringLiteral("UPDATE %1 SET StokGdg=%2, StokBulan=%3, StokTahun=%4 WHERE StokBulan IS NULL")
                         .arg(doc.lines,
                              header.arg(QStringLiteral("CASE WHEN trim(coalesce(h.KodeGdg,''))='' THEN 'A' ELSE trim(h.KodeGdg) END"), doc.lines),
                              header.arg(QStringLiteral("month(h.Tanggal)"), doc.lines),
                              header.arg(QStringLiteral("year(h.Tanggal)"), doc.lines)));
}

// Values every purchase line whose StokNilai is NULL with purchaseLineValue. It uses the line's
// quantity, price and discount, the document discount, PPn, the kept VAT rule and the luxury flag,
// and writes one UPDATE per line keyed by NoBukti and Urut.
void purchaseValues(Connection &c)
{
    const DocumentType &doc = purchaseDocument();
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT l.NoBukti, l.Urut, l.Qnt, l.Harga, l.DiscRp, l.Mewah, h.Disc, h.PPn, h.TarifPPN, h.DppPembilang,"
                          " h.DppPenyebut FROM %1 l JOIN %2 h ON h.NoBukti=l.NoBukti WHERE l.StokNilai IS NULL").arg(doc.lines, doc.header));
    for (int i = 0; i < r.size(); ++i) {
        const Decimal value = purchaseLineValue(
            {.qnt = r.decimal(i, "Qnt"), .harga = r.decimal(i, "Harga"), .discRp = r.decimal(i, "DiscRp"), .docDisc = r.decimal(i, "Disc"),
             .ppn = r.text(i, "PPn"), .vat = keptVatRule(doc, r, i),
             .luxury = r.integer(i, "Mewah") != 0});
        ProcSql::exec(c, QStringLiteral("UPDATE %1 SET StokNilai=:0 WHERE NoBukti=:1 AND Urut=:2").arg(doc.lines),
                      {dec(value), r.text(i, "NoBukti"), r.value(i, "Urut")});
    }
}

// What each production line used, from its item's saved bill at the components' averages of the
// line's month. The stock kept the values of the day; a recalculation makes both agree.
void productionComponents(Connection &c, ItemKind made)
{
    // Handles the unvalued lines of one made kind's production document.
    const DocumentType &doc = productionDocument(made);
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT NoBukti, Urut, %1 AS code, Qnt, Isi, StokGdg, StokBulan, StokTahun FROM %2 WHERE StokNilai IS NULL")
               .arg(doc.itemColumn, doc.lines));
    // The ledger is only read here. average() answers from the stored rows, and 0 for a component
    // that has none, which values that component at 0.
    StockLedger ledger(c);
    for (int i = 0; i < r.size(); ++i) {
        // The period uses StokBulan/StokTahun, so lineWhereabouts must already have filled them.
        // The value starts at 0 and sums the components.
        LineRecord record{r.text(i, "StokGdg"), periodOf(r.integer(i, "StokBulan"), r.integer(i, "StokTahun")), Decimal(), {}};
        // Example: 3 units with Isi 12 make 36 base units. A bill quantity of 0.5 then gives 18.00
        // component units.
        const Decimal base = baseQuantity(r.decimal(i, "Qnt"), r.decimal(i, "Isi"));
        for (const BomLine &b : billOfMaterials(c, made, r.text(i, "code"), true)) {
            const Decimal qty = round2(b.qnt * base);
            // Each component value is rounded to 2 places before it is added, so the line value is
            // the sum of rounded parts.
            const Decimal value = round2(qty * ledger.average(b.kind, b.code, record.period));
            record.components.push_back({b.kind, b.code, qty, value});
            *record.value += value;
        }
        // The components are saved before the line's StokNilai is set to their total.
        StockEffects::saveComponents(c, doc, r.text(i, "NoBukti"), r.integer(i, "Urut"), r.text(i, "code"), record);
        ProcSql::exec(c, QStringLiteral("UPDATE %1 SET StokNilai=:0 WHERE NoBukti=:1 AND Urut=:2").arg(doc.lines),
                      {dec(*record.value), r.text(i, "NoBukti"), r.value(i, "Urut")});
    }
}

} // namespace

void fillStockRecords(Connection &c)
{
    enteredOpenings(c);
    for (const DocumentType *doc : stockDocuments()) { lineWhereabouts(c, *doc); }
    purchaseValues(c);
    // Basic items are not made, so they have no production lines to fill.
    for (ItemKind made : {ItemKind::Rakit1, ItemKind::Rakit2, ItemKind::Jadi}) { productionComponents(c, made); }
}
