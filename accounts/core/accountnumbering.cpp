#include "accounts/core/accountnumbering.h"

#include "books/core/entrylock.h"
#include "store/dberror.h"
#include "store/fieldtext.h"
#include "store/identifier.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"

#include <limits>

namespace {

const QString kNoName = QStringLiteral("يجب تحديد اسم الحساب");
const QString kDeepest = QStringLiteral("لايمكن اضافة حساب فرعي  في هذا المستوى");
const QString kExhausted = QStringLiteral("لا يمكن اضافة حساب جديد");
const QString kExists = QStringLiteral("يوجد حساب بنفس الرقم");

} // namespace

AccountNumbering::AccountNumbering(Connection &conn, int deepestLevel)
    : m_conn(conn), m_deepestLevel(deepestLevel)
{
}

void AccountNumbering::checkName(const QString &name)
{
    if (name.trimmed().isEmpty())
        throw InputError(kNoName);
    FieldText::check(name, QStringLiteral("اسم الحساب"), NameLength);
}

std::optional<QString> AccountNumbering::candidateAfter(const QString &parentNo, int parentLevel, qint64 largest)
{
    if (parentNo.isEmpty() || largest < 0 || largest == std::numeric_limits<qint64>::max())
        return std::nullopt;
    const qint64 next = largest + 1;
    const int width = parentLevel == 4 ? 3 : 2;
    QString candidate = QStringLiteral("%1").arg(next, width, 10, QLatin1Char('0'));
    if (next == 1 && parentLevel >= 2 && parentLevel <= 4)
        candidate = parentNo + candidate;
    // Under a top account the first sub-account's "01" fails the first test as well.
    if (candidate.at(0) != parentNo.at(0) || candidate.endsWith(QLatin1String("00")))
        return std::nullopt;
    return candidate;
}

qint64 AccountNumbering::largestSubAccount(const QString &parentNo, int parentLevel)
{
    Query q(m_conn);
    q.add(QStringLiteral("Select ifNull((MAX(cast(ano as signed))),0) as ano from acclist where ano like :x1 and acclevel= :x2"));
    q.bindText(QStringLiteral("x1"), Like_Prefix(parentNo));
    q.bindInt(QStringLiteral("x2"), parentLevel + 1);
    q.open();
    return q.field(QStringLiteral("ano")).toLongLong();
}

QString AccountNumbering::nextNumber(const QString &parentNo, int parentLevel)
{
    // Also past the deepest level: an imported level-6 account would otherwise get a
    // one-digit number of level 7.
    if (parentLevel >= m_deepestLevel)
        throw InputError(kDeepest);
    const std::optional<QString> candidate = candidateAfter(parentNo, parentLevel, largestSubAccount(parentNo, parentLevel));
    if (!candidate)
        throw InputError(kExhausted);
    Query q(m_conn);
    q.add(QStringLiteral("Select ano from acclist where ano= :x1 "));
    q.bindText(QStringLiteral("x1"), *candidate);
    q.open();
    if (!q.isEmpty())
        throw InputError(kExists);
    return *candidate;
}

QString AccountNumbering::add(const QString &parentNo, int parentLevel, const QString &name)
{
    checkName(name);
    QString ano;
    // Under the entries lock, as the removal of the parent is: a sub-account never lands under
    // an account that is being removed, and two workstations numbering under one parent take turns.
    EntryLock::run(m_conn, [&] {
        RightsGate::require(m_conn, Right::Chart);
        ano = nextNumber(parentNo, parentLevel);
        Query q(m_conn);
        q.add(QStringLiteral("Insert into acclist (ano, aname, acctype, acclevel) values (:x1, :x2, :x3, :x4)"));
        q.bindText(QStringLiteral("x1"), ano);
        q.bindText(QStringLiteral("x2"), name);
        q.bindInt(QStringLiteral("x3"), 0);
        q.bindInt(QStringLiteral("x4"), parentLevel + 1);
        try {
            q.exec();
        } catch (const DbError &e) {
            // A number added to the chart another way (an import) since the check.
            if (e.code() == DbError::kDuplicateKey)
                throw InputError(kExists);
            throw;
        }
    });
    return ano;
}
