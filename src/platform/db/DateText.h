#pragma once
// Dates as text, read without Qt's general format parser: a stored date comes back from the
// database for every row and every call, and that parser is slow for it (it tries its format
// letter by letter and asks the time zone several times per attempt).
#include <QDateTime>
#include <QStringView>

// "yyyy-MM-dd", optionally followed by " HH:mm:ss" or "THH:mm:ss" and ".zzz"; local time.
// Invalid for any other text or an impossible date.
QDateTime isoDateTimeText(QStringView text);
// "d/M/yyyy" (one or two digits for day and month), "dd/MM/yyyy HH:mm:ss" or "dd-MM-yyyy", as the
// windows write dates; local time. Invalid for any other text or an impossible date.
QDateTime dayMonthYearText(QStringView text);
