#include "entries/ui/tdelete_entry.h"

#include "app/core/appcontext.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/activationwatcher.h"
#include "entries/ui/entryscreenparts.h"
#include "store/inputerror.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

TDelete_Entry::TDelete_Entry(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_deletion(context.companyConnection, context.GenOpName)
{
    using Parts = EntryScreenParts;
    setObjectName(QStringLiteral("Delete_Entry"));
    setWindowTitle(QStringLiteral("حذف قيد"));
    setLayoutDirection(Qt::RightToLeft);
    resize(350, 118);

    m_year = Parts::yearSpinner(this, "SE2");
    m_month = Parts::monthSpinner(this, "SE1");
    m_entryNumber = new DigitsEdit(this);
    m_entryNumber->setObjectName(QStringLiteral("E1"));
    m_entryNumber->setMaxLength(9);
    m_deleteButton = Parts::button(this, "B1", QStringLiteral("حذف قيد"));
    m_closeButton = Parts::button(this, "B3", QStringLiteral("خروج"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(Parts::caption(QStringLiteral("السنــــــــة"), m_year, this), 0, 0);
    grid->addWidget(m_year, 0, 1);
    grid->addWidget(Parts::caption(QStringLiteral("الشهر"), m_month, this), 0, 2);
    grid->addWidget(m_month, 0, 3);
    grid->addWidget(Parts::caption(QStringLiteral("رقم القيد"), m_entryNumber, this), 1, 0);
    grid->addWidget(m_entryNumber, 1, 1, 1, 3);
    grid->addWidget(m_deleteButton, 2, 1);
    grid->addWidget(m_closeButton, 2, 3);

    setTabOrder(m_year, m_month);
    setTabOrder(m_month, m_entryNumber);
    setTabOrder(m_entryNumber, m_deleteButton);
    auto *enter = new EnterNavigator({m_year, m_month, m_entryNumber, m_deleteButton}, this);
    enter->setFinalAction([this] { deleteEntry(); });

    connect(m_deleteButton, &QPushButton::clicked, this, &TDelete_Entry::deleteEntry);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    Parts::closeOnEscape(this);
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
    EntryScreenParts::showPeriod(m_month, m_year, m_shownPeriod, m_context.GenDate, true);
    m_entryNumber->setFocus(Qt::OtherFocusReason);
}

void TDelete_Entry::refresh()
{
    EntryScreenParts::showPeriod(m_month, m_year, m_shownPeriod, m_context.GenDate, false);
}

void TDelete_Entry::deleteEntry()
{
    m_month->interpretText();
    m_year->interpretText();
    const QString number = m_entryNumber->text();
    const int month = m_month->value();
    const int year = m_year->value();
    bool removed = false;
    const bool ran = ScreenKit::runAction(
        this,
        [&] {
            // Asked only about an entry that is there to delete.
            if (!m_deletion.exists(number, month, year))
                throw InputError(QStringLiteral("لا يوجد قيد بهذا الرقم "));
            m_deletion.checkUnlocked(number, month, year);
            if (!Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral(" هل ترغب فعلاً في حذف هذا القيد")))
                return;
            m_deletion.remove(number, month, year);
            removed = true;
        },
        [this](const UserError &e) {
            // A number to put right, not a server failure.
            if (dynamic_cast<const InputError *>(&e))
                m_entryNumber->setFocus(Qt::OtherFocusReason);
        });
    if (!ran || !removed)
        return;
    Messages::confirmation(this, QStringLiteral("تم حذف هذا القيد"));
    m_entryNumber->clear();
    m_entryNumber->setFocus(Qt::OtherFocusReason);
}
