/*
 * Keeps a process-wide table of C++ procedures keyed by bare lower-case name and runs calls
 * against it. StoredProc holds the parameter list, RETURN_VALUE first, and one value per
 * parameter. call looks the procedure up, checks the call's list against the registered signature
 * and converts each value to its parameter's type. It then runs the function inside a
 * DbTransaction through a ProcCall that reads and writes StoredProc's own value list. Rows an Open
 * call set on the ProcCall are moved into the DataSet only after the commit.
 */
#include "platform/db/StoredProc.h"

#include "platform/db/Connection.h"
#include "platform/db/DateText.h"
#include "platform/db/Query.h"

#include <QHash>

namespace {

// The signature is kept next to the function so that call can refuse a mismatched parameter list
// before running it.
struct Registered {
    ProcSignature signature;
    ProcedureFn fn;
};

QHash<QString, Registered> &registry()
{
    // A function-local static is built on first use, so registrations made by start-up code find
    // the table ready whatever the order of static initialization.
    static QHash<QString, Registered> procs;
    return procs;
}

QString bareName(const QString &name)
{
    // "dbo.sp_Jlr;1" gives "sp_jlr": the ";1" suffix and surrounding spaces go, the text is
    // lower-cased, then a "dbo." prefix is dropped.
    QString out = name.section(u';', 0, 0).trimmed().toLower();
    if (out.startsWith(QStringLiteral("dbo."))) { out = out.mid(4); }
    return out;
}

QString bareParam(const QString &name)
{
    // "@Qnt" and "Qnt" compare alike once the '@' is gone.
    return name.startsWith(u'@') ? name.mid(1) : name;
}

int findParam(const QList<ProcParam> &params, const QString &name)
{
    // Linear search; the first parameter whose bare name matches case-insensitively wins, -1 when
    // none does.
    const QString wanted = bareParam(name);
    for (int i = 0; i < params.size(); ++i) {
        if (bareParam(params[i].name).compare(wanted, Qt::CaseInsensitive) == 0) { return i; }
    }
    return -1;
}

QString typeName(ParamType type)
{
    switch (type) {
    // These words go into the user-facing mismatch text.
    case ParamType::Text: return QStringLiteral("teks");
    case ParamType::Integer: return QStringLiteral("bilangan bulat");
    case ParamType::Decimal: return QStringLiteral("angka");
    case ParamType::DateTime: return QStringLiteral("tanggal");
    }
    return {};
}

QString described(const ProcParam &p)
{
    QString out = p.name + u' ' + typeName(p.type);
    if (p.size > 0) { out += QStringLiteral("(%1)").arg(p.size); }
    return out;
}

// Where a call's parameter list (after RETURN_VALUE) leaves the procedure's signature, in words;
// empty when it does not.
QString mismatch(const QList<ProcParam> &call, const QList<ProcParam> &signature)
{
    // Only the common prefix is compared pair by pair, so the first differing parameter is named.
    // If that prefix matches, the count is reported: a call with 3 parameters against a signature
    // of 4 gives "3 parameter, prosedur meminta 4".
    const qsizetype common = qMin(call.size(), signature.size());
    for (qsizetype i = 0; i < common; ++i) {
        const ProcParam &c = call[i], &s = signature[i];
        if (bareParam(c.name).compare(bareParam(s.name), Qt::CaseInsensitive) != 0 || c.type != s.type || c.size != s.size) {
            return QStringLiteral("parameter %1 adalah %2, prosedur meminta %3").arg(i + 1).arg(described(c), described(s));
        }
    }
    if (call.size() != signature.size()) {
        return QStringLiteral("%1 parameter, prosedur meminta %2").arg(call.size()).arg(signature.size());
    }
    return {};
}

bool isBlank(const QVariant &v)
{
    // A text of only spaces counts as blank, so "  " for an Integer or DateTime parameter becomes
    // a typed null instead of a parse error.
    return !v.isValid() || v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// A date as the windows send it: a date or date/time value, ISO text, or "dd/MM/yyyy" text.
QDateTime dateTimeOf(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QString) {
        const QString text = v.toString();
        if (const QDateTime quick = dayMonthYearText(QStringView(text).trimmed()); quick.isValid()) { return quick; }
    }
    const QDateTime iso = Field(QString(), v).asDateTime();
    if (iso.isValid()) { return iso; }
    const QString text = v.toString().trimmed();
    // Formats are tried in this order on the trimmed text; a day or month written with a single
    // digit only matches "d/M/yyyy".
    for (const char *f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy"}) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(f));
        if (dt.isValid()) { return dt; }
    }
    return {};
}

QVariant converted(const ProcParam &p, const QVariant &v, const QString &procedure)
{
    // refuse builds the DbError without throwing it; each branch throws it, with the offending
    // value as text appended.
    const auto refuse = [&](const QString &what) {
        return DbError(QStringLiteral("Parameter %1 %2: %3").arg(p.name, what, Field(QString(), v).asString()), procedure);
    };
    switch (p.type) {
    case ParamType::Text: {
        // A missing value stays null, but typed as QString so the procedure still sees a text
        // parameter.
        if (!v.isValid() || v.isNull()) { return QVariant(QMetaType(QMetaType::QString)); }
        const QString text = Field(QString(), v).asString();
        // Length is counted in QString characters; a size of 0 means no limit.
        if (p.size > 0 && text.size() > p.size) {
            throw DbError(QStringLiteral("Parameter %1 lebih dari %2 karakter").arg(p.name).arg(p.size), procedure);
        }
        return text;
    }
    case ParamType::Integer: {
        if (isBlank(v)) { return QVariant(QMetaType(QMetaType::Int)); }
        const std::optional<Decimal> d = Decimal::parse(Field(QString(), v).asString());
        // "12.0" is accepted as 12, while "12.5" is refused because rounding to 0 places changes
        // it.
        if (!d || d->round(0) != *d) { throw refuse(QStringLiteral("bukan bilangan bulat")); }
        return int(d->toDouble());
    }
    case ParamType::Decimal: {
        if (isBlank(v)) { return QVariant(QMetaType::fromType<Decimal>()); }
        // A Decimal passes through unchanged and built-in numeric types go through
        // Decimal::fromVariant; anything else is parsed from its trimmed text.
        if (v.metaType() == QMetaType::fromType<Decimal>()) { return v; }
        const int id = v.metaType().id();
        if (id == QMetaType::Double || id == QMetaType::Float || id == QMetaType::Int || id == QMetaType::LongLong
            || id == QMetaType::UInt || id == QMetaType::ULongLong || id == QMetaType::Bool) {
            return QVariant::fromValue(Decimal::fromVariant(v));
        }
        const std::optional<Decimal> d = Decimal::parse(v.toString().trimmed());
        if (!d) { throw refuse(QStringLiteral("bukan angka")); }
        return QVariant::fromValue(*d);
    }
    case ParamType::DateTime: {
        if (isBlank(v)) { return QVariant(QMetaType(QMetaType::QDateTime)); }
        const QDateTime dt = dateTimeOf(v);
        if (!dt.isValid()) { throw refuse(QStringLiteral("bukan tanggal")); }
        return dt;
    }
    }
    return v;
}

} // namespace

