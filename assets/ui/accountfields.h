#pragma once

#include "app/widgets/accountreceiver.h"

class Connection;
class DigitsEdit;
class LookupField;
class QHBoxLayout;
class QToolButton;
class QWidget;
class ScreenHost;

// An asset account typed by number, its name looked up on leaving, and the button that opens
// the chart to pick it instead. The chart (button, F4, F5, the context menu) hands the chosen
// account back here.
class AccountFields : public AccountReceiver
{
public:
    AccountFields(QWidget *screen, Connection &company, ScreenHost &host, const char *numberName, const char *nameName);

    DigitsEdit *number() const { return m_number; }
    LookupField *name() const { return m_name; }
    QToolButton *chartButton() const { return m_chartButton; }
    // Number and chart button side by side.
    QHBoxLayout *numberCell() const;

    void openChart();
    void receiveAccount(const QString &ano, const QString &name) override;

private:
    QWidget *m_screen;
    ScreenHost &m_host;
    DigitsEdit *m_number;
    LookupField *m_name;
    QToolButton *m_chartButton;
};
