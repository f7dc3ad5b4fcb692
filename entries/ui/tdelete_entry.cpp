/*
 * Deletes one registered entry named by year, month and number. Leaving the number by Enter reads
 * the entry through m_deletion.show and displays its lines, totals and description. m_shown holds
 * what was displayed and is dropped the moment any of the three fields changes. deleteEntry
 * therefore always acts on the entry in sight, displaying it first when needed. The deletion then
 * checks the lock, asks, and removes; if the entry changed since it was shown, the screen shows it
 * again instead.
 */
#include "entries/ui/tdelete_entry.h"

#include "app/core/appcontext.h"
#include "app/widgets/activationwatcher.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "store/inputerror.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

TDelete_Entry::TDelete_Entry(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_deletion(context.companyConnection, context.GenOpName)
{
    using Parts = EntryScreenParts;
    setObjectName(QStringLiteral("Delete_Entry"));
    setWindowTitle(QStringLiteral("حذف قيد"));
    setLayoutDirection(Qt::RightToLeft);
    resize(720, 460);

    m_year = Parts::yearSpinner(this, "SE2");
    m_month = Parts::monthSpinner(this, "SE1");
    m_entryNumber = new DigitsEdit(this);
    m_entryNumber->setObjectName(QStringLiteral("E1"));
    m_entryNumber->setMaxLength(9);
    m_entryNumber->setMaximumWidth(110);
    m_model = Parts::linesModel(this, QStringLiteral("ر.الحساب"));
    m_grid = Parts::linesGrid(this, "DBGrid1", m_model);
    m_totals.build(this);
    // Only the two totals are shown; the difference field is hidden.
    m_totals.difference()->hide();
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("E7"));
    m_description->setReadOnly(true);
    // Click focus only, so Tab and Enter never stop in the read-only description.
    m_description->setFocusPolicy(Qt::ClickFocus);
    m_deleteButton = Parts::button(this, "B1", QStringLiteral("حذف قيد"));
    m_closeButton = Parts::button(this, "B3", QStringLiteral("خروج"));

    auto *head = new QHBoxLayout;
    head->addWidget(Parts::caption(QStringLiteral("السنــــــــة"), m_year, this));
    head->addWidget(m_year);
    head->addSpacing(16);
    head->addWidget(Parts::caption(QStringLiteral("الشهر"), m_month, this));
    head->addWidget(m_month);
    head->addSpacing(16);
    head->addWidget(Parts::caption(QStringLiteral("رقم القيد"), m_entryNumber, this));
    head->addWidget(m_entryNumber);
    head->addStretch();
    QHBoxLayout *commands = Parts::commandRow({m_deleteButton, m_closeButton});
    commands->addStretch();

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->addLayout(head);
    main->addWidget(m_grid, 1);
    main->addLayout(m_totals.layout(this, m_description, 1));
    main->addLayout(commands);

    setTabOrder(m_year, m_month);
    setTabOrder(m_month, m_entryNumber);
    setTabOrder(m_entryNumber, m_deleteButton);
    // The number shows the entry; the button then asks about the entry shown.
    auto *enter = new EnterNavigator({m_year, m_month, m_entryNumber, m_deleteButton}, this);
    enter->setStep(m_entryNumber, [this] { return showEntry(); });
    // Enter on the delete button deletes the entry shown.
    enter->setFinalAction([this] { deleteEntry(); });

    // What the grid shows stands only for the number, month and year it was read for.
    connect(m_entryNumber, &QLineEdit::textChanged, this, &TDelete_Entry::forgetShown);
    // A spinner change drops what was shown just as a typed number does.
    connect(m_month, &QSpinBox::valueChanged, this, &TDelete_Entry::forgetShown);
    connect(m_year, &QSpinBox::valueChanged, this, &TDelete_Entry::forgetShown);
    connect(m_deleteButton, &QPushButton::clicked, this, &TDelete_Entry::deleteEntry);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    Parts::closeOnEscape(this);
    // Back at the front only the period is shown again; the focus moves only in activate.
    new ActivationWatcher(this, [this] { refresh(); });
}

