/*
 * Collects conditions and the values they bind, keeping the two in step: each bind appends one
 * value and names it by its position. Read conditions() and params() only after the last days,
 * codes or require call.
 */
#include "data/procedures/ReportFilter.h"

QDateTime startOfDayAfter(const QDateTime &last) { return last.date().addDays(1).startOfDay(); }

QString ReportFilter::bind(const QVariant &value)
{
    m_params << value;
    // The mark is the index the value just took. The first bind leaves one value and answers ":0",
    // the second ":1". Values are only ever appended, so earlier marks keep pointing at their own
    // values.
    return QStringLiteral(":%1").arg(m_params.size() - 1);
}

void ReportFilter::require(const QString &condition) { m_conditions << condition; }

void ReportFilter::days(const QString &column, const QDateTime &first, const QDateTime &last)
{
    if (first.isValid()) { require(column + QStringLiteral(">=") + bind(first.date().startOfDay())); }
    // Example: first 1 March 10:00 and last 31 March 15:00 bind 1 March 00:00 for >= and 1 April
    // 00:00 for <.
    if (last.isValid()) { require(column + QStringLiteral("<") + bind(startOfDayAfter(last))); }
}

void ReportFilter::codes(const QString &column, const QString &from, const QString &to)
{
    // The trimmed code is what gets bound, so " A01 " matches A01.
    if (!from.trimmed().isEmpty()) { require(column + QStringLiteral(">=") + bind(from.trimmed())); }
    if (!to.trimmed().isEmpty()) { require(column + QStringLiteral("<=") + bind(to.trimmed())); }
}

QString ReportFilter::conditions() const
{
    return m_conditions.isEmpty() ? QStringLiteral("1=1") : m_conditions.join(QStringLiteral(" AND "));
}
