#pragma once

#include "assets/core/assetrecord.h"
#include "store/amount.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Connection;
class Query;

// A listed part of the register with what chose it: the account and purchase range, or the
// department in custody.
struct AssetList
{
    QString accNo;
    QString accName;
    QDate from;
    QDate to;
    int deptNo = 0;
    QString deptName;
    std::vector<AssetRecord> rows;
    Amount total;   // Σ Total of the rows listed
};

// The two read-only lists of the register.
class AssetLists
{
public:
    static QString needAccountMessage();      // "يجب تحديد الحساب المطلوب"
    static QString needDepartmentMessage();   // "يجب تحديد الجهة بصورة صحيحة"

    explicit AssetLists(Connection &company);

    // Assets of exactly this account bought between the two dates, both included, by purchase
    // date. AssetRefusal for an empty account and for a date that is not one.
    AssetList byAccount(const QString &accNo, const QDate &from, const QDate &to);
    // Assets held by the department, in the table's order; none chosen is refused. The name is
    // the department's as it stands now (empty when it has been deleted).
    AssetList byDepartment(std::optional<int> deptNo);

private:
    std::vector<AssetRecord> rows(Query &query, Amount &total);
    Connection &m_company;
};
