/*
 * Holds the main window's menus, commands and toolbar as three function-local static tables, built
 * once on first call and never changed afterwards. The references and pointers these functions
 * hand out therefore stay valid for the program's life. commands() builds its entries from
 * menus(), copying each menu title into the command's menu field, and find looks a command up by
 * id. Toolbar entries name commands only by id, so a button reaches a command only when that id is
 * present in commands().
 */
#include "app/core/commandmap.h"

#include "store/rightsgate.h"

#include <algorithm>

namespace {

using O = CommandSpec::Opens;

// The defaults give a plain entry: no shortcut, no right, opening as a child, visible, no
// separator. The arguments are positional, so setting separator means spelling out every argument
// before it, as in O::Child, false, true.
CommandSpec cmd(const char *id, const QString &menu, const char *caption, const char *shortcut = "",
                const QString &right = {}, O opens = O::Child, bool hidden = false, bool separator = false)
{
    // Ids and shortcuts are ASCII and go through fromLatin1. Captions are UTF-8 source text and
    // need fromUtf8; Latin-1 would garble the Arabic.
    return CommandSpec{QString::fromLatin1(id), menu, QString::fromUtf8(caption), QString::fromLatin1(shortcut),
                       right, opens, hidden, separator};
}

} // namespace

const std::vector<QString> &CommandMap::menus()
{
    // Menu order as displayed. Commands refer to these titles by index, m[0] to m[6], so inserting
    // or moving a title here shifts every command that uses a later index to a different menu.
    static const std::vector<QString> list = {
        QStringLiteral("تسجيــل"), QStringLiteral("بحــــث"), QStringLiteral("تقاريـــر"),
        QStringLiteral("الحسـابـات"), QStringLiteral("ضبـــط"), QStringLiteral("الاصـــــول"),
        QStringLiteral("خدمــــات")};
    return list;
}

