/*
 * Keeps the dbAturanPPN rows, each identified by its start date Mulai. read lists them in Mulai
 * order. save and remove check the user's right to Command inside a transaction, write, and record
 * the before and after rows in ChangeHistory, keyed by the start date in ISO form. save validates
 * the rule with vatRuleRefusal before it opens the transaction.
 */
#include "data/VatRuleSettings.h"

#include "data/Rights.h"
#include "data/procedures/ChangeHistory.h"
#include "data/procedures/ProcSql.h"
#include "platform/db/DbError.h"

namespace VatRuleSettings {
namespace {

// Every DbError here names this window as its place.
const QString Place = QStringLiteral("Aturan PPN");

void refuseWithoutRight(Connection &c, const QString &user)
{
    if (!Rights::mayRun(c, user, Command)) {
        throw DbError(QStringLiteral("User %1 tidak berhak mengubah Aturan PPN").arg(user), Place);
    }
}

// Dates are bound as the start of that day, so a QDate matches the stored Mulai. Every query and
// history row here goes through it.
QVariant dayOf(const QDate &date) { return date.startOfDay(); }

// The row's column names and value order match storedRow's select, so history before and after
// rows line up column by column.
ChangeHistory::Row ruleRow(const StoredRule &r)
{
    return {{QStringLiteral("mulai"), QStringLiteral("tarif"), QStringLiteral("dpppembilang"), QStringLiteral("dpppenyebut"),
             QStringLiteral("keterangan")},
            {dayOf(r.rule.from), QVariant::fromValue(r.rule.rate), r.rule.baseNum, r.rule.baseDen, r.keterangan}};
}

// The rule starting on `from` as stored; empty when there is none.
ChangeHistory::Row storedRow(Connection &c, const QDate &from)
{
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT Mulai, Tarif, DppPembilang, DppPenyebut, Keterangan FROM dbAturanPPN WHERE Mulai=:0"), {dayOf(from)});
    // With no rule on that date the row stays empty. save then records no before row, and remove
    // records nothing.
    return r.isEmpty() ? ChangeHistory::Row{} : ChangeHistory::rowOf(r);
}

void recordChange(Connection &c, const QString &user, const ChangeHistory::Row &before, const ChangeHistory::Row &after,
                  const QDate &from)
{
    ChangeHistory::record(c, {.action = ChangeHistory::Action::Settings, .table = QStringLiteral("dbAturanPPN"),
                              .key = {.other = from.toString(Qt::ISODate)}, .before = before, .after = after, .user = user});
}

} // namespace

std::vector<StoredRule> read(Connection &c)
{
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT Mulai, Tarif, DppPembilang, DppPenyebut, Keterangan FROM dbAturanPPN ORDER BY Mulai"));
    std::vector<StoredRule> rules;
    for (int i = 0; i < r.size(); ++i) {
        rules.push_back({{r.dateTime(i, QStringLiteral("Mulai")).date(), r.decimal(i, QStringLiteral("Tarif")),
                          r.integer(i, QStringLiteral("DppPembilang")), r.integer(i, QStringLiteral("DppPenyebut"))},
                         r.text(i, QStringLiteral("Keterangan"))});
    }
    return rules;
}

void save(Connection &c, const QString &user, const QDate &replaced, const StoredRule &stored)
{
    const VatRule &rule = stored.rule;
    // A rule refused by vatRuleRefusal throws before any transaction or rights check.
    if (const QString refusal = vatRuleRefusal(rule); !refusal.isEmpty()) { throw DbError(refusal, Place); }
    DbTransaction transaction(c);
    refuseWithoutRight(c, user);
    ChangeHistory::Row before;
    // An invalid `replaced` date makes this a new rule with an empty before row.
    if (replaced.isValid()) {
        before = storedRow(c, replaced);
        // The old rule is deleted before the duplicate check. An edit that keeps its start date
        // and changes only the rate therefore passes the check.
        ProcSql::exec(c, QStringLiteral("DELETE FROM dbAturanPPN WHERE Mulai=:0"), {dayOf(replaced)});
    }
    // Any rule remaining on the new start date refuses the save, and the throw comes before
    // commit.
    if (!ProcSql::select(c, QStringLiteral("SELECT 1 FROM dbAturanPPN WHERE Mulai=:0"), {dayOf(rule.from)}).isEmpty()) {
        throw DbError(QStringLiteral("Sudah ada aturan PPN yang berlaku mulai %1").arg(rule.from.toString(QStringLiteral("dd/MM/yyyy"))),
                      Place);
    }
    ProcSql::exec(c,
                  QStringLiteral("INSERT INTO dbAturanPPN (Mulai, Tarif, DppPembilang, DppPenyebut, Keterangan) VALUES (:0,:1,:2,:3,:4)"),
                  {dayOf(rule.from), ProcSql::dec(rule.rate), rule.baseNum, rule.baseDen, stored.keterangan});
    recordChange(c, user, before, ruleRow(stored), rule.from);
    transaction.commit();
}

void remove(Connection &c, const QString &user, const QDate &from)
{
    DbTransaction transaction(c);
    refuseWithoutRight(c, user);
    // All rows are read for update, so two sessions cannot each remove one of the last two rules.
    // The count covers the whole table, even when `from` matches no row.
    const ProcSql::Rows all = ProcSql::selectForUpdate(c, QStringLiteral("SELECT Mulai FROM dbAturanPPN"));
    if (all.size() <= 1) { throw DbError(QStringLiteral("Aturan PPN terakhir tidak dapat dihapus"), Place); }
    const ChangeHistory::Row before = storedRow(c, from);
    ProcSql::exec(c, QStringLiteral("DELETE FROM dbAturanPPN WHERE Mulai=:0"), {dayOf(from)});
    // A date with no rule deletes nothing and leaves no history entry.
    if (!before.isEmpty()) { recordChange(c, user, before, {}, from); }
    transaction.commit();
}

QString baseText(const VatRule &rule)
{
    // A rule with baseNum 11 and baseDen 12 reads "11/12".
    return rule.fullBase() ? QStringLiteral("Harga penuh") : QStringLiteral("%1/%2").arg(rule.baseNum).arg(rule.baseDen);
}

}
