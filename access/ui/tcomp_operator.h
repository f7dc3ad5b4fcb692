#pragma once

#include "access/core/companyoperators.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QListWidget;
struct AppContext;

// "ضبط مشغلي الجهات": collects the companies an operator works on and records them.
class TComp_Operator : public QWidget
{
    Q_OBJECT

public:
    explicit TComp_Operator(AppContext &context, QWidget *parent = nullptr);

    void reload();
    void addCompany();
    void removeCompany(int row);
    void save();

private:
    AppContext &m_context;
    QComboBox *m_operator;
    QComboBox *m_company;
    QListWidget *m_collected;                        // LB1
    QList<CompanyOperators::Company> m_companies;    // the choice's rows, with their databases
    QList<CompanyOperators::Company> m_chosen;       // LB1's rows, with their databases (LB2)
};
