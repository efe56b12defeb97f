/*
 * Runs SQL through runStatements, with parameters ":0", ":1", ... bound by position. Rows wraps
 * one result, finding columns by name without regard to case and reading cells as text, decimal,
 * integer or date. Batch queues statements and sends them all only when run() is called. Its
 * upsert builds INSERT ... ON CONFLICT text, cached per shape, and splits large row sets into
 * several statements.
 */
#include "data/procedures/ProcSql.h"

#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"

namespace ProcSql {

Rows::Rows(StatementResult r) : m_fields(std::move(r.fieldNames)), m_rows(std::move(r.rows)) {}

int Rows::column(const QString &name) const
{
    // "URUT" finds a column named "urut". An unknown name throws instead of yielding an index.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0) { return i; }
    }
    throw DbError(QStringLiteral("Kolom %1 tidak ada").arg(name), QStringLiteral("procedure"));
}

QString Rows::text(int row, const QString &name) const { return textOf(value(row, name)); }

Decimal Rows::decimal(int row, const QString &name) const { return Decimal::fromVariant(value(row, name)); }

int Rows::integer(int row, const QString &name) const { return Field(name, value(row, name)).asInteger(); }

QDateTime Rows::dateTime(int row, const QString &name) const { return Field(name, value(row, name)).asDateTime(); }

namespace {
// A statement whose parameters ":0", ":1", ... are `params` by position.
StatementRequest request(const QString &sql, const QVariantList &params, bool wantRows)
{
    return {sql, {}, wantRows, sql.left(120), params};
}
}

Rows select(Connection &c, const QString &sql, const QVariantList &params)
{
    // Only one statement is sent, so front() is its result.
    return Rows(std::move(runStatements(c, {request(sql, params, true)}).front()));
}

std::pair<Rows, Rows> selectBoth(Connection &c, const QString &first, const QVariantList &firstParams, const QString &second,
                                 const QVariantList &secondParams)
{
    // Both statements go in one call, and their results come back in the order sent.
    std::vector<StatementResult> r = runStatements(c, {request(first, firstParams, true), request(second, secondParams, true)});
    return {Rows(std::move(r[0])), Rows(std::move(r[1]))};
}

Rows selectForUpdate(Connection &c, const QString &sql, const QVariantList &params)
{
    // On other engines the text is sent unchanged, so no row lock is added here.
    return select(c, c.engine() == Engine::Postgres ? sql + QStringLiteral(" FOR UPDATE") : sql, params);
}

int exec(Connection &c, const QString &sql, const QVariantList &params)
{
    // Returns rows affected; callers treat 0 as a missing row.
    return runStatements(c, {request(sql, params, false)}).front().rowsAffected;
}

void upsert(Connection &c, const QString &table, const QStringList &columns, int keyColumns,
            const std::vector<QVariantList> &rows, const QStringList &keep)
{
    Batch batch;
    batch.upsert(table, columns, keyColumns, rows, keep);
    batch.run(c);
}

void Batch::exec(const QString &sql, const QVariantList &params)
{
    // Nothing reaches the database until run().
    m_requests.push_back(request(sql, params, false));
}

namespace {

// The text of an insert-or-update of `rowCount` rows. It is built by appending (formatting each
// placeholder with arg() was a noticeable part of a line save) and kept per shape, since a line
// save writes the same few shapes again and again.
const QString &upsertSql(const QString &table, const QStringList &columns, int keyColumns, size_t rowCount,
                         const QStringList &keep)
{
    // The cache is per thread, so threads never share it. It is emptied wholesale once it reaches
    // 256 shapes.
    thread_local QHash<QString, QString> made;
    // The row count is part of the shape because each row adds its own VALUES group.
    const QString shape = table + u'|' + columns.join(u',') + u'|' + QString::number(keyColumns) + u'|' + keep.join(u',') +
                          u'|' + QString::number(rowCount);
    if (const auto it = made.constFind(shape); it != made.constEnd()) { return *it; }
    QString onConflict;
    if (keyColumns > 0) {
        // The first keyColumns columns are the conflict target. Columns (a,b,c,d) with keyColumns
        // 2 and keep {d} give ON CONFLICT (a,b) DO UPDATE SET c=excluded.c. If keep covers every
        // non-key column, the result is DO NOTHING.
        onConflict = QStringLiteral(" ON CONFLICT (") + columns.mid(0, keyColumns).join(u',') + QStringLiteral(") DO ");
        QString sets;
        for (int i = keyColumns; i < columns.size(); ++i) {
            if (keep.contains(columns[i], Qt::CaseInsensitive)) { continue; }
            if (!sets.isEmpty()) { sets += u','; }
            sets += columns[i] + QStringLiteral("=excluded.") + columns[i];
        }
        onConflict += sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets;
    }
    QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(u',') + QStringLiteral(") VALUES ");
    int placeholder = 0;
    // Placeholders keep counting across rows. Two rows of three columns give
    // (:0,:1,:2),(:3,:4,:5), matching the row-by-row params built in Batch::upsert.
    for (size_t r = 0; r < rowCount; ++r) {
        sql += r == 0 ? QStringLiteral("(") : QStringLiteral(",(");
        for (int i = 0; i < columns.size(); ++i) {
            if (i > 0) { sql += u','; }
            sql += u':';
            sql += QString::number(placeholder++);
        }
        sql += u')';
    }
    if (made.size() >= 256) { made.clear(); }
    return *made.insert(shape, sql + onConflict);
}

} // namespace

void Batch::upsert(const QString &table, const QStringList &columns, int keyColumns, const std::vector<QVariantList> &rows,
                   const QStringList &keep)
{
    // Keeps each statement to at most 4000 parameters. With 11 columns that is 363 rows per
    // statement, so 800 rows go as 363, 363 and 74. With more than 4000 columns it is one row
    // each. An empty row list sends nothing.
    const size_t batch = std::max<size_t>(1, 4000 / size_t(columns.size()));
    for (size_t start = 0; start < rows.size(); start += batch) {
        const size_t end = std::min(rows.size(), start + batch);
        QVariantList params;
        params.reserve(qsizetype(end - start) * columns.size());
        for (size_t r = start; r < end; ++r) { params += rows[r]; }
        exec(upsertSql(table, columns, keyColumns, end - start, keep), params);
    }
}

void Batch::run(Connection &c)
{
    if (m_requests.empty()) { return; }
    // exchange leaves the queue empty, so a second run() sends nothing again.
    c.sendWithNext(std::exchange(m_requests, {}));
}

QString textOf(const QVariant &v)
{
    // Null or invalid values read as an empty string rather than a null QString.
    if (!v.isValid() || v.isNull()) { return QString(""); }
    return Field(QString(), v).asString();
}

QDateTime monthStart(int bulan, int tahun) { return QDate(tahun, bulan, 1).startOfDay(); }

// addMonths rolls month 12 into January of the next year, giving the end bound of a half-open
// month range.
QDateTime nextMonthStart(int bulan, int tahun) { return QDate(tahun, bulan, 1).addMonths(1).startOfDay(); }

}
