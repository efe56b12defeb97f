/*
 * Turns dates and values into the text a report prints. formatDateTime walks the format string,
 * copies every character that is not a date letter, and replaces each run of one date letter (in
 * either case) with a token built by token(). formatValue prints nothing for a null or invalid
 * value and the plain text when there is no format. Otherwise a format holding '0' or '#' goes to
 * formatWith, and any other format is read as a date format.
 */
#include "platform/report/ReportFormat.h"

#include "platform/core/Format.h"
#include "platform/db/DataSet.h"

namespace report {

namespace {

const char *const shortMonths[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                   "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
const char *const longMonths[] = {"Januari", "Februari", "Maret", "April", "Mei", "Juni",
                                  "Juli", "Agustus", "September", "Oktober", "November", "Desember"};

// Counts how far the letter at `at` repeats, ignoring case, so "DDmm" at 0 gives 2 and at 2 gives
// 2.
qsizetype runLength(const QString &format, qsizetype at)
{
    qsizetype n = 1;
    while (at + n < format.size() && format[at + n].toLower() == format[at].toLower()) { ++n; }
    return n;
}

QString twoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

// The run length picks the form: one letter gives no padding ("5"), two give zero padding ("05"),
// "mmm" gives the short month name and four or more m's the long name. A "y" run of one or two
// gives the last two digits of the year (2024 gives "24"); three or more give the full year.
QString token(QChar letter, qsizetype length, const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    switch (letter.toLower().unicode()) {
    case 'd': return length == 1 ? QString::number(d.day()) : twoDigits(d.day());
    case 'm':
        if (length >= 4) { return QString::fromLatin1(longMonths[d.month() - 1]); }
        if (length == 3) { return QString::fromLatin1(shortMonths[d.month() - 1]); }
        return length == 1 ? QString::number(d.month()) : twoDigits(d.month());
    case 'y': return length <= 2 ? twoDigits(d.year() % 100) : QString::number(d.year());
    case 'h': return length == 1 ? QString::number(t.hour()) : twoDigits(t.hour());
    case 'n': return length == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
    case 's': return length == 1 ? QString::number(t.second()) : twoDigits(t.second());
    }
    return QString(length, letter);
}

bool isDateLetter(QChar c)
{
    return QStringLiteral("dmyhns").contains(c.toLower());
}

} // namespace

QString formatDay(const QDate &day)
{
    return formatDateTime(day.startOfDay(), DayFormat);
}

bool isNumberFormat(const QString &format)
{
    return format.contains(u'0') || format.contains(u'#');
}

QString formatDateTime(const QDateTime &when, const QString &format)
{
    if (!when.isValid()) { return QString(); }
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        // For example "dd/mm/yyyy" on 5 March 2024 becomes "05/03/2024": "dd" gives "05", "/" is
        // copied, "mm" gives "03", "yyyy" gives "2024".
        if (!isDateLetter(format[i])) { out += format[i++]; continue; }
        const qsizetype n = runLength(format, i);
        out += token(format[i], n, when);
        i += n;
    }
    return out;
}

QString formatValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull()) { return QString(); }
    const Field field(QString(), value);
    if (format.isEmpty()) { return field.asString(); }
    // The number test comes first, so any format containing a '0' or '#' is never read as a date
    // format.
    if (isNumberFormat(format)) { return formatWith(format, Decimal::fromVariant(value)); }
    return formatDateTime(field.asDateTime(), format);
}

} // namespace report
