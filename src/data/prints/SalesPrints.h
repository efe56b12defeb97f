#pragma once
// The printed papers of a sale: the delivery note, the invoice without and with VAT, and the
// packing list. Each layout reads the rows of its query (which must outlive the report); the
// texts that name the firm and the date typed in the window come in FirmPrintTexts.
#include "platform/report/Report.h"

#include <QDate>
#include <QStringList>

class Connection;

// The firm's texts of the printed papers, from the one row of dbkoneksi.
struct FirmPrintTexts {
    QString name;            // koneksi1
    QString address;         // koneksi2
    QString city;            // koneksi3
    QString phone;           // koneksi4
    QString signatory;       // koneksi5
    QString bankName;        // koneksi6
    QString accountNumber;   // koneksi7
    QString accountHolder;   // koneksi8
};
FirmPrintTexts readFirmPrintTexts(Connection &c);

// A quantity as the papers print it: whole when it is whole, else with two places.
QString printedQuantity(const QVariant &value);

// The lines of a sale with header, customer and item names, :0 the sale's full number. A line's
// Total carries the line discount and then the document discount on what is left, as the sales
// window computes the stored totals.
const QStringList &salePrintSql();
// The select list of such lines up to Total, followed by `last`; item names of every kind.
QStringList saleLineColumns(const QString &last);

// "SURAT JALAN" dated `deliveryDate`.
report::Report deliveryNote(const DataSet &rows, const FirmPrintTexts &firm, QDate deliveryDate);
// "INVOICE": with VAT the header's DPP, VAT and grand total, without the sum of the line totals.
// The firm's address and telephone print under its name, its bank account under "Pembayaran di
// alamatkan"; `dueRemark`, when given, follows the due date.
report::Report invoice(const DataSet &rows, const FirmPrintTexts &firm, const QString &dueRemark, bool withVat);
// "JATUH TEMPO : " prints a credit sale's due day (its date plus its credit days, as the due-date
// list counts it) and "Tunai" for a cash sale. "Pembayaran di alamatkan" is followed by the bank,
// the account number and the holder (the firm's name when no holder is set), each when set; with
// neither bank nor account number set the invoice prints no payment lines at all.
// The sale's VAT key asks for the invoice with VAT.
bool saleCarriesVat(const DataSet &rows);

// The packing lines of a sale as the window lists them, :0 the sale's full number.
const QStringList &packingListSql();
// The packing lines with the sale and its customer, :0 the sale's full number.
const QStringList &packingListPrintSql();
// "PACKING LIST" dated `date`.
report::Report packingList(const DataSet &rows, const FirmPrintTexts &firm, QDate date);
