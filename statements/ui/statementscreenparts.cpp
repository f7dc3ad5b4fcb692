/*
 * Gathers helpers the statement screens share. They turn trial-balance lines into an eight-column
 * ResultSet and lay out total boxes with captions above them. They also write a pair of totals
 * with balance colours, build the chart button and export trial-balance lines to a spreadsheet.
 * Every member is static and keeps no state.
 */
#include "statements/ui/statementscreenparts.h"

#include "app/widgets/balancecolours.h"
#include "app/widgets/screenkit.h"
#include "reports/spreadsheet/statementexports.h"
#include "reports/ui/spreadsheetdialogs.h"
#include "store/amountformat.h"
#include "store/textcodec.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

ResultSet StatementScreenParts::sheetResult(const std::vector<SheetLine> &rows, const QStringList &names)
{
    // names must hold eight entries, matching the eight values appended per row.
    Q_ASSERT(names.size() == 8);
    ResultSet result;
    result.setColumns(names);
    const auto amount = [](const Amount &a) { return std::optional<QByteArray>(a.toDecimalText().toUtf8()); };
    for (const SheetLine &l : rows) {
        result.appendRow({TextCodec::encode(l.accNo), TextCodec::encode(l.accName), amount(l.prevDebit), amount(l.prevCredit),
                          amount(l.debit), amount(l.credit), amount(l.balanceDebit), amount(l.balanceCredit)});
    }
    return result;
}

// Each box takes a column with its caption above it. After every second box, unless it is the
// last, a column at least 24 pixels wide is left empty. Example: four boxes use columns 0 and 1, a
// gap at 2, then 3 and 4.
QGridLayout *StatementScreenParts::totalBoxes(QWidget *parent, const QList<QPair<QLineEdit *, QString>> &boxes)
{
    auto *grid = new QGridLayout;
    int column = 0;
    for (int i = 0; i < boxes.size(); ++i) {
        QLabel *caption = ScreenKit::caption(boxes[i].second, boxes[i].first, parent);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 0, column);
        grid->addWidget(boxes[i].first, 1, column);
        ++column;
        if (i % 2 == 1 && i + 1 < boxes.size()) {
            grid->setColumnMinimumWidth(column, 24);
            ++column;
        }
    }
    return grid;
}

void StatementScreenParts::showTotalPair(QLineEdit *debit, QLineEdit *credit, const Amount &debitTotal,
                                         const Amount &creditTotal, const QString &pattern)
{
    debit->setText(Format_Amount(debitTotal, pattern));
    credit->setText(Format_Amount(creditTotal, pattern));
    applyBalanceColours(debit, credit);
}

QToolButton *StatementScreenParts::chartButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("…"));
    button->setToolTip(QStringLiteral("دليل الحسابات"));
    // NoFocus keeps the button out of the keyboard order of the fields beside it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void StatementScreenParts::exportSheet(QWidget *screen, const QString &title, const std::vector<SheetLine> &rows)
{
    if (rows.empty())
        return;
    Export_Spreadsheet(screen, title, [&](const QString &path) { StatementExports::trialBalance(path, rows); });
}
