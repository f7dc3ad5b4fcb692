/*
 * Refuses a registration when the operator's shared new-entry buffer no longer holds exactly the
 * lines a window showed, and binds the operator's name for statements over that buffer.
 */
#include "entries/core/bufferownership.h"

#include "books/core/entryrefusal.h"
#include "store/query.h"

#include <algorithm>

const QString BufferOwnership::kLinesAddedElsewhere =
    QStringLiteral("في القيد سطور اضافها المستخدم نفسه من نافذة قيود اخرى ولم تظهر في هذه النافذة، ولم يتم تسجيل القيد. "
                   "تم عرض جميع السطور الآن، يرجى مراجعتها ثم الحفظ مرة اخرى");
const QString BufferOwnership::kLinesRemovedElsewhere =
    QStringLiteral("حذف المستخدم نفسه بعض سطور القيد من نافذة قيود اخرى، ولم يتم تسجيل القيد. "
                   "تم عرض السطور الباقية الآن، يرجى مراجعتها ثم الحفظ مرة اخرى");

void BufferOwnership::checkShown(std::vector<qint64> buffer, const ShownLines &shown)
{
    // Without a shown list there is nothing to compare, so no check is made.
    if (!shown)
        return;
    std::vector<qint64> seen(shown->begin(), shown->end());
    std::sort(buffer.begin(), buffer.end());
    std::sort(seen.begin(), seen.end());
    if (buffer == seen)
        return;
    // Serials in the buffer that were never shown mean lines were added elsewhere, as with shown
    // {1,2} and buffer {1,2,4}; otherwise the buffer is a subset, as with buffer {1}, so lines
    // were removed.
    const bool added = !std::includes(seen.begin(), seen.end(), buffer.begin(), buffer.end());
    throw EntryRefusal(EntryRefusal::Field::Lines, added ? kLinesAddedElsewhere : kLinesRemovedElsewhere);
}

void BufferOwnership::bindOperator(Query &q, const QString &name)
{
    if (name.isEmpty())
        q.bindNull(QStringLiteral("OP"));
    else
        q.bindText(QStringLiteral("OP"), name);
}
