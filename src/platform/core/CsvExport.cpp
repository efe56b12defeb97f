#include "platform/core/CsvExport.h"

#include "platform/core/Format.h"

#include <QSaveFile>

namespace Csv {

namespace {

QString quoted(const QString &text)
{
    static const QString special = QStringLiteral(",;\"\r\n");
    const bool needsQuotes = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return special.contains(c); });
    if (!needsQuotes) { return text; }
    QString inner = text;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

// A text a spreadsheet would take for a formula (=, +, -, @, or a tab or carriage return before
// one) gets an apostrophe in front, which spreadsheets show as text. Numbers are Number cells and
// are never touched.
QString neutralised(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (text.isEmpty() || !formulaStarts.contains(text.front())) { return text; }
    return u'\'' + text;
}

QString cellText(const Cell &cell, DecimalMark mark)
{
    if (const Number *n = std::get_if<Number>(&cell)) { return numberText(*n, mark); }
    return quoted(neutralised(std::get<QString>(cell)));
}

void appendLine(QString &out, const QStringList &fields, DecimalMark mark)
{
    out += fields.join(separator(mark));
    out += QStringLiteral("\r\n");
}

} // namespace

QChar separator(DecimalMark mark)
{
    return mark == DecimalMark::Comma ? u';' : u',';
}

QString numberText(const Number &n, DecimalMark mark)
{
    // Rounded as the grid shows it (half away from zero), without grouping.
    if (n.decimals >= 0) {
        const QString pattern = n.decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(n.decimals, u'0');
        QString text = formatWith(pattern, n.value);
        if (mark == DecimalMark::Point) { text.replace(u',', u'.'); }
        return text;
    }
    QString text = n.value.toString();
    if (mark == DecimalMark::Comma) { text.replace(u'.', u','); }
    return text;
}

QByteArray write(const Table &table, DecimalMark mark)
{
    QString out;
    QStringList titles;
    for (const QString &t : table.titles) { titles << quoted(neutralised(t)); }
    appendLine(out, titles, mark);
    for (const QList<Cell> &row : table.rows) {
        QStringList fields;
        for (const Cell &cell : row) { fields << cellText(cell, mark); }
        appendLine(out, fields, mark);
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

bool writeFile(const QString &path, const Table &table, DecimalMark mark, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(write(table, mark)) < 0 || !file.commit()) {
        if (error) { *error = file.errorString(); }
        return false;
    }
    return true;
}

} // namespace Csv
