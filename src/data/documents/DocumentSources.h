#pragma once
// What the sales and return windows read besides their own document: the customer's open sales
// orders and their lines, the sale or purchase a return gives back and its lines, what may still
// be delivered or returned, and the customer's remaining credit and credit days. The window asks
// these and keeps only layout, keys and focus.
#include "data/documents/DocumentKind.h"
#include "platform/db/Decimal.h"

#include <QDateTime>
#include <optional>

// An open sales order of a customer and what a sale copies from it.
struct OrderChoice {
    QString noSO;
    QString partner, partnerName, partnerAddress;
    QString namaController;
    QString tipe, ppn, kodeVls;
    int hari = 0;
    Decimal disc, kurs;
};

// A line of another document that a line panel takes: an order line a sale delivers, or the line
// of the sale or purchase a return gives back.
struct SourceLine {
    QString code, name, unit;
    ItemKind kind = ItemKind::Jadi;
    Decimal price;
    Decimal remaining;   // an order line: what is still to deliver, in the line's unit
    int noSat = 1;
    Decimal isi = Decimal(1);
    Decimal discP, discRp;
};

// What a return copies from the document it gives back.
struct LinkedDocument {
    QString noBukti, keterangan, noFaktur, noSO;
};

namespace DocumentSources {

// An order of `customer` that still has a finished-goods line to deliver and has a controller.
std::optional<OrderChoice> openOrder(const QString &customer, const QString &noSO);
// The order's header as a chosen order is copied (after the lookup of open orders).
std::optional<OrderChoice> orderHeader(const QString &noSO);
// The line of `code` on the order while some of it remains to deliver, at the price the order
// agreed, with what remains of it.
std::optional<SourceLine> orderLine(const QString &noSO, const QString &code);
// What remains to deliver of `code` on the order, in base units (sp_cekQntSO).
Decimal orderRemaining(const QString &noSO, const QString &code);

// The sale or purchase `number` of the return's partner; another partner's document is none.
std::optional<LinkedDocument> linkedDocument(const ReturnSource &source, const QString &partner, const QString &number);
// The first line of `code` on the returned document, with its unit, content, price and discounts.
std::optional<SourceLine> returnedLine(const ReturnSource &source, const QString &number, const QString &code);
// What may still be returned of `code` against the document, in its line's unit.
Decimal returnable(const ReturnSource &source, const QString &number, const QString &code);

// The customer's remaining credit at the date (sp_GetSisaPlafond).
Decimal creditLeft(const QDateTime &tanggal, const QString &customer);
// Credit days proposed for a credit sale: the sale's own when above 0, else the customer's
// default when above 0; nullopt keeps what the field holds.
std::optional<int> proposedCreditDays(const QString &noBukti, const QString &customer);

} // namespace DocumentSources
