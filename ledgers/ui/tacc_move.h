#pragma once

#include "ledgers/core/accountmovement.h"

#include <QWidget>

#include <optional>

class LedgerGrid;
class LedgerTableModel;
class LookupField;
class QDateEdit;
class QLabel;
class QLineEdit;
class ScreenHost;
struct AppContext;

// "استاذ عام": an account and its sub-accounts month by month over a date range, with the
// totals and the general balance under the grid.
class TAcc_Move : public QWidget
{
    Q_OBJECT

public:
    TAcc_Move(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);

    void showResult();     // "عرض"
    void printResult();    // "طباعة": the rows of the last Show
    void exportResult();   // "للإكسل"
    const std::optional<AccountMovement::Result> &result() const { return m_result; }

private:
    void clearResult();

    AppContext &m_context;
    QLineEdit *m_e1 = nullptr;
    LookupField *m_edit4 = nullptr;
    QDateEdit *m_dtp33 = nullptr;
    QDateEdit *m_dtp44 = nullptr;
    LedgerTableModel *m_model = nullptr;
    LedgerGrid *m_grid = nullptr;
    QLineEdit *m_ee1 = nullptr;
    QLineEdit *m_ee2 = nullptr;
    QLineEdit *m_ee3 = nullptr;
    QLineEdit *m_ee4 = nullptr;
    QLineEdit *m_ee5 = nullptr;
    QLabel *m_label6 = nullptr;
    std::optional<AccountMovement::Result> m_result;
};
