/*
 * Computes a trading document's invoice totals from its line sums, header discount and VAT key,
 * and writes them back to its header. storeDocumentTotals reads the header's discount, VAT key and
 * rule columns together with three sums over the lines in one query. It passes them through
 * documentTotals, rounds the results and updates the header. chargesVat decides whether any VAT is
 * charged at all.
 */
#include "data/procedures/DocumentTotals.h"

#include "data/procedures/ProcSql.h"
#include "data/procedures/StockLedger.h"

bool chargesVat(const QString &ppn)
{
    // Case and surrounding spaces are ignored, so " i" counts as VAT taken out of the prices; any
    // other key, empty included, charges nothing.
    const QString key = ppn.trimmed().toUpper();
    return key == u"+" || key == u"I";
}

DocumentTotals documentTotals(const LineSums &sums, Decimal discPercent, const QString &ppn, const VatRule &rule)
{
    DocumentTotals t;
    t.subtotal = sums.subtotal;
    t.lineDiscount = sums.lineDiscount;
    t.discount = discPercent / Decimal(100) * sums.subtotal;
    const bool inclusive = ppn.trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) == 0;
    const Decimal kept = (Decimal(100) - discPercent) / Decimal(100);
    // The ordinary and luxury parts are discounted and taxed separately because the rule treats
    // them differently; e.g. a subtotal of 1000 with 200 of luxury goods at a 10% discount gives
    // nets of 720 and 180.
    for (const auto &[part, luxury] : {std::pair{sums.subtotal - sums.luxury, false}, std::pair{sums.luxury, true}}) {
        const Decimal net = part * kept;
        const Decimal dpp = inclusive ? rule.withoutVat(net, luxury) : net;
        t.dpp += dpp;
        t.otherBase += rule.otherBase(dpp, luxury);
    }
    // With a key other than "+" or "I" the base is still summed but VAT is zero, so the grand
    // total equals the DPP.
    t.vat = chargesVat(ppn) ? rule.vatOf(t.otherBase) : Decimal();
    t.grandTotal = t.dpp + t.vat;
    return t;
}

void storeDocumentTotals(Connection &c, const DocumentType &doc, const QString &noBukti)
{
    // Production and correction documents have no prices or totals on their header, so nothing is
    // read or written for them.
    if (!doc.trading()) { return; }
    const ProcSql::Rows r = ProcSql::select(
        c,
        QStringLiteral("SELECT h.Disc, h.PPn, h.TarifPPN, h.DppPembilang, h.DppPenyebut,"
                       " (SELECT coalesce(sum(d.Qnt*d.Harga - d.Qnt*d.DiscRp),0) FROM %2 d WHERE d.NoBukti=h.NoBukti) AS Subtotal,"
                       " (SELECT coalesce(sum(d.Qnt*d.Harga - d.Qnt*d.DiscRp),0) FROM %2 d WHERE d.NoBukti=h.NoBukti AND d.Mewah<>0) AS Luxury,"
                       " (SELECT coalesce(sum(d.Qnt*d.DiscRp),0) FROM %2 d WHERE d.NoBukti=h.NoBukti) AS LineDiscount"
                       " FROM %1 h WHERE h.NoBukti=:0")
            .arg(doc.header, doc.lines),
        {noBukti});
    // No header row for `noBukti` means the document is not stored, so nothing is written.
    if (r.isEmpty()) { return; }
    const VatRule rule = keptVatRule(doc, r);
    const DocumentTotals t = documentTotals({.subtotal = r.decimal(0, QStringLiteral("Subtotal")),
                                             .luxury = r.decimal(0, QStringLiteral("Luxury")),
                                             .lineDiscount = r.decimal(0, QStringLiteral("LineDiscount"))},
                                            r.decimal(0, QStringLiteral("Disc")), r.text(0, QStringLiteral("PPn")), rule);
    // Stored in whole sen, the grand total as the sum of what is stored, so that the invoice adds up.
    const Decimal dpp = round2(t.dpp);
    const Decimal vat = round2(t.vat);
    ProcSql::exec(c, QStringLiteral("UPDATE %1 SET Brutto=:0, DPP=:1, PPnRp=:2, DPPLain=:3 WHERE NoBukti=:4").arg(doc.header),
                  {ProcSql::dec(dpp + vat), ProcSql::dec(dpp), ProcSql::dec(vat), ProcSql::dec(round2(t.otherBase)), noBukti});
}
