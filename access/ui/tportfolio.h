#pragma once

#include "access/core/companyregister.h"
#include "access/core/nextyearopening.h"

#include <QDialog>
#include <QList>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
struct AppContext;

// "انشاء جهة او سنة مالية جديدة": a new company, or a new financial year, with the chart of
// an existing company of the group. The choice "سنة مالية جديدة من جهة قائمة" carries the
// source company's finished year into the new one by an opening entry, shown first in a
// preview; "انشاء" creates only what the operator has seen.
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
    // The opening entry the choice would register, in the grid; "انشاء" waits for it.
    void preview();

private:
    CompanyCreation creation();
    CompanyCreation::Request request() const;
    NextYearOpening::Request yearRequest() const;
    void forgetPreview();
    void fitYearFields();
    void showPlan(const NextYearOpening::Plan &plan);

    AppContext &m_context;
    QString m_rootPassword;
    QList<CompanyRegister::Company> m_companies;   // CCB1's rows, with their databases (CCB2)
    QComboBox *m_source;
    QLineEdit *m_name;
    QLineEdit *m_englishName;
    QLineEdit *m_header;
    QLineEdit *m_footer;
    QCheckBox *m_nextYear;        // the choice of a new financial year
    QWidget *m_yearFields;
    QDateEdit *m_closingDate;
    QLineEdit *m_resultAccount;
    QCheckBox *m_carryUnassigned;
    QTableWidget *m_lines;
    QLabel *m_totals;
    QLabel *m_notice;             // the result, and why the entry cannot be registered
    QPushButton *m_create;
    QPushButton *m_preview;
    QPushButton *m_close;
    QLabel *m_busy;               // what is being done while the operator waits
    std::optional<NextYearOpening::Plan> m_plan;   // the preview shown, for the source chosen
};
