/*
 * Disposes of an asset or part of it, and supplies the disposal screen's messages, the register to
 * choose from and the department's name. dispose checks the form's values first, then inside a
 * retrying transaction checks the rights, re-reads and locks the asset, refuses it if it differs
 * from the copy the form showed, copies it into Cancelled with the disposal date, reason and
 * quantity, and reduces the asset's quantity or deletes it when nothing is left. Each refusal is
 * an AssetRefusal naming the field to put right.
 */
#include "assets/core/assetdisposal.h"

#include "assets/core/assetrefusal.h"
#include "assets/core/assetvalues.h"
#include "store/ledger/assetroutines.h"
#include "store/query.h"
#include "store/retryingtransaction.h"
#include "store/rightsgate.h"

namespace {

using F = AssetRefusal::Field;

const QString kNeedAsset = QStringLiteral("يجب تحديد الاصل المراد استبعاده");
const QString kNeedQuantity = QStringLiteral("يجب تحديد الكمية المراد استبعادها");
const QString kNeedAssetQuantity = QStringLiteral("يجب تحديد الكمية الكلية للصنف المراد استبعادها");
const QString kNeedReason = QStringLiteral("يجب تحديد سبب الاستبعاد");
const QString kTooMany = QStringLiteral("الكمية المراد استبعادها اكبر من الكمية الكلية للأصل");

} // namespace

QString AssetDisposal::question(const QString &name)
{
    return QStringLiteral("هل ترغب في استبعاد") + QLatin1Char(' ') + name + QLatin1Char(' ') + QStringLiteral("من قائمة الاصول");
}

QString AssetDisposal::changedMessage()
{
    return QStringLiteral("تم تغيير هذا الاصل او استبعاده من جهاز آخر بعد عرضه، ولم يتم الاستبعاد.\n"
                          "تم عرض قائمة الاصول من جديد، يرجى اختيار الاصل مرة اخرى");
}

// None chosen gives an empty name; a department with no row or an empty name gives its number as
// text, e.g. 7 with no row gives "7".
QString AssetDisposal::departmentName(const std::optional<int> &deptNo)
{
    if (!deptNo)
        return {};
    Query q(m_company);
    q.add(QStringLiteral("Select DeptName From Depts Where DeptID= :X1 Limit 1"));
    q.bindInt(QStringLiteral("X1"), *deptNo);
    q.open();
    const QString name = q.isEmpty() ? QString() : q.field(QStringLiteral("DeptName")).toString();
    return name.isEmpty() ? QString::number(*deptNo) : name;
}

QString AssetDisposal::doneMessage()
{
    return QStringLiteral("تم استبعاد هذا الأصل بنجاح");
}

AssetDisposal::AssetDisposal(Connection &company)
    : m_company(company)
{
}

std::vector<AssetRecord> AssetDisposal::registerRows()
{
    Query q(m_company);
    // Ordered by purchase date, then serial among assets bought on the same day.
    q.add(QStringLiteral("Select ") + AssetRecord::columns() + QStringLiteral(" From Asset order By XDate, Sn"));
    return AssetRecord::readAll(q);
}

DisposalOutcome AssetDisposal::dispose(const DisposalInput &input)
{
    // The form's checks run in its order (asset, quantity, date, reason), and the first failure
    // throws before anything is read or written.
    if (input.sn <= 0)
        throw AssetRefusal(F::Description, kNeedAsset);
    const Amount quantity = AssetValues::nonNegative(input.quantity, F::DisposalQuantity, kNeedQuantity,
                                                     QStringLiteral("الكمية المستبعدة"));
    // nonNegative accepts zero, so a zero quantity is refused here with the same message.
    if (quantity.isZero())
        throw AssetRefusal(F::DisposalQuantity, kNeedQuantity);
    const QDate date = AssetValues::date(input.date, F::Date, QStringLiteral("تاريخ الاستبعاد"));
    if (input.reason.trimmed().isEmpty())
        throw AssetRefusal(F::Reason, kNeedReason);
    // The reason is checked against 100 characters, after a blank reason was refused above.
    const QString reason = AssetValues::fitting(input.reason, 100, F::Reason, QStringLiteral("سبب الاستبعاد"));

    // Filled inside the transaction; a retried run writes it again, so the value returned is that
    // of the last run.
    DisposalOutcome outcome;
    // A retry after a lost certification reads what the other workstation left.
    RetryingTransaction::run(m_company, [&] {
        RightsGate::require(m_company, Right::Assets);
        const std::optional<AssetRecord> stored = AssetRecord::locked(m_company, input.sn);
        // Disposed of by what the operator saw, or not at all.
        if (input.shown && stored != input.shown)
            throw AssetRefusal(F::Asset, changedMessage());
        if (!stored)
            throw AssetRefusal(F::Description, kNeedAsset);
        const AssetRecord &asset = *stored;
        // A register row without a quantity (NULL or zero) has nothing to dispose of.
        if (asset.qty.isZero())
            throw AssetRefusal(F::AssetQuantity, kNeedAssetQuantity);
        if (quantity > asset.qty)
            throw AssetRefusal(F::DisposalQuantity, kTooMany);

        Query q(m_company);
        // The Cancelled row copies the asset as it stood, with its whole quantity and Nesba 0,
        // while CancelQty holds the part disposed of: disposing 3 of 10 writes QTY 10 and
        // CancelQty 3.
        q.add(QStringLiteral("Insert into Cancelled (Sn, NAME, AccNo, XDATE, QTY, UPRICE, TOTAL, PREVINTERSET, Nesba, DeptNo,"));
        q.add(QStringLiteral("CancelDate, CancelPurpose, CancelQty)"));
        q.add(QStringLiteral("values (:X1, :X2, :X3, :X4, :X5, :X6, :X7, :X8, 0, :X9, :X10, :X11, :X12)"));
        q.bindInt(QStringLiteral("X1"), asset.sn).bindText(QStringLiteral("X2"), asset.name).bindText(QStringLiteral("X3"), asset.accNo);
        q.bindDate(QStringLiteral("X4"), asset.xdate).bindAmount(QStringLiteral("X5"), asset.qty);
        // The total written is quantity times unit price, computed again rather than taken from
        // the stored Total.
        q.bindAmount(QStringLiteral("X6"), asset.uprice).bindAmount(QStringLiteral("X7"), AssetValues::product(asset.qty, asset.uprice));
        q.bindAmount(QStringLiteral("X8"), asset.previnterset);
        if (asset.deptNo)
            q.bindInt(QStringLiteral("X9"), *asset.deptNo);
        else
            q.bindNull(QStringLiteral("X9"));
        q.bindDate(QStringLiteral("X10"), date).bindText(QStringLiteral("X11"), reason).bindAmount(QStringLiteral("X12"), quantity);
        q.exec();

        // Example: an asset of 10 with 3 disposed leaves 7, written back as decimal text; with all
        // 10 disposed the remainder is zero and the asset row is deleted.
        outcome.remaining = asset.qty - quantity;
        outcome.removed = outcome.remaining.isZero();
        if (outcome.removed)
            Delete_Asset(m_company, QString::number(asset.sn));
        else
            Update_Asset_Qty(m_company, QString::number(asset.sn), outcome.remaining.toDecimalText());
    });
    return outcome;
}
