#pragma once
// The tax invoice (faktur pajak), printed onto the pre-printed form: the list of the working
// month's sales that carry a tax-invoice number, and the form of one sale.
#include "platform/report/Report.h"
#include "platform/report/RowSet.h"

#include <QDate>
#include <QStringList>

class Connection;

// The one row of dbparameterPPN.
struct TaxSettings {
    QString namaprsh, alamat, npwp, namapenandatangan, kotapenandatangan, nourutpajakdepan, nourutpajakbelakang;
    QString npwp16, tku;
};
TaxSettings readTaxSettings(Connection &c);

// The sales of a month with a tax-invoice number, and the serials given up as void (status
// "BATAL", no amounts); :0 the month, :1 the year.
const QStringList &taxInvoiceListSql();
// A row of the list whose serial is void: it never prints as a tax invoice.
bool isVoidTaxInvoice(const QString &status);
// The lines of one sale with its header, customer, item names of every kind and the printed
// number; :0 the sale's full number. Totals carry the line discount, then the document discount.
const QStringList &taxInvoicePrintSql();

// The values of every row of `rows`, for a report that outlives the query.
std::vector<QVariantList> copiedRows(const DataSet &rows);
// Fills the elements "LineNo" ("1.") and "LineText" ("3 PCS Name @ Rp. 1.000,00") of a line.
report::BandHook taxInvoiceLineHook();

// Lines one form holds; a sale with more runs onto further forms.
int taxInvoiceLinesPerForm();

// A printed tax invoice of one sale: its own copy of the sale's rows and the report laid out on
// them; a sale without lines prints nothing.
class TaxInvoiceReport {
public:
    TaxInvoiceReport() = default;
    TaxInvoiceReport(const TaxInvoiceReport &) = delete;
    TaxInvoiceReport &operator=(const TaxInvoiceReport &) = delete;

    bool isEmpty() const { return m_rows.isEmpty(); }
    const report::Report &report() const { return m_report; }
    QList<report::ReportPage> pages() const { return isEmpty() ? QList<report::ReportPage>() : m_report.layout(); }

protected:
    report::RowSet m_rows;
    report::Report m_report;
};

// The forms of one sale (rows of taxInvoicePrintSql(), copied): the header repeats on every form,
// the amounts print on the last one only.
class TaxInvoiceForms : public TaxInvoiceReport {
public:
    TaxInvoiceForms(const DataSet &rows, const TaxSettings &settings, QDate invoiceDate);
};
