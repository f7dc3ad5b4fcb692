/*
 * Reopens a registered entry in a modification buffer owned by m_modification, shows its lines and
 * totals, and lets the operator change a clicked line, add debit or credit lines, remove rows,
 * change the date and description, then save, abandon or print. Enter leads from month or year to
 * the number and from a filled number to loadEntry, while buttons and the F8, F9 and F12 keys in
 * the line fields reach addLine and modify. Every server step goes through run, and after each
 * buffer change showBuffer reads the lines and totals again. m_clickedSerial, m_viewOnly and
 * m_loadedMonthText carry state between these steps, and closing the screen always abandons the
 * buffer.
 */
#include "entries/ui/tmodify_entry.h"

#include "app/core/appcontext.h"
#include "app/widgets/activationwatcher.h"
#include "app/widgets/amountedit.h"
#include "app/widgets/balancecolours.h"
#include "app/widgets/chartshortcuts.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenhost.h"
#include "books/core/entrynumbering.h"
#include "books/core/entryrefusal.h"
#include "books/core/periodlock.h"
#include "entries/core/bufferlinecolumns.h"
#include "entries/layouts/modifiedentryvoucher.h"
#include "entries/ui/entryscreenparts.h"
#include "reports/ui/reportpreview.h"
#include "store/amountformat.h"
#include "store/usererror.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Parts = EntryScreenParts;

} // namespace

TModify_Entry::TModify_Entry(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent),
      m_context(context),
      m_host(host),
      m_modification(context.companyConnection, context.GenOpName)
{
    // A static call on the company connection, made before any control exists, so it depends on no
    // field of this screen.
    EntryModification::refreshBalancePeriods(context.companyConnection);
    setObjectName(QStringLiteral("Modify_Entry"));
    setWindowTitle(QStringLiteral("تعديل بيانات قيد"));
    setLayoutDirection(Qt::RightToLeft);
    resize(999, 600);
    buildControls();
    connectControls();
    // Each time the watcher fires, refresh runs, which unlike activate leaves an operator-chosen
    // period in place.
    new ActivationWatcher(this, [this] { refresh(); });
}

TModify_Entry::~TModify_Entry() = default;

void TModify_Entry::buildControls()
{
    // Which entry: month, year and number, and its date.
    auto *head = new QGroupBox(this);
    m_month = Parts::monthSpinner(head, "SE1");
    m_year = Parts::yearSpinner(head, "SE2");
    m_entryNumber = new DigitsEdit(head);
    m_entryNumber->setObjectName(QStringLiteral("E1"));
    // The entry number is typed as at most nine digits.
    m_entryNumber->setMaxLength(9);
    m_entryNumber->setMaximumWidth(110);
    m_date = Parts::dateField(head, "E8");
    auto *headRow = new QHBoxLayout(head);
    headRow->addWidget(Parts::caption(QStringLiteral("الشهر"), m_month, head));
    headRow->addWidget(m_month);
    headRow->addSpacing(16);
    headRow->addWidget(Parts::caption(QStringLiteral("السنــــــــة"), m_year, head));
    headRow->addWidget(m_year);
    headRow->addSpacing(16);
    headRow->addWidget(Parts::caption(QStringLiteral("رقم القيد"), m_entryNumber, head));
    headRow->addWidget(m_entryNumber);
    headRow->addSpacing(30);
    headRow->addWidget(Parts::caption(QStringLiteral("التاريخ"), m_date, head));
    headRow->addWidget(m_date);
    headRow->addStretch();

    // One line.
    auto *lineBox = new QGroupBox(this);
    m_line.build(lineBox, m_context.companyConnection, {QStringLiteral("المبلغ"), QStringLiteral("ر.الحسـاب")});
    m_line.document()->setToolTip(QStringLiteral("رقم المستند الخاصة بالعملية الدائية او المدينة في كل بند من بنود القيد"));
    m_line.statement()->setToolTip(QStringLiteral("شرح توضيحي للحركة الدائنة او المدينة في كل بند من بنود القيد"));

    m_model = Parts::linesModel(this, QStringLiteral("ر. الحساب"));
    m_grid = Parts::linesGrid(this, "DBGrid1", m_model);

    m_totals.build(this);
    // Only the debit and credit totals are shown here; showBuffer reports balance through the
    // colours that paint returns.
    m_totals.difference()->hide();
    m_description = Parts::descriptionMemo(this);
    QGridLayout *totals = m_totals.layout(this, m_description, 2);

    m_modifyButton = Parts::button(this, "B1", QStringLiteral("تعديل"));
    m_saveButton = Parts::button(this, "B2", QStringLiteral("حفظ"));
    m_abandonButton = Parts::button(this, "BitBtn3", QStringLiteral("تراجع"));
    m_printButton = Parts::button(this, "BitBtn4", QStringLiteral("طباعة"));
    m_closeButton = Parts::button(this, "B3", QStringLiteral("خروج"));
    QHBoxLayout *commands =
        Parts::commandRow({m_modifyButton, m_saveButton, m_abandonButton, m_printButton, m_closeButton});
    commands->addStretch();
    // Hidden until showLocked or loadEntry has a lock or stored-date notice to show.
    m_lockNotice = new QLabel(this);
    m_lockNotice->setObjectName(QStringLiteral("LockNotice"));
    m_lockNotice->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    m_lockNotice->hide();

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->addWidget(head);
    main->addWidget(lineBox);
    main->addWidget(m_grid, 1);
    main->addLayout(totals);
    main->addWidget(m_lockNotice);
    main->addLayout(commands);

    setTabOrder(m_month, m_year);
    setTabOrder(m_year, m_entryNumber);
    setTabOrder(m_entryNumber, m_date);
    // The tab order runs month, year, number, date, then through the line fields from the date to
    // the description.
    m_line.chainTabs(m_date, m_description);
}

