#pragma once
// A query in the program's habit: clear, add the SQL line by line, set parameters by position
// (":0", ":1", ...), then open (read every row into the static cursor) or exec.
// Dates bind so that comparisons and month()/year() agree on both engines; Decimals bind exactly.
#include "platform/db/DataSet.h"

#include <QHash>

class Connection;

class Query : public DataSet {
public:
    explicit Query(Connection &connection);

    Connection &connection() const { return *m_connection; }

    void close();                        // forgets the rows; the SQL and parameters stay
    void clear();                        // clears the SQL text (and the parameters)
    Query &add(const QString &line);     // appends one line of SQL
    void setSql(const QString &sql);     // replaces the SQL text with one line
    // The whole statement in one call: closes, replaces the SQL with `lines` and the parameters
    // with `params` (":0", ":1", ... in order).
    Query &prepare(const QStringList &lines, const QVariantList &params = {});
    QString sql() const { return m_lines.join(u'\n'); }

    // Parameter by position (":0" is 0) or by name (":kode").
    void setParam(int position, const QVariant &value);
    void setParam(const QString &name, const QVariant &value);
    QVariant param(int position) const;

    void open();                         // runs a SELECT and reads all rows; throws DbError
    int exec();                          // runs a statement; returns rows affected; throws DbError
    void refresh() { open(); }           // runs the same SQL again, keeping filter and sort

private:
    Connection *m_connection;
    QStringList m_lines;
    QHash<QString, QVariant> m_params;
};

// Shared by Query and StoredProc: runs `sql` (with ":0"/":name" placeholders) on `connection`
// with `params`, returning the field names and rows of a SELECT, or the rows affected.
struct StatementResult {
    QStringList fieldNames;
    std::vector<QVariantList> rows;
    int rowsAffected = 0;
};
StatementResult runStatement(Connection &connection, const QString &sql,
                             const QHash<QString, QVariant> &params, bool wantRows,
                             const QString &place);

// Several statements run in order; on PostgreSQL they travel in one round trip. The first
// failure throws a DbError with that statement's own place, and the statements after it do not run.
// Outside a transaction the engines differ on the statements before it (PostgreSQL undoes them,
// SQLite keeps them), so statements that write go together only inside a transaction.
// Writes the connection holds (Connection::sendWithNext) go first, with the same round trip.
struct StatementRequest {
    QString sql;
    QHash<QString, QVariant> params;
    bool wantRows = true;
    QString place;
    // The values of ":0", ":1", ... by position, for statements that name their parameters so;
    // a placeholder it does not hold is looked up in params.
    QVariantList values;
};
std::vector<StatementResult> runStatements(Connection &connection, const std::vector<StatementRequest> &requests);
// The same, then the COMMIT of the transaction they belong to, in one round trip (PostgreSQL).
void runStatementsAndCommit(Connection &connection, const std::vector<StatementRequest> &requests);
