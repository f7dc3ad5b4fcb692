#include "entries/ui/tcomplex_entity.h"

#include "accounts/ui/ttvacc_chart.h"
#include "app/core/appcontext.h"
#include "app/widgets/amountedit.h"
#include "app/widgets/balancecolours.h"
#include "app/widgets/chartshortcuts.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "entries/core/entrynumbering.h"
#include "entries/core/entryrefusal.h"
#include "entries/ui/entryscreenparts.h"
#include "reports/layouts/entryvoucher.h"
#include "reports/ui/printdirect.h"
#include "reports/ui/reportpreview.h"
#include "store/amountformat.h"
#include "store/dberror.h"
#include "store/inputerror.h"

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

const QString kAfterChangePattern = QStringLiteral("###,###,###.000");
const QString kLoadedPattern = QStringLiteral("###,###,##0.000");
const QString kNoEntry = QStringLiteral("يجب تحديد القيد");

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

TComplex_Entity::TComplex_Entity(AppContext &context, QWidget *parent)
    : QWidget(parent),
      m_context(context),
      m_registration(context.companyConnection, context.GenOpName)
{
    setObjectName(QStringLiteral("Complex_Entity"));
    setWindowTitle(QStringLiteral("قيــــود اليومية"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 620);
    buildControls();
    connectControls();
    startNewMode();
}

TComplex_Entity::~TComplex_Entity() = default;

void TComplex_Entity::buildControls()
{
    // The entry: mode, date and number.
    auto *head = new QGroupBox(this);
    m_rb1 = named(new QRadioButton(QStringLiteral("جديد"), head), "RB1");
    m_rb2 = named(new QRadioButton(QStringLiteral("تعديل"), head), "RB2");
    m_rb1->setChecked(true);
    m_e8 = Parts::dateField(head, "E8");
    m_e1 = named(new DigitsEdit(head), "E1", 9);
    m_e1->setMaximumWidth(110);
    auto *headRow = new QHBoxLayout(head);
    headRow->addWidget(m_rb1);
    headRow->addWidget(m_rb2);
    headRow->addSpacing(30);
    headRow->addWidget(Parts::caption(QStringLiteral("التاريخ"), m_e8, head));
    headRow->addWidget(m_e8);
    headRow->addSpacing(20);
    headRow->addWidget(Parts::caption(QStringLiteral("رقم القيد"), m_e1, head));
    headRow->addWidget(m_e1);
    headRow->addStretch();

    // One line of the entry.
    auto *lineBox = new QGroupBox(this);
    m_line.build(lineBox, m_context.companyConnection, {QStringLiteral("المبلــغ"), QStringLiteral("رقم الحساب")});

    // The buffer.
    m_grid = named(new ResultGrid(this), "DBGrid1");
    using Column = ResultTableModel::Column;
    m_model = new ResultTableModel({Column::amount(QStringLiteral("madeen"), QStringLiteral("مدين"), kLoadedPattern, 110),
                                    Column::amount(QStringLiteral("daeen"), QStringLiteral("دائن"), kLoadedPattern, 110),
                                    Column::text(QStringLiteral("accno"), QStringLiteral("ر.الحساب"), 100),
                                    Column::text(QStringLiteral("aname"), QStringLiteral("اسم الحســــــــاب"), 230),
                                    Column::text(QStringLiteral("moredesc"), QStringLiteral("البيـــــان"), 180),
                                    Column::text(QStringLiteral("docno"), QStringLiteral("المستند"), 110)},
                                   this);
    m_model->setDebitField(QStringLiteral("madeen"));
    m_grid->setResultModel(m_model);

    // Totals and the entry's description.
    m_totals.build(this);
    m_e7 = named(new QLineEdit(this), "E7", 120);
    QGridLayout *totals = m_totals.layout(this, m_e7, 1);

    // Commands.
    m_b1 = Parts::button(this, "B1", QStringLiteral("حفظ"));
    m_b2 = Parts::button(this, "B2", QStringLiteral("طباعة"));
    m_bitBtn3 = Parts::button(this, "BitBtn3", QStringLiteral("تراجع"));
    m_b3 = Parts::button(this, "B3", QStringLiteral("خروج"));
    m_checkBox1 = named(new QCheckBox(QStringLiteral("طباعة بعد الحفظ"), this), "CheckBox1");
    m_chk1 = named(new QCheckBox(QStringLiteral("معاينة قبل الطباعة"), this), "chk1");
    m_chk1->setChecked(true);
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {m_b1, m_b2, m_bitBtn3, m_b3}) {
        b->setMinimumWidth(95);
        commands->addWidget(b);
    }
    commands->addSpacing(24);
    commands->addWidget(m_checkBox1);
    commands->addWidget(m_chk1);
    commands->addStretch();

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->addWidget(head);
    main->addWidget(lineBox);
    main->addWidget(m_grid, 1);
    main->addLayout(totals);
    main->addLayout(commands);

    setTabOrder(m_e8, m_e1);
    m_line.chainTabs(m_e1, m_e7);
}

