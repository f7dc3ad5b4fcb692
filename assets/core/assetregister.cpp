/*
 * Checks the asset form's input into an AssetRecord and writes it to the Asset table. add checks
 * the fields in the form's order and inserts a new row; update checks an edit of a loaded row,
 * re-reads that row locked inside a retrying transaction and refuses it if another workstation
 * changed or deleted it since it was loaded; remove deletes by serial. totalText gives the form a
 * total to show while quantity and price are typed.
 */
#include "assets/core/assetregister.h"

#include "assets/core/assetcolumns.h"
#include "assets/core/assetrefusal.h"
#include "assets/core/assetvalues.h"
#include "store/amountformat.h"
#include "store/ledger/assetroutines.h"
#include "store/ledger/ledgerline.h"
#include "store/query.h"
#include "store/retryingtransaction.h"
#include "store/rightsgate.h"

namespace {

using F = AssetRefusal::Field;

const QString kNeedName = QStringLiteral("يجب تحديد البيـــان بصورة صحيحة");
const QString kNeedAccount = QStringLiteral("يجب تحديد الحساب بصورة صحيحة");
const QString kNeedQuantity = QStringLiteral("يجب تحديد الكمية  بصورة صحيحة");
const QString kNeedPrice = QStringLiteral("يجب تحديد سعر الشراء  بصورة صحيحة");
const QString kNeedDepartment = QStringLiteral("يجب تحديد الجهة بصورة صحيحة");

// A blank description is refused, then the text is checked against 100 characters.
QString checkedName(const QString &text)
{
    if (text.trimmed().isEmpty())
        throw AssetRefusal(F::Description, kNeedName);
    return AssetValues::fitting(text, 100, F::Description, QStringLiteral("البيان"));
}

Amount quantityOf(const QString &text)
{
    return AssetValues::nonNegative(text, F::Quantity, kNeedQuantity, QStringLiteral("العدد"));
}

Amount priceOf(const QString &text)
{
    return AssetValues::nonNegative(text, F::Price, kNeedPrice, QStringLiteral("سعر الشراء"));
}

// A blank previous depreciation means zero; otherwise it must be a number not below zero, with no
// message of its own.
Amount previousOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Amount();
    return AssetValues::nonNegative(text, F::PreviousDepreciation, {}, QStringLiteral("مجمع الاستهلاك السابق"));
}

// Binds X1 to X9 shared by the insert and the update; the update binds X10 itself. A missing rate
// or department is written as NULL.
void bindRecord(Query &q, const AssetRecord &r)
{
    q.bindText(QStringLiteral("X1"), r.name).bindText(QStringLiteral("X2"), r.accNo).bindDate(QStringLiteral("X3"), r.xdate);
    q.bindAmount(QStringLiteral("X4"), r.qty).bindAmount(QStringLiteral("X5"), r.uprice).bindAmount(QStringLiteral("X6"), r.total);
    q.bindAmount(QStringLiteral("X7"), r.previnterset);
    if (r.nesba)
        q.bindAmount(QStringLiteral("X8"), *r.nesba);
    else
        q.bindNull(QStringLiteral("X8"));
    if (r.deptNo)
        q.bindInt(QStringLiteral("X9"), *r.deptNo);
    else
        q.bindNull(QStringLiteral("X9"));
}

} // namespace

QString AssetRegister::savedMessage()
{
    return QStringLiteral("تم تسجيل هذا الأصل بنجاح");
}

QString AssetRegister::deleteQuestion(const QString &name)
{
    return QStringLiteral("هل ترغب في  حذف ") + name + QStringLiteral(" من سجل الاصول");
}

QString AssetRegister::deletedMessage()
{
    return QStringLiteral("تم حذف هذا الاصل من قائمة الاصول");
}

AssetRegister::AssetRegister(Connection &company)
    : m_company(company)
{
}

QString AssetRegister::totalText(const QString &quantity, const QString &price)
{
    try {
        return Format_Amount(AssetValues::product(quantityOf(quantity), priceOf(price)), AssetColumns::kTotalPattern);
    } catch (const InputError &) {
        return {};
    }
}

