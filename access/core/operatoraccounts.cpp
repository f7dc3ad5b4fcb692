/*
 * Keeps operator accounts in the central users table: it lists them, adds them, changes their
 * passwords, deactivates them and stores a group's scrambled root password. The password column
 * named at construction is checked and spliced into the queries, so one instance serves whichever
 * column it was given. Each change runs in a RetryingTransaction that checks rights and then takes
 * a locking read of the target row, so concurrent workstations take turns. Removal sets status to
 * 0, and only rows with status 1 count as active.
 */
#include "access/core/operatoraccounts.h"

#include "access/core/operatorrights.h"
#include "access/core/passwordhash.h"
#include "access/core/scramble.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/fieldtext.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/retryingtransaction.h"
#include "store/rightsgate.h"


OperatorAccounts::OperatorAccounts(Connection &central, const QString &passwordField)
    : m_central(central), m_passwordField(Checked_Identifier(passwordField))
{
}

QList<OperatorAccounts::Operator> OperatorAccounts::activeOperators(bool forPasswordScreen)
{
    Query q(m_central);
    q.add(QStringLiteral("Select username, OperatorLevel, %1 as hash From users where status=1").arg(m_passwordField));
    // This leaves out rows whose userid equals the bound literal and keeps rows where userid is
    // null.
    if (forPasswordScreen)
        q.add(QStringLiteral("and (userid is null or userid<> :x1)")).bindText(QStringLiteral("x1"), QStringLiteral("0000"));
    q.add(QStringLiteral("order by id"));
    q.open();
    QList<Operator> out;
    for (; !q.eof(); q.next())
        out.append({q.field(QStringLiteral("username")).toString(), q.field(QStringLiteral("hash")).toString(),
                    q.field(QStringLiteral("OperatorLevel")).toInt()});
    return out;
}

std::optional<int> OperatorAccounts::activeLevel(const QString &name)
{
    Query q(m_central);
    q.add(QStringLiteral("Select OperatorLevel From users Where username= :X1 and status=1"));
    q.bindText(QStringLiteral("X1"), name);
    q.open();
    // An unknown name and a deactivated one both give nothing.
    if (q.isEmpty())
        return std::nullopt;
    return q.field(QStringLiteral("OperatorLevel")).toInt();
}

void OperatorAccounts::checkPassword(const QString &password)
{
    // The checks run in order: empty, a space, length, and last hashing, whose result is only used
    // to detect a refused character.
    if (password.isEmpty())
        throw InputError(QStringLiteral("يجب ادخال كلمة المرور"));
    if (password.contains(QLatin1Char(' ')))
        throw InputError(QStringLiteral("الفراغ غير مقبول"));
    if (password.size() > kMaxLength)
        throw InputError(QStringLiteral("كلمة المرور أطول من %1 حرفاً").arg(kMaxLength));
    Password_Hash(password);   // refuses a character outside the code page
}

bool OperatorAccounts::matches(const QString &password, const QString &hash)
{
    try {
        // A password the hash refuses cannot equal any stored hash, so it counts as not matching
        // instead of throwing.
        return Password_Hash(password) == hash;
    } catch (const InputError &) {
        return false;
    }
}

void OperatorAccounts::add(const QString &name, const QString &password, const QString &confirmation)
{
    const QString trimmed = name.trimmed();
    // The name is trimmed before its checks and is stored trimmed, so "  abc " is stored as "abc".
    if (trimmed.isEmpty())
        throw InputError(QStringLiteral("يجب ادخال اسم المشغل"));
    if (trimmed.size() > kMaxLength)
        throw InputError(QStringLiteral("اسم المشغل أطول من %1 حرفاً").arg(kMaxLength));
    FieldText::check(trimmed, QStringLiteral("اسم المشغل"));
    checkPassword(password);
    // A malformed password is reported before a confirmation that differs.
    if (password != confirmation)
        throw InputError(QStringLiteral("كلمة المرور والتأكيد غير متطابقتين"));
    const QString hash = Password_Hash(password);

    // A deadlock between two workstations' locking reads ends one of them; it runs again.
    try {
        insertOperator(trimmed, hash);
    } catch (const DbError &e) {
        // The register's key refused a name another workstation added at the same moment.
        if (e.code() == DbError::kDuplicateKey)
            throw InputError(QStringLiteral("يوجد مشغل بنفس الاسم"));
        throw;
    }
}

void OperatorAccounts::insertOperator(const QString &trimmed, const QString &hash)
{
    RetryingTransaction::run(m_central, [&] {
        // The rights check runs inside the retried body, so each attempt checks again.
        RightsGate::require(m_central, Right::AddOperator);
        // The locking read covers the whole register, so two workstations adding the same name
        // cannot both find it free.
        Query q(m_central);
        q.add(QStringLiteral("Select username From users Where username= :X2 For Update"));
        q.bindText(QStringLiteral("X2"), trimmed);
        q.open();
        if (!q.isEmpty())
            throw InputError(QStringLiteral("يوجد مشغل بنفس الاسم"));
        // The same query object is cleared and reused for the insert within the transaction.
        q.clear();
        q.add(QStringLiteral("Insert into users (OperatorLevel, rightsid, username, password1, userid) values (:X1, :x2, :x3, :x4, :x5)"));
        q.bindInt(QStringLiteral("X1"), 1)
            .bindText(QStringLiteral("x2"), OperatorRights::kRowsOnly)
            .bindText(QStringLiteral("x3"), trimmed)
            .bindText(QStringLiteral("x4"), hash)
            .bindText(QStringLiteral("x5"), QStringLiteral("1"));
        q.exec();
    });
}

