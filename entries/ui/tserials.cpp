/*
 * Lets the operator choose between a numbering per month and one sequence for the year, reading
 * and storing the choice through EntryNumbering on the company connection. The radio ids are the
 * choice itself: showMethod maps the stored method onto them when the program shows the window,
 * and saveMethod writes the checked id back. Leaving unchecks both items, so nothing is left
 * checked until the next load.
 */
#include "entries/ui/tserials.h"

#include "app/core/appcontext.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "books/core/entrynumbering.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

TSerials::TSerials(AppContext &context, QWidget *parent)
    : QWidget(parent), m_company(context.companyConnection)
{
    setObjectName(QStringLiteral("Serials"));
    setWindowTitle(QStringLiteral("تسلسل القيود"));
    setLayoutDirection(Qt::RightToLeft);
    resize(270, 167);

    m_methods = new QGroupBox(QStringLiteral("طريقة تسلسل القيود"), this);
    m_methods->setObjectName(QStringLiteral("RG1"));
    m_items = new QButtonGroup(this);
    auto *items = new QVBoxLayout(m_methods);
    const QString captions[] = {QStringLiteral("تسلسل لكل شهر منفصل"), QStringLiteral("تسلسل واحد لكل السنــة")};
    // Ids 0 and 1 follow the caption order, and selectedMethod and showMethod both depend on that
    // order.
    for (int i = 0; i < 2; ++i) {
        auto *item = new QRadioButton(captions[i], m_methods);
        item->setObjectName(QStringLiteral("RG1Item%1").arg(i));
        m_items->addButton(item, i);
        items->addWidget(item);
    }

    auto *save = ScreenKit::button(this, "B1", QStringLiteral("حفظ"));
    auto *close = ScreenKit::button(this, "B3", QStringLiteral("خروج"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    buttons->addStretch();

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_methods);
    main->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &TSerials::saveMethod);
    connect(close, &QPushButton::clicked, this, &TSerials::leave);
    ScreenKit::onEscape(this, [this] { leave(); });
}

int TSerials::selectedMethod() const
{
    return m_items->checkedId();
}

void TSerials::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show requested by the program reloads the stored method; a show coming from the
    // window system keeps the operator's unsaved pick.
    if (!event->spontaneous())
        showMethod();
}

void TSerials::showMethod()
{
    ScreenKit::runAction(this, [this] {
        // Any stored value but 0 numbers over the whole ledger.
        const int method = EntryNumbering::method(m_company);
        m_items->button(method == EntryNumbering::kPerMonth ? 0 : 1)->setChecked(true);
    });
}

void TSerials::saveMethod()
{
    const int method = selectedMethod();
    // With nothing checked, saving does nothing and shows no message.
    if (method < 0)
        return;
    // When runAction reports failure, this returns early, so the confirmation appears only after
    // the save went through.
    if (!ScreenKit::runAction(this, [&] { EntryNumbering::saveMethod(m_company, method); }))
        return;
    Messages::confirmation(this, QStringLiteral("تم ضبط طريقة عرض تسلسل القيود المحاسبية"));
}

void TSerials::leave()
{
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while every item is cleared and then restored.
    m_items->setExclusive(false);
    for (QAbstractButton *item : m_items->buttons())
        item->setChecked(false);
    m_items->setExclusive(true);
    close();
}
