#pragma once
// The tax invoice on plain paper, for the firm's own files: the same sale as the pre-printed form
// (rows of taxInvoicePrintSql()), with every label printed, both tax numbers of the invoice, the
// seller's and the buyer's tax identity and the other tax base.
#include "data/prints/TaxInvoicePrint.h"

class TaxInvoicePlain : public TaxInvoiceReport {
public:
    TaxInvoicePlain(const DataSet &rows, const TaxSettings &settings, QDate invoiceDate);
};
