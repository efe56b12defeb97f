#pragma once
// The change history (dbRiwayat): one row per change a procedure or a window's save makes, written
// in the caller's own transaction, so that a change and its record commit or vanish together. A row
// names who (program user), where (workstation), when, what was done, to which table and key, and
// the changed columns' values before and after as compact JSON text: only the changed columns of
// an update, every column of an insert or delete, named in lower case (as both engines can give
// them). Workstations only add rows and read them.
#include "data/procedures/ProcSql.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace ChangeHistory {

enum class Action {
    Insert, Update, Delete,
    Login, FailedLogin, Approval, LockPeriod, UnlockPeriod, RightsChange,
    Payment, PaymentUndo, Settings, Recalculation
};
// The word stored in Aksi and shown in the history window.
QString actionText(Action action);
// Every action's word, in the order of Action.
QStringList actionTexts();

// What a change is about. The searchable parts get their own columns; `other` holds the rest of a
// key that is no document, item or partner (a user name, a period, a group code).
struct Key {
    QString noBukti;
    int urut = 0;
    QString kodeBrg;
    QString partner;
    QString other;
};

// Column values of one row, in matching order.
struct Row {
    QStringList columns;
    QVariantList values;
    bool isEmpty() const { return columns.isEmpty(); }
};
// Row `i` of a SELECT, every column.
Row rowOf(const ProcSql::Rows &rows, int i = 0);

struct Entry {
    Action action = Action::Update;
    QString table;
    Key key;
    Row before;   // Update: the stored row (any superset of after's columns); Delete: the row removed
    Row after;    // Insert: the row added; Update: the columns written; events: what they concern
    QString user; // empty: the logged-in user (setUserSource)
};

// The before/after pair as stored: with both given (an update, a changed setting) only the columns
// whose value changed, compared as the value written reads them (an amount sent as 10 equals the
// stored 10.00); with one of them (an insert, a delete, most events) every column.
struct Texts {
    QString before;
    QString after;
    bool changed = true;   // false when before and after agree (then nothing is recorded)
};
Texts textsOf(const Entry &entry);

// Who the program user is, asked at each record (the data module answers the logged-in user).
using UserSource = std::function<QString()>;
void setUserSource(UserSource source);

// Records `entry` on the caller's connection, in its transaction (on PostgreSQL sent with the
// transaction's next statement or its COMMIT).
void record(Connection &c, const Entry &entry);
// Adds the record to `writes`, to travel with the procedure's own statements.
void add(ProcSql::Batch &writes, const Entry &entry);

// A row's values taken before a window's or routine's save and compared afterwards: `finish()`
// records the columns that changed as `onUpdate` (an insert when the row was new, a delete when it
// is gone).
class Watch {
public:
    Watch(Connection &c, QString table, QString where, QVariantList params, Key key, Action onUpdate = Action::Update);
    void finish();

private:
    ProcSql::Rows read() const;
    Connection &m_c;
    QString m_table;
    QString m_where;
    QVariantList m_params;
    Key m_key;
    Action m_onUpdate;
    Row m_before;
};

// The locked months of a year before a change of the locks; `finish()` records each month locked or
// unlocked since.
class PeriodLocksWatch {
public:
    PeriodLocksWatch(Connection &c, QString tahun);
    void finish();

private:
    QStringList read() const;
    Connection &m_c;
    QString m_tahun;
    QStringList m_before;
};

// Deletes the entries older than `before` (the start of that day); answers how many.
int prune(Connection &c, const QDate &before);

} // namespace ChangeHistory
