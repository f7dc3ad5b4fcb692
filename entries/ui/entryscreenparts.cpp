#include "entries/ui/entryscreenparts.h"

#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "entries/core/entryperiod.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

QPushButton *EntryScreenParts::button(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QLabel *EntryScreenParts::caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QLineEdit *EntryScreenParts::totalField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setLayoutDirection(Qt::LeftToRight);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
    return field;
}

QDateEdit *EntryScreenParts::dateField(QWidget *parent, const char *name)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Before the format: set afterwards, the digits and slashes come out in right-to-left order.
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setDateRange(QDate(EntryPeriod::kFirstYear, 1, 1), QDate(EntryPeriod::kLastYear, 12, 31));
    edit->setCalendarPopup(true);
    return edit;
}

namespace {

QSpinBox *spinner(QWidget *parent, const char *name, int from, int to)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(from, to);
    spin->setLayoutDirection(Qt::LeftToRight);
    spin->setMinimumWidth(80);
    return spin;
}

} // namespace

QSpinBox *EntryScreenParts::yearSpinner(QWidget *parent, const char *name)
{
    return spinner(parent, name, EntryPeriod::kFirstYear, EntryPeriod::kLastYear);
}

QSpinBox *EntryScreenParts::monthSpinner(QWidget *parent, const char *name)
{
    return spinner(parent, name, 1, 12);
}

QPlainTextEdit *EntryScreenParts::memo(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setTabChangesFocus(true);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxLength] {
        const QString text = edit->toPlainText();
        if (text.size() <= maxLength)
            return;
        const QSignalBlocker block(edit);
        edit->setPlainText(text.left(maxLength));
        edit->moveCursor(QTextCursor::End);
    });
    return edit;
}

ResultTableModel *EntryScreenParts::linesModel(QObject *parent, const QString &accountCaption, bool withEntry,
                                               bool withNumber)
{
    using Column = ResultTableModel::Column;
    const QString pattern = QStringLiteral("###,###,##0.000");
    QList<Column> columns;
    if (withEntry) {
        columns.append(Column::date(QStringLiteral("xdate"), QStringLiteral("التاريخ"), 90));
        if (withNumber)
            columns.append(Column::text(QStringLiteral("entityno"), QStringLiteral("رقم القيد"), 70));
    }
    columns.append(Column::amount(QStringLiteral("madeen"), QStringLiteral("مدين"), pattern, 120));
    columns.append(Column::amount(QStringLiteral("daeen"), QStringLiteral("دائن"), pattern, 120));
    columns.append(Column::text(QStringLiteral("accno"), accountCaption, 110));
    columns.append(Column::text(QStringLiteral("aname"), QStringLiteral("البيــــــــــان"), 200));
    auto *model = new ResultTableModel(columns, parent);
    model->setDebitField(QStringLiteral("madeen"));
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

bool EntryScreenParts::confirmLineRemoval(QWidget *screen, const QString &accNo)
{
    return Messages::askYesNo(screen, Messages::Kind::Error,
                              QStringLiteral("هل ترغب في حذف الحساب رقم ") + accNo + QStringLiteral(" من القيد"));
}

void EntryScreenParts::closeOnEscape(QWidget *screen)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, screen, &QWidget::close);
}

void EntryScreenParts::showPeriod(QSpinBox *month, QSpinBox *year, ShownPeriod &shown, int newMonth, int newYear,
                                  bool force)
{
    month->interpretText();
    year->interpretText();
    if (!force && (month->value() != shown.month || year->value() != shown.year))
        return;
    year->setValue(EntryPeriod::clampYear(newYear));
    if (newMonth >= 1 && newMonth <= 12)
        month->setValue(newMonth);
    shown = {month->value(), year->value()};
}
