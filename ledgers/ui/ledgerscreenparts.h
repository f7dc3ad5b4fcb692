#pragma once

#include "app/widgets/screenkit.h"
#include "ledgers/core/ledgerrows.h"
#include "ledgers/layouts/ledgerreportparts.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class Connection;
class DigitsEdit;
class EnterNavigator;
class LedgerTableModel;
class LookupField;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QLineEdit;
class ScreenHost;
struct AppContext;
struct LedgerExport;
struct ReportDefinition;
class ReportRows;

// The screen kit plus what the ledger screens share: the account and its name, the totals
// under the grid, the chart on F4, opening a line's entry, and printing or exporting exactly
// the rows of the last Show.
class LedgerScreenParts : public ScreenKit
{
public:
    static inline const QString kGrouped = QStringLiteral("###,###,##0.000");
    static inline const QString kBlankZero = QStringLiteral("###,###,###.000");

    static DigitsEdit *accountField(QWidget *parent, const char *name, int maxLength);
    // Read-only, filled with the account's name when the number field is left.
    static LookupField *accountName(QWidget *parent, const char *name, Connection &company, QLineEdit *account);
    // A read-only total with its caption, one cell pair of the row under the grid.
    static QLineEdit *total(QWidget *parent, QGridLayout *grid, int column, const char *name, const QString &caption);
    static void showAmount(QLineEdit *field, const Amount &amount, const QString &pattern);
    // Red with yellow text when `alarm`, bright green with blue text otherwise.
    static void paintAlarm(QLineEdit *field, bool alarm);
    static void setTextColour(QLineEdit *field, const QColor &colour);

    // The account, its name and the two dates on the top row, from column 0 on; the dates
    // start on the working date and 30 days after it.
    struct AccountRange
    {
        QLineEdit *account = nullptr;
        LookupField *name = nullptr;
        QDateEdit *from = nullptr;
        QDateEdit *to = nullptr;
    };
    static AccountRange accountRange(QWidget *parent, AppContext &context, QGridLayout *grid, int maxLength,
                                     bool dateCaptions);
    // "مجموع المدين", "مجموع الدائن" and "الرصيد" under the rows.
    struct Totals
    {
        QLineEdit *debit = nullptr;
        QLineEdit *credit = nullptr;
        QLineEdit *balance = nullptr;
        void clear() const;
        void show(const Amount &debitTotal, const Amount &creditTotal, const Amount &balanceTotal,
                  const QString &pattern) const;
        // Negative totals and a debit balance red with yellow text, the rest green with blue.
        void paint(const Amount &debitTotal, const Amount &creditTotal) const;
    };
    static Totals totals(QWidget *parent, QGridLayout *grid);

    // "عرض", any extra buttons, "طباعة", "للإكسل" and the close button in a row,
    // each running its action; the close button closes the screen.
    struct Actions
    {
        std::function<void()> show;
        std::function<void()> print;
        std::function<void()> exportSheet;
    };
    struct ActionRow
    {
        QHBoxLayout *layout = nullptr;
        QPushButton *show = nullptr;
    };
    static ActionRow actionRow(QWidget *screen, const Actions &actions, const QList<QPushButton *> &extra = {},
                               const char *printName = "B3", const char *closeName = "B4",
                               const QString &closeCaption = QStringLiteral("اغلاق"));
    // Enter moves through the fields to "عرض"; Enter there shows, as a click would.
    static EnterNavigator *enterOrder(QWidget *screen, QList<QWidget *> fields, QPushButton *show);
    // Inputs on top, the grid taking the room, totals under it; Escape closes, F4 browses the chart.
    static void arrange(QWidget *screen, ScreenHost &host, QLayout *top, QWidget *grid, QLayout *bottom = nullptr);
    // What the listing says under its grid of the lines it left out; empty text hides it.
    static void sayLeftOut(QWidget *screen, const QString &text);

    // F4 "بحث في الدليل": the chart of accounts to browse; nothing comes back to the screen.
    static void browseChartOnF4(QWidget *screen, ScreenHost &host);
    static LedgerReportParts::Heading heading(const AppContext &context);

    // The journal screen with the entry of that row (number, month and year of the line).
    static QWidget *openEntry(ScreenHost &host, const LedgerTableModel &model, int row);

    // Print and export work on the rows of a Show only; before one the operator is told.
    static bool refuseBeforeShow(QWidget *screen, bool shown);
    static void preview(QWidget *screen, const ReportDefinition &definition, const ReportRows &rows);
    // Asks for the file, writes the rows where the layout places them and opens the workbook.
    static void exportRows(QWidget *screen, const LedgerRows &rows, const LedgerExport &layout);
};
