#include "entries/ui/tdelete_entry.h"

#include "app/core/appcontext.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "entries/core/entryperiod.h"
#include "entries/ui/activationwatcher.h"
#include "entries/ui/entryscreenparts.h"
#include "store/dberror.h"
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

    m_se2 = Parts::yearSpinner(this, "SE2");
    m_se1 = Parts::monthSpinner(this, "SE1");
    m_e1 = new DigitsEdit(this);
    m_e1->setObjectName(QStringLiteral("E1"));
    m_e1->setMaxLength(9);
    m_b1 = Parts::button(this, "B1", QStringLiteral("حذف قيد"));
    m_b3 = Parts::button(this, "B3", QStringLiteral("خروج"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(Parts::caption(QStringLiteral("السنــــــــة"), m_se2, this), 0, 0);
    grid->addWidget(m_se2, 0, 1);
    grid->addWidget(Parts::caption(QStringLiteral("الشهر"), m_se1, this), 0, 2);
    grid->addWidget(m_se1, 0, 3);
    grid->addWidget(Parts::caption(QStringLiteral("رقم القيد"), m_e1, this), 1, 0);
    grid->addWidget(m_e1, 1, 1, 1, 3);
    grid->addWidget(m_b1, 2, 1);
    grid->addWidget(m_b3, 2, 3);

    setTabOrder(m_se2, m_se1);
    setTabOrder(m_se1, m_e1);
    setTabOrder(m_e1, m_b1);
    auto *enter = new EnterNavigator({m_se2, m_se1, m_e1, m_b1}, this);
    enter->setFinalAction([this] { deleteEntry(); });

    connect(m_b1, &QPushButton::clicked, this, &TDelete_Entry::deleteEntry);
    connect(m_b3, &QPushButton::clicked, this, &QWidget::close);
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
    EntryScreenParts::showPeriod(m_se1, m_se2, m_shownPeriod, m_context.GenMon, m_context.GenYear, true);
    m_e1->setFocus(Qt::OtherFocusReason);
}

void TDelete_Entry::refresh()
{
    EntryScreenParts::showPeriod(m_se1, m_se2, m_shownPeriod, m_context.GenMon, m_context.GenYear, false);
}

void TDelete_Entry::deleteEntry()
{
    m_se1->interpretText();
    m_se2->interpretText();
    const QString number = m_e1->text();
    const int month = m_se1->value();
    const int year = m_se2->value();
    try {
        // Asked only about an entry that is there to delete.
        if (!m_deletion.exists(number, month, year)) {
            Messages::error(this, QStringLiteral("لا يوجد قيد بهذا الرقم "));
            m_e1->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral(" هل ترغب فعلاً في حذف هذا القيد")))
            return;
        m_deletion.remove(number, month, year);
    } catch (const InputError &e) {
        Messages::error(this, e.message());
        m_e1->setFocus(Qt::OtherFocusReason);
        return;
    } catch (const DbError &e) {
        Messages::error(this, e.message());
        return;
    }
    Messages::confirmation(this, QStringLiteral("تم حذف هذا القيد"));
    m_e1->clear();
    m_e1->setFocus(Qt::OtherFocusReason);
}
