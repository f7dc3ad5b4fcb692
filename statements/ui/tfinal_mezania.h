#pragma once

#include "statements/ui/finalstatementscreen.h"

class QLineEdit;
class ResultTableModel;

// "الميزانية العمومية": the balance sheet of a year, assets (DBG2) on the right and
// liabilities (DBG1) on the left, each with its total and no result.
class TFinal_Mezania : public FinalStatementScreen
{
    Q_OBJECT

public:
    explicit TFinal_Mezania(AppContext &context, QWidget *parent = nullptr);

protected:
    void display(const FinalStatement::Result &result) override;
    void preview(const FinalStatement::Result &result) override;
    // The balance sheet's own spreadsheet.
    void writeSpreadsheet(const QString &path, const FinalStatement::Result &result) override;

private:
    ResultTableModel *m_assets = nullptr;
    ResultTableModel *m_liabilities = nullptr;
    QLineEdit *m_totalAssets = nullptr;
    QLineEdit *m_totalLiabilities = nullptr;
    QLineEdit *m_sidesNote = nullptr;   // whether the sides agree, and by how much they differ
};
