#pragma once
// VAT by date. A rule holds from its date until the next rule's: its rate in percent and the
// share of the price that is taxed for ordinary goods (the "other tax base", num/den of the price;
// 1/1 is the full price). Luxury goods are always taxed on the full price. A trading document
// takes the rule of its date when its header is stored (a return takes the rule of the document
// it returns) and keeps it, so that an older document prints and reports as it was made; each
// line keeps whether its item was luxury goods when it was entered (Mewah).
#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class Connection;
struct DocumentType;

struct VatRule {
    QDate from;
    Decimal rate;       // percent
    int baseNum = 1;    // ordinary goods are taxed on price x baseNum / baseDen
    int baseDen = 1;

    // The base the rate applies to, of a price base `base` (4 places).
    Decimal otherBase(Decimal base, bool luxury) const;
    // The VAT of an other base (4 places).
    Decimal vatOf(Decimal otherBase) const;
    // The price without VAT of a price that includes it (PPn "I").
    Decimal withoutVat(Decimal inclusive, bool luxury) const;
    bool fullBase() const { return baseNum == baseDen; }
    bool operator==(const VatRule &) const = default;
};

// The rules as the tax office set them, oldest first; new and upgraded databases start with them.
const std::vector<VatRule> &statutoryVatRules();

// Every rule of dbAturanPPN, oldest first.
std::vector<VatRule> readVatRules(Connection &c);
// The rule in force on `date` among `rules` (oldest first); a zero rate before the first one.
VatRule vatRuleOn(const std::vector<VatRule> &rules, const QDate &date);
// The rule in force on `date`, read from dbAturanPPN.
VatRule vatRuleOn(Connection &c, const QDate &date);

// The rule a stored trading header kept (TarifPPN, DppPembilang, DppPenyebut); nullopt when it
// kept none.
std::optional<VatRule> vatRuleFromColumns(const QVariant &rate, const QVariant &num, const QVariant &den);
// The header columns that keep a document's rule, in the order of vatRuleFromColumns.
const QStringList &vatRuleColumns();

// The rule as the totals caption names it: "PPn 11 %", "PPn 12 % x 11/12".
QString vatCaption(const VatRule &rule);

// Why a rule may not be stored as typed; empty when it may: a rate from 0 to 100, a base share
// between 0 and 1 (num and den positive, num <= den), a date.
QString vatRuleRefusal(const VatRule &rule);
