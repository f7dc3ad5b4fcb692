/*
 * Builds the pieces the ledger screens assemble: input fields with fixed object names, the
 * account-and-dates row, the three totals under the grid, the action buttons and Enter order. It
 * also builds the final layout with its left-out notice, and the links to the journal entry
 * screen, the print preview and spreadsheet export. Each helper creates widgets parented to the
 * screen it is given and places them in the caller's layout. arrange must run before sayLeftOut,
 * which finds the notice only by its object name. actionRow returns the show button that
 * enterOrder needs as its last stop.
 */
#include "ledgers/ui/ledgerscreenparts.h"

#include "app/core/appcontext.h"
#include "app/widgets/balancecolours.h"
#include "app/widgets/chartshortcuts.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenhost.h"
#include "ledgers/core/ledgercolumns.h"
#include "ledgers/core/ledgerexport.h"
#include "ledgers/ui/ledgertablemodel.h"
#include "reports/core/reportrows.h"
#include "reports/spreadsheet/spreadsheetwriter.h"
#include "reports/ui/reportpreview.h"
#include "reports/ui/spreadsheetdialogs.h"
#include "store/amountformat.h"
#include "app/widgets/noticelabel.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

DigitsEdit *LedgerScreenParts::accountField(QWidget *parent, const char *name, int maxLength)
{
    auto *field = new DigitsEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(maxLength);
    return field;
}

// The lookup draws on the company connection's account names and is keyed by the given number
// edit, so its text follows that field.
LookupField *LedgerScreenParts::accountName(QWidget *parent, const char *name, Connection &company, QLineEdit *account)
{
    auto *field = new LookupField(LookupField::accountNames(company), parent);
    field->setObjectName(QLatin1String(name));
    field->setKeyEdit(account);
    return field;
}

// Caption in row 0 and field in row 1 of the given column; the minimum width keeps the field from
// shrinking below 130 when the row is narrow.
QLineEdit *LedgerScreenParts::total(QWidget *parent, QGridLayout *grid, int column, const char *name,
                                    const QString &caption)
{
    QLineEdit *field = totalField(parent, name);
    field->setMinimumWidth(130);
    QLabel *label = ScreenKit::caption(caption, field, parent);
    label->setAlignment(Qt::AlignCenter);
    grid->addWidget(label, 0, column);
    grid->addWidget(field, 1, column);
    return field;
}

LedgerScreenParts::AccountRange LedgerScreenParts::accountRange(QWidget *parent, AppContext &context, QGridLayout *grid,
                                                               int maxLength, bool dateCaptions)
{
    AccountRange r;
    r.account = accountField(parent, "E1", maxLength);
    r.name = accountName(parent, "Edit4", context.companyConnection, r.account);
    r.name->setMinimumWidth(240);
    r.from = dateField(parent, "DTP1");
    r.to = dateField(parent, "DTP2");
    // Both dates derive from one working date, e.g. the 15th of a 31-day month gives from the 15th
    // to the 14th of the next month.
    const QDate working = context.workingDateOrToday();
    r.from->setDate(working);
    r.to->setDate(working.addDays(30));
    grid->addWidget(caption(QStringLiteral("رقم الحساب"), r.account, parent), 0, 0);
    grid->addWidget(r.account, 1, 0);
    grid->addWidget(caption(QStringLiteral("اسم الحساب"), r.name, parent), 0, 1);
    grid->addWidget(r.name, 1, 1);
    // Without captions, row 0 of columns 2 and 3 stays free for the caller; the date fields
    // themselves always go to row 1.
    if (dateCaptions) {
        grid->addWidget(caption(QStringLiteral("من"), r.from, parent), 0, 2);
        grid->addWidget(caption(QStringLiteral("الى"), r.to, parent), 0, 3);
    }
    grid->addWidget(r.from, 1, 2);
    grid->addWidget(r.to, 1, 3);
    return r;
}

LedgerScreenParts::Totals LedgerScreenParts::totals(QWidget *parent, QGridLayout *grid)
{
    Totals t;
    t.debit = total(parent, grid, 0, "Edit1", QStringLiteral("مجموع المدين"));
    t.credit = total(parent, grid, 1, "Edit2", QStringLiteral("مجموع الدائن"));
    t.balance = total(parent, grid, 2, "Edit3", QStringLiteral("الرصيد"));
    // Column 3 takes all spare width, so the three totals keep their widths at the start of the
    // row.
    grid->setColumnStretch(3, 1);
    return t;
}

void LedgerScreenParts::Totals::clear() const
{
    // Writes default Amount values in the grouped pattern into all three fields rather than
    // emptying them.
    show(Amount(), Amount(), Amount(), kGrouped);
}