void TModify_Entry::connectControls()
{
    // Month and year both lead to the number; the number loads; the date leads to the amount.
    m_navigator = new EnterNavigator(QList<QWidget *>{m_month, m_year, m_entryNumber, m_date} + m_line.enterOrder(), this);
    // Month and year share this step, so Enter in either jumps straight to the number with its
    // text selected for overwriting.
    const auto toNumber = [this] {
        m_entryNumber->setFocus(Qt::TabFocusReason);
        m_entryNumber->selectAll();
        return false;
    };
    m_navigator->setStep(m_month, toNumber);
    m_navigator->setStep(m_year, toNumber);
    // Enter on an empty number does nothing, so an empty number never reaches load.
    m_navigator->setStep(m_entryNumber, [this] {
        if (!m_entryNumber->text().trimmed().isEmpty())
            loadEntry();
        return false;
    });
    m_navigator->setStep(m_line.account(), [this] { return m_line.acceptAccount(); });

    connect(m_line.chartButton(), &QToolButton::clicked, this, &TModify_Entry::browseChart);
    connect(m_line.debitButton(), &QPushButton::clicked, this, [this] { addLine(true); });
    connect(m_line.creditButton(), &QPushButton::clicked, this, [this] { addLine(false); });
    connect(m_modifyButton, &QPushButton::clicked, this, &TModify_Entry::modify);
    connect(m_saveButton, &QPushButton::clicked, this, &TModify_Entry::save);
    connect(m_abandonButton, &QPushButton::clicked, this, &TModify_Entry::abandon);
    connect(m_printButton, &QPushButton::clicked, this, &TModify_Entry::printVoucher);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // A single click only copies the row into the line fields; rowChosen removes it after
    // confirmation.
    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { selectRow(index.row()); });
    connect(m_grid, &ResultGrid::rowChosen, this, [this](int row) { removeRow(row); });

    Parts::closeOnEscape(this);
    installChartShortcuts(this, [this] { browseChart(); },
                          {{QKeySequence(Qt::Key_F4), QStringLiteral("بحث في الدليل")}});
    // Only the account and amount fields get the filter, so the F8, F9 and F12 handling in
    // eventFilter applies to them alone.
    for (QWidget *field : {static_cast<QWidget *>(m_line.account()), static_cast<QWidget *>(m_line.amount())})
        field->installEventFilter(this);
}

