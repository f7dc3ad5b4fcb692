#include "app/core/commandmap.h"

#include <algorithm>

namespace {

using O = CommandSpec::Opens;

CommandSpec cmd(const char *id, const QString &menu, const char *caption, const char *shortcut = "",
                const char *right = "", O opens = O::Child, bool hidden = false, bool separator = false)
{
    return CommandSpec{QString::fromLatin1(id), menu, QString::fromUtf8(caption), QString::fromLatin1(shortcut),
                       QString::fromLatin1(right), opens, hidden, separator};
}

} // namespace

const std::vector<QString> &CommandMap::menus()
{
    static const std::vector<QString> list = {
        QStringLiteral("تسجيــل"), QStringLiteral("بحــــث"), QStringLiteral("تقاريـــر"),
        QStringLiteral("الحسـابـات"), QStringLiteral("ضبـــط"), QStringLiteral("الاصـــــول"),
        QStringLiteral("خدمــــات")};
    return list;
}

const std::vector<CommandSpec> &CommandMap::commands()
{
    static const std::vector<CommandSpec> list = [] {
        const auto &m = menus();
        return std::vector<CommandSpec>{
            cmd("entries.journal", m[0], "قيــــود اليومية", "Ctrl+C", "M3"),
            cmd("app.exit", m[0], "خـــــروج", "Esc", "", O::Action, false, true),

            cmd("search.byNumber", m[1], "حسب رقم القيد", "", "M3"),
            cmd("search.byDate", m[1], "حسب تاريخ القيد", "", "M3"),
            cmd("search.byAccount", m[1], "حسب رقم الحساب", "", "M3"),
            cmd("search.byAmount", m[1], "حسب قيمة مالية", "", "M3"),
            cmd("entries.unbalanced", m[1], "قيود غير صحيحة", "", "M3", O::Child, false, true),

            cmd("ledgers.journalBooks", m[2], "دفاتر اليومية", "", "M6"),
            cmd("ledgers.accountMovement", m[2], "دفتر استاذ عام", "", "M7"),
            cmd("ledgers.analytical", m[2], "دفتر استاذ مساعد (تحليلي)", "", "M8"),
            cmd("ledgers.accountSummary", m[2], "كشف تحليلي لحساب معين", "", "M8"),
            cmd("ledgers.byBalances", m[2], "حساب تحليلي بالارصدة", "", "M8"),
            cmd("ledgers.yearEntries", m[2], "القيود علي مدار السنة", "", "M6", O::Child, false, true),

            cmd("statements.generalTrial", m[3], "ميزان المراجعة العام", "", "M9"),
            cmd("statements.periodTrial", m[3], "ميزان المراجعة خلال فترة", "", "M9"),
            cmd("statements.trialBalance", m[3], "ميــزان المراجعــــة", "", "M9", O::Child, true),
            cmd("statements.operatingCost", m[3], "حساب التشغيل (التكاليف)", "", "M10", O::Child, false, true),
            cmd("statements.trading", m[3], "حساب المتاجرة", "", "M11", O::Child, true),
            cmd("statements.profitLoss", m[3], "حساب التشغيل و أ / خ", "", "M12"),
            cmd("statements.revenuesExpenses", m[3], "ايرادات ومصروفات", "", "M13"),
            cmd("statements.operatingCost2", m[3], "ميزان المراجعة", "", "M10"),
            cmd("statements.balanceSheet", m[3], "الميزانيـة العموميـة", "", "M15", O::Child, false, true),

            cmd("accounts.chart", m[4], "الدليل المحاسبي", "F5", "M16"),
            cmd("accounts.chartSearch", m[4], "بحث في الدليل", "F4", "M17"),
            cmd("statements.assignMOTAJ", m[4], "تحديد بنود حساب المتاجرة", "", "M19", O::Child, false, true),
            cmd("statements.assignERAD", m[4], "تحديد بنود حساب الايرادات والمصروفات", "", "M20"),
            cmd("statements.assignARBAH", m[4], "تحديد بنود حساب الارباح والخسار", "", "M21"),
            cmd("statements.assignTAKALEEF", m[4], "تحديد بنود حساب التكاليف(التشغيل)", "", "M22"),
            cmd("statements.assignTRIALB", m[4], "تحديد بنود ميزان المراجعة", "", "M9"),
            cmd("statements.assignMEZANIA", m[4], "تحديد بنود الميزانية", "", "M23"),
            cmd("statements.closingStock", m[4], "ادخال قيمة بضاعة آخر المدة", "", "M36", O::Child, false, true),
            cmd("statements.closingStockDelete", m[4], "حذف قيمة بضاعة آخر المدة", "", "M37"),
            cmd("entries.numbering", m[4], "طريقة تسلسل القيود", "", "M25", O::Child, false, true),
            cmd("entries.modify", m[4], "تعديل بيانات قيد", "", "M25"),
            cmd("entries.delete", m[4], "حذف قيد", "", "M25"),
            cmd("entries.adjusting", m[4], "قيد استدراكي", "", "M3"),

            cmd("assets.rates", m[5], "نسب الاستهــــــــــلاك", "", "M24"),
            cmd("assets.add", m[5], "اضـــــافــــة أصـــــــــل", "", "M24"),
            cmd("assets.dispose", m[5], "استبعـاد اصــــــــــــــل", "", "M24"),
            cmd("assets.list", m[5], "قائمـــــة الاصـــــــــــول", "", "M14", O::Child, false, true),
            cmd("assets.disposals", m[5], "قائمـــــة الاستبعـــادات", "", "M14"),
            cmd("assets.schedule", m[5], "كشف استهلاك الاصول", "", "M14"),
            cmd("assets.byDepartment", m[5], "عهدة جهة من الاصـــول", "", "M14"),
            cmd("assets.byAccount", m[5], "قائمة الاصــول لحسـاب", "", "", O::Action),
            cmd("assets.modify", m[5], "تعديل بيانات الاصــــول", "", "M24"),

            cmd("access.newOperator", m[6], "اضافة مشغل", "", "M26"),
            cmd("access.changePassword", m[6], "تعديل كلمة المرور", "", "M27"),
            cmd("access.deleteOperator", m[6], "حذف مشغل", "", "M28"),
            cmd("app.appearance", m[6], "المظهر", "", "M30", O::Child, false, true),
            cmd("access.rights", m[6], "تحديد الصلاحيات", "", "M29"),
            cmd("access.companyOperators", m[6], "تحديد مشغلي الجهات", "", "M29"),
            cmd("accounts.types", m[6], "انواع الحسابات", "", "M16"),
            cmd("access.newCompany", m[6], "إنشاء ملف جهة جديدة", "", "M18", O::Modal, false, true),
            cmd("access.companies", m[6], "اسم وعنوان الجهة", "", "M18", O::Modal),
            cmd("entries.renumber", m[6], "اعادة ترتيب القيود", "", "M25"),
            cmd("entries.booksCheck", m[6], "فحص سلامة الدفاتر", "", "M29"),
            // No stored right: level 3 alone, which the screen and the lock itself ask.
            cmd("entries.periodLock", m[6], "قفل الفترة"),
            cmd("assets.departments", m[6], "اضــافــــة قســــم", "", "M24"),
            cmd("app.colours", m[6], "تغيير ألوان النظام", "", "M30", O::Action),
            cmd("access.masterPassword", m[6], "Master Password", "", "M18", O::Child, false, true),
            cmd("access.sqlConsole", m[6], "Direct Access", "", "M29"),
            cmd("app.about", m[6], "حول النظـــام", "", "M32", O::Modal, false, true),
        };
    }();
    return list;
}

const std::vector<ToolbarSpec> &CommandMap::toolbar()
{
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

const CommandSpec *CommandMap::find(const QString &id)
{
    const auto &list = commands();
    const auto it = std::find_if(list.begin(), list.end(), [&](const CommandSpec &c) { return c.id == id; });
    return it == list.end() ? nullptr : &*it;
}
