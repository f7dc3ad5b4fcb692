/*
 * Helpers the entry screens share: the model and grid for buffer lines, a one-line description
 * memo, rows of command buttons, the serials of the lines a model shows, the lock check on an
 * entry date, a message put off until the focus has left a field, the confirmation before removing
 * a line, and keeping month and year spin boxes in step with the working date.
 */
#include "entries/ui/entryscreenparts.h"

#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "books/core/periodlock.h"
#include "entries/core/bufferlinecolumns.h"
#include "store/bookcalendar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
ResultTableModel *EntryScreenParts::linesModel(QObject *parent, const QString &accountCaption, bool withEntry,
                                               bool withNumber)
{
    using Column = ResultTableModel::Column;
    const QString pattern = QStringLiteral("###,###,##0.000");
    QList<Column> columns;
    // With withEntry set and withNumber clear, the columns are date, debit, credit, account and
    // name; withNumber counts only together with withEntry.
    if (withEntry) {
        columns.append(Column::date(BufferLineColumns::kXDate, QStringLiteral("التاريخ"), 90));
        if (withNumber)
            columns.append(Column::text(BufferLineColumns::kEntityNo, QStringLiteral("رقم القيد"), 70));
    }
    columns.append(Column::amount(BufferLineColumns::kMadeen, QStringLiteral("مدين"), pattern, 120));
    columns.append(Column::amount(BufferLineColumns::kDaeen, QStringLiteral("دائن"), pattern, 120));
    columns.append(Column::text(BufferLineColumns::kAccNo, accountCaption, 110));
    columns.append(Column::text(BufferLineColumns::kAName, QStringLiteral("البيــــــــــان"), 200));
    auto *model = new ResultTableModel(columns, parent);
    model->setDebitField(BufferLineColumns::kMadeen);
    return model;
}

ResultGrid *EntryScreenParts::linesGrid(QWidget *parent, const char *name, ResultTableModel *model)
{
    auto *grid = new ResultGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setResultModel(model);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

namespace {

// The description is one line of the ledger however the memo wraps it: Enter starts no new
// line there (a line break is refused on saving).
class OneLineMemo : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and keypad Enter are swallowed with any modifier; every other key and event goes
        // on to the memo.
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

} // namespace

QPlainTextEdit *EntryScreenParts::descriptionMemo(QWidget *parent)
{
    QPlainTextEdit *memo = ScreenKit::memo(parent, "E7", 120);
    memo->setFixedHeight(52);
    // The filter is parented to the memo, so it is deleted with it.
    memo->installEventFilter(new OneLineMemo(memo));
    return memo;
}

QHBoxLayout *EntryScreenParts::commandRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons) {
        b->setMinimumWidth(95);
        row->addWidget(b);
    }
    return row;
}

std::vector<int> EntryScreenParts::shownLines(const ResultTableModel *model)
{
    std::vector<int> serials;
    for (int r = 0; r < model->rowCount(); ++r)
        serials.push_back(model->field(r, BufferLineColumns::kSn).toInt());
    return serials;
}

bool EntryScreenParts::dateOpen(QWidget *screen, Connection &company, DateField *date)
{
    // A date the field already refuses returns false with no lock check and no focus change.
    if (!date->refusal().isEmpty())
        return false;
    date->accept();
    // runAction reports a locked period, and false sends the user back to the date.
    const bool open = ScreenKit::runAction(screen, [&] { PeriodLock::check(company, date->date()); });
    if (!open) {
        date->setFocus(Qt::OtherFocusReason);
        date->selectAll();
    }
    return open;
}

void EntryScreenParts::sayOnceLeft(QWidget *screen, QWidget *field, const std::function<void()> &say)
{
    // A QPointer is used so that a field deleted before the timer fires is seen as gone and
    // nothing is said.
    const QPointer<QWidget> left(field);
    // A zero timer runs after the current event, once the focus has moved; the message is shown
    // only while the screen is visible and the field has not taken the focus back.
    QTimer::singleShot(0, screen, [screen, left, say] {
        if (screen->isVisible() && left && !left->hasFocus())
            say();
    });
}

bool EntryScreenParts::confirmLineRemoval(QWidget *screen, const QString &accNo)
{
    return Messages::askYesNo(screen, Messages::Kind::Warning,
                              QStringLiteral("هل ترغب في حذف الحساب رقم ") + accNo + QStringLiteral(" من القيد"));
}

void EntryScreenParts::showPeriod(QSpinBox *month, QSpinBox *year, ShownPeriod &shown, const QDate &working,
                                  bool force)
{
    month->interpretText();
    year->interpretText();
    // Unless forced, the boxes are reset only while they still show the last period set, so a
    // month or year the user changed is kept.
    if (!force && (month->value() != shown.month || year->value() != shown.year))
        return;
    year->setValue(BookCalendar::clampYear(working.year()));
    // An invalid working date leaves the month as it is; `shown` then records what the boxes
    // actually hold.
    if (working.isValid())
        month->setValue(working.month());
    shown = {month->value(), year->value()};
}
