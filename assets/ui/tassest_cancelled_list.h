#pragma once

#include "assets/core/disposedassets.h"

#include <QWidget>

#include <optional>

class QDateEdit;
class QLineEdit;
class QPushButton;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "كشف الاصول المستبعدة": the disposals of a date range, printable.
class TAssest_Cancelled_List : public QWidget
{
    Q_OBJECT

public:
    explicit TAssest_Cancelled_List(AppContext &context, QWidget *parent = nullptr);

    void showList();
    void print();
    const std::optional<DisposedList> &shown() const { return m_list; }

private:
    AppContext &m_context;
    DisposedAssets m_disposed;
    std::optional<DisposedList> m_list;   // what the grid shows and the report prints
    QDateEdit *m_dtp1 = nullptr;
    QDateEdit *m_dtp2 = nullptr;
    QLineEdit *m_ee1 = nullptr;
    QPushButton *m_b2 = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
};
