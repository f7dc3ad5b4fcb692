#include "entries/ui/tmodify_entry.h"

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
#include "entries/core/entryperiod.h"
#include "entries/core/entryrefusal.h"
#include "app/widgets/activationwatcher.h"
#include "entries/ui/entryscreenparts.h"
#include "reports/layouts/modifiedentryvoucher.h"
#include "reports/ui/reportpreview.h"
#include "store/amountformat.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/ledger/workstation.h"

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

TModify_Entry::TModify_Entry(AppContext &context, QWidget *parent)
    : QWidget(parent),
      m_context(context),
      m_modification(context.companyConnection, context.GenOpName)
{
    setObjectName(QStringLiteral("Modify_Entry"));
    setWindowTitle(QStringLiteral("تعديل بيانات قيد"));
    setLayoutDirection(Qt::RightToLeft);
    resize(999, 600);
    buildControls();
    connectControls();
    new ActivationWatcher(this, [this] { refresh(); });
}

TModify_Entry::~TModify_Entry() = default;

void TModify_Entry::buildControls()
{
    // Which entry: month, year and number, and its date.
    auto *head = new QGroupBox(this);
    m_se1 = Parts::monthSpinner(head, "SE1");
    m_se2 = Parts::yearSpinner(head, "SE2");
    m_e1 = new DigitsEdit(head);
    m_e1->setObjectName(QStringLiteral("E1"));
    m_e1->setMaxLength(9);
    m_e1->setMaximumWidth(110);
    m_e8 = Parts::dateField(head, "E8");
    auto *headRow = new QHBoxLayout(head);
    headRow->addWidget(Parts::caption(QStringLiteral("الشهر"), m_se1, head));
    headRow->addWidget(m_se1);
    headRow->addSpacing(16);
    headRow->addWidget(Parts::caption(QStringLiteral("السنــــــــة"), m_se2, head));
    headRow->addWidget(m_se2);
    headRow->addSpacing(16);
    headRow->addWidget(Parts::caption(QStringLiteral("رقم القيد"), m_e1, head));
    headRow->addWidget(m_e1);
    headRow->addSpacing(30);
    headRow->addWidget(Parts::caption(QStringLiteral("التاريخ"), m_e8, head));
    headRow->addWidget(m_e8);
    headRow->addStretch();

    // One line.
    auto *lineBox = new QGroupBox(this);
    m_line.build(lineBox, m_context.companyConnection, {QStringLiteral("المبلغ"), QStringLiteral("ر.الحسـاب")});
    m_line.document()->setToolTip(QStringLiteral("رقم المستند الخاصة بالعملية الدائية او المدينة في كل بند من بنود القيد"));
    m_line.statement()->setToolTip(QStringLiteral("شرح توضيحي للحركة الدائنة او المدينة في كل بند من بنود القيد"));

    m_model = Parts::linesModel(this, QStringLiteral("ر. الحساب"));
    m_grid = Parts::linesGrid(this, "DBGrid1", m_model);

    m_totals.build(this);
    m_totals.difference()->hide();
    // The description column of the ledger holds 120 characters.
    m_e7 = Parts::memo(this, "E7", 120);
    m_e7->setFixedHeight(52);
    QGridLayout *totals = m_totals.layout(this, m_e7, 2);

    m_b1 = Parts::button(this, "B1", QStringLiteral("تعديل"));
    m_b2 = Parts::button(this, "B2", QStringLiteral("حفظ"));
    m_bitBtn3 = Parts::button(this, "BitBtn3", QStringLiteral("تراجع"));
    m_bitBtn4 = Parts::button(this, "BitBtn4", QStringLiteral("طباعة"));
    m_b3 = Parts::button(this, "B3", QStringLiteral("خروج"));
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {m_b1, m_b2, m_bitBtn3, m_bitBtn4, m_b3}) {
        b->setMinimumWidth(95);
        commands->addWidget(b);
    }
    commands->addStretch();

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->addWidget(head);
    main->addWidget(lineBox);
    main->addWidget(m_grid, 1);
    main->addLayout(totals);
    main->addLayout(commands);

    setTabOrder(m_se1, m_se2);
    setTabOrder(m_se2, m_e1);
    setTabOrder(m_e1, m_e8);
    m_line.chainTabs(m_e8, m_e7);
}

