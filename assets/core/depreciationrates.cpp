/*
 * Keeps the depreciation-rate table, with one row per account number. The text is checked outside
 * the transaction; inside it the Assets right is required, the account rows are locked and
 * checked, and the row is written. execUnique covers a second workstation that saves the same
 * account first.
 */
#include "assets/core/depreciationrates.h"

#include "assets/core/assetvalues.h"
#include "store/query.h"
#include "store/retryingtransaction.h"
#include "store/rightsgate.h"

namespace {

using F = AssetRefusal::Field;
// A yearly rate of more than the whole value is no rate.
const Amount kLargestRate = Amount::fromThousandths(100'000);

// kLargestRate is 100,000 thousandths, that is 100.000 percent, so 100 is accepted and 100.001 is
// refused.
Amount checkedRate(const QString &text)
{
    // nonNegative already refuses an empty rate, a non-number, more than three decimals and a
    // negative value.
    const Amount rate = AssetValues::nonNegative(text, F::Rate, QStringLiteral("يجب تحديد النسبة"), QStringLiteral("النسبة"));
    if (rate > kLargestRate)
        throw AssetRefusal(F::Rate, QStringLiteral("النسبة يجب ان تكون بين 0 و 100 بالمائة: «%1»").arg(text));
    return rate;
}

bool rateExists(Connection &conn, const QString &accNo)
{
    Query q(conn);
    // Locks the matching row, as the department check does, so the check and the write inside one
    // transaction see the same row.
    q.add(QStringLiteral("Select AccNo From Percentage where AccNo= :X1 limit 1 for update"));
    q.bindText(QStringLiteral("X1"), accNo);
    q.open();
    return !q.isEmpty();
}

} // namespace

QString DepreciationRates::duplicateMessage()
{
    return QStringLiteral("تم تحديد نسبة اللاستهلاك لهذا الحساب سابقاً");
}

QString DepreciationRates::savedMessage()
{
    return QStringLiteral("تمت عملية تحديد نسبة اللاستهلاك");
}

DepreciationRates::DepreciationRates(Connection &company)
    : m_company(company)
{
}

std::vector<RateRow> DepreciationRates::list()
{
    Query q(m_company);
    q.add(QStringLiteral("Select AccNo, Description, Percentage From Percentage order by AccNo"));
    q.open();
    std::vector<RateRow> rows;
    // recordCount is used only to reserve space; the loop still reads until eof.
    rows.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next())
        rows.push_back({q.field(QStringLiteral("AccNo")).toString(), q.field(QStringLiteral("Description")).toString(),
                        q.field(QStringLiteral("Percentage")).toAmount()});
    return rows;
}

bool DepreciationRates::add(const QString &accNo, const QString &description, const QString &rate)
{
    // Every emptiness test comes before any refusal, so an incomplete form returns false silently.
    // The description is tested untrimmed, so spaces alone get past this test and on to fitting.
    if (accNo.trimmed().isEmpty() || description.isEmpty() || rate.trimmed().isEmpty())
        return false;
    // The empty message is never shown, because an empty account has already returned false above.
    const QString account = AssetValues::account(accNo, F::Account, {});
    // A description that is too long is refused with the account field as its focus.
    const QString name = AssetValues::fitting(description, 75, F::Account, QStringLiteral("البيان"));
    const Amount percentage = checkedRate(rate);

    RetryingTransaction::run(m_company, [&] {
        RightsGate::require(m_company, Right::Assets);
        if (rateExists(m_company, account))
            throw AssetRefusal(F::Account, duplicateMessage());
        Query q(m_company);
        q.add(QStringLiteral("Insert into Percentage (AccNo, Description, Percentage) values (:X1, :X2, :X3)"));
        q.bindText(QStringLiteral("X1"), account).bindText(QStringLiteral("X2"), name).bindAmount(QStringLiteral("X3"), percentage);
        AssetValues::execUnique(q, F::Account, duplicateMessage());
    });
    // True is reached only when the transaction has returned; each refusal leaves as an exception.
    return true;
}

void DepreciationRates::update(const QString &loadedAccNo, const QString &accNo, const QString &description,
                               const QString &rate)
{
    // Unlike add, update does not return early, so an empty account gets a message telling the
    // operator to choose one.
    const QString account = AssetValues::account(accNo, F::Account, QStringLiteral("يجب تحديد الحساب بصورة صحيحة"));
    const QString name = AssetValues::fitting(description, 75, F::Account, QStringLiteral("البيان"));
    const Amount percentage = checkedRate(rate);

    RetryingTransaction::run(m_company, [&] {
        RightsGate::require(m_company, Right::Assets);
        if (!rateExists(m_company, loadedAccNo))
            throw AssetRefusal(F::Account, QStringLiteral("حذفت نسبة هذا الحساب من جهاز آخر؛ اعد عرض الجدول"));
        // As with departments, the new account is only checked when the key itself was changed.
        if (account != loadedAccNo && rateExists(m_company, account))
            throw AssetRefusal(F::Account, duplicateMessage());
        Query q(m_company);
        q.add(QStringLiteral("Update Percentage Set AccNo= :X1, Description= :X2, Percentage= :X3 where AccNo= :X4"));
        q.bindText(QStringLiteral("X1"), account).bindText(QStringLiteral("X2"), name).bindAmount(QStringLiteral("X3"), percentage);
        // X4 is the old key, so the row updated is the one that was loaded, even when its account
        // number changes.
        q.bindText(QStringLiteral("X4"), loadedAccNo);
        AssetValues::execUnique(q, F::Account, duplicateMessage());
    });
}

void DepreciationRates::remove(const QString &accNo)
{
    RetryingTransaction::run(m_company, [&] {
        RightsGate::require(m_company, Right::Assets);
        Query q(m_company);
        q.add(QStringLiteral("Delete From Percentage where AccNo= :X1"));
        q.bindText(QStringLiteral("X1"), accNo);
        q.exec();
    });
}