// A new asset is saved without a rate: nesba stays empty and is written as NULL.
int AssetRegister::add(const AssetInput &input)
{
    AssetRecord r;
    r.name = checkedName(input.name);
    r.accNo = AssetValues::account(input.accNo, F::Account, kNeedAccount);
    r.qty = quantityOf(input.quantity);
    r.xdate = AssetValues::date(input.date, F::Date, QStringLiteral("تاريخ الشراء"));
    r.uprice = priceOf(input.price);
    r.previnterset = previousOf(input.previous);
    if (!input.deptNo)
        throw AssetRefusal(F::Department, kNeedDepartment);
    r.deptNo = input.deptNo;
    // The total of a new asset is always quantity times price, computed here.
    r.total = AssetValues::product(r.qty, r.uprice);

    // The rights are checked after the fields, and the insert runs on its own, without a retrying
    // transaction.
    RightsGate::require(m_company, Right::Assets);
    Query q(m_company);
    q.add(QStringLiteral("Insert into Asset (Name, AccNo, XDate, Qty, UPrice, Total, Previnterset, Nesba, DeptNo)"));
    q.add(QStringLiteral("values (:X1, :X2, :X3, :X4, :X5, :X6, :X7, :X8, :X9)"));
    bindRecord(q, r);
    q.exec();
    // The serial the database gave the new row.
    return int(q.lastInsertId());
}

std::vector<AssetRecord> AssetRegister::list()
{
    Query q(m_company);
    q.add(QStringLiteral("Select ") + AssetRecord::columns() + QStringLiteral(" From Asset order by Sn"));
    return AssetRecord::readAll(q);
}

void AssetRegister::update(const AssetRecord &loaded, const AssetEdit &edit)
{
    AssetRecord r = loaded;
    r.name = checkedName(edit.name);
    if (edit.deptNo.trimmed().isEmpty())
        throw AssetRefusal(F::Department, kNeedDepartment);
    // A department number that is not an integer is refused with the text as typed.
    try {
        r.deptNo = Checked_Integer(edit.deptNo, IntegerField::Serial);
    } catch (const InputError &) {
        throw AssetRefusal(F::Department, QStringLiteral("رقم القسم يجب ان يكون عدداً صحيحاً: «%1»").arg(edit.deptNo));
    }
    r.accNo = AssetValues::account(edit.accNo, F::Account, kNeedAccount);
    r.xdate = AssetValues::date(edit.date, F::Date, QStringLiteral("التاريخ"));
    r.qty = quantityOf(edit.quantity);
    r.uprice = priceOf(edit.price);
    // Example: loaded 2 at 5 with total 10. Quantity 3 with the total left at 10 gives 15; a typed
    // total of 12 is kept even if the quantity changed; a blank total is always computed again;
    // with nothing changed the loaded total stays.
    const bool basisChanged = r.qty != loaded.qty || r.uprice != loaded.uprice;
    const std::optional<Amount> typedTotal = edit.total.trimmed().isEmpty()
        ? std::nullopt
        : std::optional(AssetValues::nonNegative(edit.total, F::Price, {}, QStringLiteral("الاجمالي")));
    if (typedTotal && *typedTotal != loaded.total)
        r.total = *typedTotal;
    else if (basisChanged || !typedTotal)
        r.total = AssetValues::product(r.qty, r.uprice);
    r.previnterset = previousOf(edit.previous);
    if (edit.nesba.trimmed().isEmpty())
        r.nesba.reset();
    else
        r.nesba = AssetValues::nonNegative(edit.nesba, F::Rate, {}, QStringLiteral("نسبة الاستهلاك"));

    // A retry after a lost certification meets the other workstation's change and refuses.
    RetryingTransaction::run(m_company, [&] {
        RightsGate::require(m_company, Right::Assets);
        // Re-read locked and compared whole with the row the screen loaded, so an edit never
        // overwrites another workstation's change.
        const std::optional<AssetRecord> current = AssetRecord::locked(m_company, loaded.sn);
        if (!current)
            throw AssetRefusal(F::Description, QStringLiteral("حذف هذا الاصل من جهاز آخر؛ اعد عرض السجل"));
        if (!(*current == loaded))
            throw AssetRefusal(F::Description, QStringLiteral("عدل هذا الاصل من جهاز آخر بعد عرضه؛ اعد عرض السجل"));
        Query q(m_company);
        q.add(QStringLiteral("Update Asset Set Name= :X1, AccNo= :X2, XDate= :X3, Qty= :X4, UPrice= :X5, Total= :X6,"));
        q.add(QStringLiteral("Previnterset= :X7, Nesba= :X8, DeptNo= :X9 where Sn= :X10"));
        bindRecord(q, r);
        q.bindInt(QStringLiteral("X10"), loaded.sn);
        q.exec();
    });
}

void AssetRegister::remove(int sn)
{
    // Unlike update, no comparison with a loaded row: the asset is deleted by serial once the
    // rights hold.
    RetryingTransaction::run(m_company, [&] {
        RightsGate::require(m_company, Right::Assets);
        Delete_Asset(m_company, QString::number(sn));
    });
}