// F8 adds a debit line, F9 a credit line, and F12 (account field only) runs modify. The
// ShortcutOverride is accepted and swallowed so the key comes back as a KeyPress to this filter
// instead of firing window shortcuts. lookUp runs before addLine on that KeyPress.
bool TModify_Entry::eventFilter(QObject *watched, QEvent *event)
{
    const bool lineField = watched == m_line.account() || watched == m_line.amount();
    if (lineField && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        if (k == Qt::Key_F8 || k == Qt::Key_F9 || (k == Qt::Key_F12 && watched == m_line.account())) {
            // Claimed before the main window's own keys can answer.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (k == Qt::Key_F12) {
                modify();
            } else {
                m_line.lookUp();
                addLine(k == Qt::Key_F8);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Spontaneous show events come from the window system, such as restoring a minimised window; only
// an explicit show reloads the working period through activate.
void TModify_Entry::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        activate();
}

// Closing always abandons first, so the buffer, the fields and the locked state are reset and
// nothing is saved on close.
void TModify_Entry::closeEvent(QCloseEvent *event)
{
    abandon();
    QWidget::closeEvent(event);
}

// Refusals move the focus to their field, with the entry number as the fallback; callers stop when
// this returns false.
bool TModify_Entry::run(const std::function<void()> &step)
{
    return ScreenKit::runAction(this, step, m_line.focusOnRefusal(m_entryNumber));
}

// A failed read is ignored here. The period is shown again only while no entry is loaded, so a
// loaded entry never sees its month and year change under it.
void TModify_Entry::refresh()
{
    try {
        m_modification.readMethod();
    } catch (const UserError &) {
        return;   // the next step that needs the server reports it
    }
    m_month->setEnabled(m_modification.method() == EntryNumbering::kPerMonth);
    if (!m_modification.loaded())
        Parts::showPeriod(m_month, m_year, m_shownPeriod, m_context.GenDate, false);
}

// The result of run is ignored: after a failed read, method() keeps its last value and the month's
// enabled state follows it.
void TModify_Entry::activate()
{
    Parts::showPeriod(m_month, m_year, m_shownPeriod, m_context.GenDate, true);
    m_date->setDate(m_context.workingDateOrToday());
    run([this] { m_modification.readMethod(); });
    // Under one sequence a year the month plays no part in finding the entry.
    m_month->setEnabled(m_modification.method() == EntryNumbering::kPerMonth);
    (m_month->isEnabled() ? static_cast<QWidget *>(m_month) : m_entryNumber)->setFocus(Qt::OtherFocusReason);
}

// A valid lock date makes the screen view-only: the notice shows and modify, save, debit and
// credit are disabled, while abandon, print and close stay usable. An invalid date reverses all of
// this.
void TModify_Entry::showLocked(const QDate &lockDate)
{
    m_viewOnly = lockDate.isValid();
    m_lockNotice->setText(m_viewOnly ? PeriodLock::readOnlyNotice(lockDate) : QString());
    m_lockNotice->setVisible(m_viewOnly);
    for (QWidget *w : std::initializer_list<QWidget *>{m_modifyButton, m_saveButton, m_line.debitButton(),
                                                       m_line.creditButton()})
        w->setEnabled(!m_viewOnly);
}

// interpretText commits any half-typed spinner text before value() is read. On failure the fields
// are left as they were. An empty result clears the description and lifts the lock. The
// stored-date notice replaces the lock notice text only when the entry is not view-only.
bool TModify_Entry::loadEntry()
{
    m_month->interpretText();
    m_year->interpretText();
    std::optional<EntryModification::Loaded> loaded;
    const bool ok = run([&] { loaded = m_modification.load(m_entryNumber->text(), m_month->value(), m_year->value()); });
    if (!ok)
        return false;
    m_clickedSerial = -1;
    // Kept from the moment of loading so the voucher number uses that month even if the spinner is
    // changed afterwards.
    m_loadedMonthText = m_month->text();
    if (loaded && loaded->date.isValid())
        m_date->setDate(loaded->date);
    m_description->setPlainText(loaded ? loaded->description : QString());
    showLocked(loaded ? loaded->lockedThrough : QDate());
    if (loaded && !m_viewOnly && !loaded->storedDate.isEmpty()) {
        m_lockNotice->setText(EntryRegistration::storedDateNotice(loaded->storedDate));
        m_lockNotice->show();
    }
    showBuffer(Change::Loaded);
    m_entryNumber->setFocus(Qt::OtherFocusReason);
    return true;
}

// Loaded only repaints the totals in the ordinary colours and returns, leaving the line fields and
// focus alone. Added and Revised pick the paint, clear amount and account, and forget the clicked
// row. The focus then goes to the description when paint reports balance, otherwise to the amount
// for the next line.
void TModify_Entry::showBuffer(Change change)
{
    EntryTotals totals;
    const bool ok = run([&] {
        const ResultSet rows = m_modification.lines();
        m_model->setResult(rows);
        totals = EntryRegistration::totalsOf(rows);
    });
    if (!ok)
        return;
    m_totals.show(totals);
    if (change == Change::Loaded) {
        m_totals.paintOrdinary();
        return;
    }
    const bool balanced =
        m_totals.paint(change == Change::Added ? BalanceColours::Paint::Balanced : BalanceColours::Paint::Revised);
    m_line.clearAmountAndAccount();
    m_clickedSerial = -1;
    (balanced ? static_cast<QWidget *>(m_description) : m_line.amount())->setFocus(Qt::OtherFocusReason);
}

void TModify_Entry::clearLineFields()
{
    m_line.clear();
    m_clickedSerial = -1;
}

void TModify_Entry::browseChart()
{
    m_host.openAccountPicker(this, nullptr);
}

// The amount shown is the debit unless it is zero: debit 0 and credit 150 show 150. The row's
// serial is kept for modify.
void TModify_Entry::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    run([&] {
        const Amount debit = m_model->field(row, BufferLineColumns::kMadeen).toAmount();
        const Amount credit = m_model->field(row, BufferLineColumns::kDaeen).toAmount();
        m_line.amount()->setText(Amount_To_Text(debit.isZero() ? credit : debit));
        m_line.name()->setResult(m_model->field(row, BufferLineColumns::kAccNo).toString(),
                        m_model->field(row, BufferLineColumns::kAName).toString());
        m_clickedSerial = m_model->field(row, BufferLineColumns::kSn).toInt();
    });
}

// With no row clicked, m_clickedSerial is still -1 when it reaches changeLine. When changeLine
// reports no change, showBuffer(Loaded) keeps the line fields as typed.
void TModify_Entry::modify()
{
    if (m_viewOnly)
        return;
    if (m_line.account()->text().trimmed().isEmpty()) {
        // No line in hand: the change is the entry's date or description.
        run([this] { m_modification.changeHeader(m_date->date(), m_description->toPlainText()); });
        return;
    }
    bool changed = false;
    const bool ok = run([&] {
        changed = m_modification.changeLine(m_clickedSerial, m_line.amount()->text(), m_line.account()->text(),
                                            m_date->date(), m_description->toPlainText());
    });
    if (ok)
        showBuffer(changed ? Change::Revised : Change::Loaded);
}

// The unnamed account is looked up before fill copies the line fields. The account number is
// trimmed after fill, so stray spaces typed in the field do not reach addLine.
void TModify_Entry::addLine(bool debit)
{
    if (m_viewOnly)
        return;
    m_line.lookUpIfUnnamed();
    EntryRegistration::Line line;
    line.entityNo = m_entryNumber->text();
    line.date = m_date->date();
    line.description = m_description->toPlainText();
    m_line.fill(line);
    line.accNo = line.accNo.trimmed();
    if (run([&] { m_modification.addLine(debit, m_line.amount()->text(), line); }))
        showBuffer(Change::Added);
}

// The row's account and serial are read inside run so a bad field is reported, not thrown.
// showBuffer runs even when the operator declines, which clears the line fields and repaints.
void TModify_Entry::removeRow(int row)
{
    if (m_viewOnly || row < 0 || row >= m_model->rowCount())
        return;
    QString accNo;
    int serial = 0;
    if (!run([&] {
            accNo = m_model->field(row, BufferLineColumns::kAccNo).toString();
            serial = m_model->field(row, BufferLineColumns::kSn).toInt();
        }))
        return;
    if (EntryScreenParts::confirmLineRemoval(this, accNo))
        run([&] { m_modification.deleteLine(serial); });
    showBuffer(Change::Revised);
}

// After a successful save the screen empties, and the date becomes today rather than the working
// date that activate uses.
void TModify_Entry::save()
{
    if (m_viewOnly)
        return;
    if (!run([this] { m_modification.save(m_date->date(), m_description->toPlainText()); }))
        return;
    Messages::confirmation(this, QStringLiteral("تم تعديل القيد بنجاح"));
    m_totals.showZero();
    m_description->clear();
    m_entryNumber->clear();
    clearLineFields();
    m_model->clear();
    m_date->setDate(QDate::currentDate());
    m_entryNumber->setFocus(Qt::OtherFocusReason);
}

// Unlike save, this also lifts the view-only state, and clears the totals rather than showing
// zero.
void TModify_Entry::abandon()
{
    m_modification.abandon();
    showLocked({});
    m_entryNumber->clear();
    clearLineFields();
    m_description->clear();
    m_totals.clear();
    m_model->clear();
    m_date->setDate(QDate::currentDate());
    m_entryNumber->setFocus(Qt::OtherFocusReason);
}

// The voucher check and line read share one run, so a refusal prints nothing. The number is built
// from the numbering method and the month captured at load. The description is the loaded one when
// an entry is loaded, otherwise the memo's text.
void TModify_Entry::printVoucher()
{
    ResultSet lines;
    if (!run([&] {
            m_modification.checkVoucher(m_entryNumber->text());
            lines = m_modification.lines();
        }))
        return;
    ModifiedEntryVoucher::Header header;
    header.companyName = m_context.GenCompName;
    header.voucherNumber = ModifiedEntryVoucher::voucherNumber(
        m_entryNumber->text(), m_modification.method() == EntryNumbering::kPerMonth, m_loadedMonthText);
    header.date = m_date->date();
    header.logo = m_context.PrnLogo;
    header.description = m_modification.loaded() ? m_modification.loaded()->description : m_description->toPlainText();
    ReportPreview::open(ModifiedEntryVoucher::definition(header), ModifiedEntryVoucher::rows(lines), this);
}