void TModify_Entry::connectControls()
{
    // Month and year both lead to the number; the number loads; the date leads to the amount.
    m_navigator = new EnterNavigator(QList<QWidget *>{m_se1, m_se2, m_e1, m_e8} + m_line.enterOrder(), this);
    const auto toNumber = [this] {
        m_e1->setFocus(Qt::TabFocusReason);
        m_e1->selectAll();
        return false;
    };
    m_navigator->setStep(m_se1, toNumber);
    m_navigator->setStep(m_se2, toNumber);
    m_navigator->setStep(m_e1, [this] {
        if (!m_e1->text().trimmed().isEmpty())
            loadEntry();
        return false;
    });
    m_navigator->setStep(m_line.account(), [this] { return m_line.lookUp(); });

    connect(m_line.chartButton(), &QToolButton::clicked, this, &TModify_Entry::browseChart);
    connect(m_line.debitButton(), &QPushButton::clicked, this, [this] { addLine(true); });
    connect(m_line.creditButton(), &QPushButton::clicked, this, [this] { addLine(false); });
    connect(m_b1, &QPushButton::clicked, this, &TModify_Entry::modify);
    connect(m_b2, &QPushButton::clicked, this, &TModify_Entry::save);
    connect(m_bitBtn3, &QPushButton::clicked, this, &TModify_Entry::abandon);
    connect(m_bitBtn4, &QPushButton::clicked, this, &TModify_Entry::printVoucher);
    connect(m_b3, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { selectRow(index.row()); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) { removeRow(index.row()); });

    Parts::closeOnEscape(this);
    Install_Chart_Shortcuts(this, [this] { browseChart(); },
                            {{QKeySequence(Qt::Key_F4), QStringLiteral("بحث في الدليل")}});
    for (QWidget *field : {static_cast<QWidget *>(m_line.account()), static_cast<QWidget *>(m_e7)})
        field->installEventFilter(this);
}

bool TModify_Entry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_e7 && event->type() == QEvent::FocusIn)
        Set_Arabic_Keyboard();
    if (watched == m_line.account() && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        if (k == Qt::Key_F8 || k == Qt::Key_F9 || k == Qt::Key_F12) {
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

void TModify_Entry::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        activate();
}

void TModify_Entry::closeEvent(QCloseEvent *event)
{
    abandon();
    QWidget::closeEvent(event);
}

bool TModify_Entry::run(const std::function<void()> &step)
{
    return ScreenKit::runAction(this, step, m_line.focusOnRefusal(m_e1));
}

void TModify_Entry::refresh()
{
    try {
        m_modification.readMethod();
    } catch (const DbError &) {
        return;   // the next step that needs the server reports it
    }
    m_se1->setEnabled(m_modification.method() == EntryNumbering::kPerMonth);
    if (!m_modification.loaded())
        Parts::showPeriod(m_se1, m_se2, m_shownPeriod, m_context.GenMon, m_context.GenYear, false);
}

void TModify_Entry::activate()
{
    Parts::showPeriod(m_se1, m_se2, m_shownPeriod, m_context.GenMon, m_context.GenYear, true);
    const QDate working = QDate::fromString(m_context.GenDate, QStringLiteral("dd/MM/yyyy"));
    m_e8->setDate(working.isValid() ? working : QDate::currentDate());
    run([this] { m_modification.readMethod(); });
    // Under one sequence a year the month plays no part in finding the entry.
    m_se1->setEnabled(m_modification.method() == EntryNumbering::kPerMonth);
    (m_se1->isEnabled() ? static_cast<QWidget *>(m_se1) : m_e1)->setFocus(Qt::OtherFocusReason);
}

bool TModify_Entry::loadEntry()
{
    m_se1->interpretText();
    m_se2->interpretText();
    std::optional<EntryModification::Loaded> loaded;
    const bool ok = run([&] { loaded = m_modification.load(m_e1->text(), m_se1->value(), m_se2->value()); });
    if (!ok)
        return false;
    m_clickedSerial = -1;
    m_loadedMonthText = m_se1->text();
    if (loaded && loaded->date.isValid())
        m_e8->setDate(loaded->date);
    m_e7->setPlainText(loaded ? loaded->description : QString());
    showBuffer(Change::Loaded);
    m_e1->setFocus(Qt::OtherFocusReason);
    return true;
}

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
    (balanced ? static_cast<QWidget *>(m_e7) : m_line.amount())->setFocus(Qt::OtherFocusReason);
}

