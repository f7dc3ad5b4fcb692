/*
 * Holds the fixed tables behind StatementTraits and StatementCode and looks them up by linear
 * search. kTraits gives each statement kind its lists, titles and transfer target; kCodes gives
 * each assignment code its screen title and the right that governs it. An unknown value falls
 * back: of returns the first entry, while the code lookups return empty text, which isKnown reads
 * as unknown.
 */
#include "statements/core/statementkind.h"

#include "store/rightsgate.h"

namespace {

// OperatingCost feeds its credit side from the MOTAJ list rather than its own code, and neither it
// nor the balance sheet has a transfer target.
const StatementTraits kTraits[] = {
    {StatementKind::Trading, "MOTAJ", "MOTAJ", false, QStringLiteral("حساب المتاجرة"),
     QStringLiteral("مجمل الربح"), QStringLiteral("مجمل الخسارة"),
     QStringLiteral("تحويل رصيد حساب المتاجرة الى حساب الارباح والخسائر"), "ARBAH"},
    {StatementKind::RevenuesExpenses, "ERAD", "ERAD", true, QStringLiteral("حساب الايرادات والمصروفات"),
     QStringLiteral("صافي الربح"), QStringLiteral("صافي الخسارة"), QStringLiteral("رصيد حساب الايرادات والمصروفات"),
     "MEZANIA"},
    {StatementKind::ProfitLoss, "ARBAH", "ARBAH", true, QStringLiteral("حساب الارباح والخسائر"),
     QStringLiteral("صافي الربح"), QStringLiteral("صافي الخسارة"),
     QStringLiteral("رصيد حساب الارباح والخسائر الى الميزانية"), "MEZANIA"},
    {StatementKind::OperatingCost, "TAKALEEF", "MOTAJ", false, QStringLiteral("حساب التشغيل (التكاليف)"),
     QStringLiteral("مجمل الربح"), QStringLiteral("مجمل الخسارة"), QString(), ""},
    {StatementKind::BalanceSheet, "MEZANIA", "MEZANIA", false, QStringLiteral("الميزانية العمومية"), QString(),
     QString(), QString(), ""},
};

struct CodeTitle
{
    const char *code;
    const char *title;
    const QString &right;
};

// TRIALB has a title and a right here but no entry in kTraits.
const CodeTitle kCodes[] = {
    {"MOTAJ", "ضبط حساب المتاجرة", Right::AssignTrading},
    {"TAKALEEF", "ضبط حساب التكاليف", Right::AssignOperatingCost},
    {"ERAD", "ضبط حساب الايرادات والمصروفات", Right::AssignRevenuesExpenses},
    {"ARBAH", "ضبط حساب الارباح والخسائر", Right::AssignProfitLoss},
    {"MEZANIA", "ضبط بنود الميزانية", Right::AssignBalanceSheet},
    {"TRIALB", "ضبط بنود ميزان المراجعة", Right::TrialBalance},
};

} // namespace

const StatementTraits &StatementTraits::of(StatementKind kind)
{
    for (const StatementTraits &t : kTraits) {
        if (t.kind == kind)
            return t;
    }
    // An unknown kind gets the trading entry rather than an error.
    return kTraits[0];
}

bool StatementCode::isKnown(const QString &code)
{
    return !assignmentTitle(code).isEmpty();
}

QString StatementCode::assignmentTitle(const QString &code)
{
    for (const CodeTitle &c : kCodes) {
        if (code == QLatin1String(c.code))
            return QString::fromUtf8(c.title);
    }
    return {};
}

QString StatementCode::right(const QString &code)
{
    for (const CodeTitle &c : kCodes) {
        if (code == QLatin1String(c.code))
            return c.right;
    }
    return {};
}

QString StatementTraits::right() const
{
    switch (kind) {
    case StatementKind::Trading: return Right::Trading;
    case StatementKind::RevenuesExpenses: return Right::RevenuesExpenses;
    case StatementKind::ProfitLoss: return Right::ProfitLoss;
    case StatementKind::OperatingCost: return Right::OperatingCost;
    case StatementKind::BalanceSheet: return Right::BalanceSheet;
    }
    // Reached only for a value outside the enum's five names.
    return Right::TrialBalance;
}
