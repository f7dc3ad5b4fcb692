#pragma once

#include "assets/core/depreciationrates.h"

#include <QWidget>

#include <memory>
#include <vector>

class AccountFields;
class AmountEdit;
class QPushButton;
class RowSavingGrid;
class ScreenHost;
struct AppContext;

// "كشف نسب الاستهلاك": the yearly depreciation rate of each asset account, added on the form,
// changed in the grid, deleted after a question.
class TPercentage : public QWidget
{
    Q_OBJECT

public:
    TPercentage(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);
    ~TPercentage() override;

    void save();
    void deleteCurrent();
    void reload();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool saveRow(int row);

    DepreciationRates m_rates;
    std::unique_ptr<AccountFields> m_account;
    AmountEdit *m_e2 = nullptr;
    QPushButton *m_b1 = nullptr;
    RowSavingGrid *m_grid = nullptr;
    std::vector<RateRow> m_loaded;   // the grid's rows as read, to find a changed row by
    bool m_shown = false;
};
