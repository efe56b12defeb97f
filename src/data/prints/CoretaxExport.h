#pragma once
// The month's VAT sales as the tax office's invoice import file (Coretax e-Faktur XML): one
// TaxInvoice per sale, one GoodService per line, at most 1,000 invoices per file. Before anything
// is written, each sale is checked (buyer identity, codes, unit codes); a sale with a problem is
// fixed or left out by the clerk, never written.
#include "data/procedures/VatRules.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QStringList>

class Connection;

namespace Coretax {

constexpr int InvoicesPerFile = 1000;

struct Line {
    QString opt, code, name, unit;
    Decimal price, qty, totalDiscount, taxBase, otherTaxBase, vatRate, vat, stlgRate, stlg;
};

// What a sale line brings to its GoodService figures.
struct LineInput {
    Decimal harga, qnt, discRp;   // as stored: price per unit (with VAT when `inclusive`), line discount per unit
    Decimal docDiscPercent;       // the sale's document discount
    bool inclusive = false;       // PPn "I": prices include VAT
    bool luxury = false;
    VatRule rule;
};
// Price before discount without VAT, the line's discount with its share of the document
// discount, the tax base, the other tax base and the VAT, each rounded to 2 places in that order.
Line lineFigures(const LineInput &in, Line names = {});

struct Invoice {
    QString noBukti;
    QDate date;
    QString trxCode, addInfo, facilityStamp;
    QString buyerTin, buyerDocument, buyerCountry, buyerDocumentNumber, buyerName, buyerAddress, buyerEmail, buyerIdtku;
    Decimal storedVat;            // dbJual.PPnRp
    QList<Line> lines;
    QStringList problems;         // what keeps the sale out of the file

    Decimal lineVat() const;      // the lines' VAT together
    Decimal vatDifference() const { return lineVat() - storedVat; }
};

struct Seller {
    QString tin, tku;
    QStringList problems;
    QString idtku() const { return tin + tku; }
};

Seller readSeller(Connection &c);
// The sales of the month that carry VAT ("+" or "I"), by date and number, with their problems.
QList<Invoice> readInvoices(Connection &c, int month, int year);
// Those of `invoices` whose number is in `numbers`.
QList<Invoice> onlyNumbers(const QList<Invoice> &invoices, const QSet<QString> &numbers);

// The import file of `invoices` (no more than InvoicesPerFile of them), UTF-8.
QByteArray xml(const Seller &seller, const QList<Invoice> &invoices);
// The files `invoices` go to: `path` for the first thousand, then "name-2.xml", "name-3.xml", ...
QStringList fileNames(const QString &path, int invoiceCount);
// Writes the files; nothing when the seller or an invoice has a problem (the answer says which).
// On success the answer is empty and `written` names the files.
QString write(const QString &path, const Seller &seller, const QList<Invoice> &invoices, QStringList *written);

// Numbers in the file: '.' as decimal point, no grouping, two places.
QString number(const Decimal &value);

}
