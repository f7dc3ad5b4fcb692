/*
 * Lists the account classifications and adds one after checking the typed number and the name.
 */
#include "accounts/core/accounttypes.h"

#include "store/fieldtext.h"
#include "store/inputerror.h"
#include "store/query.h"
#include "store/rightsgate.h"

#include <QRegularExpression>

AccountTypes::AccountTypes(Connection &conn)
    : m_conn(conn)
{
}

ResultSet AccountTypes::list()
{
    Query q(m_conn);
    q.add(QStringLiteral("Select id, name from acctypes"));
    q.open();
    return q.result();
}

int AccountTypes::parseId(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^[-+]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The pattern allows only an optionally signed run of digits, and toInt still clears ok on
    // overflow: " 12 " gives 12, while "1.5" or "99999999999" throw.
    const int id = whole.match(trimmed).hasMatch() ? trimmed.toInt(&ok) : 0;
    if (!ok)
        throw InputError(QStringLiteral("رقم التصنيف «%1» يجب ان يكون عدداً صحيحاً").arg(trimmed));
    return id;
}

void AccountTypes::add(const QString &id, const QString &name)
{
    const int number = parseId(id);
    if (name.size() > NameLength)
        throw InputError(QStringLiteral("اسم التصنيف لا يزيد على %1 حرفاً").arg(NameLength));
    FieldText::check(name, QStringLiteral("اسم التصنيف"));
    // Input errors are reported before the rights check, and nothing is written until all checks
    // pass.
    RightsGate::require(m_conn, Right::Chart);
    Query q(m_conn);
    q.add(QStringLiteral("insert into AccTypes (id, name) values (:x1, :x2)"));
    q.bindInt(QStringLiteral("x1"), number);
    q.bindText(QStringLiteral("x2"), name);
    q.exec();
}
