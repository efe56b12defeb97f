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

enum class ParamType { Text, Integer, Decimal, DateTime };

// A call's values are turned into their parameter's type before the procedure runs: texts stay
// texts (a text longer than `size` is refused), numbers and dates are parsed from whatever the
// window set (a date also as "dd/MM/yyyy"); an empty text is null for a number or a date. A value
// that cannot be read as its type fails the call.
struct ProcParam {
    QString name;                       // "@Choice"
    ParamType type = ParamType::Text;
    int size = 0;                       // width of a text parameter; 0 for no limit
};

// One server procedure's parameter list, exported next to the procedure and used by the
// procedure itself, the windows that call it and the tests. params[0] is position 1; position 0
// is RETURN_VALUE.
struct ProcSignature {
    QString name;                       // "sp_Jlr"
    QList<ProcParam> params;
    // Position of a parameter by name ("@Qnt" or "Qnt", any case); throws DbError when absent.
    int position(const QString &param) const;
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
    // Typed reads of the values as the call converted them: an unset or null text reads "", a
    // null number 0, a null date an invalid QDateTime.
    QString text(int position) const;
    Decimal decimal(int position) const;
    int integer(int position) const;
    QDateTime dateTime(int position) const;
    QString text(const QString &name) const { return text(indexOf(name, true)); }
    Decimal decimal(const QString &name) const { return decimal(indexOf(name, true)); }
    int integer(const QString &name) const { return integer(indexOf(name, true)); }
    QDateTime dateTime(const QString &name) const { return dateTime(indexOf(name, true)); }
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
    int indexOf(const QString &name, bool required = false) const;
    Connection &m_connection;
    const QList<ProcParam> &m_params;
    QVariantList &m_values;
    bool m_hasResult = false;
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
};

using ProcedureFn = std::function<void(ProcCall &)>;

namespace Procedures {
// Registers `fn` as the procedure of `signature`, under its name (without ";1"); a later
// registration replaces an earlier one. The program registers its own procedures at start-up,
// before the first call. A call reaches `fn` only with the signature's parameter list.
void add(const ProcSignature &signature, ProcedureFn fn);
bool exists(const QString &name);
ProcedureFn find(const QString &name);
// The signature `name` was registered with; null when none was.
const ProcSignature *signature(const QString &name);
// Every registered signature.
QList<ProcSignature> signatures();
}

class StoredProc : public DataSet {
public:
    // `procedureName` as the windows write it, e.g. "sp_Jlr;1". Parameter 0 is RETURN_VALUE and is
    // added automatically when `params` does not start with it.
    StoredProc(Connection &connection, const QString &procedureName, QList<ProcParam> params = {});
    // Bound to the signature's procedure ("name;1") with its parameter list.
    StoredProc(Connection &connection, const ProcSignature &signature);

    QString procedureName() const { return m_name; }
    int paramCount() const { return int(m_params.size()); }
    const QList<ProcParam> &params() const { return m_params; }
    void setParam(int position, const QVariant &value);
    void setParam(const QString &name, const QVariant &value);
    QVariant param(int position) const;
    QVariant param(const QString &name) const;
    int returnValue() const { return m_values.value(0).toInt(); }

    // Both throw DbError; nothing of a failed call stays in the database. A call whose parameter
    // list (names, types, widths) differs from the signature the procedure was registered with
    // is refused before it runs.
    void execProc();
    void open();      // and reads the result rows
    void close();

private:
    void call(bool wantRows);
    void convertValues();
    int indexOf(const QString &name) const;
    Connection *m_connection;
    QString m_name;
    QList<ProcParam> m_params;
    QVariantList m_values;
};
