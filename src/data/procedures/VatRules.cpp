/*
 * Computes VAT from rules that each start on a date: a rule's rate and base fraction turn a price
 * into its taxed base and its VAT, or take the VAT back out of an inclusive price. Rules come from
 * a built-in list or from dbAturanPPN, oldest first, and vatRuleOn picks the last one starting on
 * or before a day. A stored header rebuilds its rule from three columns, and the caption and
 * refusal texts describe a rule to the user.
 */
#include "data/procedures/VatRules.h"

#include "data/procedures/ProcSql.h"

#include <QVariant>

Decimal VatRule::otherBase(Decimal base, bool luxury) const
{
    // Example: base 1,200 at 11/12 gives 1,100; a luxury item or a 1/1 rule keeps 1,200.
    if (luxury || fullBase()) { return base; }
    return base * Decimal(baseNum) / Decimal(baseDen);
}

Decimal VatRule::vatOf(Decimal other) const
{
    // Example: an other base of 1,100 at rate 12 gives 132.
    return other * rate / Decimal(100);
}

// inclusive = base + base x rate/100 x num/den, so base = inclusive x 100 den / (100 den + rate num):
// one division, exact for the tax office's rules (1.10, 1.11, 1.12).
Decimal VatRule::withoutVat(Decimal inclusive, bool luxury) const
{
    // Luxury goods use 1/1. Example: 1,332 at rate 12 and 11/12 gives 1332 x 1200 / (1200 + 132) =
    // 1,200.
    const int num = luxury ? 1 : baseNum;
    const int den = luxury ? 1 : baseDen;
    return inclusive * Decimal(100 * den) / (Decimal(100 * den) + rate * Decimal(num));
}

const std::vector<VatRule> &statutoryVatRules()
{
    // Built once on first call and kept oldest first, which the early break in vatRuleOn needs.
    static const std::vector<VatRule> rules{
        {QDate(2000, 1, 1), Decimal(10), 1, 1},
        {QDate(2022, 4, 1), Decimal(11), 1, 1},
        {QDate(2025, 1, 1), Decimal(12), 11, 12},
    };
    return rules;
}

std::vector<VatRule> readVatRules(Connection &c)
{
    const ProcSql::Rows r =
        ProcSql::select(c, QStringLiteral("SELECT Mulai, Tarif, DppPembilang, DppPenyebut FROM dbAturanPPN ORDER BY Mulai"));
    std::vector<VatRule> rules;
    for (int i = 0; i < r.size(); ++i) {
        rules.push_back({r.dateTime(i, QStringLiteral("Mulai")).date(), r.decimal(i, QStringLiteral("Tarif")),
                         r.integer(i, QStringLiteral("DppPembilang")), r.integer(i, QStringLiteral("DppPenyebut"))});
    }
    return rules;
}

VatRule vatRuleOn(const std::vector<VatRule> &rules, const QDate &date)
{
    // Zero rate, null date and 1/1: returned for an empty list or a date before the first rule.
    VatRule found{QDate(), Decimal(), 1, 1};
    for (const VatRule &rule : rules) {
        // Example with the statutory rules: 2024-06-30 stops at the 2025 rule, so the 2022 rule
        // (11 %, 1/1) is kept.
        if (rule.from > date) { break; }
        found = rule;
    }
    return found;
}

VatRule vatRuleOn(Connection &c, const QDate &date)
{
    // Mulai is compared as a date-time below the start of the next day, so a rule starting at any
    // hour of `date` counts; the newest one wins.
    const ProcSql::Rows r = ProcSql::select(
        c, QStringLiteral("SELECT Mulai, Tarif, DppPembilang, DppPenyebut FROM dbAturanPPN WHERE Mulai < :0 ORDER BY Mulai DESC LIMIT 1"),
        {date.addDays(1).startOfDay()});
    if (r.isEmpty()) { return {QDate(), Decimal(), 1, 1}; }
    return {r.dateTime(0, QStringLiteral("Mulai")).date(), r.decimal(0, QStringLiteral("Tarif")),
            r.integer(0, QStringLiteral("DppPembilang")), r.integer(0, QStringLiteral("DppPenyebut"))};
}

std::optional<VatRule> vatRuleFromColumns(const QVariant &rate, const QVariant &num, const QVariant &den)
{
    // A null column or a fraction that is not positive gives nullopt, so no kept rule can have a
    // zero denominator.
    if (rate.isNull() || num.isNull() || den.isNull() || num.toInt() <= 0 || den.toInt() <= 0) { return std::nullopt; }
    return VatRule{QDate(), Decimal::fromVariant(rate), num.toInt(), den.toInt()};
}

const QStringList &vatRuleColumns()
{
    static const QStringList columns{QStringLiteral("TarifPPN"), QStringLiteral("DppPembilang"), QStringLiteral("DppPenyebut")};
    return columns;
}

QString vatCaption(const VatRule &rule)
{
    const QString rate = QStringLiteral("PPn %1 %").arg(rule.rate.round(2).toString());
    return rule.fullBase() ? rate : rate + QStringLiteral(" x %1/%2").arg(rule.baseNum).arg(rule.baseDen);
}

QString vatRuleRefusal(const VatRule &rule)
{
    // The checks run in this order and the first that fails gives the message.
    if (!rule.from.isValid()) { return QStringLiteral("Tanggal berlaku harus diisi"); }
    if (rule.rate < Decimal() || rule.rate > Decimal(100)) { return QStringLiteral("Tarif PPN harus antara 0 dan 100 %"); }
    if (rule.baseNum <= 0 || rule.baseDen <= 0 || rule.baseNum > rule.baseDen) {
        return QStringLiteral("DPP nilai lain harus pecahan antara 0 dan 1 (misalnya 11/12)");
    }
    return {};
}
