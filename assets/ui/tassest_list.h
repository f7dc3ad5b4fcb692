#pragma once

#include "assets/core/assetlists.h"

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

// "كشف بالاصول": an account's assets bought within a date range, printable.
class TAssest_List : public QWidget
{
    Q_OBJECT

public:
    TAssest_List(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);
    ~TAssest_List() override;

    void showList();
    void print();
    const std::optional<AssetList> &shown() const { return m_list; }

private:
    AppContext &m_context;
    AssetLists m_lists;
    std::optional<AssetList> m_list;   // what the grid shows and the report prints
    std::unique_ptr<AccountFields> m_account;
    QDateEdit *m_dtp1 = nullptr;
    QDateEdit *m_dtp2 = nullptr;
    QLineEdit *m_ee1 = nullptr;
    QPushButton *m_b2 = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
};
