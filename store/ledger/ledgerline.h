#pragma once

#include "store/amount.h"
#include "store/bookcalendar.h"
#include "store/inputerror.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>

#include <limits>

// One line of the entry buffer `tempentity` / `tempentity2`. `opName` is the operator who
// composes it, so that each operator sees and registers only their own lines; `owner` (second
// buffer only) the screen that loaded it, so two screens of one operator never share lines.
struct BufferLine
{
    QString entityNo, mon, yr, description, moreDesc, docNo;
    Amount amount;
    QString accNo, aName;
    QDate date;
    QString opName;
    QString owner;
};

// One account of the computed trial balance `sheet`; six amounts are too easy to swap by position.
struct SheetLine
{
    QString accNo, accName;
    Amount prevDebit, prevCredit, debit, credit, balanceDebit, balanceCredit;
};

// What a text that must hold an integer stands for, so the refusal names it.
enum class IntegerField { EntryNo, Month, Year, Serial };

// The integer in text (blanks around it allowed), or InputError naming the field. The range is
// that of the int(11) columns, so nothing reaches the server that it would clip or refuse.
inline int Checked_Integer(const QString &text, IntegerField field)
{
    QString name;
    switch (field) {
    case IntegerField::EntryNo: name = QStringLiteral("رقم القيد"); break;
    case IntegerField::Month: name = QStringLiteral("الشهر"); break;
    case IntegerField::Year: name = QStringLiteral("العام"); break;
    case IntegerField::Serial: name = QStringLiteral("الرقم التسلسلي"); break;
    }
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]{1,18}$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        throw InputError(QStringLiteral("%1 يجب ان يكون عدداً صحيحاً: «%2»").arg(name, text));
    const qint64 value = trimmed.toLongLong();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw InputError(QStringLiteral("%1 خارج الحدود المسموح بها: «%2»").arg(name, text));
    return static_cast<int>(value);
}

// The month as the ledger tables hold it ("03"), whether it was given as "3" or "03".
inline QString Checked_Month(const QString &text)
{
    return BookCalendar::monthCode(Checked_Integer(text, IntegerField::Month));
}
