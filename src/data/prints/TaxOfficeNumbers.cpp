/*
 * Reads the tax office's downloadable CSV list and stores each tax-invoice number on the sale it
 * names. The header line picks the separator and locates the reference and number columns. Each
 * later line is split with the same quote rules, and rows with an empty reference are dropped.
 * Storing checks that the sale exists before calling sp_NoFakturPajak, and counts the numbers it
 * stored and the references it could not match.
 */
#include "data/prints/TaxOfficeNumbers.h"

#include "data/procedures/ProcSql.h"
#include "data/procedures/TaxInvoice.h"

namespace {

QStringList splitFields(const QString &line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (quoted) {
            // Inside quotes, a doubled quote becomes one literal quote. A separator inside quotes
            // is kept as text. For example, "a ""b""",c splits into `a "b"` and `c`.
            if (ch == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == separator) {
            // Fields are trimmed after the quotes are removed, so spaces inside quotes at either
            // end are lost as well.
            fields << field.trimmed();
            field.clear();
        } else {
            field += ch;
        }
    }
    // The last field is always appended, so an empty line yields one empty field, whose empty
    // reference the caller skips.
    fields << field.trimmed();
    return fields;
}

int columnOf(const QStringList &header, const QStringList &names)
{
    // The names are tried in order, so the first name that appears anywhere in the header wins
    // over the later alternatives.
    for (const QString &name : names)
        for (int i = 0; i < header.size(); ++i)
            if (header[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace

QList<TaxOfficeNumber> readTaxOfficeList(const QByteArray &csv, QString *error)
{
    QStringList lines = QString::fromUtf8(csv).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A leading byte-order mark would otherwise become part of the first column name and break the
    // name match.
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF))) lines.first().remove(0, 1);
    const QString head = lines.value(0);
    // Whichever separator appears more often in the header is used. A tie, including a header with
    // neither, falls back to ','.
    const QChar separator = head.count(u';') > head.count(u',') ? u';' : u',';
    const QStringList header = splitFields(head, separator);
    const int reference = columnOf(header, {QStringLiteral("Referensi"), QStringLiteral("Reference")});
    const int number = columnOf(header, {QStringLiteral("Nomor Faktur Pajak"), QStringLiteral("Nomor Faktur")});
    if (reference < 0 || number < 0) {
        if (error)
            *error = QStringLiteral("Baris pertama file harus memuat kolom \"Referensi\" dan \"Nomor Faktur Pajak\".");
        return {};
    }
    QList<TaxOfficeNumber> rows;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = splitFields(lines[i], separator);
        // A line with fewer fields than the header gives an empty value here, so the line is
        // skipped.
        const QString ref = fields.value(reference).trimmed();
        if (ref.isEmpty()) continue;
        rows << TaxOfficeNumber{ref, fields.value(number).trimmed()};
    }
    return rows;
}

TaxOfficeImport storeTaxOfficeNumbers(Connection &c, const QList<TaxOfficeNumber> &rows)
{
    TaxOfficeImport result;
    for (const TaxOfficeNumber &row : rows) {
        // A reference that names no sale is collected in `unknown` and is not passed to the
        // procedure.
        if (ProcSql::select(c, QStringLiteral("select 1 from dbJual where NoBukti=:0"), {row.reference}).isEmpty()) {
            result.unknown << row.reference;
            continue;
        }
        StoredProc sp(c, noFakturPajakSignature());
        sp.setParam(NoFakturPajakParam::NoBukti, row.reference);
        sp.setParam(NoFakturPajakParam::NoFakturPajak, row.number);
        sp.execProc();
        // Duplicate references are each stored again and each counted.
        ++result.stored;
    }
    return result;
}
