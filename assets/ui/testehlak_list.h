#pragma once

#include "assets/core/depreciationschedule.h"

#include <QWidget>

#include <memory>
#include <optional>

class AccountFields;
class QDateEdit;
class QLineEdit;
class QPushButton;
class ResultGrid;
class ResultTableModel;
class ScreenHost;
struct AppContext;

// "كشف استهلاك الأصول": the depreciation of one asset account's assets at a date, printable.
class TEstehlak_List : public QWidget
{
    Q_OBJECT

public:
    TEstehlak_List(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);
    ~TEstehlak_List() override;

    void compute();
    void print();
    const std::optional<Schedule> &shown() const { return m_schedule; }

private:
    AppContext &m_context;
    DepreciationSchedule m_computer;
    std::optional<Schedule> m_schedule;   // what the grid shows and the report prints
    std::unique_ptr<AccountFields> m_account;
    QDateEdit *m_dtp1 = nullptr;
    QPushButton *m_b2 = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
    QLineEdit *m_totals[5] = {};
};
