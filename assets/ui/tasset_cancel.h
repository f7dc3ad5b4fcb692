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
    QLineEdit *m_account = nullptr;
    QLineEdit *m_assetName = nullptr;
    QLineEdit *m_quantity = nullptr;
    QLineEdit *m_unitPrice = nullptr;
    AmountEdit *m_disposedQuantity = nullptr;
    QDateEdit *m_disposalDate = nullptr;
    QLineEdit *m_reason = nullptr;
    QLineEdit *m_purchaseDate = nullptr;
    QLineEdit *m_previousDepreciation = nullptr;
    QLineEdit *m_custodian = nullptr;
    QLineEdit *m_assetNo = nullptr;
};
