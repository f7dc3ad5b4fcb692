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

template <typename Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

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
}

TModify_Entry::~TModify_Entry() = default;

void TModify_Entry::buildControls()
{
    // Which entry: month, year and number, and its date.
    auto *head = new QGroupBox(this);
    m_se1 = Parts::monthSpinner(head, "SE1");
    m_se2 = Parts::yearSpinner(head, "SE2");
    m_e1 = named(new DigitsEdit(head), "E1");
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
    m_e2 = named(new AmountEdit(lineBox), "E2");
    m_e3 = named(new DigitsEdit(lineBox), "E3");
    m_e3->setMaxLength(10);
    m_speedButton1 = named(new QToolButton(lineBox), "SpeedButton1");
    m_speedButton1->setText(QStringLiteral("…"));
    m_speedButton1->setToolTip(QStringLiteral("دليل الحسابات"));
    m_speedButton1->setFocusPolicy(Qt::NoFocus);
    m_e4 = named(new LookupField(LookupField::accountNames(m_context.companyConnection), lineBox), "E4");
    m_e4->setKeyEdit(m_e3);
    m_e4->setFocusPolicy(Qt::ClickFocus);
    // The ledger's columns are narrower than the screens once offered: what is typed must fit.
    m_edit5 = named(new QLineEdit(lineBox), "Edit5");
    m_edit5->setMaxLength(20);
    m_edit5->setToolTip(QStringLiteral("رقم المستند الخاصة بالعملية الدائية او المدينة في كل بند من بنود القيد"));
    m_edit3 = named(new QLineEdit(lineBox), "Edit3");
    m_edit3->setMaxLength(25);
    m_edit3->setToolTip(QStringLiteral("شرح توضيحي للحركة الدائنة او المدينة في كل بند من بنود القيد"));
    m_bitBtn1 = Parts::button(lineBox, "BitBtn1", QStringLiteral("من مذكورين"), QStringLiteral("اضافة قيمة للجانب المدين"));
    m_bitBtn2 = Parts::button(lineBox, "BitBtn2", QStringLiteral("الى مذكورين"), QStringLiteral("اضافة قيمة للجانب الدائن"));
    auto *accountCell = new QHBoxLayout;
    accountCell->setSpacing(2);
    accountCell->addWidget(m_e3);
    accountCell->addWidget(m_speedButton1);
    auto *lineGrid = new QGridLayout(lineBox);
    lineGrid->addWidget(Parts::caption(QStringLiteral("المبلغ"), m_e2, lineBox), 0, 0);
    lineGrid->addWidget(Parts::caption(QStringLiteral("ر.الحسـاب"), m_e3, lineBox), 0, 1);
    lineGrid->addWidget(Parts::caption(QStringLiteral("الوصف"), m_e4, lineBox), 0, 2);
    lineGrid->addWidget(Parts::caption(QStringLiteral("رقم المستند"), m_edit5, lineBox), 0, 3);
    lineGrid->addWidget(Parts::caption(QStringLiteral("البيــــان"), m_edit3, lineBox), 0, 4);
    lineGrid->addWidget(m_e2, 1, 0);
    lineGrid->addLayout(accountCell, 1, 1);
    lineGrid->addWidget(m_e4, 1, 2);
    lineGrid->addWidget(m_edit5, 1, 3);
    lineGrid->addWidget(m_edit3, 1, 4);
    lineGrid->addWidget(m_bitBtn1, 1, 5);
    lineGrid->addWidget(m_bitBtn2, 1, 6);
    lineGrid->setColumnStretch(0, 2);
    lineGrid->setColumnStretch(1, 2);
    lineGrid->setColumnStretch(2, 4);
    lineGrid->setColumnStretch(3, 2);
    lineGrid->setColumnStretch(4, 3);

    m_model = Parts::linesModel(this, QStringLiteral("ر. الحساب"));
    m_grid = Parts::linesGrid(this, "DBGrid1", m_model);

    m_edit1 = Parts::totalField(this, "Edit1");
    m_edit2 = Parts::totalField(this, "Edit2");
    m_edit4 = Parts::totalField(this, "Edit4");
    m_edit4->setToolTip(QStringLiteral("المبلغ الباقي لتساوي جانبي القيد"));
    m_edit4->hide();
    // The description column of the ledger holds 120 characters.
    m_e7 = Parts::memo(this, "E7", 120);
    m_e7->setFixedHeight(52);
    auto *totals = new QGridLayout;
    totals->addWidget(Parts::caption(QStringLiteral("مجموع المدين"), m_edit1, this), 0, 0);
    totals->addWidget(m_edit1, 0, 1);
    totals->addWidget(Parts::caption(QStringLiteral("مجموع الدائن"), m_edit2, this), 0, 2);
    totals->addWidget(m_edit2, 0, 3);
    totals->addWidget(m_edit4, 0, 4);
    totals->addWidget(Parts::caption(QStringLiteral("شرح القيد"), m_e7, this), 1, 0);
    totals->addWidget(m_e7, 1, 1, 1, 4);
    totals->setColumnStretch(1, 1);
    totals->setColumnStretch(3, 1);
    totals->setColumnStretch(4, 2);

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
    setTabOrder(m_e8, m_e2);
    setTabOrder(m_e2, m_e3);
    setTabOrder(m_e3, m_edit5);
    setTabOrder(m_edit5, m_edit3);
    setTabOrder(m_edit3, m_e7);
}

