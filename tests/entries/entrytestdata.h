#pragma once

#include "entries/core/entryregistration.h"
#include "store/connection.h"
#include "store/query.h"
#include "tests/support/queryrows.h"

#include <QStringList>

// Small helpers shared by the entry suites: a chart, and reading rows back as text.
// Lines go on accounts of the deepest level only: all but 12 are of it, whatever the length of
// their numbers, which is what the copies look at.
inline void Seed_Chart(Connection &c)
{
    c.execute(QStringLiteral("DELETE FROM acclist"));
    c.execute(QStringLiteral("INSERT INTO acclist (ano, aname, acclevel) VALUES "
                             "('111', 'صندوق', 5), ('1101', 'مصرف', 5), ('110101001', 'الخزينة', 5), "
                             "('12', 'اصول متداولة', 2), ('12345', 'عميل', 5), ('411', 'مبيعات', 5)"));
}

inline EntryRegistration::Line Entry_Line(const QString &no, const QDate &date, const QString &acc,
                                          const char *amount, const QString &desc = QStringLiteral("قيد"))
{
    EntryRegistration::Line l;
    l.entityNo = no;
    l.date = date;
    l.description = desc;
    l.moreDesc = QStringLiteral("بيان");
    l.docNo = QStringLiteral("م-1");
    l.amount = Amount::parse(QString::fromLatin1(amount));
    l.accNo = acc;
    l.accName = QStringLiteral("اسم");
    return l;
}

