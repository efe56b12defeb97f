#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Rewrites ":0", ":kode" placeholders to "?" and lists the parameter keys in order of appearance.
// Quoted text, quoted identifiers, comments and PostgreSQL "::" casts are left alone.
QString positionalSql(const QString &sql, QStringList &keys)
{
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const int start = i;
            for (++i; i < n; ++i) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) { ++i; continue; }
                    break;
                }
            }
            out += QStringView(sql).mid(start, i - start + 1);
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const int end = int(sql.indexOf(u'\n', i));
            const int stop = end < 0 ? n : end;
            out += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == u':' && i + 1 < n && sql[i + 1] == u':') { out += QStringLiteral("::"); ++i; continue; }
        if (c == u':' && i + 1 < n && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == u'_')) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_')) { ++j; }
            keys.append(sql.mid(i + 1, j - i - 1).toLower());
            out += u'?';
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

// A value as the engine should receive it: dates as stored text on SQLite, amounts as exact
// decimal text, booleans as 0/1 (bit columns are small integers on both engines).
QVariant bindable(const QVariant &v, Engine engine)
{
    if (!v.isValid() || v.isNull()) { return v; }
    if (v.metaType() == QMetaType::fromType<Decimal>()) { return v.value<Decimal>().toString(); }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QDate:
        if (engine == Engine::Sqlite) { return Dialect::sqliteDateTimeText(v.toDate().startOfDay()); }
        return v.toDate().startOfDay();
    case QMetaType::QDateTime:
        if (engine == Engine::Sqlite) { return Dialect::sqliteDateTimeText(v.toDateTime()); }
        return v;
    default:
        return v;
    }
}

bool looksLikeStoredDate(const QString &text)
{
    static const QRegularExpression rx(QStringLiteral("\\A\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\z"));
    return text.size() == 19 && rx.match(text).hasMatch();
}

// Values as every caller expects them whatever the engine: amounts as Decimal, dates as QDateTime.
QVariant readable(const QVariant &v, QMetaType fieldType, Engine engine)
{
    if (!v.isValid() || v.isNull()) { return v; }
    const int valueType = v.metaType().id();
    if (fieldType.id() == QMetaType::Double || valueType == QMetaType::Double) {
        return QVariant::fromValue(Decimal::fromVariant(v));
    }
    if (engine == Engine::Sqlite && valueType == QMetaType::QString) {
        const QString text = v.toString();
        if (looksLikeStoredDate(text)) {
            return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
    }
    return v;
}

} // namespace

StatementResult runStatement(Connection &connection, const QString &sql, const QHash<QString, QVariant> &params,
                             bool wantRows, const QString &place)
{
    if (!connection.isOpen()) { throw DbError(QStringLiteral("Koneksi database tidak terbuka"), place); }
    QStringList keys;
    const QString text = positionalSql(sql, keys);
    QSqlQuery q(connection.database());
    q.setForwardOnly(true);
    bool ok = false;
    if (keys.isEmpty()) {
        ok = q.exec(text);
    } else {
        ok = q.prepare(text);
        if (ok) {
            for (const QString &key : keys) { q.addBindValue(bindable(params.value(key), connection.engine())); }
            ok = q.exec();
        }
    }
    if (!ok) { throw DbError(q.lastError().text(), place); }

    StatementResult result;
    result.rowsAffected = q.numRowsAffected();
    if (wantRows && q.isSelect()) {
        const QSqlRecord record = q.record();
        const int columns = record.count();
        QList<QMetaType> types;
        for (int i = 0; i < columns; ++i) {
            result.fieldNames.append(record.fieldName(i));
            types.append(record.field(i).metaType());
        }
        while (q.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i) { row.append(readable(q.value(i), types[i], connection.engine())); }
            result.rows.push_back(std::move(row));
        }
        if (q.lastError().isValid()) { throw DbError(q.lastError().text(), place); }
    }
    return result;
}

Query::Query(Connection &connection) : m_connection(&connection) {}

void Query::close() { clearRows(); }

void Query::clear()
{
    m_lines.clear();
    m_params.clear();
}

Query &Query::add(const QString &line)
{
    m_lines.append(line);
    return *this;
}

void Query::setSql(const QString &sql)
{
    m_lines = QStringList{sql};
}

void Query::setParam(int position, const QVariant &value) { m_params.insert(QString::number(position), value); }

void Query::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name.startsWith(u':') ? name.mid(1).toLower() : name.toLower(), value);
}

QVariant Query::param(int position) const { return m_params.value(QString::number(position)); }

void Query::open()
{
    StatementResult r = runStatement(*m_connection, sql(), m_params, true, m_lines.value(0).left(120));
    setRows(r.fieldNames, std::move(r.rows));
}

int Query::exec()
{
    const StatementResult r = runStatement(*m_connection, sql(), m_params, false, m_lines.value(0).left(120));
    return r.rowsAffected;
}
