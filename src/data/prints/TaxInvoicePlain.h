#pragma once
// The tax invoice on plain paper, for the firm's own files: the same sale as the pre-printed form
// (rows of taxInvoicePrintSql()), with every label printed, both tax numbers of the invoice, the
// seller's and the buyer's tax identity and the other tax base.
#include "data/prints/TaxInvoicePrint.h"

class TaxInvoicePlain {
public:
    TaxInvoicePlain(const DataSet &rows, const TaxSettings &settings, QDate invoiceDate);
    TaxInvoicePlain(const TaxInvoicePlain &) = delete;
    TaxInvoicePlain &operator=(const TaxInvoicePlain &) = delete;

    bool isEmpty() const { return m_rows.isEmpty(); }
    const report::Report &report() const { return m_report; }
    QList<report::ReportPage> pages() const;

private:
    report::RowSet m_rows;
    report::Report m_report;
};
