#pragma once

#include <QDate>
#include <QWidget>

class QComboBox;
class QPushButton;
class QSpinBox;
struct AppContext;

// The working-period controls under the screens: year, month and "تحديث التاريخ".
class PeriodBar : public QWidget
{
    Q_OBJECT

public:
    explicit PeriodBar(AppContext &context, QWidget *parent = nullptr);

    // Reads the stored period into the controls and the context (when a company is open).
    void loadFromCompany();
    // Stores the chosen period, takes it into the context and confirms.
    void updatePeriod();

    QSpinBox *yearBox() const { return m_year; }
    QComboBox *monthBox() const { return m_month; }

private:
    void takeIntoContext();
    // The first day of the chosen month.
    QDate chosenMonth() const;
    AppContext &m_context;
    QSpinBox *m_year;
    QComboBox *m_month;
    QComboBox *m_monthNumbers;   // hidden twin holding "1" … "12"
    QPushButton *m_update;
};
