#pragma once

#include <QString>

class Connection;

// Removes one registered entry, named by number, month and year whatever the numbering
// method: its lines in `details`, `analysis` and `balancesheet` and its description, then
// empties the balance copy. All of it is one transaction under the company's entry lock.
class EntryDeletion
{
public:
    explicit EntryDeletion(Connection &company, const QString &operatorName = {});

    // Whether the entry has lines in `details`; InputError for a number that is not one.
    bool exists(const QString &entityNo, int month, int year);
    // InputError naming the lock date when a line of the entry lies on or before it, so that
    // the operator is told before he is asked to confirm.
    void checkUnlocked(const QString &entityNo, int month, int year);
    // InputError "لا يوجد قيد بهذا الرقم " when it has none (nothing is deleted then).
    void remove(const QString &entityNo, int month, int year);

private:
    Connection &m_company;
    QString m_operator;
};
