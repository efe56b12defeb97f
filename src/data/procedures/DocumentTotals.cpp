#include "data/procedures/DocumentTotals.h"

#include "data/procedures/ProcSql.h"
#include "data/procedures/StockLedger.h"

DocumentTotals documentTotals(Decimal subtotal, Decimal lineDiscount, Decimal discPercent, const QString &ppn, int vatPercent)
{
    DocumentTotals t;
    t.subtotal = subtotal;
    t.lineDiscount = lineDiscount;
    t.discount = discPercent / Decimal(100) * subtotal;
    const Decimal rate = Decimal(vatPercent) / Decimal(100);
    const Decimal net = subtotal - t.discount;
    const QString key = ppn.trimmed().toUpper();
    if (key == u"I") {
        t.dpp = net / (Decimal(1) + rate);
        t.vat = t.dpp * rate;
    } else {
        t.dpp = net;
        t.vat = key == u"+" ? t.dpp * rate : Decimal();
    }
    t.grandTotal = t.dpp + t.vat;
    return t;
}

void storeDocumentTotals(Connection &c, const DocumentType &doc, const QString &noBukti)
{
    if (!doc.trading()) { return; }
    const ProcSql::Rows r = ProcSql::select(
        c,
        QStringLiteral("SELECT h.Disc, h.PPn,"
                       " (SELECT coalesce(sum(d.Qnt*d.Harga - d.Qnt*d.DiscRp),0) FROM %2 d WHERE d.NoBukti=h.NoBukti) AS Subtotal,"
                       " (SELECT coalesce(sum(d.Qnt*d.DiscRp),0) FROM %2 d WHERE d.NoBukti=h.NoBukti) AS LineDiscount"
                       " FROM %1 h WHERE h.NoBukti=:0")
            .arg(doc.header, doc.lines),
        {noBukti});
    if (r.isEmpty()) { return; }
    const DocumentTotals t = documentTotals(r.decimal(0, QStringLiteral("Subtotal")), r.decimal(0, QStringLiteral("LineDiscount")),
                                            r.decimal(0, QStringLiteral("Disc")), r.text(0, QStringLiteral("PPn")), doc.vatPercent);
    // Stored in whole sen, the grand total as the sum of what is stored, so that the invoice adds up.
    const Decimal dpp = round2(t.dpp);
    const Decimal vat = round2(t.vat);
    ProcSql::exec(c, QStringLiteral("UPDATE %1 SET Brutto=:0, DPP=:1, PPnRp=:2 WHERE NoBukti=:3").arg(doc.header),
                  {ProcSql::dec(dpp + vat), ProcSql::dec(dpp), ProcSql::dec(vat), noBukti});
}