void TComplex_Entity::connectControls()
{
    m_navigator = new EnterNavigator(QList<QWidget *>{m_e8, m_e1} + m_line.enterOrder(), this);
    m_navigator->setStep(m_e8, [this] {
        dateLeft();
        return true;
    });
    m_navigator->setStep(m_e1, [this] { return m_mode != Mode::Modify || loadEntry(); });
    m_navigator->setStep(m_line.amount(), [this] {
        normaliseAmount();
        return true;
    });
    m_navigator->setStep(m_line.account(), [this] { return m_line.lookUp(); });

    connect(m_rb1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            newModeChosen();
    });
    connect(m_rb2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            modifyModeChosen();
    });
    connect(m_e1, &QLineEdit::textEdited, this, [this] { m_numberEdited = true; });
    connect(m_line.chartButton(), &QToolButton::clicked, this, &TComplex_Entity::openChart);
    connect(m_line.debitButton(), &QPushButton::clicked, this, [this] { addLine(true); });
    connect(m_line.creditButton(), &QPushButton::clicked, this, [this] { addLine(false); });
    connect(m_b1, &QPushButton::clicked, this, &TComplex_Entity::registerEntry);
    connect(m_b2, &QPushButton::clicked, this, &TComplex_Entity::printVoucher);
    // "تراجع" throws every line away: only after a yes.
    connect(m_bitBtn3, &QPushButton::clicked, this, [this] {
        if (m_model->rowCount() == 0
            || Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral("هل ترغب فعلاً في الغاء جميع سطور القيد")))
            discard();
    });
    connect(m_b3, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) { selectLine(index.row()); });

    Parts::closeOnEscape(this);

    Install_Chart_Shortcuts(this, [this] { openChart(); });
    // Shown in the context menu only; F2 itself is taken in eventFilter, where it works from
    // every field of the screen.
    m_switchAction = new QAction(QStringLiteral("تبديل"), this);
    m_switchAction->setShortcut(QKeySequence(Qt::Key_F2));
    m_switchAction->setShortcutContext(Qt::WidgetShortcut);
    m_switchAction->setShortcutVisibleInContextMenu(true);
    connect(m_switchAction, &QAction::triggered, this, &TComplex_Entity::switchMode);
    addAction(m_switchAction);

    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

EntryRegistration::Buffer TComplex_Entity::buffer() const
{
    return m_mode == Mode::New ? EntryRegistration::Buffer::New : EntryRegistration::Buffer::Loaded;
}

// --- Modes --------------------------------------------------------------------------------

void TComplex_Entity::startNewMode()
{
    m_mode = Mode::New;
    m_b1->setText(QStringLiteral("حفظ"));
    try {
        m_registration.readMethod();
    } catch (const DbError &e) {
        Messages::error(this, e.message());
    }
    m_e8->setDate(QDate::currentDate());
    proposeNumber();
    showBuffer(TotalsFormat::AfterChange, true);
}

void TComplex_Entity::newModeChosen()
{
    startNewMode();
    m_e8->setFocus(Qt::OtherFocusReason);
}

void TComplex_Entity::modifyModeChosen()
{
    m_mode = Mode::Modify;
    m_b1->setText(QStringLiteral("تعديل"));
    // Lines left from an entry this screen did not load cannot be registered again: the
    // date and description they were loaded with are gone.
    if (!m_loaded) {
        try {
            m_registration.discard(EntryRegistration::Buffer::Loaded);
        } catch (const DbError &e) {
            Messages::error(this, e.message());
        }
    }
    showBuffer(m_loaded ? TotalsFormat::Loaded : TotalsFormat::AfterChange, false);
    m_e8->setFocus(Qt::OtherFocusReason);
}

