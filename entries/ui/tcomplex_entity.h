#pragma once

#include "app/widgets/accountreceiver.h"
#include "app/widgets/screenkit.h"
#include "entries/core/entryregistration.h"
#include "entries/ui/entrylinefields.h"
#include "entries/ui/entrytotalfields.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

class DigitsEdit;
class EnterNavigator;
class QAction;
class QCheckBox;
class DateField;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ResultGrid;
class ResultTableModel;
class ResultSet;
class ScreenHost;
struct AppContext;

// "قيــــود اليومية": composes a journal entry line by line in the operator's buffer and
// registers it; loads a registered entry for modification; shows one for the ledgers; prints
// the voucher. The chart of accounts, opened from here as a picker, hands the account back.
class TComplex_Entity : public QWidget, public AccountReceiver
{
    Q_OBJECT

public:
    enum class Mode { New, Modify, View };

    TComplex_Entity(AppContext &context, ScreenHost &host, QWidget *parent = nullptr);
    ~TComplex_Entity() override;

    Mode mode() const { return m_mode; }

    // The ledgers' way in: the entry of that number in the month of `date`, shown and printable,
    // with neither mode chosen.
    void Display_Entity(const QString &entityNo, const QDate &date);
    // The unbalanced-entry check's way in: modify mode with that entry loaded.
    void correctEntity(const QString &entityNo, const QDate &date);

    void switchMode();
    void addLine(bool debit);
    void selectLine(int row);
    void registerEntry();
    void printVoucher();
    void discard();
    // Loads the entry named by the number and date fields (modify mode).
    bool loadEntry();
    void openChart();

    void receiveAccount(const QString &ano, const QString &name) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lockToViewing();
    enum class TotalsFormat { AfterChange, Loaded, FromLedger };

    void buildControls();
    void connectControls();
    void startNewMode();
    void newModeChosen();
    void modifyModeChosen();
    void setNeitherMode();
    EntryRegistration::Buffer buffer() const;

    void proposeNumber();
    void dateLeft();
    bool dateOpen();
    void writeOutAmount();
    bool normaliseAmount();
    void amountLeft();
    // The buffer's lines and totals; true when balanced.
    bool showBuffer(TotalsFormat format, bool moveFocus);
    bool showRows(const ResultSet &rows, TotalsFormat format, bool moveFocus);
    void showTotals(const EntryTotals &totals, TotalsFormat format);
    void showLoaded(const EntryRegistration::LoadedEntry &entry, TotalsFormat format);
    // A loaded entry of the locked period is shown with the reason it cannot be changed, and
    // the modification is not offered.
    void showLockState();
    void registerNew();
    void registerModified();
    bool printLines(const ResultSet &lines);
    // After a refused registration: the focus to a number to put right; after a server
    // failure the buffer shown again in `format`.
    ScreenKit::ErrorFollowUp registrationRefused(TotalsFormat format);
    QString loadKey() const;

    AppContext &m_context;
    ScreenHost &m_host;
    EntryRegistration m_registration;
    Mode m_mode = Mode::New;
    std::optional<EntryRegistration::LoadedEntry> m_loaded;
    QDate m_proposedFor;        // the date the proposed entry number was made for
    QString m_lastLoadKey;      // number and period last loaded or tried
    bool m_numberEdited = false;
    bool m_loading = false;
    // Without the journal's right the screen only shows entries (opened from a ledger).
    bool m_viewOnly = false;

    QRadioButton *m_newMode = nullptr;
    QRadioButton *m_modifyMode = nullptr;
    DateField *m_date = nullptr;
    DigitsEdit *m_entryNumber = nullptr;
    EntryLineFields m_line;
    QLineEdit *m_description = nullptr;
    EntryTotalFields m_totals;
    QPushButton *m_registerButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_discardButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QCheckBox *m_printAfterRegistering = nullptr;
    QCheckBox *m_previewFirst = nullptr;
    QLabel *m_lockNotice = nullptr;
    ResultGrid *m_grid = nullptr;
    ResultTableModel *m_model = nullptr;
    EnterNavigator *m_navigator = nullptr;
    QAction *m_switchAction = nullptr;
};