void TModify_Entry::connectControls()
{
    // Month and year both lead to the number; the number loads; the date leads to the amount.
    m_navigator = new EnterNavigator({m_se1, m_se2, m_e1, m_e8, m_e2, m_e3, m_edit5, m_edit3}, this);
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
    m_navigator->setStep(m_e3, [this] { return lookUpAccount(); });

    connect(m_speedButton1, &QToolButton::clicked, this, &TModify_Entry::browseChart);
    connect(m_bitBtn1, &QPushButton::clicked, this, [this] { addLine(true); });
    connect(m_bitBtn2, &QPushButton::clicked, this, [this] { addLine(false); });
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
    for (QWidget *field : {static_cast<QWidget *>(m_e3), static_cast<QWidget *>(m_e7)})
        field->installEventFilter(this);
}

bool TModify_Entry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_e7 && event->type() == QEvent::FocusIn)
        Set_Arabic_Keyboard();
    if (watched == m_e3 && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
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
                lookUpAccount();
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
    try {
        step();
        return true;
    } catch (const EntryRefusal &e) {
        Messages::error(this, e.message());
        switch (e.field()) {
        case EntryRefusal::Field::Number: m_e1->setFocus(Qt::OtherFocusReason); break;
        case EntryRefusal::Field::Amount: m_e2->setFocus(Qt::OtherFocusReason); break;
        case EntryRefusal::Field::Account: m_e3->setFocus(Qt::OtherFocusReason); break;
        }
    } catch (const InputError &e) {
        Messages::error(this, e.message());
    } catch (const DbError &e) {
        Messages::error(this, e.message());
    }
    return false;
}

void TModify_Entry::activate()
{
    m_se2->setValue(EntryPeriod::clampYear(m_context.GenYear));
    if (m_context.GenMon >= 1 && m_context.GenMon <= 12)
        m_se1->setValue(m_context.GenMon);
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
        m_model->setResult(m_modification.lines());
        totals = m_modification.totals();
    });
    if (!ok)
        return;
    m_edit1->setText(Amount_To_Text(totals.debit));
    m_edit2->setText(Amount_To_Text(totals.credit));
    m_edit4->setText(Amount_To_Text(totals.difference()));
    if (change == Change::Loaded) {
        BalanceColours::paint(m_edit1, BalanceColours::Paint::Ordinary);
        BalanceColours::paint(m_edit2, BalanceColours::Paint::Ordinary);
        return;
    }
    const bool balanced = m_edit1->text() == m_edit2->text() && m_edit1->text() != QLatin1String("0.000");
    const auto paint = !balanced ? BalanceColours::Paint::Ordinary
                       : change == Change::Added ? BalanceColours::Paint::Balanced
                                                 : BalanceColours::Paint::Revised;
    BalanceColours::paint(m_edit1, paint);
    BalanceColours::paint(m_edit2, paint);
    m_e2->clear();
    m_e3->clear();
    m_e4->clear();
    m_clickedSerial = -1;
    (balanced ? static_cast<QWidget *>(m_e7) : m_e2)->setFocus(Qt::OtherFocusReason);
}

void TModify_Entry::showZeroTotals()
{
    for (QLineEdit *total : {m_edit1, m_edit2, m_edit4})
        total->setText(QStringLiteral("0.000"));
    BalanceColours::paint(m_edit1, BalanceColours::Paint::Ordinary);
    BalanceColours::paint(m_edit2, BalanceColours::Paint::Ordinary);
}

void TModify_Entry::clearLineFields()
{
    m_e2->clear();
    m_e3->clear();
    m_e4->clear();
    m_edit3->clear();
    m_edit5->clear();
    m_clickedSerial = -1;
}

bool TModify_Entry::lookUpAccount()
{
    return m_e4->refresh();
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
        m_e2->setText(Amount_To_Text(debit.isZero() ? credit : debit));
        m_e4->setResult(m_model->field(row, QStringLiteral("accno")).toString(),
                        m_model->field(row, QStringLiteral("aname")).toString());
        m_clickedSerial = m_model->field(row, QStringLiteral("sn")).toInt();
    });
}

void TModify_Entry::modify()
{
    if (m_e3->text().trimmed().isEmpty()) {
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
        changed = m_modification.changeLine(m_clickedSerial, m_e2->text(), m_e3->text(), m_e8->date(),
                                            m_e7->toPlainText());
    });
    if (ok)
        showBuffer(changed ? Change::Revised : Change::Loaded);
}

void TModify_Entry::addLine(bool debit)
{
    if (m_e4->text().trimmed().isEmpty() && !m_e3->text().trimmed().isEmpty())
        lookUpAccount();
    EntryRegistration::Line line;
    line.entityNo = m_e1->text();
    line.date = m_e8->date();
    line.description = m_e7->toPlainText();
    line.moreDesc = m_edit3->text();
    line.docNo = m_edit5->text();
    line.accNo = m_e3->text().trimmed();
    line.accName = m_e4->text();
    if (run([&] { m_modification.addLine(debit, m_e2->text(), line); }))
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
    if (Messages::askYesNo(this, Messages::Kind::Error,
                           QStringLiteral("هل ترغب في حذف الحساب رقم ") + accNo + QStringLiteral(" من القيد")))
        run([&] { m_modification.deleteLine(serial); });
    showBuffer(Change::Revised);
}

void TModify_Entry::save()
{
    if (!run([this] { m_modification.save(m_e8->date(), m_e7->toPlainText()); }))
        return;
    Messages::confirmation(this, QStringLiteral("تم تعديل القيد بنجاح"));
    showZeroTotals();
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
    for (QLineEdit *total : {m_edit1, m_edit2, m_edit4})
        total->clear();
    BalanceColours::paint(m_edit1, BalanceColours::Paint::Ordinary);
    BalanceColours::paint(m_edit2, BalanceColours::Paint::Ordinary);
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
