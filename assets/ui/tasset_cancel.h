#pragma once

#include "assets/core/assetdisposal.h"

#include <QWidget>

class AmountEdit;
class QDateEdit;
class QLineEdit;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "استبعاد اصل": an asset, or part of its quantity, leaves the register.
class TAsset_Cancel : public QWidget
{
    Q_OBJECT

public:
    explicit TAsset_Cancel(AppContext &context, QWidget *parent = nullptr);

    void listRegister();
    // After a yes to the question, the row's asset fills the form.
    void chooseRow(int row);
    void dispose();

private:
    void clearForm();

    AssetDisposal m_disposal;
    std::vector<AssetRecord> m_rows;   // the grid's rows
    std::optional<AssetRecord> m_chosen;   // the chosen asset as the form shows it
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
    QLineEdit *m_e1 = nullptr;
    QLineEdit *m_e2 = nullptr;
    QLineEdit *m_e3 = nullptr;
    QLineEdit *m_e4 = nullptr;
    AmountEdit *m_e5 = nullptr;
    QDateEdit *m_dtp1 = nullptr;
    QLineEdit *m_e6 = nullptr;
    QLineEdit *m_e7 = nullptr;
    QLineEdit *m_e8 = nullptr;
    QLineEdit *m_e9 = nullptr;
    QLineEdit *m_e10 = nullptr;
};
