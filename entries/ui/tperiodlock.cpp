/*
 * Shows the company's period lock date and lets an allowed operator move it or remove it. The
 * constructor decides once whether editing is allowed, and each explicit show reads the lock again
 * through showLock. saveLock and removeLock both go through change, which reads the current lock
 * again, asks before any lowering, sets the new date, and on success refreshes the screen.
 */
#include "entries/ui/tperiodlock.h"

#include "app/core/appcontext.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "books/core/periodlock.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {

// An invalid date means no lock and is shown as that text, otherwise as day/month/year.
QString shown(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("لا يوجد قفل");
}

} // namespace

TPeriodLock::TPeriodLock(AppContext &context, QWidget *parent)
    : QWidget(parent), m_company(context.companyConnection)
{
    setObjectName(QStringLiteral("PeriodLock"));
    setWindowTitle(QStringLiteral("قفل الفترة"));
    setLayoutDirection(Qt::RightToLeft);
    resize(420, 170);

    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("LCurrent"));
    m_through = ScreenKit::dateField(this, "E1");
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("LNotice"));
    m_notice->setWordWrap(true);
    m_saveButton = ScreenKit::button(this, "B1", QStringLiteral("حفظ"));
    m_removeButton = ScreenKit::button(this, "B2", QStringLiteral("الغاء القفل"));
    auto *close = ScreenKit::button(this, "B3", QStringLiteral("خروج"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("الفترة مقفلة حتى"), this), 0, 0);
    grid->addWidget(m_current, 0, 1);
    grid->addWidget(ScreenKit::caption(QStringLiteral("قفل الفترة حتى تاريخ"), m_through, this), 1, 0);
    grid->addWidget(m_through, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_saveButton, m_removeButton, close})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(m_notice);
    main->addLayout(buttons);

    // Evaluated once at construction; a later change in the operator's rights is not picked up
    // while the screen lives.
    const bool mayChange = PeriodLock::mayChange(m_company);
    for (QWidget *w : std::initializer_list<QWidget *>{m_through, m_saveButton, m_removeButton})
        w->setEnabled(mayChange);
    m_notice->setText(mayChange ? QStringLiteral("لا يسجل او يعدل او يحذف قيد بتاريخ يقع في الفترة المقفلة")
                                : PeriodLock::levelRefusal());

    // Enter in the date moves to the save button, and the final Enter saves.
    auto *enter = new EnterNavigator({m_through, m_saveButton}, this);
    enter->setFinalAction([this] { saveLock(); });
    connect(m_saveButton, &QPushButton::clicked, this, &TPeriodLock::saveLock);
    connect(m_removeButton, &QPushButton::clicked, this, &TPeriodLock::removeLock);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

void TPeriodLock::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        showLock();
}

void TPeriodLock::showLock()
{
    // With no lock the date field keeps whatever it held, so an earlier choice survives the
    // refresh.
    ScreenKit::runAction(this, [this] {
        const QDate lockDate = PeriodLock::read(m_company);
        m_current->setText(shown(lockDate));
        if (lockDate.isValid())
            m_through->setDate(lockDate);
    });
}

// The current lock is read fresh, not taken from the screen. Lowering means a lock exists and the
// new date is null or earlier: current 31/03/2024 and through 28/02/2024 asks, through 30/04/2024
// sets without asking, and with no current lock nothing is ever asked. Declining leaves done
// false.
bool TPeriodLock::change(const QDate &through, const QString &question)
{
    bool done = false;
    ScreenKit::runAction(this, [&] {
        const QDate current = PeriodLock::read(m_company);
        const bool lowering = current.isValid() && (!through.isValid() || through < current);
        if (lowering && !Messages::askYesNo(this, Messages::Kind::Warning, question.arg(shown(current))))
            return;
        // Raised by another workstation since: the lock refuses the unconfirmed lowering itself.
        PeriodLock::set(m_company, through, lowering);
        done = true;
    });
    if (done)
        showLock();
    return done;
}

// The two-argument arg fills %2 with the new date in a single pass and puts back a literal %1,
// which change later fills with the current lock date.
void TPeriodLock::saveLock()
{
    const QDate through = m_through->date();
    if (change(through, QStringLiteral("الفترة مقفلة حتى %1، وتخفيض تاريخ القفل الى %2 يفتح قيود الفترة بينهما للتعديل. "
                                       "هل ترغب فعلاً في تخفيض تاريخ القفل")
                            .arg(QStringLiteral("%1"), shown(through))))
        Messages::confirmation(this, QStringLiteral("تم قفل الفترة حتى %1").arg(shown(through)));
}

// A null date removes the lock, and with a lock present this always counts as lowering, so the
// question is asked.
void TPeriodLock::removeLock()
{
    if (change(QDate(), QStringLiteral("الفترة مقفلة حتى %1، والغاء القفل يفتح كل القيود للتعديل. هل ترغب فعلاً في الغاء القفل")))
        Messages::confirmation(this, QStringLiteral("تم الغاء قفل الفترة"));
}
