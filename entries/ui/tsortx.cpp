/*
 * Lists a month's entries with the numbers EntryNumbering proposes for them and, after a
 * confirmation, gives them those numbers. The period fields start on the working date and follow
 * it only while the operator has not changed them. list records the method, month and year it
 * used, and renumber reuses exactly those rather than the current fields, so what is applied is
 * what was shown. Once a listing exists, editing the start field relists at once.
 */
#include "entries/ui/tsortx.h"

#include "app/widgets/activationwatcher.h"

#include "app/core/appcontext.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "books/core/entrynumbering.h"
#include "store/bookcalendar.h"
#include "store/resultset.h"
#include "store/textcodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TSortx::TSortx(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("Sortx"));
    setWindowTitle(QStringLiteral("اعادة ترتيب القيود"));
    setLayoutDirection(Qt::RightToLeft);
    resize(639, 561);

    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("CB1"));
    // Combo index i holds month i + 1; month() relies on this order.
    m_month->addItems(BookCalendar::monthNames());
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("SE2"));
    m_year->setRange(BookCalendar::kFirstYear, BookCalendar::kLastYear);
    m_monthOnly = new QCheckBox(QStringLiteral("شهر"), this);
    m_monthOnly->setObjectName(QStringLiteral("CheckBox1"));
    m_startNumber = new DigitsEdit(this);
    m_startNumber->setObjectName(QStringLiteral("Edit1"));
    m_startNumber->setMaximumWidth(90);
    auto *startLabel = new QLabel(QStringLiteral("بداية الترقيم"), this);
    startLabel->setBuddy(m_startNumber);

    auto *show = ScreenKit::button(this, "B1", QStringLiteral("عرض"));
    auto *apply = ScreenKit::button(this, "BitBtn1", QStringLiteral("ضبط"));
    auto *close = ScreenKit::button(this, "B4", QStringLiteral("خروج"));

    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    using Column = ResultTableModel::Column;
    // The first name of each column matches a column set on the ResultSet built in list().
    m_model = new ResultTableModel({Column::text(QStringLiteral("Entityno"), QStringLiteral("Entityno"), 90),
                                    Column::text(QStringLiteral("Description"), QStringLiteral("Description"), 380),
                                    Column::text(QStringLiteral("RID"), QStringLiteral("RID"), 90)},
                                   this);
    m_grid->setResultModel(m_model);

    auto *period = new QHBoxLayout;
    period->addWidget(m_month);
    period->addWidget(m_year);
    period->addWidget(m_monthOnly);
    period->addSpacing(20);
    period->addWidget(startLabel);
    period->addWidget(m_startNumber);
    period->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(show);
    buttons->addWidget(apply);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(period);
    main->addWidget(m_grid, 1);
    main->addLayout(buttons);

    connect(show, &QPushButton::clicked, this, &TSortx::list);
    connect(apply, &QPushButton::clicked, this, &TSortx::renumber);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The proposed numbers follow the start field at once, as "ضبط" will apply them.
    connect(m_startNumber, &QLineEdit::textChanged, this, [this] {
        if (m_listed)
            list();
    });
    ScreenKit::closeOnEscape(this);
    // Reactivating the window resets the period only when the fields still show what showPeriod
    // put there last.
    new ActivationWatcher(this, [this] { showPeriod(false); });
}

void TSortx::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show sets the period unconditionally; after that the activation watcher
    // handles it.
    if (m_periodShown)
        return;
    m_periodShown = true;
    showPeriod(true);
}

void TSortx::showPeriod(bool force)
{
    // Coming back to the window keeps the month the operator chose.
    m_year->interpretText();
    // Example: the fields were set to month 3 and the operator picked 5, so month() is 5, differs
    // from m_shownMonth 3, and the fields stay as chosen.
    if (!force && (month() != m_shownMonth || m_year->value() != m_shownYear))
        return;
    const QDate working = m_context.workingDateOrToday();
    m_year->setValue(working.year());
    // QDate months run 1 to 12, while combo indexes run 0 to 11.
    m_month->setCurrentIndex(working.month() - 1);
    m_shownMonth = this->month();
    m_shownYear = m_year->value();
}

int TSortx::month() const
{
    return m_month->currentIndex() + 1;
}

bool TSortx::fromOne() const
{
    // Any text at all in the start field counts, whatever its digits; only an empty field gives
    // false.
    return !m_startNumber->text().isEmpty();
}

void TSortx::list()
{
    ScreenKit::runAction(this, [this] {
        // The method is read fresh for each listing, so a method saved on the serials screen
        // applies from the next listing.
        m_method = EntryNumbering::method(m_context.companyConnection);
        m_listedMonth = month();
        m_listedYear = m_year->value();
        const auto rows = EntryNumbering::listing(m_context.companyConnection, m_method, m_listedMonth, m_listedYear, fromOne());
        ResultSet result;
        result.setColumns({QStringLiteral("Entityno"), QStringLiteral("Description"), QStringLiteral("RID")});
        for (const EntryNumbering::ListedEntry &row : rows)
            result.appendRow({QByteArray::number(row.entityNo), TextCodec::encode(row.description), QByteArray::number(row.rid)});
        m_model->setResult(std::move(result));
        // Set only after every step above has run, so a listing that failed does not enable
        // renumbering.
        m_listed = true;
    });
}

void TSortx::renumber()
{
    // Nothing is renumbered before a listing exists or when the listing found no entries.
    if (!m_listed || m_model->rowCount() == 0)
        return;
    if (!Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral("هل ترغب فعلاً في اعادة ترقيم القيود ")))
        return;
    if (!ScreenKit::runAction(this, [this] {
            // Uses the listed method, month and year, not the current fields, so fields changed
            // after listing do not change what is renumbered.
            EntryNumbering::renumber(m_context.companyConnection, m_method, m_listedMonth, m_listedYear, fromOne(),
                                     m_context.GenOpName);
        }))
        return;
    Messages::confirmation(this, QStringLiteral("تمت عملية ضبط ترقيم الايصالات"));
    {
        // The blocker keeps the textChanged handler from relisting on clear; the list() below
        // relists once.
        const QSignalBlocker quiet(m_startNumber);
        m_startNumber->clear();
    }
    // Relisting shows the entries with their new numbers.
    list();
}
