#pragma once

#include "store/connection.h"

#include <QString>

#include <memory>

// A central database of its own (companies, operators, groups), dropped when the object goes.
// Point an AppConfig's centralDatabase at name() to sign in against it.
class TestCentralDatabase
{
public:
    TestCentralDatabase();
    ~TestCentralDatabase();

    const QString &name() const { return m_name; }
    Connection &connection() { return *m_connection; }   // administrator, this database

    void addCompany(int groupId, const QString &compname, const QString &compdata,
                    const QString &compename = {}, const QString &footer = {});
    // Returns the operator's id.
    int addOperator(const QString &name, const QString &password, int level, int status = 1);

private:
    QString m_name;
    std::unique_ptr<Connection> m_connection;
};
