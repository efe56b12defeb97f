#pragma once
// The WHERE clause of a report procedure, built from its parameters with every value bound.
// A document's date carries its time of day, so a period of days runs from the start of its first
// day up to, not including, the start of the day after its last: the whole last day counts.
#include <QDateTime>
#include <QStringList>
#include <QVariantList>

// The start of the day after `last`: the end of a period that ends on `last`.
QDateTime startOfDayAfter(const QDateTime &last);

class ReportFilter {
public:
    // Binds a value; answers its mark (":0", ":1", ...) for the statement text.
    QString bind(const QVariant &value);
    // Adds a condition, its values already bound.
    void require(const QString &condition);
    // `column` within the days from `first` to `last`; a null date leaves that side open.
    void days(const QString &column, const QDateTime &first, const QDateTime &last);
    // `column` from `from` to `to`, both included; an empty code leaves that side open, so two
    // empty codes select everything. Codes compare without regard to case, as the columns do.
    void codes(const QString &column, const QString &from, const QString &to);

    // The conditions joined with AND; "1=1" when there is none.
    QString conditions() const;
    const QVariantList &params() const { return m_params; }

private:
    QStringList m_conditions;
    QVariantList m_params;
};
