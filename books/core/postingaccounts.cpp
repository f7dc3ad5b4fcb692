/*
 * Refuses ledger lines on accounts the chart holds above the deepest level, by asking acclist for
 * the first such account among those given. check and checkLines gather account numbers and pass
 * them to checkAll, which removes duplicates and binds each as its own parameter; refuseFirst runs
 * the query and throws an EntryRefusal pointing at the account field.
 */
#include "books/core/postingaccounts.h"

#include "books/core/entryrefusal.h"
#include "store/field.h"
#include "store/query.h"
#include "store/resultset.h"

#include <QSet>

QString PostingAccounts::refusal(const QString &accNo)
{
    return QStringLiteral("لا يمكن القيد على الحساب %1 لانه حساب تجميعي، يقيد على حسابات المستوى الاخير في الدليل فقط")
        .arg(accNo);
}

void PostingAccounts::check(Connection &company, const QString &accNo)
{
    checkAll(company, {accNo});
}

void PostingAccounts::checkLines(Connection &company, const ResultSet &lines)
{
    const int column = lines.columnIndex(QStringLiteral("accno"));
    // A buffer without an accno column has nothing to check.
    if (column < 0)
        return;
    QStringList accounts;
    for (int r = 0; r < lines.rowCount(); ++r)
        accounts.append(Field({}, &lines.cell(r, column)).toString());
    checkAll(company, accounts);
}

void PostingAccounts::checkAll(Connection &company, const QStringList &accNos)
{
    QStringList distinct;
    QSet<QString> seen;
    for (const QString &a : accNos) {
        // Empty numbers are skipped, and when none remain no query is sent.
        if (!a.isEmpty() && !seen.contains(a)) {
            seen.insert(a);
            distinct.append(a);
        }
    }
    if (distinct.isEmpty())
        return;
    Query q(company);
    QStringList names;
    for (int i = 0; i < distinct.size(); ++i) {
        const QString name = QStringLiteral("A%1").arg(i);
        q.bindText(name, distinct.at(i));
        names.append(QLatin1Char(':') + name);
    }
    // A null acclevel counts as 0, so an account with no level is refused; numbers missing from
    // acclist return no row and pass.
    q.add(QStringLiteral("Select ano From acclist Where ano in (%1) and Coalesce(acclevel, 0) <> :L Order By ano Limit 1")
              .arg(names.join(QLatin1Char(','))));
    q.bindInt(QStringLiteral("L"), kDeepestLevel);
    refuseFirst(q);
}

void PostingAccounts::refuseFirst(Query &accounts)
{
    accounts.open();
    if (!accounts.isEmpty())
        throw EntryRefusal(EntryRefusal::Field::Account, refusal(accounts.value(0, 0).toString()));
}

QString PostingAccounts::summaryAccountCondition(const QString &alias)
{
    return QStringLiteral("Exists (Select 1 From acclist a Where a.ano = %1.accno and Coalesce(a.acclevel, 0) <> %2)")
        .arg(alias)
        .arg(kDeepestLevel);
}
