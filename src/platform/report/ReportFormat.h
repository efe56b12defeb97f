#pragma once
// Values as the reports print them. Number formats are those of formatWith (",0.00", ",0.",
// "Rp ,0.00"); date formats use d dd m mm mmm mmmm yy yyyy for the date and h hh n nn s ss for
// the time ("dd-mm-yyyy", "dd mmm yyyy", "dd-mm-yyyy, hh:nn"), with Indonesian month names.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace report {

// Every print shows a day as "dd/mm/yyyy" (and the moment it was printed as "dd/mm/yyyy hh:nn",
// Element::printDateTime's default).
inline const QString DayFormat = QStringLiteral("dd/mm/yyyy");
QString formatDay(const QDate &day);

bool isNumberFormat(const QString &format);
QString formatDateTime(const QDateTime &when, const QString &format);
// Empty format: the value's plain text. Null values print as nothing.
QString formatValue(const QVariant &value, const QString &format);

} // namespace report
