#pragma once
// The VAT rules table as supervisors keep it (window "Aturan PPN"): a rule is added, changed or
// removed under the user's right to the command and the rules' own limits. Documents already made
// keep the rule they were made with; a change only reaches documents made or confirmed after it.
#include "data/procedures/VatRules.h"

class Connection;

namespace VatRuleSettings {

// The command of the window; who holds it may change the rules.
constexpr int Command = 7;

struct StoredRule {
    VatRule rule;
    QString keterangan;
};

std::vector<StoredRule> read(Connection &c);

// Stores `rule` for `user`, replacing the rule that started on `replaced` when that is a valid
// date (an edit), else as a new rule. Throws DbError with the reason when it may not.
void save(Connection &c, const QString &user, const QDate &replaced, const StoredRule &rule);
// Removes the rule that starts on `from`; the last rule stays.
void remove(Connection &c, const QString &user, const QDate &from);

// How a rule's taxed share reads in the list: "11/12" or "Harga penuh".
QString baseText(const VatRule &rule);

}
