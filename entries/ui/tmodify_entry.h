#pragma once

#include "entries/core/entrymodification.h"
#include "entries/ui/entrylinefields.h"
#include "entries/ui/entryscreenparts.h"
#include "entries/ui/entrytotalfields.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>

class DigitsEdit;
class EnterNavigator;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class ResultGrid;
class ResultTableModel;
class ScreenHost;
struct AppContext;

// "تعديل بيانات قيد": reopens a registered entry in the operator's buffer, changes its lines,
// date and description, registers it again in place of the old lines, and prints it.
class TModify_Entry : public QWidget
{
    Q_OBJECT

public:
    TModify_Entry(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);
    ~TModify_Entry() override;

    // Working period into the month, year and date fields, the numbering method read again.
    void activate();
    // Back at the front: the method read again; with no entry loaded, the working period,
    // unless the operator has chosen another.
    void refresh();
    // The entry named by the number, month and year fields; false when it could not be read.
    bool loadEntry();
    // A click on a buffer row: its amount, account and name into the line fields.
    void selectRow(int row);
    // "تعديل": the clicked line, or with no account the entry's date and description.
    void modify();
    void addLine(bool debit);
    // A double-click on a buffer row: removed after the operator agrees.
    void removeRow(int row);
    void save();
    void abandon();
    void printVoucher();
    void browseChart();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Change { Loaded, Added, Revised };

    void buildControls();
    void connectControls();
    // Lines and totals from the buffer; after a change the totals show the balance state and
    // the focus moves on.
    void showBuffer(Change change);
    void clearLineFields();
    // Runs a step; a refusal or server error is shown (a refusal moves the focus to its field).
    bool run(const std::function<void()> &step);
    // An entry of the locked period is shown, never changed; a null date lifts that.
    void showLocked(const QDate &lockDate);

    AppContext &m_context;
    ScreenHost &m_host;
    EntryModification m_modification;
    int m_clickedSerial = -1;
    QString m_loadedMonthText;   // the month field when the entry was loaded, for the voucher
    bool m_viewOnly = false;     // the loaded entry lies in the locked period

    QSpinBox *m_month = nullptr;
    QSpinBox *m_year = nullptr;
    EntryScreenParts::ShownPeriod m_shownPeriod;
    DigitsEdit *m_entryNumber = nullptr;
    QDateEdit *m_date = nullptr;
    EntryLineFields m_line;
    QPlainTextEdit *m_description = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
    EntryTotalFields m_totals;
    QPushButton *m_modifyButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_abandonButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_lockNotice = nullptr;
    EnterNavigator *m_navigator = nullptr;
};