std::optional<OperatorAccounts::Stored> OperatorAccounts::lockActive(const QString &name)
{
    Query q(m_central);
    // The row stays locked until the transaction ends. If several active rows share the name, the
    // lowest id is read.
    q.add(QStringLiteral("Select OperatorLevel, %1 as hash From users Where username= :X1 and status=1 order by id For Update")
              .arg(m_passwordField));
    q.bindText(QStringLiteral("X1"), name);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return Stored{q.field(QStringLiteral("OperatorLevel")).toInt(), q.field(QStringLiteral("hash")).toString()};
}

OperatorAccounts::ChangeOutcome OperatorAccounts::changePassword(const QString &ownName, int ownLevel, const QString &target,
                                                                 const QString &oldPassword, const QString &newPassword,
                                                                 const QString &confirmation)
{
    if (target.isEmpty())
        throw InputError(QStringLiteral("يجب اختيار المشغل"));
    checkPassword(newPassword);
    // An operator below level 2 may change only his own password. The acting-operator check below
    // applies as well.
    if (ownLevel < 2 && target != ownName)
        throw InputError(QStringLiteral("لا يمكنك تغيير كلمة مرور مشغل آخر"));

    ChangeOutcome outcome;
    RetryingTransaction::run(m_central, [&] {
        // His own password every operator may change; another's only with the right.
        const ActingOperator &acting = m_central.acting();
        if (acting.kind != ActingOperator::Kind::Operator || acting.name != target)
            RightsGate::require(m_central, Right::OthersPasswords);
        const std::optional<Stored> stored = lockActive(target);
        if (!stored)
            throw InputError(QStringLiteral("لا يوجد مشغل بهذا الاسم"));
        // The outcome is reset on each attempt, since a retry reruns the body after a partly
        // filled outcome.
        outcome = ChangeOutcome();
        outcome.confirmationDiffers = newPassword != confirmation;
        // For example, level 3 changing a level-2 or level-3 operator needs no old password, but
        // changing a level-4 operator does.
        const bool withoutOld = ownLevel >= 3 && stored->level <= ownLevel;
        if (!withoutOld)
            outcome.oldPasswordWrong = !matches(oldPassword, stored->hash);
        // Both flags are reported together, changed stays false, and nothing is written.
        if (outcome.oldPasswordWrong || outcome.confirmationDiffers)
            return;
        Query q(m_central);
        q.add(QStringLiteral("Update users Set %1 = :X1 Where username= :X2").arg(m_passwordField));
        q.bindText(QStringLiteral("X1"), Password_Hash(newPassword)).bindText(QStringLiteral("X2"), target);
        q.exec();
        outcome.changed = true;
    });
    return outcome;
}

OperatorAccounts::Removal OperatorAccounts::remove(int ownLevel, const QString &target, const QString &password)
{
    Removal outcome = Removal::Removed;
    RetryingTransaction::run(m_central, [&] {
        RightsGate::require(m_central, Right::RemoveOperator);
        const std::optional<Stored> stored = lockActive(target);
        if (!stored)
            outcome = Removal::NoSuchOperator;
        else if (stored->level > ownLevel && password.isEmpty())
            outcome = Removal::PasswordNeeded;
        else if (stored->level > ownLevel && !matches(password, stored->hash))
            outcome = Removal::WrongPassword;
        else
            outcome = Removal::Removed;
        if (outcome != Removal::Removed)
            return;
        Query q(m_central);
        // The rows are kept with status 0, so the name drops out of every active-only read.
        q.add(QStringLiteral("Update users Set Status=0 Where username= :X1"));
        q.bindText(QStringLiteral("X1"), target);
        q.exec();
    });
    return outcome;
}

void OperatorAccounts::storeRootPassword(int groupId, const QString &password, quint16 scrambleKey)
{
    // An empty password is refused before the rights gate is consulted.
    if (password.isEmpty())
        throw InputError(QStringLiteral("يجب ادخال كلمة المرور"));
    RightsGate::require(m_central, Right::Companies);
    Query q(m_central);
    // The first password inserts the group's row, and a later one overwrites rpass through the
    // duplicate-key clause.
    q.add(QStringLiteral("Insert into groups (groupid, rpass) values (:x2, :x1)"));
    q.add(QStringLiteral("On Duplicate Key Update rpass = Values(rpass)"));
    q.bindText(QStringLiteral("x1"), Scramble_Text(password, scrambleKey)).bindInt(QStringLiteral("x2"), groupId);
    q.exec();
}
