#pragma once

#include <QString>

#include <vector>

class Connection;

// A department that can hold assets in custody.
struct Department
{
    int deptId = 0;
    QString deptName;
};

// The department list: one department per number.
class Departments
{
public:
    static QString duplicateMessage();   // "يوجد قسم سابق بنفس الرقم"

    explicit Departments(Connection &company);

    std::vector<Department> list();   // in the server's order, as the drop-downs fill

    // AssetRefusal for a number that is not a whole number (focus on the number), an empty
    // name (focus on the name) and a number already used (focus on the number).
    void add(const QString &number, const QString &name);
    // A grid row changed in place, found by the number it was loaded with; checked like add.
    void update(int loadedId, const QString &number, const QString &name);
    void remove(int deptId);

private:
    Connection &m_company;
};