void TModify_Entry::clearLineFields()
{
    m_line.clear();
    m_clickedSerial = -1;
}

void TModify_Entry::browseChart()
{
    TtvAcc_Chart::openModal(m_context, this);
}

void TModify_Entry::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    run([&] {
        const Amount debit = m_model->field(row, QStringLiteral("madeen")).toAmount();
        const Amount credit = m_model->field(row, QStringLiteral("daeen")).toAmount();
        m_line.amount()->setText(Amount_To_Text(debit.isZero() ? credit : debit));
        m_line.name()->setResult(m_model->field(row, QStringLiteral("accno")).toString(),
                        m_model->field(row, QStringLiteral("aname")).toString());
        m_clickedSerial = m_model->field(row, QStringLiteral("sn")).toInt();
    });
}

void TModify_Entry::modify()
{
    if (m_line.account()->text().trimmed().isEmpty()) {
        if (!m_modification.loaded()) {
            Messages::error(this, QStringLiteral("يجب تحديد القيد"));
            return;
        }
        // No line in hand: the change is the entry's date or description.
        run([this] { m_modification.changeHeader(m_e8->date(), m_e7->toPlainText()); });
        return;
    }
    bool changed = false;
    const bool ok = run([&] {
        changed = m_modification.changeLine(m_clickedSerial, m_line.amount()->text(), m_line.account()->text(), m_e8->date(),
                                            m_e7->toPlainText());
    });
    if (ok)
        showBuffer(changed ? Change::Revised : Change::Loaded);
}

void TModify_Entry::addLine(bool debit)
{
    m_line.lookUpIfUnnamed();
    EntryRegistration::Line line;
    line.entityNo = m_e1->text();
    line.date = m_e8->date();
    line.description = m_e7->toPlainText();
    m_line.fill(line);
    line.accNo = line.accNo.trimmed();
    if (run([&] { m_modification.addLine(debit, m_line.amount()->text(), line); }))
        showBuffer(Change::Added);
}

void TModify_Entry::removeRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    QString accNo;
    int serial = 0;
    if (!run([&] {
            accNo = m_model->field(row, QStringLiteral("accno")).toString();
            serial = m_model->field(row, QStringLiteral("sn")).toInt();
        }))
        return;
    if (EntryScreenParts::confirmLineRemoval(this, accNo))
        run([&] { m_modification.deleteLine(serial); });
    showBuffer(Change::Revised);
}

void TModify_Entry::save()
{
    if (!run([this] { m_modification.save(m_e8->date(), m_e7->toPlainText()); }))
        return;
    Messages::confirmation(this, QStringLiteral("تم تعديل القيد بنجاح"));
    m_totals.showZero();
    m_e7->clear();
    m_e1->clear();
    clearLineFields();
    m_model->clear();
    m_e8->setDate(QDate::currentDate());
    m_e1->setFocus(Qt::OtherFocusReason);
}

void TModify_Entry::abandon()
{
    m_modification.abandon();
    m_e1->clear();
    clearLineFields();
    m_e7->clear();
    m_totals.clear();
    m_model->clear();
    m_e8->setDate(QDate::currentDate());
    m_e1->setFocus(Qt::OtherFocusReason);
}

void TModify_Entry::printVoucher()
{
    ResultSet lines;
    if (!run([&] {
            m_modification.checkVoucher(m_e1->text());
            lines = m_modification.lines();
        }))
        return;
    ModifiedEntryVoucher::Header header;
    header.companyName = m_context.GenCompName;
    header.voucherNumber = ModifiedEntryVoucher::voucherNumber(
        m_e1->text(), m_modification.method() == EntryNumbering::kPerMonth, m_loadedMonthText);
    header.date = m_e8->date();
    header.logo = m_context.PrnLogo;
    header.description = m_modification.loaded() ? m_modification.loaded()->description : m_e7->toPlainText();
    ReportPreview::open(ModifiedEntryVoucher::definition(header), ModifiedEntryVoucher::rows(lines), this);
}