void LedgerScreenParts::Totals::show(const Amount &debitTotal, const Amount &creditTotal, const Amount &balanceTotal,
                                     const QString &pattern) const
{
    showAmount(debit, debitTotal, pattern);
    showAmount(credit, creditTotal, pattern);
    showAmount(balance, balanceTotal, pattern);
}

void LedgerScreenParts::Totals::paint(const Amount &debitTotal, const Amount &creditTotal) const
{
    // Each total turns red when negative. The balance turns red whenever debit exceeds credit,
    // e.g. 100 against 80, and stays green at 80 against 100 or when the two are equal.
    paintAlarm(debit, debitTotal.isNegative());
    paintAlarm(credit, creditTotal.isNegative());
    paintAlarm(balance, debitTotal > creditTotal);
}

void LedgerScreenParts::showAmount(QLineEdit *field, const Amount &amount, const QString &pattern)
{
    field->setText(Format_Amount(amount, pattern));
}

void LedgerScreenParts::paintAlarm(QLineEdit *field, bool alarm)
{
    BalanceColours::paint(field, alarm ? BalanceColours::Paint::Unbalanced : BalanceColours::Paint::Balanced);
}

void LedgerScreenParts::setTextColour(QLineEdit *field, const QColor &colour)
{
    // Only the Text role of a copy of the field's palette changes, so the field's other colours
    // are kept.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, colour);
    field->setPalette(palette);
}

LedgerScreenParts::ActionRow LedgerScreenParts::actionRow(QWidget *screen, const Actions &actions,
                                                         const QList<QPushButton *> &extra, const char *printName,
                                                         const char *closeName, const QString &closeCaption)
{
    ActionRow row;
    row.layout = new QHBoxLayout;
    row.show = button(screen, "B1", QStringLiteral("عرض"));
    auto *print = button(screen, printName, QStringLiteral("طباعة"));
    auto *sheet = button(screen, "BitBtn2", QStringLiteral("للإكسل"), QStringLiteral("تصدير للإكسل"));
    auto *close = button(screen, closeName, closeCaption);
    // Each connection uses the screen as context, so it ends with the screen. The actions are
    // copied into the connections, so the Actions value need not outlive this call.
    QObject::connect(row.show, &QPushButton::clicked, screen, actions.show);
    QObject::connect(print, &QPushButton::clicked, screen, actions.print);
    QObject::connect(sheet, &QPushButton::clicked, screen, actions.exportSheet);
    QObject::connect(close, &QPushButton::clicked, screen, &QWidget::close);
    // Order in the row: show first, then the extras in the order given, then print, export and
    // close.
    row.layout->addWidget(row.show);
    for (QPushButton *b : extra)
        row.layout->addWidget(b);
    for (QPushButton *b : {print, sheet, close})
        row.layout->addWidget(b);
    return row;
}

EnterNavigator *LedgerScreenParts::enterOrder(QWidget *screen, QList<QWidget *> fields, QPushButton *show)
{
    // fields is a copy, so appending the show button as the last stop leaves the caller's list
    // unchanged.
    fields.append(show);
    auto *navigator = new EnterNavigator(fields, screen);
    // The last Enter clicks show, so it runs the same clicked connection that actionRow made for a
    // mouse click.
    navigator->setFinalAction([show] { show->click(); });
    return navigator;
}

void LedgerScreenParts::arrange(QWidget *screen, ScreenHost &host, QLayout *top, QWidget *grid, QLayout *bottom)
{
    auto *main = new QVBoxLayout(screen);
    main->addLayout(top);
    // Stretch 1 gives the grid all spare height; the notice named LLeftOut goes between the grid
    // and the totals, where sayLeftOut looks for it.
    main->addWidget(grid, 1);
    main->addWidget(new NoticeLabel(screen, "LLeftOut"));
    if (bottom)
        main->addLayout(bottom);
    closeOnEscape(screen);
    browseChartOnF4(screen, host);
}

void LedgerScreenParts::sayLeftOut(QWidget *screen, const QString &text)
{
    // findChild searches every widget under the screen; on a screen never passed through arrange
    // nothing is found and the text is dropped silently.
    if (auto *notice = screen->findChild<NoticeLabel *>(QStringLiteral("LLeftOut")))
        notice->say(text);
}

void LedgerScreenParts::browseChartOnF4(QWidget *screen, ScreenHost &host)
{
    // host is captured by reference, so it must outlive the screen; the picker is given no target
    // field, so nothing is written back.
    installChartShortcuts(screen, [screen, &host] { host.openAccountPicker(screen, nullptr); },
                            {{QKeySequence(Qt::Key_F4), QStringLiteral("بحث في الدليل")}});
}

