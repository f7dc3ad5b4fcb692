#pragma once

#include "app/widgets/accountreceiver.h"
#include "entries/core/adjustingentry.h"

#include <QString>
#include <QWidget>

#include <functional>

class AmountEdit;
class DigitsEdit;
class EnterNavigator;
class LookupField;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class ResultGrid;
class ResultTableModel;
struct AppContext;

// "قيد استدراكي": registers an entry under a number chosen inside the existing sequence,
// the later entries moving up by one; also rebuilds the balance copy of the ledger.
class TComplex_Entity2 : public QWidget, public AccountReceiver
{
    Q_OBJECT

public:
    explicit TComplex_Entity2(AppContext &context, QWidget *parent = nullptr);
    ~TComplex_Entity2() override;

    // Numbering method read again, today's date, the buffer's lines and totals.
    void activate();
    // Leaving the amount: rewritten with three decimals, its words into the line statement.
    void amountLeft();
    void addLine(bool debit);
    void removeRow(int row);
    void save();
    void discard();
    // "طباعة": the balance copy made again from the ledger.
    void rebuildBalanceSheet();
    void openPicker();
    void browseChart();

    void receiveAccount(const QString &ano, const QString &name) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Change { Shown, Added, Revised };

    void buildControls();
    void connectControls();
    void showBuffer(Change change);
    void showZeroTotals();
    bool run(const std::function<void()> &step);

    AppContext &m_context;
    AdjustingEntry m_entry;
    bool m_settingAmount = false;

    QDateEdit *m_e8 = nullptr;
    DigitsEdit *m_e1 = nullptr;
    AmountEdit *m_e2 = nullptr;
    DigitsEdit *m_e3 = nullptr;
    QToolButton *m_speedButton1 = nullptr;
    LookupField *m_e4 = nullptr;
    QLineEdit *m_edit5 = nullptr;
    QLineEdit *m_edit3 = nullptr;
    QPlainTextEdit *m_e7 = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QLineEdit *m_edit4 = nullptr;
    QPushButton *m_bitBtn1 = nullptr;
    QPushButton *m_bitBtn2 = nullptr;
    QPushButton *m_b1 = nullptr;
    QPushButton *m_b2 = nullptr;
    QPushButton *m_bitBtn3 = nullptr;
    QPushButton *m_b3 = nullptr;
    EnterNavigator *m_navigator = nullptr;
};
