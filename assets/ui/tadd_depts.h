/*
 * Declares the departments screen: public add, save-edits, delete and reload actions, with saveRow
 * kept private for the grid's callback.
 */
#pragma once

#include "assets/core/departments.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QPushButton;
class RowSavingGrid;
struct AppContext;

// "اضافة اقسام": the departments that hold assets in custody.
class TAdd_Depts : public QWidget
{
    Q_OBJECT

public:
    explicit TAdd_Depts(AppContext &context, QWidget *parent = nullptr);

    void addDepartment();
    void saveEdited();
    void deleteCurrent();
    void reload();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool saveRow(int row);

    Departments m_departments;
    QLineEdit *m_e1 = nullptr;
    QLineEdit *m_e2 = nullptr;
    QPushButton *m_b1 = nullptr;
    RowSavingGrid *m_grid = nullptr;
    // Departments last read, in grid row order; a grid row index is an index here.
    std::vector<Department> m_loaded;
    // Set by the first real show, so later shows keep the form as typed.
    bool m_shown = false;
};
