#pragma once

#include "access/core/companyregister.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLineEdit;
struct AppContext;

// "انشاء جهة او سنة مالية جديدة": a new company, or a new financial year, with the chart of
// an existing company of the group.
class TPortfolio : public QDialog
{
    Q_OBJECT

public:
    // `rootPassword`: the group's stored administrator password.
    TPortfolio(AppContext &context, const QString &rootPassword, QWidget *parent = nullptr);

    // The command: nullptr, after the warning, when the group has no stored password.
    static TPortfolio *open(AppContext &context, QWidget *parent);

    void reload();
    void createCompany();

private:
    AppContext &m_context;
    QString m_rootPassword;
    QList<CompanyRegister::Company> m_companies;   // CCB1's rows, with their databases (CCB2)
    QComboBox *m_source;
    QLineEdit *m_name;
    QLineEdit *m_englishName;
    QLineEdit *m_header;
    QLineEdit *m_footer;
};
