#pragma once
// The totals of a trading document as its invoice shows them: the lines after their discounts,
// the document discount off, then VAT added ("+"), taken out of the prices ("I") or none, at the
// document's VAT rule (VatRules.h). A document's stored totals (Brutto = the grand total, DPP,
// DPPLain, PPnRp) change only with its lines or its header, inside the procedure that changes
// them; reading a document never writes them.
#include "data/procedures/Documents.h"
#include "platform/db/Decimal.h"

#include <QString>

class Connection;

// What the lines add up to: their totals after their own discounts, the part of that which is
// luxury goods, and the line discounts.
struct LineSums {
    Decimal subtotal;
    Decimal luxury;
    Decimal lineDiscount;
};

// Every value with four places.
struct DocumentTotals {
    Decimal subtotal;     // sum of the line totals
    Decimal lineDiscount; // sum of the line discounts
    Decimal discount;     // the document discount
    Decimal dpp;          // the price without VAT after every discount
    Decimal otherBase;    // what the rate applies to (DPP nilai lain)
    Decimal vat, grandTotal;
};

// The totals of lines `sums` with the document discount percent off and VAT by `rule`: with "+"
// added, with "I" taken out of the prices, none otherwise. Ordinary goods are taxed on the rule's
// share of their price, luxury goods on the full price.
DocumentTotals documentTotals(const LineSums &sums, Decimal discPercent, const QString &ppn, const VatRule &rule);

// Whether a VAT key charges VAT ("+" or "I").
bool chargesVat(const QString &ppn);

// Writes the totals of trading document `noBukti` as its lines and header now stand; nothing for
// production and corrections.
void storeDocumentTotals(Connection &c, const DocumentType &doc, const QString &noBukti);