// Built in an immediately called lambda so the vector can be const while its entries use the
// titles from menus(). C++ initialises a function static once, even when first calls are
// concurrent.
const std::vector<CommandSpec> &CommandMap::commands()
{
    static const std::vector<CommandSpec> list = [] {
        // A reference to the static list in menus(), which outlives this table.
        const auto &m = menus();
        // Entries stay grouped by menu in display order. A true last argument draws a separator
        // before that entry. statements.trialBalance is the only entry here with hidden set, so it
        // is reached only from the toolbar's balance button. Entries with an empty right, such as
        // access.changePassword, assets.byAccount, app.exit and app.about, pass every rights
        // check, because AppContext::allows accepts an empty right.
        return std::vector<CommandSpec>{
            cmd("entries.journal", m[0], "قيــــود اليومية", "Ctrl+C", Right::Journal),
            cmd("app.exit", m[0], "خـــــروج", "Esc", {}, O::Action, false, true),

            cmd("search.byNumber", m[1], "حسب رقم القيد", "", Right::Journal),
            cmd("search.byDate", m[1], "حسب تاريخ القيد", "", Right::Journal),
            cmd("search.byAccount", m[1], "حسب رقم الحساب", "", Right::Journal),
            cmd("search.byAmount", m[1], "حسب قيمة مالية", "", Right::Journal),
            cmd("entries.unbalanced", m[1], "قيود غير صحيحة", "", Right::Journal, O::Child, false, true),

            cmd("ledgers.journalBooks", m[2], "دفاتر اليومية", "", Right::JournalBooks),
            cmd("ledgers.accountMovement", m[2], "دفتر استاذ عام", "", Right::GeneralLedger),
            cmd("ledgers.analytical", m[2], "دفتر استاذ مساعد (تحليلي)", "", Right::AnalyticalLedger),
            cmd("ledgers.accountSummary", m[2], "كشف تحليلي لحساب معين", "", Right::AnalyticalLedger),
            cmd("ledgers.byBalances", m[2], "حساب تحليلي بالارصدة", "", Right::AnalyticalLedger),
            cmd("ledgers.yearEntries", m[2], "القيود علي مدار السنة", "", Right::JournalBooks, O::Child, false, true),

            cmd("statements.generalTrial", m[3], "ميزان المراجعة العام", "", Right::TrialBalance),
            cmd("statements.periodTrial", m[3], "ميزان المراجعة خلال فترة", "", Right::TrialBalance),
            cmd("statements.trialBalance", m[3], "ميــزان المراجعــــة", "", Right::TrialBalance, O::Child, true),
            cmd("statements.operatingCost", m[3], "حساب التشغيل (التكاليف)", "", Right::OperatingCost, O::Child, false, true),
            cmd("statements.trading", m[3], "حساب المتاجرة", "", Right::Trading),
            cmd("statements.profitLoss", m[3], "حساب التشغيل و أ / خ", "", Right::ProfitLoss),
            cmd("statements.revenuesExpenses", m[3], "ايرادات ومصروفات", "", Right::RevenuesExpenses),
            cmd("statements.trialBalanceMenu", m[3], "ميزان المراجعة", "", Right::TrialBalance),
            cmd("statements.balanceSheet", m[3], "الميزانيـة العموميـة", "", Right::BalanceSheet, O::Child, false, true),

            cmd("accounts.chart", m[4], "الدليل المحاسبي", "F5", Right::Chart),
            cmd("accounts.chartSearch", m[4], "بحث في الدليل", "F4", Right::ChartSearch),
            cmd("statements.assignMOTAJ", m[4], "تحديد بنود حساب المتاجرة", "", Right::AssignTrading, O::Child, false, true),
            cmd("statements.assignERAD", m[4], "تحديد بنود حساب الايرادات والمصروفات", "", Right::AssignRevenuesExpenses),
            cmd("statements.assignARBAH", m[4], "تحديد بنود حساب الارباح والخسار", "", Right::AssignProfitLoss),
            cmd("statements.assignTAKALEEF", m[4], "تحديد بنود حساب التكاليف(التشغيل)", "", Right::AssignOperatingCost),
            cmd("statements.assignTRIALB", m[4], "تحديد بنود ميزان المراجعة", "", Right::TrialBalance),
            cmd("statements.assignMEZANIA", m[4], "تحديد بنود الميزانية", "", Right::AssignBalanceSheet),
            cmd("statements.closingStock", m[4], "ادخال قيمة بضاعة آخر المدة", "", Right::ClosingStock, O::Child, false, true),
            cmd("statements.closingStockDelete", m[4], "حذف قيمة بضاعة آخر المدة", "", Right::ClosingStockRemoval),
            cmd("entries.numbering", m[4], "طريقة تسلسل القيود", "", Right::EntryChanges, O::Child, false, true),
            cmd("entries.modify", m[4], "تعديل بيانات قيد", "", Right::EntryChanges),
            cmd("entries.delete", m[4], "حذف قيد", "", Right::EntryChanges),
            cmd("entries.adjusting", m[4], "قيد استدراكي", "", Right::Journal),

            cmd("assets.rates", m[5], "نسب الاستهــــــــــلاك", "", Right::Assets),
            cmd("assets.add", m[5], "اضـــــافــــة أصـــــــــل", "", Right::Assets),
            cmd("assets.dispose", m[5], "استبعـاد اصــــــــــــــل", "", Right::Assets),
            cmd("assets.list", m[5], "قائمـــــة الاصـــــــــــول", "", Right::AssetStatements, O::Child, false, true),
            cmd("assets.disposals", m[5], "قائمـــــة الاستبعـــادات", "", Right::AssetStatements),
            cmd("assets.schedule", m[5], "كشف استهلاك الاصول", "", Right::AssetStatements),
            cmd("assets.byDepartment", m[5], "عهدة جهة من الاصـــول", "", Right::AssetStatements),
            cmd("assets.byAccount", m[5], "قائمة الاصــول لحسـاب", "", {}, O::Action),
            cmd("assets.modify", m[5], "تعديل بيانات الاصــــول", "", Right::Assets),

            cmd("access.newOperator", m[6], "اضافة مشغل", "", Right::AddOperator),
            cmd("access.changePassword", m[6], "تعديل كلمة المرور"),
            cmd("access.deleteOperator", m[6], "حذف مشغل", "", Right::RemoveOperator),
            cmd("app.appearance", m[6], "المظهر", "", Right::Colours, O::Child, false, true),
            cmd("access.rights", m[6], "تحديد الصلاحيات", "", Right::Rights),
            cmd("access.companyOperators", m[6], "تحديد مشغلي الجهات", "", Right::Rights),
            cmd("accounts.types", m[6], "انواع الحسابات", "", Right::Chart),
            cmd("access.newCompany", m[6], "إنشاء ملف جهة جديدة", "", Right::Companies, O::Modal, false, true),
            cmd("access.companies", m[6], "اسم وعنوان الجهة", "", Right::Companies, O::Modal),
            cmd("entries.renumber", m[6], "اعادة ترتيب القيود", "", Right::EntryChanges),
            cmd("entries.booksCheck", m[6], "فحص سلامة الدفاتر", "", Right::Rights),
            // No stored right: level 3 alone, which the screen and the lock itself ask.
            cmd("entries.periodLock", m[6], "قفل الفترة"),
            cmd("assets.departments", m[6], "اضــافــــة قســــم", "", Right::Assets),
            cmd("app.colours", m[6], "تغيير ألوان النظام", "", Right::Colours, O::Action),
            cmd("access.masterPassword", m[6], "Master Password", "", Right::Companies, O::Child, false, true),
            cmd("access.sqlConsole", m[6], "Direct Access", "", Right::Rights),
            cmd("app.about", m[6], "حول النظـــام", "", {}, O::Modal, false, true),
        };
    }();
    return list;
}

