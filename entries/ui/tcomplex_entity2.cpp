/*
 * Composes an adjusting entry line by line in the buffer held by m_entry and saves it under a
 * typed number and date. The Enter navigator walks date, number, amount and account. F8 or F9 adds
 * a debit or credit line, choosing a grid row removes one, and F12 saves. Every change goes
 * through showBuffer, which reads the lines back from m_entry, shows them with their totals, and
 * moves the focus depending on balance. The period lock read by readLock keeps the save button off
 * while the date lies in the locked period.
 */
#include "entries/ui/tcomplex_entity2.h"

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
#include "books/core/entryrefusal.h"
#include "books/core/periodlock.h"
#include "entries/core/bufferlinecolumns.h"
#include "entries/ui/entryscreenparts.h"
#include "store/amountformat.h"
#include "store/usererror.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Parts = EntryScreenParts;

} // namespace

TComplex_Entity2::TComplex_Entity2(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent),
      m_context(context),
      m_host(host),
      m_entry(context.companyConnection, context.GenOpName)
{
    setObjectName(QStringLiteral("Complex_Entity2"));
    setWindowTitle(QStringLiteral("قيد استدراكي"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 600);
    buildControls();
    connectControls();
    // Back at the front the method is read again; a failure shows with the next step.
    new ActivationWatcher(this, [this] {
        try {
            m_entry.readMethod();
        } catch (const UserError &) {
        }
        // The buffer is shared with the operator's other entry windows.
        showBuffer(Change::Shown);
        readLock();
    });
}

TComplex_Entity2::~TComplex_Entity2() = default;

void TComplex_Entity2::buildControls()
{
    auto *head = new QGroupBox(this);
    // The date field is built by EntryScreenParts under the object name E8, as the other entry
    // screens build theirs.
    m_date = Parts::dateField(head, "E8");
    m_entryNumber = new DigitsEdit(head);
    m_entryNumber->setObjectName(QStringLiteral("E1"));
    // Entry numbers are at most nine digits, and DigitsEdit takes digits only.
    m_entryNumber->setMaxLength(9);
    m_entryNumber->setMaximumWidth(110);
    auto *headRow = new QHBoxLayout(head);
    headRow->addWidget(Parts::caption(QStringLiteral("التاريخ"), m_date, head));
    headRow->addWidget(m_date);
    headRow->addSpacing(30);
    headRow->addWidget(Parts::caption(QStringLiteral("رقم القيد"), m_entryNumber, head));
    headRow->addWidget(m_entryNumber);
    headRow->addStretch();

    auto *lineBox = new QGroupBox(this);
    // Room for the amount in words; the ledger keeps the first 25 characters of it.
    m_line.build(lineBox, m_context.companyConnection, {QStringLiteral("المبلــغ"), QStringLiteral("حسـاب"), 100, true});

    m_model = Parts::linesModel(this, QStringLiteral("ر.الحساب"));
    m_grid = Parts::linesGrid(this, "DBGrid1", m_model);

    m_totals.build(this);
    m_description = Parts::descriptionMemo(this);
    // The description memo sits inside the totals layout, beside the totals.
    QGridLayout *totals = m_totals.layout(this, m_description, 1);

    m_saveButton = Parts::button(this, "B1", QStringLiteral("حفظ"));
    m_rebuildButton = Parts::button(this, "B2", QStringLiteral("طباعة"));
    m_discardButton = Parts::button(this, "BitBtn3", QStringLiteral("تراجع"));
    m_closeButton = Parts::button(this, "B3", QStringLiteral("خروج"));
    QHBoxLayout *commands = Parts::commandRow({m_saveButton, m_rebuildButton, m_discardButton, m_closeButton});
    commands->addStretch();

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->addWidget(head);
    main->addWidget(lineBox);
    main->addWidget(m_grid, 1);
    main->addLayout(totals);
    // Hidden until showLockState finds the date in the locked period.
    m_lockNotice = new QLabel(this);
    m_lockNotice->setObjectName(QStringLiteral("LockNotice"));
    m_lockNotice->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    m_lockNotice->hide();
    main->addWidget(m_lockNotice);
    main->addLayout(commands);

    // Tab runs date, number, then the line fields in their own chain, ending at the description.
    setTabOrder(m_date, m_entryNumber);
    m_line.chainTabs(m_entryNumber, m_description);
}

void TComplex_Entity2::connectControls()
{
    // Enter moves through date, number, then the line fields; a step that returns false keeps the
    // focus where it is.
    m_navigator = new EnterNavigator(QList<QWidget *>{m_date, m_entryNumber} + m_line.enterOrder(), this);
    // Enter leaves the date only when EntryScreenParts::dateOpen accepts it for this company.
    m_navigator->setStep(m_date, [this] { return Parts::dateOpen(this, m_context.companyConnection, m_date); });
    m_navigator->setStep(m_entryNumber, [this] { return !m_entryNumber->text().trimmed().isEmpty(); });
    // Leaving the amount by Enter normalises it first, so a bad amount holds the focus.
    m_navigator->setStep(m_line.amount(), [this] { return amountLeft(); });
    m_navigator->setStep(m_line.account(), [this] { return m_line.acceptAccount(); });

    connect(m_line.chartButton(), &QToolButton::clicked, this, &TComplex_Entity2::openPicker);
    connect(m_line.debitButton(), &QPushButton::clicked, this, [this] { addLine(true); });
    connect(m_line.creditButton(), &QPushButton::clicked, this, [this] { addLine(false); });
    connect(m_saveButton, &QPushButton::clicked, this, &TComplex_Entity2::save);
    // Changing the date only re-checks the lock date already read; it does not read the lock
    // again.
    connect(m_date, &QDateEdit::dateChanged, this, &TComplex_Entity2::showLockState);
    connect(m_rebuildButton, &QPushButton::clicked, this, &TComplex_Entity2::rebuildBalanceSheet);
    // "تراجع" throws every line away: only after a yes.
    connect(m_discardButton, &QPushButton::clicked, this, [this] {
        // With no lines there is nothing to lose, so the question is skipped.
        if (m_model->rowCount() == 0
            || Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral("هل ترغب فعلاً في الغاء جميع سطور القيد")))
            discard();
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // A chosen row is removed only after removeRow's confirmation.
    connect(m_grid, &ResultGrid::rowChosen, this, [this](int row) { removeRow(row); });

    Parts::closeOnEscape(this);
    // F5 opens the chart without a receiver, so nothing comes back; an account is handed back only
    // through openPicker.
    installChartShortcuts(this, [this] { browseChart(); },
                          {{QKeySequence(Qt::Key_F5), QStringLiteral("دليل الحسابات")}});
    // These fields feed eventFilter for focus-out and function keys; the date field is not among
    // them.
    for (QWidget *w : std::initializer_list<QWidget *>{m_entryNumber, m_line.amount(), m_line.account(), m_line.name(),
                                                       m_description, m_grid})
        w->installEventFilter(this);
}

bool TComplex_Entity2::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut) {
        // Focus moving to a popup or another window is not treated as leaving the field.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box or menu over the screen is not the operator leaving the field.
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // Leaving the grid repaints the totals in the Revised colours without reloading the focus
        // of a line.
        if (left && watched == m_line.amount())
            amountFieldLeft();
        else if (left && watched == m_grid)
            showBuffer(Change::Revised);
    }
    // The same keys arrive first as ShortcutOverride, where they are only claimed, then as
    // KeyPress, where they act.
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        const bool inAccount = watched == m_line.account();
        // F12 saves only from the number, amount, account, name or description field, never from
        // the date or the grid.
        const bool saves = k == Qt::Key_F12
                           && (watched == m_entryNumber || watched == m_line.amount() || inAccount
                               || watched == m_line.name() || watched == m_description);
        // F4 works only in the account field; F8 and F9 work in the account or the amount.
        const bool lineKey = (inAccount && k == Qt::Key_F4)
                             || ((inAccount || watched == m_line.amount()) && (k == Qt::Key_F8 || k == Qt::Key_F9));
        if (saves || lineKey) {
            // Claimed before the main window's own keys can answer.
            if (type == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            // A held-down key would otherwise add or save once per repeat.
            if (static_cast<QKeyEvent *>(event)->isAutoRepeat())
                return true;
            // From the amount field the amount must be accepted before a line is added or the
            // entry saved.
            if (watched == m_line.amount() && k != Qt::Key_F4 && !amountLeft())
                return true;
            if (saves) {
                save();
            } else if (k == Qt::Key_F4) {
                openPicker();
            } else {
                // The account name is looked up before the line is built, so the line carries it.
                m_line.lookUp();
                // F8 adds a debit line, F9 a credit line.
                addLine(k == Qt::Key_F8);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TComplex_Entity2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show asked for by the program runs activate; a spontaneous show from the window
    // system does not reset the date.
    if (!event->spontaneous())
        activate();
}

bool TComplex_Entity2::run(const std::function<void()> &step)
{
    // Every call into m_entry runs through ScreenKit::runAction with the handler from
    // m_line.focusOnRefusal; true when the step went through.
    return ScreenKit::runAction(this, step, m_line.focusOnRefusal(m_entryNumber));
}

void TComplex_Entity2::activate()
{
    // Unlike the activation watcher, a failure here is reported through run.
    run([this] { m_entry.readMethod(); });
    // Each activation sets the date back to today, whatever was typed before.
    m_date->setDate(QDate::currentDate());
    readLock();
    // Added clears the amount and account and places the focus for the next line.
    showBuffer(Change::Added);
    m_line.statement()->clear();
    // The number is typed, never proposed: the entry starts there.
    if (m_entryNumber->text().trimmed().isEmpty())
        m_entryNumber->setFocus(Qt::OtherFocusReason);
}

void TComplex_Entity2::readLock()
{
    try {
        // On failure m_lockDate keeps what it held before, and the notice follows that value.
        m_lockDate = PeriodLock::read(m_context.companyConnection);
    } catch (const UserError &) {
        // Saving reads it again and says what failed.
    }
    showLockState();
}

void TComplex_Entity2::showLockState()
{
    const bool locked = PeriodLock::covers(m_lockDate, m_date->date());
    m_lockNotice->setText(locked ? PeriodLock::refusal(m_lockDate, m_date->date()) : QString());
    m_lockNotice->setVisible(locked);
    // Saving stays off as long as the date is in the locked period.
    m_saveButton->setEnabled(!locked);
}

void TComplex_Entity2::showBuffer(Change change)
{
    EntryTotals totals;
    // On failure the grid and totals keep what they showed.
    if (!run([&] {
            const ResultSet rows = m_entry.lines();
            m_model->setResult(rows);
            totals = EntryRegistration::totalsOf(rows);
        }))
        return;
    m_totals.show(totals);
    // paint reports whether debit and credit are equal; for example debit 100 and credit 100 give
    // true, and the focus goes to the description, while debit 100 alone sends it back to the
    // amount for the next line.
    const bool balanced =
        m_totals.paint(change == Change::Revised ? BalanceColours::Paint::Revised : BalanceColours::Paint::Balanced);
    // Shown again as it is now: what the operator was typing stays where it was.
    if (change == Change::Shown)
        return;
    m_line.clearAmountAndAccount();
    (balanced ? static_cast<QWidget *>(m_description) : m_line.amount())->setFocus(Qt::OtherFocusReason);
}

void TComplex_Entity2::writeOutAmount()
{
    // normalisedAmount can throw a UserError; then the field keeps its text and no words are
    // written.
    const QString amount = AdjustingEntry::normalisedAmount(m_line.amount()->text());
    m_line.amount()->setText(amount);
    m_line.statement()->setText(AdjustingEntry::amountInWords(amount));
    m_line.statement()->setCursorPosition(0);
}

void TComplex_Entity2::amountFieldLeft()
{
    try {
        writeOutAmount();
    } catch (const UserError &) {
        // A bad amount on a plain focus-out is left to sayOnceLeft, with amountLeft as the step
        // that reports it.
        Parts::sayOnceLeft(this, m_line.amount(), [this] { amountLeft(); });
    }
}

bool TComplex_Entity2::amountLeft()
{
    // A second call while the first is still writing out or reporting returns true at once instead
    // of reporting the same amount again.
    if (m_settingAmount)
        return true;
    m_settingAmount = true;
    const bool taken = run([this] { writeOutAmount(); });
    // Said once; the operator puts the amount right where it is.
    if (!taken) {
        m_line.amount()->setFocus(Qt::OtherFocusReason);
        m_line.amount()->selectAll();
    }
    m_settingAmount = false;
    return taken;
}

void TComplex_Entity2::addLine(bool debit)
{
    // An account typed without its name is looked up first.
    m_line.lookUpIfUnnamed();
    EntryRegistration::Line line;
    // Each line carries the number, date and description in the head at the moment it is added.
    line.entityNo = m_entryNumber->text();
    line.date = m_date->date();
    line.description = m_description->toPlainText();
    m_line.fill(line);
    line.accNo = line.accNo.trimmed();
    // The amount goes as typed text; m_entry checks it and the line, and a refusal keeps the
    // fields as they are.
    if (!run([&] { m_entry.addLine(debit, m_line.amount()->text(), line); }))
        return;
    showBuffer(Change::Added);
    m_line.statement()->clear();
}

void TComplex_Entity2::removeRow(int row)
{
    // A row outside the model is ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    QString accNo;
    int serial = 0;
    if (!run([&] {
            // Read inside run so a failure reading the model is reported like any other.
            accNo = m_model->field(row, BufferLineColumns::kAccNo).toString();
            serial = m_model->field(row, BufferLineColumns::kSn).toInt();
        }))
        return;
    // The serial identifies the line in the buffer; it is deleted only after the confirmation that
    // names the account.
    if (EntryScreenParts::confirmLineRemoval(this, accNo))
        run([&] { m_entry.deleteLine(serial); });
    // Shown again whether or not the line was removed, in the Revised colours.
    showBuffer(Change::Revised);
}

void TComplex_Entity2::save()
{
    // Only the lines the grid shows are saved; a line added meanwhile from another window stays in
    // the buffer.
    const std::vector<int> shown = Parts::shownLines(m_model);
    bool linesChanged = false;
    const bool saved = ScreenKit::runAction(
        this, [&] { m_entry.save(m_entryNumber->text(), m_date->date(), m_description->toPlainText(), shown); },
        [&](const UserError &e) {
            // A refusal about the lines themselves shows the buffer again as it now is; any other
            // refusal sends the focus to the field at fault.
            const auto *refusal = dynamic_cast<const EntryRefusal *>(&e);
            linesChanged = refusal && refusal->field() == EntryRefusal::Field::Lines;
            if (!linesChanged)
                m_line.focusOnRefusal(m_entryNumber)(e);
        });
    if (linesChanged)
        showBuffer(Change::Shown);
    if (!saved)
        return;
    Messages::confirmation(this, QStringLiteral("تم تسجيل القيد بنجاح"));
    // Read again after saving, so anything left in the buffer still shows.
    run([this] { m_model->setResult(m_entry.lines()); });
    m_totals.showZero();
    m_line.statement()->clear();
    m_description->clear();
    // The entry number is kept; the next entry starts at the date.
    m_date->setFocus(Qt::OtherFocusReason);
}

void TComplex_Entity2::discard()
{
    // Only the lines shown here; one another window of the operator added meanwhile stays, and shows.
    if (!run([this] { m_entry.discard(Parts::shownLines(m_model)); }))
        return;
    m_entryNumber->clear();
    m_line.clearAmountAndAccount();
    m_line.statement()->clear();
    showBuffer(Change::Shown);
    // Shown lines leave their totals; with no line left the totals are set to zero explicitly.
    if (m_model->rowCount() == 0)
        m_totals.showZero();
    m_line.amount()->setFocus(Qt::OtherFocusReason);
}

void TComplex_Entity2::rebuildBalanceSheet()
{
    // Information is shown only when the rebuild went through.
    if (run([this] { m_entry.rebuildBalanceSheet(); }))
        Messages::show(this, Messages::Kind::Information, QStringLiteral("Finish"));
}

void TComplex_Entity2::openPicker()
{
    // This screen is the receiver, so the chosen account comes back through receiveAccount.
    m_host.openAccountPicker(this, this);
}

void TComplex_Entity2::browseChart()
{
    m_host.openAccountPicker(this, nullptr);
}

void TComplex_Entity2::receiveAccount(const QString &ano, const QString &name)
{
    // The line fields take the account and its name.
    m_line.receiveAccount(ano, name);
}
