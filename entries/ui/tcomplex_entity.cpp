/*
 * Journal entry screen. The operator types lines one at a time into a buffer held by
 * m_registration and sees the buffer in the grid with its totals. The lines are then registered as
 * a new entry or as changes to a loaded one. New mode uses the New buffer and a proposed number.
 * Modify mode loads an entry by number and date into the Loaded buffer. View mode, reached through
 * Display_Entity, checks neither radio button. Validation happens as the focus moves:
 * EnterNavigator steps cover Enter, eventFilter covers leaving fields, and F2, F8/F9 and F12
 * switch mode, add a line and register. Store calls go through ScreenKit::runAction, which reports
 * a failure and returns false.
 */
#include "entries/ui/tcomplex_entity.h"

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
#include "entries/core/journalrules.h"
#include "entries/layouts/entryvoucher.h"
#include "entries/ui/entryscreenparts.h"
#include "reports/ui/printdirect.h"
#include "reports/ui/reportpreview.h"
#include "store/amountformat.h"
#include "store/dberror.h"
#include "store/rightsgate.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Parts = EntryScreenParts;

// The two patterns differ only in the last integer digit, '#' against '0'. Totals after a change
// use the first, and loaded totals and grid amounts use the second.
const QString kAfterChangePattern = QStringLiteral("###,###,###.000");
const QString kLoadedPattern = QStringLiteral("###,###,##0.000");

// Both helpers return the control they are given, so a control can be created, named and stored in
// one expression.
template <typename Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

