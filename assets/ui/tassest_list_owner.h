#pragma once

#include "assets/core/assetlists.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "قائمة الاصول حسب الجهة": the assets a department holds in custody, printable.
class TAssest_List_Owner : public QWidget
{
    Q_OBJECT

public:
    explicit TAssest_List_Owner(AppContext &context, QWidget *parent = nullptr);

    void fillDepartments();
    void showList();
    void print();
    const std::optional<AssetList> &shown() const { return m_list; }

private:
    AppContext &m_context;
    AssetLists m_lists;
    std::optional<AssetList> m_list;
    QComboBox *m_cb1 = nullptr;
    QComboBox *m_cb2 = nullptr;   // the numbers, in the names' order
    QLineEdit *m_ee1 = nullptr;
    QPushButton *m_b2 = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
};
