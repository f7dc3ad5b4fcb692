/*
 * Marks one-sided lines and words the lines already registered for the same account and period;
 * read turns an opened query into Earlier rows, and earlierText words those rows for the question
 * asked before a repeat.
 */
#include "statements/core/onesidedline.h"

#include "store/amountformat.h"
#include "store/query.h"

void OneSidedLine::markLast(Connection &company, Kind kind)
{
    Query q(company);
    // LAST_INSERT_ID() belongs to the connection, so this must run on the connection that made the
    // insert, before it inserts anything else.
    q.add(QStringLiteral("Update details Set applyx= :X1 Where sn= LAST_INSERT_ID()"));
    q.bindInt(QStringLiteral("X1"), static_cast<int>(kind));
    q.exec();
}

std::vector<OneSidedLine::Earlier> OneSidedLine::read(Query &q)
{
    std::vector<Earlier> earlier;
    for (; !q.eof(); q.next())
        earlier.push_back({q.field(QStringLiteral("entityno")).toString(), q.field(QStringLiteral("xdate")).toDate(),
                           q.field(QStringLiteral("madeen")).toAmount(), q.field(QStringLiteral("daeen")).toAmount()});
    return earlier;
}

QString OneSidedLine::earlierText(const std::vector<Earlier> &earlier)
{
    if (earlier.empty())
        return {};
    QString text = QStringLiteral("\nسبق تسجيل %1 سطر لنفس الحساب والفترة:").arg(earlier.size());
    for (const Earlier &e : earlier) {
        const Amount amount = e.debit.isZero() ? e.credit : e.debit;
        text += QStringLiteral("\nقيد رقم %1 بتاريخ %2 %3 %4")
                    .arg(e.entityNo, e.date.toString(QStringLiteral("dd/MM/yyyy")),
                         e.debit.isZero() ? QStringLiteral("دائن") : QStringLiteral("مدين"), Amount_To_Text(amount));
    }
    return text;
}
