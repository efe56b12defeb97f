/*
 * Reads fixed date layouts character by character into local QDateTime values. digits, shortNumber
 * and separator each advance a shared position and report failure, timeOfDay builds on them, and
 * both public readers require the position to reach the end of the text, so any trailing character
 * makes the result invalid.
 */
#include "platform/db/DateText.h"

namespace {

// Reads `count` digits at `pos` into `out`, advancing `pos`.
bool digits(QStringView text, qsizetype &pos, int count, int &out)
{
    // The length is checked first, so a short text fails without reading past its end.
    if (pos + count > text.size()) { return false; }
    out = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        const char16_t c = text[pos].unicode();
        // Only ASCII digits count; on failure pos has already moved, and callers drop the whole
        // result.
        if (c < u'0' || c > u'9') { return false; }
        out = out * 10 + (c - u'0');
    }
    return true;
}

// One or two digits.
bool shortNumber(QStringView text, qsizetype &pos, int &out, int &width)
{
    // Width is 2 when the next character is a digit: "5/3" reads 5 with width 1, "05/03" reads 5
    // with width 2.
    width = pos + 1 < text.size() && text[pos + 1].isDigit() ? 2 : 1;
    return digits(text, pos, width, out);
}

bool separator(QStringView text, qsizetype &pos, char16_t sep)
{
    if (pos >= text.size() || text[pos].unicode() != sep) { return false; }
    ++pos;
    return true;
}

// "HH:mm:ss" at `pos`.
bool timeOfDay(QStringView text, qsizetype &pos, QTime &out)
{
    int h = 0, m = 0, s = 0;
    if (!digits(text, pos, 2, h) || !separator(text, pos, u':') || !digits(text, pos, 2, m) || !separator(text, pos, u':')
        || !digits(text, pos, 2, s)) {
        return false;
    }
    out = QTime(h, m, s);
    // QTime refuses values such as "24:00:00" or "10:61:00", giving an invalid time.
    return out.isValid();
}

QDateTime localDateTime(int y, int m, int d, QTime time)
{
    // "31/02/2024" gives an invalid QDate and so an invalid QDateTime.
    const QDate date(y, m, d);
    if (!date.isValid() || !time.isValid()) { return {}; }
    return QDateTime(date, time);
}

} // namespace

QDateTime isoDateTimeText(QStringView text)
{
    qsizetype pos = 0;
    int y = 0, m = 0, d = 0;
    if (!digits(text, pos, 4, y) || !separator(text, pos, u'-') || !digits(text, pos, 2, m) || !separator(text, pos, u'-')
        || !digits(text, pos, 2, d)) {
        return {};
    }
    QTime time(0, 0);
    if (pos < text.size()) {
        if (text[pos] != u' ' && text[pos] != u'T') { return {}; }
        ++pos;
        if (!timeOfDay(text, pos, time)) { return {}; }
        if (pos < text.size()) {
            int ms = 0;
            // Milliseconds need a "." and exactly three digits: ".5" fails here, and ".123456"
            // fails at the end check.
            if (!separator(text, pos, u'.') || !digits(text, pos, 3, ms)) { return {}; }
            time = time.addMSecs(ms);
        }
    }
    return pos == text.size() ? localDateTime(y, m, d, time) : QDateTime();
}

QDateTime dayMonthYearText(QStringView text)
{
    qsizetype pos = 0;
    int d = 0, m = 0, y = 0, dayWidth = 0, monthWidth = 0;
    if (!shortNumber(text, pos, d, dayWidth) || pos >= text.size()) { return {}; }
    const char16_t sep = text[pos].unicode();
    if (sep != u'/' && sep != u'-') { return {}; }
    ++pos;
    if (!shortNumber(text, pos, m, monthWidth) || !separator(text, pos, sep) || !digits(text, pos, 4, y)) { return {}; }
    const bool twoDigits = dayWidth == 2 && monthWidth == 2;
    // A "-" separator needs two-digit day and month: "05-03-2024" passes, "5-3-2024" does not.
    if (sep == u'-' && !twoDigits) { return {}; }
    QTime time(0, 0);
    if (pos < text.size()) {
        // A time may follow only the "dd/MM/yyyy" form, after a single space.
        if (sep != u'/' || !twoDigits || text[pos] != u' ') { return {}; }
        ++pos;
        if (!timeOfDay(text, pos, time)) { return {}; }
    }
    return pos == text.size() ? localDateTime(y, m, d, time) : QDateTime();
}