const std::vector<ToolbarSpec> &CommandMap::toolbar()
{
    // Buttons appear in this order. The movement and analytical buttons both open
    // ledgers.analytical. The logout button has no command id, only a hint, so under the header's
    // rule it carries no action from this table.
    static const std::vector<ToolbarSpec> list = {
        {QStringLiteral("تسجيل قيد"), QStringLiteral("entries.journal"), {}, QStringLiteral("entry")},
        {QStringLiteral("حركة حساب"), QStringLiteral("ledgers.analytical"), {}, QStringLiteral("movement")},
        {QStringLiteral("ميزان المراجعة"), QStringLiteral("statements.trialBalance"), {}, QStringLiteral("balance")},
        {QStringLiteral("بحث"), QStringLiteral("accounts.chartSearch"), {}, QStringLiteral("search")},
        {QStringLiteral("تجميعي"), QStringLiteral("ledgers.accountSummary"), {}, QStringLiteral("summary")},
        {QStringLiteral("تحليلي"), QStringLiteral("ledgers.analytical"), {}, QStringLiteral("analytical")},
        {QStringLiteral("الدليل "), QStringLiteral("accounts.chart"), {}, QStringLiteral("chart")},
        {QStringLiteral("اليومية"), QStringLiteral("ledgers.journalBooks"), {}, QStringLiteral("journal")},
        {QStringLiteral("تسجيل خروج"), {}, QStringLiteral("تبديل حسابات السنة المالية"), QStringLiteral("logout")},
        {QStringLiteral("خروج"), QStringLiteral("app.exit"), {}, QStringLiteral("exit")},
    };
    return list;
}

// Linear search in menu order, so with a repeated id the first entry would win. An unknown id,
// such as a misspelt toolbar id, gives nullptr; otherwise the pointer points into the static
// vector and stays valid.
const CommandSpec *CommandMap::find(const QString &id)
{
    const auto &list = commands();
    const auto it = std::find_if(list.begin(), list.end(), [&](const CommandSpec &c) { return c.id == id; });
    return it == list.end() ? nullptr : &*it;
}
