#include "platform/db/StoredProc.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QHash>
#include <mutex>

namespace {

QHash<QString, ProcedureFn> &registry()
{
    static QHash<QString, ProcedureFn> procs;
    return procs;
}

QString bareName(const QString &name)
{
    QString out = name.section(u';', 0, 0).trimmed().toLower();
    if (out.startsWith(QStringLiteral("dbo."))) { out = out.mid(4); }
    return out;
}

QString bareParam(const QString &name)
{
    return name.startsWith(u'@') ? name.mid(1) : name;
}

int findParam(const QList<ProcParam> &params, const QString &name)
{
    const QString wanted = bareParam(name);
    for (int i = 0; i < params.size(); ++i) {
        if (bareParam(params[i].name).compare(wanted, Qt::CaseInsensitive) == 0) { return i; }
    }
    return -1;
}

} // namespace

void Procedures::add(const QString &name, ProcedureFn fn)
{
    registry().insert(bareName(name), std::move(fn));
}

bool Procedures::exists(const QString &name)
{
    return bool(find(name));
}

ProcedureFn Procedures::find(const QString &name)
{
    static std::once_flag builtins;
    std::call_once(builtins, [] { registerBuiltins(); });
    return registry().value(bareName(name));
}

// ---- ProcCall -------------------------------------------------------------------------------

ProcCall::ProcCall(Connection &c, const QList<ProcParam> &params, QVariantList &values)
    : m_connection(c), m_params(params), m_values(values)
{
}

int ProcCall::indexOf(const QString &name) const { return findParam(m_params, name); }

bool ProcCall::has(const QString &name) const { return indexOf(name) >= 0; }

QVariant ProcCall::value(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0) { throw DbError(QStringLiteral("Parameter %1 tidak ada").arg(name), QStringLiteral("procedure")); }
    return m_values.value(i);
}

QVariant ProcCall::value(int position) const { return m_values.value(position); }

QDateTime ProcCall::dateTime(const QString &name) const
{
    return Field(name, value(name)).asDateTime();
}

void ProcCall::setOutput(const QString &name, const QVariant &v)
{
    const int i = indexOf(name);
    if (i >= 0) { m_values[i] = v; }
}

void ProcCall::setReturnValue(int v) { m_values[0] = v; }

void ProcCall::setResult(const QStringList &fieldNames, std::vector<QVariantList> rows)
{
    m_hasResult = true;
    m_fields = fieldNames;
    m_rows = std::move(rows);
}

void ProcCall::setResult(Query &openedQuery)
{
    setResult(openedQuery.fieldNames(), openedQuery.allRows());
}

// ---- StoredProc -----------------------------------------------------------------------------

StoredProc::StoredProc(Connection &connection, const QString &procedureName, QList<ProcParam> params)
    : m_connection(&connection), m_name(procedureName), m_params(std::move(params))
{
    if (m_params.isEmpty() || bareParam(m_params.first().name).compare(QStringLiteral("RETURN_VALUE"), Qt::CaseInsensitive) != 0) {
        m_params.prepend({QStringLiteral("@RETURN_VALUE"), QMetaType::Int, 0});
    }
    m_values = QVariantList(m_params.size());
}

int StoredProc::indexOf(const QString &name) const { return findParam(m_params, name); }

void StoredProc::setParam(int position, const QVariant &value)
{
    if (position < 0 || position >= m_values.size()) {
        throw DbError(QStringLiteral("Parameter %1 di luar daftar").arg(position), m_name);
    }
    m_values[position] = value;
}

void StoredProc::setParam(const QString &name, const QVariant &value)
{
    const int i = indexOf(name);
    if (i < 0) { throw DbError(QStringLiteral("Parameter %1 tidak ada").arg(name), m_name); }
    m_values[i] = value;
}

QVariant StoredProc::param(int position) const { return m_values.value(position); }

QVariant StoredProc::param(const QString &name) const { return m_values.value(indexOf(name)); }

void StoredProc::execProc() { call(false); }

void StoredProc::open() { call(true); }

void StoredProc::close() { clearRows(); }

void StoredProc::call(bool wantRows)
{
    const ProcedureFn fn = Procedures::find(m_name);
    if (!fn) { throw DbError(QStringLiteral("Prosedur %1 tidak ada").arg(m_name), m_name); }
    ProcCall call(*m_connection, m_params, m_values);
    try {
        DbTransaction transaction(*m_connection);
        fn(call);
        transaction.commit();
    } catch (const DbError &) {
        throw;
    } catch (const std::exception &e) {
        throw DbError(QString::fromUtf8(e.what()), m_name);
    }
    if (wantRows) {
        setRows(call.resultFields(), call.takeRows());
    }
}
