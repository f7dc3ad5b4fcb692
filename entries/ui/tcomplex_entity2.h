#pragma once

#include "app/widgets/accountreceiver.h"
#include "entries/core/adjustingentry.h"
#include "entries/ui/entrylinefields.h"
#include "entries/ui/entrytotalfields.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>

class DigitsEdit;
class EnterNavigator;
class DateField;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ResultGrid;
class ResultTableModel;
class ScreenHost;
struct AppContext;

// "قيد استدراكي": registers an entry under a number chosen inside the existing sequence,
// the later entries moving up by one; also rebuilds the balance copy of the ledger.
class TComplex_Entity2 : public QWidget, public AccountReceiver
{
    Q_OBJECT

public:
    TComplex_Entity2(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);
    ~TComplex_Entity2() override;

    // Numbering method read again, today's date, the buffer's lines and totals.
    void activate();
    // Leaving the amount: rewritten with three decimals, its words into the line statement.
    void writeOutAmount();
    void amountFieldLeft();
    bool amountLeft();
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
    bool run(const std::function<void()> &step);
    // The lock date read again; with the date field in the locked period the screen says so
    // and does not save.
    void readLock();
    void showLockState();

    AppContext &m_context;
    ScreenHost &m_host;
    AdjustingEntry m_entry;
    bool m_settingAmount = false;

    DateField *m_date = nullptr;
    DigitsEdit *m_entryNumber = nullptr;
    EntryLineFields m_line;
    QPlainTextEdit *m_description = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
    EntryTotalFields m_totals;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_rebuildButton = nullptr;
    QPushButton *m_discardButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_lockNotice = nullptr;
    QDate m_lockDate;
    EnterNavigator *m_navigator = nullptr;
};
