#pragma once

#include <QWidget>

class AmountEdit;
class DigitsEdit;
class LookupField;
class QDateEdit;
class QLabel;
class QLineEdit;
class ScreenHost;
struct AppContext;

// "تسجيل قيمة بضاعة آخر المدة": the value of the goods in stock at the end of the period, booked
// as one debit line on the chosen account after the operator has seen what will be written.
class TStock : public QWidget
{
    Q_OBJECT

public:
    TStock(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);

    // "حفظ": asks, then registers; false when refused or not confirmed.
    bool save();
    // The number a save would get now, in LB1.
    void proposeNumber();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Leaving the value: rewritten with three decimals, and in words.
    void valueLeft();

    AppContext &m_context;
    ScreenHost &m_host;
    bool m_shown = false;
    DigitsEdit *m_account = nullptr;
    LookupField *m_accountName = nullptr;
    AmountEdit *m_value = nullptr;
    QLineEdit *m_words = nullptr;
    QDateEdit *m_date = nullptr;
    QLabel *m_number = nullptr;
};