void TDelete_Entry::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        activate();
}

void TDelete_Entry::activate()
{
    // Year and month come from the general date, then the focus goes to the number.
    EntryScreenParts::showPeriod(m_month, m_year, m_shownPeriod, m_context.GenDate, true);
    m_entryNumber->setFocus(Qt::OtherFocusReason);
}

void TDelete_Entry::refresh()
{
    EntryScreenParts::showPeriod(m_month, m_year, m_shownPeriod, m_context.GenDate, false);
}

bool TDelete_Entry::showsFields() const
{
    // True only when all three fields match what was shown; the number is compared as written by
    // QString::number, so 7 shown and "007" typed do not match and the entry is read again.
    return m_shown && QString::number(m_shown->number) == m_entryNumber->text().trimmed()
           && m_shown->month == m_month->value() && m_shown->year == m_year->value();
}

void TDelete_Entry::forgetShown()
{
    // Nothing shown means nothing to clear.
    if (!m_shown)
        return;
    m_shown.reset();
    m_model->clear();
    m_totals.clear();
    m_description->clear();
}

bool TDelete_Entry::showEntry()
{
    // A typed but unconfirmed year or month is taken into the spinner before its value is read.
    m_month->interpretText();
    m_year->interpretText();
    // Cleared first, so a failed read leaves nothing on screen.
    forgetShown();
    std::optional<EntryDeletion::Shown> shown;
    ScreenKit::runAction(
        this, [&] { shown = m_deletion.show(m_entryNumber->text(), m_month->value(), m_year->value()); },
        [this](const UserError &e) {
            // A number to put right, not a server failure.
            if (dynamic_cast<const InputError *>(&e))
                m_entryNumber->setFocus(Qt::OtherFocusReason);
        });
    // False keeps the Enter focus on the number.
    if (!shown)
        return false;
    display(*shown);
    return true;
}

void TDelete_Entry::display(const EntryDeletion::Shown &shown)
{
    m_model->setResult(shown.lines);
    m_totals.show(shown.totals);
    m_totals.paint(BalanceColours::Paint::Balanced);
    m_description->setText(shown.description);
    m_description->setCursorPosition(0);
    // Stored last, after the grid and fields show it.
    m_shown = shown;
}

void TDelete_Entry::deleteEntry()
{
    m_month->interpretText();
    m_year->interpretText();
    // Asked only about an entry that is there to delete, and with it in sight.
    if (!showsFields() && !showEntry())
        return;
    // A copy, so the removal acts on the entry shown even if the fields change while the question
    // is open.
    const EntryDeletion::Shown shown = *m_shown;
    bool removed = false;
    bool changed = false;
    const bool ran = ScreenKit::runAction(
        this,
        [&] {
            // A locked period is refused before the question is asked.
            m_deletion.checkUnlocked(QString::number(shown.number), shown.month, shown.year);
            if (!Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral(" هل ترغب فعلاً في حذف هذا القيد")))
                return;
            m_deletion.remove(shown);
            removed = true;
        },
        [&](const UserError &e) {
            // The changed case is recognised by the message text alone.
            changed = e.message() == EntryDeletion::kChangedSinceShown;
            if (dynamic_cast<const InputError *>(&e))
                m_entryNumber->setFocus(Qt::OtherFocusReason);
        });
    if (changed) {
        // What the number holds now, if anything, to be looked at before it is asked about again.
        forgetShown();
        try {
            // What the number holds now is shown; if that fails too, the screen stays empty.
            display(m_deletion.show(QString::number(shown.number), shown.month, shown.year));
        } catch (const UserError &) {
        }
        return;
    }
    // A failure or a No ends here with the entry still shown.
    if (!ran || !removed)
        return;
    Messages::confirmation(this, QStringLiteral("تم حذف هذا القيد"));
    // Cleared for the next number, with the focus back on it.
    m_entryNumber->clear();
    forgetShown();
    m_entryNumber->setFocus(Qt::OtherFocusReason);
}
