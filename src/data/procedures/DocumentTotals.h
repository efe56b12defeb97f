#pragma once
// The totals of a trading document as its invoice shows them: the lines after their discounts,
// the document discount off, then VAT added ("+"), taken out of the prices ("I") or none. A
// document's stored totals (Brutto = the grand total, DPP, PPnRp) change only with its lines or its
// header, inside the procedure that changes them; reading a document never writes them.
#include "data/procedures/Documents.h"
#include "platform/db/Decimal.h"

#include <QString>

class Connection;

// Every value with four places.
struct DocumentTotals {
    Decimal subtotal;     // sum of the line totals
    Decimal lineDiscount; // sum of the line discounts
    Decimal discount;     // the document discount
    Decimal dpp, vat, grandTotal;
};

// DPP, VAT and grand total of a subtotal: the document discount percent off, VAT at `vatPercent`
// added ("+"), taken out of the prices ("I") or none.
DocumentTotals documentTotals(Decimal subtotal, Decimal lineDiscount, Decimal discPercent, const QString &ppn, int vatPercent);

// Writes the totals of trading document `noBukti` as its lines and header now stand; nothing for
// production and corrections.
void storeDocumentTotals(Connection &c, const DocumentType &doc, const QString &noBukti);
