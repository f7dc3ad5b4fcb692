#pragma once

#include "statements/core/finalstatement.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QSpinBox;
class ResultTableModel;
struct AppContext;

// "الميزانية العمومية": the balance sheet of a year, assets (DBG2) on the right and
// liabilities (DBG1) on the left, each with its total; printed and exported as last shown.
class TFinal_Mezania : public QWidget
{
    Q_OBJECT

public:
    explicit TFinal_Mezania(AppContext &context, QWidget *parent = nullptr);

    // B1: false when refused (no assets assigned, a bad year).
    bool showStatement();
    void printStatement();
    // The balance sheet's spreadsheet of the last Show; false when there is none or it fails.
    bool exportTo(const QString &path);

    const FinalStatement::Result *lastResult() const { return m_last ? &*m_last : nullptr; }

private:
    AppContext &m_context;
    std::optional<FinalStatement::Result> m_last;
    QSpinBox *m_year = nullptr;
    ResultTableModel *m_assets = nullptr;
    ResultTableModel *m_liabilities = nullptr;
    QLineEdit *m_totalAssets = nullptr;
    QLineEdit *m_totalLiabilities = nullptr;
    QLabel *m_shownFor = nullptr;
};
