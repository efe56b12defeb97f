/*
 * Builds dbRiwayat rows from before/after snapshots and queues or writes them on the caller's
 * connection. textsOf turns an Entry into JSON text. For an update it compares every written
 * column against the stored value, reading the stored value as the written value's type. paramsOf
 * adds the user, the workstation and the time, truncated to whole seconds. Watch and
 * PeriodLocksWatch read state when they are built, then read it again in finish() to derive the
 * entry. Each keeps its latest state, so a later finish() records only what changed since.
 */
#include "data/procedures/ChangeHistory.h"

#include "platform/db/DataSet.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

namespace ChangeHistory {
namespace {

// A password hash is no one's business, not even the history's: that it changed is enough.
bool isSecret(const QString &table, const QString &column)
{
    return table.compare(QLatin1String("dbFlpass"), Qt::CaseInsensitive) == 0
           && column.compare(QLatin1String("UID"), Qt::CaseInsensitive) == 0;
}

bool isWhole(const QVariant &v)
{
    switch (v.typeId()) {
    // Bool counts as whole, so flags are compared and stored as numbers (0 or 1).
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// One value as text, read the way `like` is typed: what a procedure sends (an amount, a date, a
// number) and what the engine gives back of it (a real or numeric text, date text) come out alike.
QJsonValue jsonOf(const QVariant &v, const QVariant &like)
{
    if (!v.isValid() || v.isNull()) { return QJsonValue(QJsonValue::Null); }
    if (like.typeId() == qMetaTypeId<Decimal>() || like.typeId() == QMetaType::Double) {
        // Amounts become text with 2 decimals, so a sent 10 and a stored "10.00" both read "10.00"
        // and compare equal.
        return Decimal::fromVariant(v).toString(2);
    }
    if (like.typeId() == QMetaType::QDateTime) {
        // Date-times are cut to seconds in text form. A value that gives no valid date-time is
        // stored as null.
        const QDateTime dt = Field(QString(), v).asDateTime();
        return dt.isValid() ? QJsonValue(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QJsonValue(QJsonValue::Null);
    }
    // Whole numbers go through a long long into a JSON number, so a stored "5" compares equal to a
    // sent 5.
    if (isWhole(like)) { return double(Field(QString(), v).asLongLong()); }
    return Field(QString(), v).asString();
}

// A value read by its own type is used for the written value and for whole-row snapshots.
QJsonValue jsonOf(const QVariant &v) { return jsonOf(v, v); }

int indexIn(const QStringList &columns, const QString &name)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) { return i; }
    }
    return -1;
}

QString compact(const QJsonObject &o)
{
    // An empty object gives an empty string, not "{}".
    return o.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QJsonObject allOf(const QString &table, const Row &row)
{
    QJsonObject o;
    for (int i = 0; i < row.columns.size(); ++i) {
        // Column names are lower-cased and secret columns are masked as "***" here as well, for
        // inserts and deletes.
        o.insert(row.columns[i].toLower(), isSecret(table, row.columns[i]) ? QJsonValue(QStringLiteral("***")) : jsonOf(row.values.value(i)));
    }
    return o;
}

const QString &workstation()
{
    // The host name is read once and cut to 60 characters.
    static const QString name = QSysInfo::machineHostName().left(60);
    return name;
}

UserSource &userSource()
{
    static UserSource source;
    return source;
}

// A blank text becomes a typed string null, so empty key parts are stored as NULL.
QVariant orNull(const QString &s) { return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

const QString &insertSql()
{
    static const QString sql = QStringLiteral(
        "INSERT INTO dbRiwayat (Tanggal,Pemakai,Komputer,Aksi,Tabel,NoBukti,Urut,KodeBrg,KodePartner,Kunci,Sebelum,Sesudah) "
        "VALUES (:0,:1,:2,:3,:4,:5,:6,:7,:8,:9,:10,:11)");
    return sql;
}

QVariantList paramsOf(const Entry &e, const Texts &t)
{
    // An explicit entry user wins. Otherwise the registered source is asked. Without a source, the
    // user is empty.
    const QString user = !e.user.isEmpty() ? e.user : userSource() ? userSource()() : QString();
    // Seconds are what the history shows; a timestamp's fraction would only differ between engines.
    const QDateTime now = QDateTime::currentDateTime();
    // The values follow the column order of insertSql. An urut of 0 or less is stored as a typed
    // int null.
    return {now.addMSecs(-now.time().msec()), user, workstation(), actionText(e.action), e.table, orNull(e.key.noBukti),
            e.key.urut > 0 ? QVariant(e.key.urut) : QVariant(QMetaType(QMetaType::Int)), orNull(e.key.kodeBrg), orNull(e.key.partner), orNull(e.key.other), t.before, t.after};
}

} // namespace

void setUserSource(UserSource source)
{
    userSource() = std::move(source);
}

QStringList actionTexts()
{
    // The words must stay in the order of Action, because actionText indexes this list by the
    // enum's value.
    return {QStringLiteral("Tambah"),        QStringLiteral("Ubah"),         QStringLiteral("Hapus"),
            QStringLiteral("Login"),         QStringLiteral("Login Gagal"),  QStringLiteral("Persetujuan"),
            QStringLiteral("Kunci Periode"), QStringLiteral("Buka Periode"), QStringLiteral("Hak Akses"),
            QStringLiteral("Pelunasan"),     QStringLiteral("Batal Pelunasan"), QStringLiteral("Pengaturan"),
            QStringLiteral("Hitung Ulang")};
}

QString actionText(Action action)
{
    static const QStringList texts = actionTexts();
    // An index past the list gives an empty string.
    return texts.value(int(action));
}

Row rowOf(const ProcSql::Rows &rows, int i)
{
    // A row index past the end gives an empty Row, which the callers treat as "no row".
    if (i >= rows.size()) { return {}; }
    Row r{rows.fieldNames(), {}};
    for (int col = 0; col < r.columns.size(); ++col) { r.values << rows.value(i, col); }
    return r;
}

Texts textsOf(const Entry &e)
{
    // When either side is empty, every column of the other side is recorded and changed stays
    // true. With both empty, both texts are empty strings.
    if (e.before.isEmpty() || e.after.isEmpty()) { return {compact(allOf(e.table, e.before)), compact(allOf(e.table, e.after)), true}; }
    QJsonObject before;
    QJsonObject after;
    for (int i = 0; i < e.after.columns.size(); ++i) {
        const QString &column = e.after.columns[i];
        const int at = indexIn(e.before.columns, column);
        const QVariant &sent = e.after.values.at(i);
        const QJsonValue now = jsonOf(sent);
        // A column missing from the stored row compares as null. Otherwise the stored value is
        // read as the written value's type.
        const QJsonValue was = at < 0 ? QJsonValue(QJsonValue::Null) : jsonOf(e.before.values.value(at), sent);
        if (now == was) { continue; }
        const bool secret = isSecret(e.table, column);
        before.insert(column.toLower(), secret ? QJsonValue(QStringLiteral("***")) : was);
        // A changed secret is recorded as "***" before and "*** (baru)" after, so the row shows
        // only that it changed.
        after.insert(column.toLower(), secret ? QJsonValue(QStringLiteral("*** (baru)")) : now);
    }
    // Only differing columns are kept, so changed is false when every written value matches the
    // stored one.
    return {compact(before), compact(after), !after.isEmpty()};
}

void record(Connection &c, const Entry &entry)
{
    ProcSql::Batch writes;
    add(writes, entry);
    writes.run(c);
}

void add(ProcSql::Batch &writes, const Entry &entry)
{
    const Texts t = textsOf(entry);
    // An update that changed nothing adds no statement to the batch.
    if (t.changed) { writes.exec(insertSql(), paramsOf(entry, t)); }
}

Watch::Watch(Connection &c, QString table, QString where, QVariantList params, Key key, Action onUpdate)
    : m_c(c), m_table(std::move(table)), m_where(std::move(where)), m_params(std::move(params)), m_key(std::move(key)),
      m_onUpdate(onUpdate)
{
    const ProcSql::Rows r = read();
    // When no row matches, m_before stays empty and finish() will treat a row found later as an
    // insert.
    if (!r.isEmpty()) { m_before = rowOf(r); }
}

ProcSql::Rows Watch::read() const
{
    // The table and the condition are placed into the SQL as text. Only m_params are bound, and
    // only the first row returned is used.
    return ProcSql::select(m_c, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_table, m_where), m_params);
}

void Watch::finish()
{
    const ProcSql::Rows r = read();
    const Row after = r.isEmpty() ? Row{} : rowOf(r);
    if (m_before.isEmpty() && after.isEmpty()) { return; }
    // No row before means an insert, no row after means a delete, and otherwise the action given
    // at construction applies.
    const Action action = m_before.isEmpty() ? Action::Insert : after.isEmpty() ? Action::Delete : m_onUpdate;
    record(m_c, {.action = action, .table = m_table, .key = m_key, .before = m_before, .after = after});
    // Keeping the new state means a second finish() records only changes made after the first.
    m_before = after;
}

PeriodLocksWatch::PeriodLocksWatch(Connection &c, QString tahun) : m_c(c), m_tahun(std::move(tahun)), m_before(read()) {}

QStringList PeriodLocksWatch::read() const
{
    const ProcSql::Rows r = ProcSql::select(m_c, QStringLiteral("SELECT Bulan FROM dbLockPeriode WHERE Tahun=:0"), {m_tahun});
    QStringList months;
    // Months are padded to two digits, so 3 becomes "03", matching the strings finish() builds.
    for (int i = 0; i < r.size(); ++i) { months << QStringLiteral("%1").arg(r.integer(i, QStringLiteral("Bulan")), 2, 10, QLatin1Char('0')); }
    return months;
}

void PeriodLocksWatch::finish()
{
    const QStringList after = read();
    for (int month = 1; month <= 12; ++month) {
        const QString bulan = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
        const bool was = m_before.contains(bulan);
        // Only months whose locked state flipped are recorded. A month locked before and not after
        // is an unlock.
        if (was == after.contains(bulan)) { continue; }
        // No before row is given, so textsOf records both the Bulan and Tahun columns. The key
        // reads, for example, "03/" followed by the year.
        record(m_c, {.action = was ? Action::UnlockPeriod : Action::LockPeriod, .table = QStringLiteral("dbLockPeriode"),
                     .key = {.other = bulan + u'/' + m_tahun}, .after = {{"Bulan", "Tahun"}, {bulan, m_tahun}}});
    }
    m_before = after;
}

int prune(Connection &c, const QDate &before)
{
    // Entries from the given day itself are kept, since the cutoff is that day's start.
    return ProcSql::exec(c, QStringLiteral("DELETE FROM dbRiwayat WHERE Tanggal < :0"), {before.startOfDay()});
}

} // namespace ChangeHistory