void TComplex_Entity::setNeitherMode()
{
    for (QRadioButton *rb : {m_rb1, m_rb2}) {
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
    m_mode = Mode::View;
}

void TComplex_Entity::switchMode()
{
    if (m_rb1->isChecked())
        m_rb2->setChecked(true);
    else
        m_rb1->setChecked(true);
}

// --- Fields -------------------------------------------------------------------------------

void TComplex_Entity::proposeNumber()
{
    try {
        m_e1->setText(m_registration.nextNumber(m_e8->date()));
        m_proposedFor = m_e8->date();
        m_numberEdited = false;
    } catch (const DbError &e) {
        Messages::error(this, e.message());
    }
}

void TComplex_Entity::dateLeft()
{
    // Passing through the date keeps a number the operator typed; a new date gets its own.
    if (m_mode == Mode::New && m_e8->date() != m_proposedFor)
        proposeNumber();
}

void TComplex_Entity::normaliseAmount()
{
    const QString text = m_line.amount()->text().trimmed();
    if (text.isEmpty() || text == QLatin1String(".")) {
        m_line.amount()->setText(QStringLiteral("0.000"));
        return;
    }
    try {
        m_line.amount()->setText(Format_Amount(m_line.amount()->amount(), QStringLiteral("0.000")));
    } catch (const InputError &e) {
        Messages::error(this, e.message());
    }
}

void TComplex_Entity::receiveAccount(const QString &ano, const QString &name)
{
    m_line.receiveAccount(ano, name);
}

void TComplex_Entity::openChart()
{
    TtvAcc_Chart::openModal(m_context, this, TtvAcc_Chart::PickerCaller, this);
}

// --- Buffer and totals --------------------------------------------------------------------

bool TComplex_Entity::showBuffer(TotalsFormat format, bool moveFocus)
{
    try {
        return showRows(m_registration.lines(buffer()), format, moveFocus);
    } catch (const DbError &e) {
        Messages::error(this, e.message());
        return false;
    }
}

bool TComplex_Entity::showRows(const ResultSet &rows, TotalsFormat format, bool moveFocus)
{
    try {
        m_model->setResult(rows);
        showTotals(EntryRegistration::totalsOf(rows), format);
    } catch (const DbError &e) {
        Messages::error(this, e.message());
        return false;
    }
    const bool balanced = Apply_Entry_Balance_Colours(m_totals.debit(), m_totals.credit());
    if (moveFocus)
        (balanced ? static_cast<QWidget *>(m_e7) : m_line.amount())->setFocus(Qt::OtherFocusReason);
    return balanced;
}

void TComplex_Entity::showTotals(const EntryTotals &totals, TotalsFormat format)
{
    const auto text = [format](const Amount &a) {
        switch (format) {
        case TotalsFormat::AfterChange: return Format_Amount(a, kAfterChangePattern);
        case TotalsFormat::Loaded: return Format_Amount(a, kLoadedPattern);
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
    normaliseAmount();
    m_line.lookUpIfUnnamed();

    EntryRegistration::Line line;
    line.entityNo = m_e1->text();
    line.date = m_e8->date();
    line.description = m_e7->text();
    m_line.fill(line);
    int serial = 0;
    const bool added = ScreenKit::runAction(this, [&] {
        line.amount = m_line.amount()->amount();
        serial = m_registration.addLine(buffer(), debit, line);
    }, m_line.focusOnRefusal(m_e1));
    if (!added)
        return;
    // The grid already holds the rest of the buffer: only the new line joins it.
    ResultSet rows = m_model->result();
    EntryRegistration::appendLine(rows, serial, debit, line);
    const bool balanced = showRows(rows, TotalsFormat::AfterChange, true);
    const bool keepDocument = debit && m_mode == Mode::New && balanced;
    const QString document = m_line.document()->text();
    m_line.clear();
    if (keepDocument)
        m_line.document()->setText(document);
}

void TComplex_Entity::selectLine(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    QString accNo;
    int serial = 0;
    try {
        const Amount amount = m_model->field(row, QStringLiteral("madeen")).toAmount()
                              + m_model->field(row, QStringLiteral("daeen")).toAmount();
        accNo = m_model->field(row, QStringLiteral("accno")).toString();
        serial = m_model->field(row, QStringLiteral("sn")).toInt();
        m_line.amount()->setText(Format_Amount(amount, QStringLiteral("0.000")));
        m_line.name()->setResult(accNo, m_model->field(row, QStringLiteral("aname")).toString());
        m_line.statement()->setText(m_model->field(row, QStringLiteral("moredesc")).toString());
        m_line.document()->setText(m_model->field(row, QStringLiteral("docno")).toString());
    } catch (const DbError &e) {
        Messages::error(this, e.message());
        return;
    }
    if (EntryScreenParts::confirmLineRemoval(this, accNo)) {
        try {
            m_registration.deleteLine(buffer(), serial);
        } catch (const DbError &e) {
            Messages::error(this, e.message());
        } catch (const InputError &e) {
            Messages::error(this, e.message());
        }
    }
    showBuffer(TotalsFormat::AfterChange, true);
}

void TComplex_Entity::discard()
{
    try {
        m_registration.discard(buffer());
    } catch (const DbError &e) {
        Messages::error(this, e.message());
        return;
    }
    m_model->clear();
    m_e1->clear();
    m_line.clear();
    m_e7->clear();
    m_totals.showZero();
    if (m_mode == Mode::New) {
        proposeNumber();
        m_line.amount()->setFocus(Qt::OtherFocusReason);
    } else {
        m_loaded.reset();
        m_lastLoadKey.clear();
        m_e8->setDate(QDate::currentDate());
        m_e1->setFocus(Qt::OtherFocusReason);
    }
}

// --- Loading ------------------------------------------------------------------------------

QString TComplex_Entity::loadKey() const
{
    return m_e1->text().trimmed() + QLatin1Char('|') + m_e8->date().toString(QStringLiteral("yyyyMM"));
}

bool TComplex_Entity::loadEntry()
{
    if (m_loading)
        return false;
    if (m_e1->text().trimmed().isEmpty()) {
        showBuffer(TotalsFormat::Loaded, false);
        return true;
    }
    m_loading = true;
    m_lastLoadKey = loadKey();
    m_numberEdited = false;
    std::optional<EntryRegistration::LoadedEntry> entry;
    try {
        entry = m_registration.load(m_e1->text(), m_e8->date());
    } catch (const InputError &e) {
        Messages::error(this, e.message());
    } catch (const DbError &e) {
        Messages::error(this, e.message());
    }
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
    m_e8->setDate(entry.date);
    m_e1->setText(entry.entityNo);
    m_e7->setText(entry.description);
    m_e7->setCursorPosition(0);
    m_lastLoadKey = loadKey();
    try {
        m_model->setResult(m_registration.lines(EntryRegistration::Buffer::Loaded));
    } catch (const DbError &e) {
        Messages::error(this, e.message());
    }
    showTotals(entry.totals, format);
    Apply_Entry_Balance_Colours(m_totals.debit(), m_totals.credit());
}

void TComplex_Entity::Display_Entity(const QString &entityNo, const QDate &date)
{
    m_e8->setDate(date);
    m_e1->setText(entityNo);
    setNeitherMode();
    try {
        showLoaded(m_registration.load(entityNo, date), TotalsFormat::FromLedger);
    } catch (const InputError &e) {
        Messages::error(this, e.message());
    } catch (const DbError &e) {
        Messages::error(this, e.message());
    }
}

void TComplex_Entity::Correct_Entity(const QString &entityNo, const QDate &date)
{
    m_rb2->setChecked(true);
    m_e8->setDate(date);
    m_e1->setText(entityNo);
    loadEntry();
}

// --- Registering and printing -------------------------------------------------------------

void TComplex_Entity::registerEntry()
{
    switch (m_mode) {
    case Mode::New:
        registerNew();
        break;
    case Mode::Modify:
        registerModified();
        break;
    case Mode::View:
        break;
    }
}

void TComplex_Entity::registerNew()
{
    ResultSet lines;
    try {
        lines = m_registration.registerNew(m_e1->text(), m_e8->date(), m_e7->text());
    } catch (const EntryRefusal &e) {
        Messages::error(this, e.message());
        if (e.field() == EntryRefusal::Field::Number)
            m_e1->setFocus(Qt::OtherFocusReason);
        return;
    } catch (const InputError &e) {
        Messages::error(this, e.message());
        return;
    } catch (const DbError &e) {
        // Nothing was written and the buffer keeps its lines.
        Messages::error(this, e.message());
        showBuffer(TotalsFormat::AfterChange, false);
        return;
    }
    if (m_checkBox1->isChecked())
        printLines(lines);
    Messages::confirmation(this, QStringLiteral("تم تسجيل القيد بنجاح"));
    discard();
}

void TComplex_Entity::registerModified()
{
    bool sameNumber = false;
    if (m_loaded) {
        bool ok = false;
        const int typed = m_e1->text().trimmed().toInt(&ok);
        sameNumber = ok && typed == m_loaded->entityNo.toInt();
    }
    // A number typed after loading that named no entry would otherwise replace that entry's
    // lines with the loaded one's.
    if (!sameNumber) {
        Messages::error(this, kNoEntry);
        m_e1->setFocus(Qt::OtherFocusReason);
        return;
    }
    ResultSet lines;
    try {
        lines = m_registration.registerModified(m_loaded->entityNo, m_loaded->date, m_e8->date(),
                                                m_loaded->description, m_e7->text());
    } catch (const InputError &e) {
        Messages::error(this, e.message());
        return;
    } catch (const DbError &e) {
        Messages::error(this, e.message());
        showBuffer(TotalsFormat::Loaded, false);
        return;
    }
    if (m_checkBox1->isChecked())
        printLines(lines);
    Messages::confirmation(this, QStringLiteral("تم تعديل القيد بنجاح"));
    discard();
}

void TComplex_Entity::printVoucher()
{
    if (m_e1->text().trimmed().isEmpty()) {
        Messages::error(this, QStringLiteral("يجب تحديد رقم القيد"));
        return;
    }
    ResultSet lines;
    EntryTotals totals;
    try {
        lines = m_registration.lines(buffer());
        totals = EntryRegistration::totalsOf(lines);
    } catch (const DbError &e) {
        Messages::error(this, e.message());
        return;
    }
    if (m_mode == Mode::New && lines.rowCount() == 0) {
        Messages::error(this, QStringLiteral("لم يتم تسجيل اي بيانات بالقيد"));
        return;
    }
    if (totals.debit != totals.credit) {
        Messages::error(this, QStringLiteral("لا يمكن طباعة قيد غير متساوي الطرفين"));
        return;
    }
    if (!printLines(lines))
        return;
    if (m_mode == Mode::New)
        registerNew();
}

bool TComplex_Entity::printLines(const ResultSet &lines)
{
    EntryVoucher::Header header;
    header.companyName = m_context.PrnCompName;
    header.voucherNumber = EntryVoucher::voucherNumber(m_e1->text(), m_registration.method() == EntryNumbering::kPerMonth,
                                                       m_e8->date());
    header.date = m_e8->date();
    header.logo = m_context.PrnLogo;
    header.description = m_e7->text();
    header.preparedBy = m_context.GenOpName;
    const ReportDefinition definition = EntryVoucher::definition(header);
    const ReportRows rows = EntryVoucher::rows(lines);
    if (m_chk1->isChecked()) {
        ReportPreview::open(definition, rows, window());
        return true;
    }
    return Print_Direct(definition, rows, window());
}

// --- Keys and leaving fields --------------------------------------------------------------

bool TComplex_Entity::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const bool lineField = watched == m_line.account() || watched == m_line.statement() || watched == m_line.document();
        switch (key->key()) {
        case Qt::Key_F2:
            switchMode();
            return true;
        case Qt::Key_F8:
        case Qt::Key_F9:
            if (!lineField)
                return false;
            addLine(key->key() == Qt::Key_F8);
            return true;
        case Qt::Key_F12:
            if (lineField || watched == m_line.amount() || watched == m_line.name() || watched == m_e7
                || (watched == m_e1 && m_mode == Mode::New)) {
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
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (watched == m_e8)
            dateLeft();
        else if (watched == m_line.amount())
            normaliseAmount();
        else if (watched == m_e1 && m_mode == Mode::Modify && m_numberEdited && loadKey() != m_lastLoadKey)
            loadEntry();
        else if (watched == m_grid && m_mode == Mode::New)
            showBuffer(TotalsFormat::AfterChange, false);
    }
    return false;
}
