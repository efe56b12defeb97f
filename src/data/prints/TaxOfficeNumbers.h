#pragma once
// The numbers the tax office gave the uploaded tax invoices, read from the list it lets the firm
// download (CSV) and stored on the sales they belong to, matched by the reference: our sale number.
#include <QList>
#include <QString>
#include <QStringList>

class Connection;

struct TaxOfficeNumber {
    QString reference;   // our sale number
    QString number;      // the tax invoice's number at the tax office
};

// The rows of the list: its first line names the columns (any case, in any order; ',' or ';'
// between fields, fields in double quotes where they hold one); the columns "Referensi" and
// "Nomor Faktur Pajak" (or "Nomor Faktur") are read, rows without a reference are skipped. An empty
// list and an error when those columns are missing.
QList<TaxOfficeNumber> readTaxOfficeList(const QByteArray &csv, QString *error);

struct TaxOfficeImport {
    int stored = 0;
    QStringList unknown;   // references that name no sale
};
// Stores each number on its sale through sp_NoFakturPajak.
TaxOfficeImport storeTaxOfficeNumbers(Connection &c, const QList<TaxOfficeNumber> &rows);
