#pragma once
// Plain statements for tests: set up rows and read them back, with positional parameters
// (":0", ":1", ...). On DM's connection unless another is given.
#include "data/MyModul.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

#include <functional>

namespace TestSql {

inline Connection &db() { return DM->MyStock; }

// Runs a statement; answers the number of rows it changed.
inline int exec(Connection &c, const QString &sql, const QVariantList &params = {})
{
    Query q(c);
    q.add(sql);
    for (int i = 0; i < params.size(); ++i) { q.setParam(i, params[i]); }
    return q.exec();
}
inline int exec(const QString &sql, const QVariantList &params = {}) { return exec(db(), sql, params); }

// Opens a SELECT; the query holds every row.
inline Query open(Connection &c, const QString &sql, const QVariantList &params = {})
{
    Query q(c);
    q.add(sql);
    for (int i = 0; i < params.size(); ++i) { q.setParam(i, params[i]); }
    q.open();
    return q;
}
inline Query open(const QString &sql, const QVariantList &params = {}) { return open(db(), sql, params); }

inline int count(const QString &sql, const QVariantList &params = {}) { return open(sql, params).recordCount(); }

// The database's text of the error `call` throws; empty when it throws none.
inline QString refusal(const std::function<void()> &call)
{
    try {
        call();
    } catch (const DbError &e) {
        return e.databaseText();
    }
    return QString();
}

// Amounts written as text in a test: d("12.50") and, bindable, dec("12.50").
inline Decimal d(const char *text) { return Decimal::fromString(QString::fromLatin1(text)); }
inline QVariant dec(const char *text) { return QVariant::fromValue(d(text)); }

}