int ProcSignature::position(const QString &param) const
{
    // One is added because position 0 is RETURN_VALUE: with params {@A, @B}, "b" gives 2.
    const int i = findParam(params, param);
    if (i < 0) { throw DbError(QStringLiteral("Parameter %1 tidak ada").arg(param), name); }
    return i + 1;
}

void Procedures::add(const ProcSignature &signature, ProcedureFn fn)
{
    // Keyed by bareName, so "sp_Jlr;1" and "dbo.SP_JLR" reach the same entry; insert replaces an
    // earlier registration of that name.
    registry().insert(bareName(signature.name), {signature, std::move(fn)});
}

bool Procedures::exists(const QString &name)
{
    return registry().contains(bareName(name));
}

ProcedureFn Procedures::find(const QString &name)
{
    const auto it = registry().constFind(bareName(name));
    return it == registry().constEnd() ? ProcedureFn() : it->fn;
}

const ProcSignature *Procedures::signature(const QString &name)
{
    const auto it = registry().constFind(bareName(name));
    return it == registry().constEnd() ? nullptr : &it->signature;
}

QList<ProcSignature> Procedures::signatures()
{
    QList<ProcSignature> out;
    for (const Registered &r : std::as_const(registry())) { out.append(r.signature); }
    return out;
}

// ---- ProcCall -------------------------------------------------------------------------------

ProcCall::ProcCall(Connection &c, const QList<ProcParam> &params, QVariantList &values)
    : m_connection(c), m_params(params), m_values(values)
{
}

// With required false an absent name yields -1; with it true the call throws.
int ProcCall::indexOf(const QString &name, bool required) const
{
    const int i = findParam(m_params, name);
    if (i < 0 && required) { throw DbError(QStringLiteral("Parameter %1 tidak ada").arg(name), QStringLiteral("procedure")); }
    return i;
}

QString ProcCall::text(int position) const
{
    const QVariant v = value(position);
    return !v.isValid() || v.isNull() ? QString("") : Field(QString(), v).asString();
}

Decimal ProcCall::decimal(int position) const { return Decimal::fromVariant(value(position)); }

