#pragma once
// A server procedure as the windows call it: bound to "name;1", parameters by position
// (0 is RETURN_VALUE), a parameter not set keeps the value of the previous call. ExecProc runs an
// action procedure, Open a result-set procedure. The procedure itself is C++ registered under its
// name (case-insensitive); every call runs in one transaction that commits whole or rolls back
// and throws DbError to the caller.
#include "platform/db/DataSet.h"

#include <QHash>
#include <functional>

class Connection;
class Query;

struct ProcParam {
    QString name;          // "@Choice"
    QMetaType::Type type = QMetaType::QString;
    int size = 0;          // width of a text parameter
};

// What a registered procedure sees of one call.
class ProcCall {
public:
    ProcCall(Connection &c, const QList<ProcParam> &params, QVariantList &values);
    Connection &connection() const { return m_connection; }

    // Parameter by name ("@Choice" or "Choice", case-insensitive) or by position (1 = first after
    // RETURN_VALUE). A text parameter reads trimmed of nothing; an unset one reads as null.
    QVariant value(const QString &name) const;
    QVariant value(int position) const;
    QString text(const QString &name) const { return value(name).toString(); }
    Decimal decimal(const QString &name) const { return Decimal::fromVariant(value(name)); }
    int integer(const QString &name) const { return value(name).toInt(); }
    QDateTime dateTime(const QString &name) const;
    bool has(const QString &name) const;

    void setOutput(const QString &name, const QVariant &v);
    void setReturnValue(int v);

    // Result set of an Open call.
    void setResult(const QStringList &fieldNames, std::vector<QVariantList> rows);
    void setResult(Query &openedQuery);
    bool hasResult() const { return m_hasResult; }
    const QStringList &resultFields() const { return m_fields; }
    std::vector<QVariantList> takeRows() { return std::move(m_rows); }

private:
    int indexOf(const QString &name) const;
    Connection &m_connection;
    const QList<ProcParam> &m_params;
    QVariantList &m_values;
    bool m_hasResult = false;
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
};

using ProcedureFn = std::function<void(ProcCall &)>;

namespace Procedures {
// Registers `fn` under `name` (without ";1"); a later registration replaces an earlier one.
// The program's own procedures are registered once, on first use, by registerBuiltins()
// (data/procedures/Registry.cpp), which lists every group of procedures.
void add(const QString &name, ProcedureFn fn);
bool exists(const QString &name);
ProcedureFn find(const QString &name);
void registerBuiltins();
}

class StoredProc : public DataSet {
public:
    // `procedureName` as the windows write it, e.g. "sp_Jlr;1". Parameter 0 is RETURN_VALUE and is
    // added automatically when `params` does not start with it.
    StoredProc(Connection &connection, const QString &procedureName, QList<ProcParam> params = {});

    QString procedureName() const { return m_name; }
    int paramCount() const { return int(m_params.size()); }
    const QList<ProcParam> &params() const { return m_params; }
    void setParam(int position, const QVariant &value);
    void setParam(const QString &name, const QVariant &value);
    QVariant param(int position) const;
    QVariant param(const QString &name) const;
    int returnValue() const { return m_values.value(0).toInt(); }

    void execProc();  // throws DbError; nothing of a failed call stays in the database
    void open();      // same, and reads the result rows
    void close();

private:
    void call(bool wantRows);
    int indexOf(const QString &name) const;
    Connection *m_connection;
    QString m_name;
    QList<ProcParam> m_params;
    QVariantList m_values;
};
