/*
 * Shows a year spin box and a month list under the screens and turns them into the working month,
 * which is the first day of the chosen year and month. loadFromCompany copies the company's stored
 * period into both controls and into the context. The update button stores the chosen month
 * through WorkingPeriod and reports the outcome. A hidden list of month numbers follows the
 * visible month names, and chosenMonth reads the number from it.
 */
#include "shell/ui/periodbar.h"

#include "app/core/appcontext.h"
#include "app/core/workingperiod.h"
#include "app/widgets/messages.h"
#include "store/bookcalendar.h"
#include "store/usererror.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

PeriodBar::PeriodBar(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("PeriodBar"));
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("YearBox"));
    m_year->setRange(BookCalendar::kFirstYear, BookCalendar::kLastYear);
    // The year the box shows until loadFromCompany finds a stored period.
    m_year->setValue(2019);
    m_year->setLayoutDirection(Qt::LeftToRight);
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("MonthBox"));
    m_month->addItems(BookCalendar::monthNames());
    m_monthNumbers = new QComboBox(this);
    m_monthNumbers->setObjectName(QStringLiteral("MonthNumbers"));
    for (int m = 1; m <= 12; ++m)
        m_monthNumbers->addItem(QString::number(m));
    m_monthNumbers->hide();
    m_update = new QPushButton(QStringLiteral("تحديث التاريخ"), this);
    m_update->setObjectName(QStringLiteral("UpdateDate"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(QStringLiteral("السنة"), this));
    layout->addWidget(m_year);
    layout->addWidget(new QLabel(QStringLiteral("الشهر"), this));
    layout->addWidget(m_month);
    layout->addWidget(m_update);
    layout->addStretch();

    // Keeps the hidden numbers at the same index as the names, so picking the third name makes
    // chosenMonth read "3".
    connect(m_month, &QComboBox::currentIndexChanged, m_monthNumbers, &QComboBox::setCurrentIndex);
    connect(m_update, &QPushButton::clicked, this, &PeriodBar::updatePeriod);
}

void PeriodBar::takeIntoContext()
{
    m_context.setWorkingMonth(chosenMonth());
}

QDate PeriodBar::chosenMonth() const
{
    // Example: year 2021 with the twelfth entry chosen gives QDate(2021, 12, 1).
    return QDate(m_year->value(), m_monthNumbers->currentText().toInt(), 1);
}

void PeriodBar::loadFromCompany()
{
    // Without a company database set, the controls and the context are left unchanged.
    if (m_context.companyConnection.settings().database.isEmpty())
        return;
    const QDate stored = WorkingPeriod::load(m_context.companyConnection);
    if (stored.isValid())
        m_year->setValue(stored.year());
    const int index = m_monthNumbers->findText(QString::number(stored.month()));
    m_monthNumbers->setCurrentIndex(index);
    m_month->setCurrentIndex(index);
    takeIntoContext();
}

void PeriodBar::updatePeriod()
{
    try {
        WorkingPeriod::update(m_context, chosenMonth());
    } catch (const UserError &e) {
        Messages::error(this, QStringLiteral("تعذر حفظ التاريخ:\n") + e.message());
        return;
    }
    Messages::confirmation(this, QStringLiteral("تم ضبط التاريخ بصورة صحيحة"));
}
