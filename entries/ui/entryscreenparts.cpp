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
#include <QTextOption>

#include <memory>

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
    // Arabic reads from the right, whatever the first character typed.
    QTextOption option = edit->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    edit->document()->setDefaultTextOption(option);
    // A change that would pass the column's length is refused whole, as a line field does;
    // cutting the end would silently drop what was typed before the cursor.
    struct Kept { QString text; int cursor = 0; };
    auto kept = std::make_shared<Kept>();
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxLength, kept] {
        const QString text = edit->toPlainText();
        if (text.size() <= maxLength) {
            kept->text = text;
            kept->cursor = edit->textCursor().position();
            return;
        }
        const QSignalBlocker block(edit);
        edit->setPlainText(kept->text.left(maxLength));
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(qMin(kept->cursor, int(edit->toPlainText().size())));
        edit->setTextCursor(cursor);
    });
    QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, edit, [edit, kept] {
        if (edit->toPlainText() == kept->text)
            kept->cursor = edit->textCursor().position();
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
