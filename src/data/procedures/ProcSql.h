#pragma once
// Small helpers the server procedures share: run one statement with positional parameters
// (":0", ":1", ...) on the procedure's connection and read its rows by column name.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDateTime>

namespace ProcSql {

// Rows of a SELECT with a case-insensitive column lookup.
class Rows {
public:
    Rows() = default;
    explicit Rows(StatementResult r);
    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int column(const QString &name) const;   // throws DbError for an unknown name
    QVariant value(int row, int column) const { return m_rows[size_t(row)][column]; }
    QVariant value(int row, const QString &name) const { return value(row, column(name)); }
    QString text(int row, const QString &name) const;
    Decimal decimal(int row, const QString &name) const;
    int integer(int row, const QString &name) const;
    QDateTime dateTime(int row, const QString &name) const;
    const QStringList &fieldNames() const { return m_fields; }
    std::vector<QVariantList> &raw() { return m_rows; }

private:
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
};

Rows select(Connection &c, const QString &sql, const QVariantList &params = {});
// Two SELECTs run in order, in one round trip on PostgreSQL; the second sees what the first
// waited for (a row lock) as committed.
std::pair<Rows, Rows> selectBoth(Connection &c, const QString &first, const QVariantList &firstParams, const QString &second,
                                 const QVariantList &secondParams);
int exec(Connection &c, const QString &sql, const QVariantList &params = {});
// A SELECT whose rows stay locked for the rest of the transaction (PostgreSQL); SQLite holds every
// writer apart already.
Rows selectForUpdate(Connection &c, const QString &sql, const QVariantList &params = {});
// Inserts `rows` (values in the order of `columns`) into `table`; a row whose key (`keyColumns`,
// the first columns) exists already gets its other columns replaced, except those in `keep`.
// With no key columns it is a plain insert.
// Sent in batches of a few hundred rows.
void upsert(Connection &c, const QString &table, const QStringList &columns, int keyColumns,
            const std::vector<QVariantList> &rows, const QStringList &keep = {});

// Statements collected and then sent together: on PostgreSQL inside a transaction with the
// transaction's next statement or its COMMIT (Connection::sendWithNext), on SQLite one after the
// other at once. For writes whose results nobody reads.
class Batch {
public:
    void exec(const QString &sql, const QVariantList &params = {});
    // As ProcSql::upsert.
    void upsert(const QString &table, const QStringList &columns, int keyColumns, const std::vector<QVariantList> &rows,
                const QStringList &keep = {});
    bool isEmpty() const { return m_requests.empty(); }
    void run(Connection &c);   // sends and forgets the statements; throws on the first failure

private:
    std::vector<StatementRequest> m_requests;
};

// A Decimal as a bindable value.
inline QVariant dec(Decimal d) { return QVariant::fromValue(d); }
// Null or empty text as the empty string; other values as their text.
QString textOf(const QVariant &v);

// First day of a month and of the following one, for date ranges on both engines.
QDateTime monthStart(int bulan, int tahun);
QDateTime nextMonthStart(int bulan, int tahun);

}