LedgerReportParts::Heading LedgerScreenParts::heading(const AppContext &context)
{
    return {context.GenCompName, context.GenCompFooter};
}

QWidget *LedgerScreenParts::openEntry(ScreenHost &host, const LedgerTableModel &model, int row)
{
    // A row outside the model, a number that is not an integer, or a missing or invalid date gives
    // nullptr and opens nothing.
    if (row < 0 || row >= model.rowCount())
        return nullptr;
    const LedgerValue number = model.value(row, LedgerColumns::kEntityNo);
    const LedgerValue xdate = model.value(row, LedgerColumns::kXDate);
    const auto *no = std::get_if<qint64>(&number);
    const auto *date = std::get_if<QDate>(&xdate);
    if (!no || !date || !date->isValid())
        return nullptr;
    // The entry is the number within the line's month and year; a line dated outside them
    // (an adjusting entry) is still found under its own month.
    QDate at = *date;
    // Mon and Yr are read as text. If either is missing or not a number, or they form no valid
    // month, the line's own date is used.
    const LedgerValue mon = model.value(row, LedgerColumns::kMon);
    const LedgerValue yr = model.value(row, LedgerColumns::kYr);
    const auto *monText = std::get_if<QString>(&mon);
    const auto *yrText = std::get_if<QString>(&yr);
    if (monText && yrText) {
        bool monOk = false;
        bool yrOk = false;
        const int m = monText->toInt(&monOk);
        const int y = yrText->toInt(&yrOk);
        if (monOk && yrOk && QDate(y, m, 1).isValid() && (m != at.month() || y != at.year()))
            at = QDate(y, m, qMin(at.day(), QDate(y, m, 1).daysInMonth()));
    }
    return host.showEntry(QString::number(*no), at, ScreenHost::EntryUse::View);
}

bool LedgerScreenParts::refuseBeforeShow(QWidget *screen, bool shown)
{
    if (!shown)
        Messages::warning(screen, QStringLiteral("لا توجد بيانات معروضة، اضغط «عرض» اولاً"));
    // Returns true when it refused, so a caller writes: if (refuseBeforeShow(this, shown)) return;
    return !shown;
}

void LedgerScreenParts::preview(QWidget *screen, const ReportDefinition &definition, const ReportRows &rows)
{
    ReportPreview::open(definition, rows, screen);
}

void LedgerScreenParts::exportRows(QWidget *screen, const LedgerRows &rows, const LedgerExport &layout)
{
    // An empty result warns and returns before any file is asked for.
    if (rows.isEmpty()) {
        Messages::warning(screen, QStringLiteral("لا توجد بيانات للتصدير"));
        return;
    }
    std::vector<int> columns;
    // Each layout field is looked up once; a negative index becomes an empty cell below, so the
    // remaining fields keep their places in the sheet.
    for (const QString &field : layout.fields)
        columns.push_back(rows.columnIndex(field));
    std::vector<std::vector<SpreadsheetCell>> sheet;
    sheet.reserve(size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        std::vector<SpreadsheetCell> cells;
        for (int c : columns) {
            // Amounts and integers stay numeric, dates become dd/MM/yyyy text, strings stay text
            // and any other value is an empty cell.
            const LedgerValue &v = c < 0 ? LedgerValue() : rows.value(r, c);
            if (const auto *a = std::get_if<Amount>(&v))
                cells.emplace_back(*a);
            else if (const auto *i = std::get_if<qint64>(&v))
                cells.emplace_back(std::int64_t(*i));
            else if (const auto *d = std::get_if<QDate>(&v))
                cells.emplace_back(d->toString(QStringLiteral("dd/MM/yyyy")));
            else if (const auto *t = std::get_if<QString>(&v))
                cells.emplace_back(*t);
            else
                cells.emplace_back();
        }
        sheet.push_back(std::move(cells));
    }
    // The whole sheet is built before Export_Spreadsheet runs; it gets the window title and a
    // callback that writes to the path it chose.
    Export_Spreadsheet(screen, screen->windowTitle(), [&](const QString &path) {
        SpreadsheetWriter writer(path);
        // The header row is written only when the layout gives a positive row; the data always
        // starts at firstRow and firstColumn.
        if (layout.headerRow > 0)
            writer.writeHeader(layout.headerRow, layout.firstColumn, layout.captions);
        writer.writeRows(layout.firstRow, layout.firstColumn, sheet);
        writer.save();
    });
}
