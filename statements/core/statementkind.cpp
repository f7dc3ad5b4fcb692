#include "statements/core/statementkind.h"

namespace {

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
};

const CodeTitle kCodes[] = {
    {"MOTAJ", "ضبط حساب المتاجرة"},
    {"TAKALEEF", "ضبط حساب التكاليف"},
    {"ERAD", "ضبط حساب الايرادات والمصروفات"},
    {"ARBAH", "ضبط حساب الارباح والخسائر"},
    {"MEZANIA", "ضبط بنود الميزانية"},
    {"TRIALB", "ضبط بنود ميزان المراجعة"},
};

} // namespace

const StatementTraits &StatementTraits::of(StatementKind kind)
{
    for (const StatementTraits &t : kTraits) {
        if (t.kind == kind)
            return t;
    }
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