template <typename Edit>
Edit *named(Edit *edit, const char *name, int maxLength)
{
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

TComplex_Entity::TComplex_Entity(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent),
      m_context(context),
      m_host(host),
      m_registration(context.companyConnection, context.GenOpName)
{
    setObjectName(QStringLiteral("Complex_Entity"));
    setWindowTitle(QStringLiteral("قيــــود اليومية"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 620);
    buildControls();
    connectControls();
    startNewMode();
    // Another window of the operator may have changed the buffer meanwhile.
    new ActivationWatcher(this, [this] {
        if (m_mode == Mode::New)
            showBuffer(TotalsFormat::AfterChange, false);
    });
    // An entry starts with its date.
    m_date->setFocus(Qt::OtherFocusReason);
    // This runs after startNewMode, whose showLockState enabled the register button. Later
    // showLockState calls keep it disabled through m_viewOnly.
    if (!context.allows(Right::Journal))
        lockToViewing();
}

void TComplex_Entity::lockToViewing()
{
    // m_viewOnly is also checked by addLine, selectLine, switchMode and registerEntry, so keys and
    // grid clicks stay inert as well as the disabled buttons.
    m_viewOnly = true;
    for (QWidget *w : std::initializer_list<QWidget *>{m_newMode, m_modifyMode, m_registerButton, m_discardButton,
                                                       m_line.debitButton(), m_line.creditButton()}) {
        w->setEnabled(false);
        w->setToolTip(RightsGate::refusal());
    }
    m_switchAction->setEnabled(false);
}

TComplex_Entity::~TComplex_Entity() = default;

void TComplex_Entity::buildControls()
{
    // The entry: mode, date and number.
    auto *head = new QGroupBox(this);
    m_newMode = named(new QRadioButton(QStringLiteral("جديد"), head), "RB1");
    m_modifyMode = named(new QRadioButton(QStringLiteral("تعديل"), head), "RB2");
    m_newMode->setChecked(true);
    m_date = Parts::dateField(head, "E8");
    m_entryNumber = named(new DigitsEdit(head), "E1", 9);
    m_entryNumber->setMaximumWidth(110);
    auto *headRow = new QHBoxLayout(head);
    headRow->addWidget(m_newMode);
    headRow->addWidget(m_modifyMode);
    headRow->addSpacing(30);
    headRow->addWidget(Parts::caption(QStringLiteral("التاريخ"), m_date, head));
    headRow->addWidget(m_date);
    headRow->addSpacing(20);
    headRow->addWidget(Parts::caption(QStringLiteral("رقم القيد"), m_entryNumber, head));
    headRow->addWidget(m_entryNumber);
    headRow->addStretch();

    // One line of the entry.
    auto *lineBox = new QGroupBox(this);
    // The line editor owns the amount, account, name, statement and document fields and its
    // debit/credit buttons; the screen reaches them through m_line.
    m_line.build(lineBox, m_context.companyConnection, {QStringLiteral("المبلــغ"), QStringLiteral("رقم الحساب")});

    // The buffer.
    m_grid = named(new ResultGrid(this), "DBGrid1");
    using Column = ResultTableModel::Column;
    m_model = new ResultTableModel({Column::amount(BufferLineColumns::kMadeen, QStringLiteral("مدين"), kLoadedPattern, 110),
                                    Column::amount(BufferLineColumns::kDaeen, QStringLiteral("دائن"), kLoadedPattern, 110),
                                    Column::text(BufferLineColumns::kAccNo, QStringLiteral("ر.الحساب"), 100),
                                    Column::text(BufferLineColumns::kAName, QStringLiteral("اسم الحســــــــاب"), 230),
                                    Column::text(BufferLineColumns::kMoreDesc, QStringLiteral("البيـــــان"), 180),
                                    Column::text(BufferLineColumns::kDocNo, QStringLiteral("المستند"), 110)},
                                   this);
    m_model->setDebitField(BufferLineColumns::kMadeen);
    m_grid->setResultModel(m_model);

    // Totals and the entry's description.
    m_totals.build(this);
    m_description = named(new QLineEdit(this), "E7", 120);
    // A stretch of 1 gives the debit, credit and difference columns equal shares of the spare
    // width.
    QGridLayout *totals = m_totals.layout(this, m_description, 1);

    // Commands.
    m_registerButton = Parts::button(this, "B1", QStringLiteral("حفظ"));
    m_printButton = Parts::button(this, "B2", QStringLiteral("طباعة"));
    m_discardButton = Parts::button(this, "BitBtn3", QStringLiteral("تراجع"));
    m_closeButton = Parts::button(this, "B3", QStringLiteral("خروج"));
    m_printAfterRegistering = named(new QCheckBox(QStringLiteral("طباعة بعد الحفظ"), this), "CheckBox1");
    m_previewFirst = named(new QCheckBox(QStringLiteral("معاينة قبل الطباعة"), this), "chk1");
    // Preview is on by default, so printLines opens a preview unless the operator unchecks it.
    m_previewFirst->setChecked(true);
    QHBoxLayout *commands = Parts::commandRow({m_registerButton, m_printButton, m_discardButton, m_closeButton});
    commands->addSpacing(24);
    commands->addWidget(m_printAfterRegistering);
    commands->addWidget(m_previewFirst);
    commands->addStretch();

    m_lockNotice = named(new QLabel(this), "LockNotice");
    m_lockNotice->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    // Hidden until showLockState finds a locked period or a stored-date notice for a loaded entry.
    m_lockNotice->hide();

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->addWidget(head);
    main->addWidget(lineBox);
    main->addWidget(m_grid, 1);
    main->addLayout(totals);
    main->addWidget(m_lockNotice);
    main->addLayout(commands);

    // Tab order runs date, number, the line's fields, then the description.
    setTabOrder(m_date, m_entryNumber);
    m_line.chainTabs(m_entryNumber, m_description);
}

void TComplex_Entity::connectControls()
{
    // Enter moves through the date, the number, then the line's fields. The date step checks the
    // locked period before it may propose a number.
    m_navigator = new EnterNavigator(QList<QWidget *>{m_date, m_entryNumber} + m_line.enterOrder(), this);
    m_navigator->setStep(m_date, [this] {
        if (!dateOpen())
            return false;
        dateLeft();
        return true;
    });
    // Only Modify mode loads on Enter from the number; New and View pass straight on.
    m_navigator->setStep(m_entryNumber, [this] { return m_mode != Mode::Modify || loadEntry(); });
    m_navigator->setStep(m_line.amount(), [this] { return normaliseAmount(); });
    m_navigator->setStep(m_line.account(), [this] { return m_line.acceptAccount(); });

    connect(m_newMode, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            newModeChosen();
    });
    connect(m_modifyMode, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            modifyModeChosen();
    });
    // textEdited fires only on typing, not on setText, so m_numberEdited records the operator's
    // own changes for JournalRules::reloads.
    connect(m_entryNumber, &QLineEdit::textEdited, this, [this] { m_numberEdited = true; });
    connect(m_line.chartButton(), &QToolButton::clicked, this, &TComplex_Entity::openChart);
    connect(m_line.debitButton(), &QPushButton::clicked, this, [this] { addLine(true); });
    connect(m_line.creditButton(), &QPushButton::clicked, this, [this] { addLine(false); });
    connect(m_registerButton, &QPushButton::clicked, this, &TComplex_Entity::registerEntry);
    connect(m_printButton, &QPushButton::clicked, this, &TComplex_Entity::printVoucher);
    // "تراجع" throws every line away: only after a yes.
    connect(m_discardButton, &QPushButton::clicked, this, [this] {
        if (m_model->rowCount() == 0
            || Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral("هل ترغب فعلاً في الغاء جميع سطور القيد")))
            discard();
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Choosing a grid row offers that line for removal (see selectLine).
    connect(m_grid, &ResultGrid::rowChosen, this, [this](int row) { selectLine(row); });

    Parts::closeOnEscape(this);

    installChartShortcuts(this, [this] { openChart(); });
    // Shown in the context menu only; F2 itself is taken in eventFilter, where it works from
    // every field of the screen.
    m_switchAction = new QAction(QStringLiteral("تبديل"), this);
    m_switchAction->setShortcut(QKeySequence(Qt::Key_F2));
    m_switchAction->setShortcutContext(Qt::WidgetShortcut);
    m_switchAction->setShortcutVisibleInContextMenu(true);
    connect(m_switchAction, &QAction::triggered, this, &TComplex_Entity::switchMode);
    addAction(m_switchAction);

    // Only children present now are watched, which is why this comes after buildControls and after
    // the action is added.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

EntryRegistration::Buffer TComplex_Entity::buffer() const
{
    // Modify and View both work on the Loaded buffer.
    return m_mode == Mode::New ? EntryRegistration::Buffer::New : EntryRegistration::Buffer::Loaded;
}

// --- Modes --------------------------------------------------------------------------------

void TComplex_Entity::startNewMode()
{
    m_mode = Mode::New;
    m_registerButton->setText(QStringLiteral("حفظ"));
    // printLines reads m_registration.method() when it builds the voucher number.
    ScreenKit::runAction(this, [this] { m_registration.readMethod(); });
    // The date is set before proposeNumber because nextNumber takes it, and m_proposedFor records
    // it.
    m_date->setDate(QDate::currentDate());
    proposeNumber();
    showBuffer(TotalsFormat::AfterChange, true);
    showLockState();
}

void TComplex_Entity::newModeChosen()
{
    startNewMode();
    m_date->setFocus(Qt::OtherFocusReason);
}

void TComplex_Entity::modifyModeChosen()
{
    m_mode = Mode::Modify;
    m_registerButton->setText(QStringLiteral("تعديل"));
    // Lines left from an entry this screen did not load cannot be registered again: the
    // date and description they were loaded with are gone.
    if (!m_loaded)
        ScreenKit::runAction(this, [this] { m_registration.discard(EntryRegistration::Buffer::Loaded); });
    showBuffer(m_loaded ? TotalsFormat::Loaded : TotalsFormat::AfterChange, false);
    showLockState();
    m_date->setFocus(Qt::OtherFocusReason);
}

// A checked auto-exclusive radio button cannot be unchecked directly, so exclusivity is lifted
// around setChecked(false). The toggled(false) signals this sends are ignored by both mode
// handlers.
void TComplex_Entity::setNeitherMode()
{
    for (QRadioButton *rb : {m_newMode, m_modifyMode}) {
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
    m_mode = Mode::View;
}

void TComplex_Entity::switchMode()
{
    if (m_viewOnly)
        return;
    // Only the radio button changes here; its toggled signal runs newModeChosen or
    // modifyModeChosen.
    if (m_newMode->isChecked())
        m_modifyMode->setChecked(true);
    else
        m_newMode->setChecked(true);
}

// --- Fields -------------------------------------------------------------------------------

void TComplex_Entity::proposeNumber()
{
    ScreenKit::runAction(this, [this] {
        // The date and the cleared edit flag are stored together with the number, so dateLeft can
        // tell whether the date has since moved.
        m_entryNumber->setText(m_registration.nextNumber(m_date->date()));
        m_proposedFor = m_date->date();
        m_numberEdited = false;
    });
}

void TComplex_Entity::dateLeft()
{
    // JournalRules::proposesNumber gets the mode, the current date and the date the shown number
    // was proposed for.
    if (JournalRules::proposesNumber(m_mode == Mode::New, m_date->date(), m_proposedFor))
        proposeNumber();
}

bool TComplex_Entity::dateOpen()
{
    // A new entry in the locked period is refused at its date, before its lines are typed.
    return m_mode != Mode::New || m_viewOnly || Parts::dateOpen(this, m_context.companyConnection, m_date);
}

void TComplex_Entity::writeOutAmount()
{
    const QString text = m_line.amount()->text().trimmed();
    // An empty field or a lone "." becomes zero; anything else is parsed by amount(), which may
    // throw the error that normaliseAmount and amountLeft handle.
    if (text.isEmpty() || text == QLatin1String("."))
        m_line.amount()->setText(QStringLiteral("0.000"));
    else
        m_line.amount()->setText(Format_Amount(m_line.amount()->amount(), QStringLiteral("0.000")));
}

bool TComplex_Entity::normaliseAmount()
{
    // An amount the books cannot hold is said once, and the operator puts it right where it is.
    const bool taken = ScreenKit::runAction(this, [this] { writeOutAmount(); });
    // On refusal the error has already been shown; the text is selected so the operator can type
    // over it.
    if (!taken) {
        m_line.amount()->setFocus(Qt::OtherFocusReason);
        m_line.amount()->selectAll();
    }
    return taken;
}

void TComplex_Entity::amountLeft()
{
    try {
        // A bad amount is not reported during the focus move itself; sayOnceLeft shows it once the
        // focus has settled.
        writeOutAmount();
    } catch (const UserError &) {
        Parts::sayOnceLeft(this, m_line.amount(), [this] { normaliseAmount(); });
    }
}

void TComplex_Entity::receiveAccount(const QString &ano, const QString &name)
{
    m_line.receiveAccount(ano, name);
}

void TComplex_Entity::openChart()
{
    m_host.openAccountPicker(this, this);
}

// --- Buffer and totals --------------------------------------------------------------------

bool TComplex_Entity::showBuffer(TotalsFormat format, bool moveFocus)
{
    ResultSet rows;
    // A failed read leaves the grid and totals as they were and returns false.
    if (!ScreenKit::runAction(this, [&] { rows = m_registration.lines(buffer()); }))
        return false;
    return showRows(rows, format, moveFocus);
}

bool TComplex_Entity::showRows(const ResultSet &rows, TotalsFormat format, bool moveFocus)
{
    if (!ScreenKit::runAction(this, [&] {
            m_model->setResult(rows);
            showTotals(EntryRegistration::totalsOf(rows), format);
        }))
        return false;
    const bool balanced = applyEntryBalanceColours(m_totals.debit(), m_totals.credit());
    if (moveFocus)
        (balanced ? static_cast<QWidget *>(m_description) : m_line.amount())->setFocus(Qt::OtherFocusReason);
    // Returns false both for an unbalanced entry and when filling the grid failed.
    return balanced;
}

void TComplex_Entity::showTotals(const EntryTotals &totals, TotalsFormat format)
{
    const auto text = [format](const Amount &a) {
        switch (format) {
        case TotalsFormat::AfterChange: return Format_Amount(a, kAfterChangePattern);
        case TotalsFormat::Loaded: return Format_Amount(a, kLoadedPattern);
        // FromLedger falls through to Amount_To_Text, the ledger's own formatting.
        case TotalsFormat::FromLedger: break;
        }
        return Amount_To_Text(a);
    };
    m_totals.debit()->setText(text(totals.debit));
    m_totals.credit()->setText(text(totals.credit));
    m_totals.difference()->setText(text(totals.difference()));
}

void TComplex_Entity::addLine(bool debit)
{
    // The amount is normalised first, so a refused amount adds nothing and keeps the focus.
    if (m_viewOnly || !normaliseAmount())
        return;
    m_line.lookUpIfUnnamed();

    EntryRegistration::Line line;
    line.entityNo = m_entryNumber->text();
    line.date = m_date->date();
    line.description = m_description->text();
    m_line.fill(line);
    int serial = 0;
    const bool added = ScreenKit::runAction(this, [&] {
        // The amount is read inside runAction because amount() can throw on text it cannot parse.
        line.amount = m_line.amount()->amount();
        serial = m_registration.addLine(buffer(), debit, line);
    }, m_line.focusOnRefusal(m_entryNumber));
    if (!added)
        return;
    // The grid already holds the rest of the buffer: only the new line joins it.
    ResultSet rows = m_model->result();
    // For example, with three lines shown, the fourth is appended to the model's copy instead of
    // rereading the buffer.
    EntryRegistration::appendLine(rows, serial, debit, line);
    const bool balanced = showRows(rows, TotalsFormat::AfterChange, true);
    // Whether the document number is carried into the next line depends on the side, the mode and
    // whether the entry now balances.
    const bool keepDocument = JournalRules::keepsDocument(debit, m_mode == Mode::New, balanced);
    const QString document = m_line.document()->text();
    m_line.clear();
    if (keepDocument)
        m_line.document()->setText(document);
}

void TComplex_Entity::selectLine(int row)
{
    if (m_viewOnly || row < 0 || row >= m_model->rowCount())
        return;
    QString accNo;
    int serial = 0;
    // The row's values go back into the line fields first, so a removed line can be typed again
    // from them. The amount is the sum of the debit and credit columns.
    if (!ScreenKit::runAction(this, [&] {
            const Amount amount = m_model->field(row, BufferLineColumns::kMadeen).toAmount()
                                  + m_model->field(row, BufferLineColumns::kDaeen).toAmount();
            accNo = m_model->field(row, BufferLineColumns::kAccNo).toString();
            serial = m_model->field(row, BufferLineColumns::kSn).toInt();
            m_line.amount()->setText(Format_Amount(amount, QStringLiteral("0.000")));
            m_line.name()->setResult(accNo, m_model->field(row, BufferLineColumns::kAName).toString());
            m_line.statement()->setText(m_model->field(row, BufferLineColumns::kMoreDesc).toString());
            m_line.document()->setText(m_model->field(row, BufferLineColumns::kDocNo).toString());
        }))
        return;
    if (EntryScreenParts::confirmLineRemoval(this, accNo))
        ScreenKit::runAction(this, [&] { m_registration.deleteLine(buffer(), serial); });
    // The buffer is reread even after a "no", so the grid shows the server's lines.
    showBuffer(TotalsFormat::AfterChange, true);
}

void TComplex_Entity::discard()
{
    // New mode: only the lines this window shows; one another window of the operator added
    // meanwhile stays, and shows.
    const bool fresh = m_mode == Mode::New;
    // In Modify mode shown is nullopt, and the whole Loaded buffer is discarded.
    const EntryRegistration::ShownLines shown =
        fresh ? EntryRegistration::ShownLines(Parts::shownLines(m_model)) : std::nullopt;
    ResultSet rest;
    if (!ScreenKit::runAction(this, [&] {
            m_registration.discard(buffer(), shown);
            if (fresh)
                rest = m_registration.lines(EntryRegistration::Buffer::New);
        }))
        return;
    m_model->clear();
    m_entryNumber->clear();
    m_line.clear();
    m_description->clear();
    m_totals.showZero();
    if (m_mode == Mode::New) {
        if (rest.rowCount() > 0)
            showRows(rest, TotalsFormat::AfterChange, false);
        proposeNumber();
        m_line.amount()->setFocus(Qt::OtherFocusReason);
    } else {
        // Modify mode forgets the loaded entry and its load key, so the next number typed loads
        // afresh.
        m_loaded.reset();
        showLockState();
        m_lastLoadKey.clear();
        m_date->setDate(QDate::currentDate());
        m_entryNumber->setFocus(Qt::OtherFocusReason);
    }
}

// --- Loading ------------------------------------------------------------------------------

QString TComplex_Entity::loadKey() const
{
    return JournalRules::loadKey(m_entryNumber->text(), m_date->date());
}

bool TComplex_Entity::loadEntry()
{
    // A reentry guard: a load already running refuses a second one.
    if (m_loading)
        return false;
    if (m_entryNumber->text().trimmed().isEmpty()) {
        // An empty number loads nothing; the Loaded buffer is shown as it stands and the step
        // passes.
        showBuffer(TotalsFormat::Loaded, false);
        return true;
    }
    m_loading = true;
    // The key is stored before the load, so leaving the field unchanged after a failed load does
    // not retry it.
    m_lastLoadKey = loadKey();
    m_numberEdited = false;
    std::optional<EntryRegistration::LoadedEntry> entry;
    ScreenKit::runAction(this, [&] { entry = m_registration.load(m_entryNumber->text(), m_date->date()); });
    if (entry) {
        showLoaded(*entry, TotalsFormat::Loaded);
        m_line.amount()->setFocus(Qt::OtherFocusReason);
    }
    m_loading = false;
    return entry.has_value();
}

void TComplex_Entity::showLoaded(const EntryRegistration::LoadedEntry &entry, TotalsFormat format)
{
    m_loaded = entry;
    m_date->setDate(entry.date);
    m_entryNumber->setText(entry.entityNo);
    m_description->setText(entry.description);
    m_description->setCursorPosition(0);
    // The key is recomputed from the entry's own number and date as now shown, not from what was
    // typed.
    m_lastLoadKey = loadKey();
    ScreenKit::runAction(this, [this] { m_model->setResult(m_registration.lines(EntryRegistration::Buffer::Loaded)); });
    showTotals(entry.totals, format);
    applyEntryBalanceColours(m_totals.debit(), m_totals.credit());
    showLockState();
}

void TComplex_Entity::showLockState()
{
    // A locked period takes precedence over the stored-date notice; only a lock disables the
    // register button.
    const bool locked = m_mode != Mode::New && m_loaded && m_loaded->lockedThrough.isValid();
    const bool oddDate = m_mode != Mode::New && m_loaded && !m_loaded->storedDate.isEmpty();
    m_lockNotice->setText(locked    ? PeriodLock::readOnlyNotice(m_loaded->lockedThrough)
                          : oddDate ? EntryRegistration::storedDateNotice(m_loaded->storedDate)
                                    : QString());
    m_lockNotice->setVisible(locked || oddDate);
    m_registerButton->setEnabled(!locked && !m_viewOnly);
}

void TComplex_Entity::Display_Entity(const QString &entityNo, const QDate &date)
{
    m_date->setDate(date);
    m_entryNumber->setText(entityNo);
    // Display_Entity leaves both radio buttons unchecked, so registerEntry does nothing until the
    // operator picks a mode.
    setNeitherMode();
    ScreenKit::runAction(this, [&] { showLoaded(m_registration.load(entityNo, date), TotalsFormat::FromLedger); });
}

void TComplex_Entity::correctEntity(const QString &entityNo, const QDate &date)
{
    // Checking Modify first runs modifyModeChosen, which may discard the Loaded buffer before
    // loadEntry fills it.
    m_modifyMode->setChecked(true);
    m_date->setDate(date);
    m_entryNumber->setText(entityNo);
    loadEntry();
}

// --- Registering and printing -------------------------------------------------------------

void TComplex_Entity::registerEntry()
{
    if (m_viewOnly)
        return;
    switch (m_mode) {
    case Mode::New:
        registerNew();
        break;
    case Mode::Modify:
        registerModified();
        break;
    // View mode has nothing to register.
    case Mode::View:
        break;
    }
}

void TComplex_Entity::registerNew()
{
    // Only the lines this window shows: another window of the operator shares the buffer.
    const std::vector<int> shown = Parts::shownLines(m_model);
    ResultSet lines;
    if (!ScreenKit::runAction(
            this,
            [&] { lines = m_registration.registerNew(m_entryNumber->text(), m_date->date(), m_description->text(), shown); },
            registrationRefused(TotalsFormat::AfterChange)))
        return;
    // Printing uses the lines registerNew returned; discard then clears the screen and proposes
    // the next number.
    if (m_printAfterRegistering->isChecked())
        printLines(lines);
    Messages::confirmation(this, QStringLiteral("تم تسجيل القيد بنجاح"));
    discard();
}

void TComplex_Entity::registerModified()
{
    // A locked entry is never re-registered, even when the call does not come from the disabled
    // button.
    if (m_loaded && m_loaded->lockedThrough.isValid())
        return;
    ResultSet lines;
    if (!ScreenKit::runAction(
            this,
            [&] {
                JournalRules::checkTypedNumber(m_entryNumber->text(), m_loaded);
                // The entry is identified by its loaded number and date, while the new date and
                // description come from the fields.
                lines = m_registration.registerModified(m_loaded->entityNo, m_loaded->date, m_date->date(),
                                                        m_loaded->description, m_description->text());
            },
            registrationRefused(TotalsFormat::Loaded)))
        return;
    if (m_printAfterRegistering->isChecked())
        printLines(lines);
    Messages::confirmation(this, QStringLiteral("تم تعديل القيد بنجاح"));
    discard();
}

ScreenKit::ErrorFollowUp TComplex_Entity::registrationRefused(TotalsFormat format)
{
    return [this, format](const UserError &e) {
        // A number refusal sends the focus to the number. A database error or a lines refusal
        // rereads the buffer; other refusals only show their message.
        const auto *refusal = dynamic_cast<const EntryRefusal *>(&e);
        if (refusal && refusal->field() == EntryRefusal::Field::Number)
            m_entryNumber->setFocus(Qt::OtherFocusReason);
        // Nothing was written and the buffer keeps its lines: shown as they are now when
        // another window changed them or the server failed.
        else if (dynamic_cast<const DbError *>(&e) || (refusal && refusal->field() == EntryRefusal::Field::Lines))
            showBuffer(format, false);
    };
}

void TComplex_Entity::printVoucher()
{
    ResultSet lines;
    if (!ScreenKit::runAction(this, [&] {
            lines = JournalRules::voucherLines(m_registration, m_mode == Mode::New, m_entryNumber->text());
        }))
        return;
    if (!printLines(lines))
        return;
    // In New mode a successful print, or an opened preview, registers the entry as well.
    if (m_mode == Mode::New)
        registerNew();
}

bool TComplex_Entity::printLines(const ResultSet &lines)
{
    EntryVoucher::Header header;
    header.companyName = m_context.PrnCompName;
    // The voucher number takes the date into account only when the numbering method is per month.
    header.voucherNumber = EntryVoucher::voucherNumber(
        m_entryNumber->text(), m_registration.method() == EntryNumbering::kPerMonth, m_date->date());
    header.date = m_date->date();
    header.logo = m_context.PrnLogo;
    header.description = m_description->text();
    header.preparedBy = m_context.GenOpName;
    const ReportDefinition definition = EntryVoucher::definition(header);
    const ReportRows rows = EntryVoucher::rows(lines);
    if (m_previewFirst->isChecked()) {
        ReportPreview::open(definition, rows, window());
        // A preview counts as printed; what happens in it is not reported back.
        return true;
    }
    return Print_Direct(definition, rows, window());
}

// --- Keys and leaving fields --------------------------------------------------------------

bool TComplex_Entity::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys held with any modifier other than the keypad's are left to the focused widget.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const bool lineField = watched == m_line.account() || watched == m_line.statement() || watched == m_line.document()
                               || watched == m_line.amount();
        switch (key->key()) {
        case Qt::Key_F2:
            switchMode();
            return true;
        case Qt::Key_F8:
        case Qt::Key_F9:
            // F8 adds a debit line and F9 a credit line, but only from the line's own fields.
            if (!lineField)
                return false;
            addLine(key->key() == Qt::Key_F8);
            return true;
        case Qt::Key_F12:
            // The entry number triggers registration only in New mode; in Modify, F12 from the
            // number does nothing here.
            if (lineField || watched == m_line.amount() || watched == m_line.name() || watched == m_description
                || (watched == m_entryNumber && m_mode == Mode::New)) {
                registerEntry();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // The window losing the focus to a message box or a pop-up is no leaving of a field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box or pop-up taking the focus would otherwise repeat the checks and their
        // messages.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (watched == m_date) {
            dateLeft();
            // The lock is checked only when the date field itself has no refusal, so one message
            // is given at a time.
            if (m_date->refusal().isEmpty())
                Parts::sayOnceLeft(this, m_date, [this] { dateOpen(); });
        }
        else if (watched == m_line.amount())
            amountLeft();
        else if (watched == m_entryNumber
                 && JournalRules::reloads(m_mode == Mode::Modify, m_numberEdited, loadKey(), m_lastLoadKey))
            loadEntry();
        else if (watched == m_grid && m_mode == Mode::New)
            showBuffer(TotalsFormat::AfterChange, false);
    }
    // Every event still reaches its widget; the filter only adds to the normal handling.
    return false;
}
