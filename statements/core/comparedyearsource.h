#pragma once

#include <QString>

#include <memory>
#include <vector>

class Connection;

// Where the statements find another financial year of the group to set beside this one. The
// register and the opening records belong to the companies' room, which answers; the
// statements only ask.
class ComparedYearSource
{
public:
    struct Company
    {
        QString name;       // as the register shows it
        QString database;
    };

    virtual ~ComparedYearSource() = default;

    // The group's other companies, in register order.
    virtual std::vector<Company> companies() = 0;
    // The company this one was opened from as its next financial year; empty when none was.
    virtual QString linkedPrevious() = 0;
    // A session on `database`, on this company's own server, acting for the same operator.
    // InputError unless it is one of companies() and the operator holds `right` there too.
    virtual std::unique_ptr<Connection> open(const QString &database, const QString &right) = 0;
};