int ProcCall::integer(int position) const { return value(position).toInt(); }

QDateTime ProcCall::dateTime(int position) const { return Field(QString(), value(position)).asDateTime(); }

bool ProcCall::has(const QString &name) const { return indexOf(name) >= 0; }

QVariant ProcCall::value(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0) { throw DbError(QStringLiteral("Parameter %1 tidak ada").arg(name), QStringLiteral("procedure")); }
    return m_values.value(i);
}

// A position outside the list reads as an invalid QVariant instead of throwing.
QVariant ProcCall::value(int position) const { return m_values.value(position); }


void ProcCall::setOutput(const QString &name, const QVariant &v)
{
    const int i = indexOf(name);
    // An output whose name is not in the list is dropped without error.
    if (i >= 0) { m_values[i] = v; }
}

// Position 0 is RETURN_VALUE; since m_values is the StoredProc's own list, returnValue reads this
// after the call.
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
    // The list a window passes usually lacks RETURN_VALUE. Prepending it keeps position 1 as the
    // first real parameter, matching signature.params[0].
    if (m_params.isEmpty() || bareParam(m_params.first().name).compare(QStringLiteral("RETURN_VALUE"), Qt::CaseInsensitive) != 0) {
        m_params.prepend({QStringLiteral("@RETURN_VALUE"), ParamType::Integer, 0});
    }
    // Values start null, one per parameter. Only setParam, conversion and the procedure change
    // them, so they carry over from call to call.
    m_values = QVariantList(m_params.size());
}

StoredProc::StoredProc(Connection &connection, const ProcSignature &signature)
    : StoredProc(connection, signature.name + QStringLiteral(";1"), signature.params)
{
}

int StoredProc::indexOf(const QString &name) const { return findParam(m_params, name); }

void StoredProc::setParam(int position, const QVariant &value)
{
    // Position 0 passes the check, so a caller may set RETURN_VALUE as well.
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

// An unknown name gives index -1, which reads as an invalid QVariant rather than throwing as
// setParam does.
QVariant StoredProc::param(const QString &name) const { return m_values.value(indexOf(name)); }

void StoredProc::execProc() { call(false); }

void StoredProc::open() { call(true); }

void StoredProc::close() { clearRows(); }

void StoredProc::call(bool wantRows)
{
    // The table is searched on every call, so a StoredProc made earlier still reaches a later
    // registration of its name.
    const auto registered = registry().constFind(bareName(m_name));
    if (registered == registry().constEnd()) { throw DbError(QStringLiteral("Prosedur %1 tidak ada").arg(m_name), m_name); }
    const ProcedureFn fn = registered->fn;
    // mid(1) drops RETURN_VALUE, which signatures do not list.
    if (const QString why = mismatch(m_params.mid(1), registered->signature.params); !why.isEmpty()) {
        throw DbError(QStringLiteral("Panggilan %1 tidak sesuai dengan prosedurnya: %2").arg(m_name, why), m_name);
    }
    // Converted values are written back, so after the call param() returns them in their converted
    // types.
    convertValues();
    // A call that lost a conflict with another workstation (a deadlock, a busy database) rolled
    // back whole and runs again, a few times; inside a caller's transaction only the caller can.
    constexpr int Attempts = 3;
    // Decided once, before the first attempt: inside a caller's transaction any failure is thrown
    // at once.
    const bool own = !m_connection->inTransaction();
    for (int attempt = 1;; ++attempt) {
        // A fresh ProcCall each attempt starts without result rows. m_values is shared, though, so
        // outputs written by a failed attempt stay until overwritten.
        ProcCall call(*m_connection, m_params, m_values);
        try {
            // A throw leaves this scope before commit, so the attempt's transaction ends
            // uncommitted.
            DbTransaction transaction(*m_connection);
            fn(call);
            transaction.commit();
        } catch (const DbError &e) {
            // At most three attempts; the third retryable failure is rethrown.
            if (own && attempt < Attempts && e.retryable()) { continue; }
            throw;
        } catch (const std::exception &e) {
            // Other standard exceptions become DbError named after the procedure and are never
            // retried; exceptions outside std::exception pass through unchanged.
            throw DbError(QString::fromUtf8(e.what()), m_name);
        }
        if (wantRows) {
            // Rows are taken only after the commit; execProc ignores any result set the procedure
            // set.
            setRows(call.resultFields(), call.takeRows());
        }
        return;
    }
}

void StoredProc::convertValues()
{
    // Index 0, RETURN_VALUE, is left as it is.
    for (int i = 1; i < m_params.size(); ++i) { m_values[i] = converted(m_params[i], m_values[i], m_name); }
}
