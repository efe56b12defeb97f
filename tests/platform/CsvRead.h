#pragma once
// Reads back what Csv::write wrote, as a spreadsheet would: the byte-order mark, quoted fields
// with doubled quotes and separators or line breaks inside, lines ended by CR LF.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace CsvRead {

inline QList<QStringList> parse(const QByteArray &bytes, QChar separator, bool *hadBom = nullptr)
{
    const QByteArray bom("\xEF\xBB\xBF");
    if (hadBom) { *hadBom = bytes.startsWith(bom); }
    const QString text = QString::fromUtf8(bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes);
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') { field += c; ++i; }
            else if (c == u'"') { inQuotes = false; }
            else { field += c; }
        } else if (c == u'"') {
            inQuotes = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            fields << field;
            lines << fields;
            fields.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !fields.isEmpty()) { lines << (fields << field); }
    return lines;
}

} // namespace CsvRead
