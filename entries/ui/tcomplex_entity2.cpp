#include "entries/ui/tcomplex_entity2.h"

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
#include "entries/core/entryperiod.h"
#include "entries/core/entryrefusal.h"
#include "entries/ui/entryscreenparts.h"
#include "store/amountformat.h"
#include "store/dberror.h"
#include "store/inputerror.h"
#include "store/ledger/workstation.h"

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

template <typename Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

TComplex_Entity2::TComplex_Entity2(AppContext &context, QWidget *parent)
    : QWidget(parent),
      m_context(context),
      m_entry(context.companyConnection, context.GenOpName)
{
    setObjectName(QStringLiteral("Complex_Entity2"));
    setWindowTitle(QStringLiteral("قيد استدراكي"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 600);
    buildControls();
    connectControls();
}

TComplex_Entity2::~TComplex_Entity2() = default;

void TComplex_Entity2::buildControls()
{
    auto *head = new QGroupBox(this);
    m_e8 = Parts::dateField(head, "E8");
    m_e1 = named(new DigitsEdit(head), "E1");
    m_e1->setMaxLength(9);
    m_e1->setMaximumWidth(110);
    auto *headRow = new QHBoxLayout(head);
    headRow->addWidget(Parts::caption(QStringLiteral("التاريخ"), m_e8, head));
    headRow->addWidget(m_e8);
    headRow->addSpacing(30);
    headRow->addWidget(Parts::caption(QStringLiteral("رقم القيد"), m_e1, head));
    headRow->addWidget(m_e1);
    headRow->addStretch();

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
    m_edit5 = named(new QLineEdit(lineBox), "Edit5");
    m_edit5->setMaxLength(20);
    // Room for the amount in words; the ledger keeps the first 25 characters of it.
    m_edit3 = named(new QLineEdit(lineBox), "Edit3");
    m_edit3->setMaxLength(100);
    m_bitBtn1 = Parts::button(lineBox, "BitBtn1", QStringLiteral("من مذكورين"), QStringLiteral("اضافة قيمة للجانب المدين"));
    m_bitBtn2 = Parts::button(lineBox, "BitBtn2", QStringLiteral("الى مذكورين"), QStringLiteral("اضافة قيمة للجانب الدائن"));
    auto *accountCell = new QHBoxLayout;
    accountCell->setSpacing(2);
    accountCell->addWidget(m_e3);
    accountCell->addWidget(m_speedButton1);
    auto *lineGrid = new QGridLayout(lineBox);
    lineGrid->addWidget(Parts::caption(QStringLiteral("المبلــغ"), m_e2, lineBox), 0, 0);
    lineGrid->addWidget(Parts::caption(QStringLiteral("حسـاب"), m_e3, lineBox), 0, 1);
    lineGrid->addWidget(Parts::caption(QStringLiteral("الوصف"), m_e4, lineBox), 0, 2);
    lineGrid->addWidget(Parts::caption(QStringLiteral("رقم المستند"), m_edit5, lineBox), 0, 3);
    lineGrid->addWidget(m_e2, 1, 0);
    lineGrid->addLayout(accountCell, 1, 1);
    lineGrid->addWidget(m_e4, 1, 2);
    lineGrid->addWidget(m_edit5, 1, 3);
    lineGrid->addWidget(m_bitBtn1, 1, 4);
    lineGrid->addWidget(m_bitBtn2, 1, 5);
    lineGrid->addWidget(Parts::caption(QStringLiteral("البيــــان"), m_edit3, lineBox), 2, 0);
    lineGrid->addWidget(m_edit3, 2, 1, 1, 3);
    lineGrid->setColumnStretch(0, 2);
    lineGrid->setColumnStretch(1, 2);
    lineGrid->setColumnStretch(2, 4);
    lineGrid->setColumnStretch(3, 2);

    m_model = Parts::linesModel(this, QStringLiteral("ر.الحساب"));
    m_grid = Parts::linesGrid(this, "DBGrid1", m_model);

    m_edit1 = Parts::totalField(this, "Edit1");
    m_edit2 = Parts::totalField(this, "Edit2");
    m_edit4 = Parts::totalField(this, "Edit4");
    m_edit4->setToolTip(QStringLiteral("المبلغ الباقي لتساوي جانبي القيد"));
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
    totals->setColumnStretch(4, 1);

    m_b1 = Parts::button(this, "B1", QStringLiteral("حفظ"));
    m_b2 = Parts::button(this, "B2", QStringLiteral("طباعة"));
    m_bitBtn3 = Parts::button(this, "BitBtn3", QStringLiteral("تراجع"));
    m_b3 = Parts::button(this, "B3", QStringLiteral("خروج"));
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {m_b1, m_b2, m_bitBtn3, m_b3}) {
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

    setTabOrder(m_e8, m_e1);
    setTabOrder(m_e1, m_e2);
    setTabOrder(m_e2, m_e3);
    setTabOrder(m_e3, m_edit5);
    setTabOrder(m_edit5, m_edit3);
    setTabOrder(m_edit3, m_e7);
}

void TComplex_Entity2::connectControls()
{
    m_navigator = new EnterNavigator({m_e8, m_e1, m_e2, m_e3, m_edit5, m_edit3}, this);
    m_navigator->setStep(m_e1, [this] { return !m_e1->text().trimmed().isEmpty(); });
    m_navigator->setStep(m_e2, [this] {
        amountLeft();
        return true;
    });
    m_navigator->setStep(m_e3, [this] { return m_e4->refresh(); });

    connect(m_speedButton1, &QToolButton::clicked, this, &TComplex_Entity2::openPicker);
    connect(m_bitBtn1, &QPushButton::clicked, this, [this] { addLine(true); });
    connect(m_bitBtn2, &QPushButton::clicked, this, [this] { addLine(false); });
    connect(m_b1, &QPushButton::clicked, this, &TComplex_Entity2::save);
    connect(m_b2, &QPushButton::clicked, this, &TComplex_Entity2::rebuildBalanceSheet);
    connect(m_bitBtn3, &QPushButton::clicked, this, &TComplex_Entity2::discard);
    connect(m_b3, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) { removeRow(index.row()); });

    Parts::closeOnEscape(this);
    Install_Chart_Shortcuts(this, [this] { browseChart(); },
                            {{QKeySequence(Qt::Key_F5), QStringLiteral("دليل الحسابات")}});
    for (QWidget *w : std::initializer_list<QWidget *>{m_e1, m_e2, m_e3, m_e4, m_e7, m_grid})
        w->installEventFilter(this);
}

bool TComplex_Entity2::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        if (watched == m_e2 || watched == m_e3)
            Set_English_Keyboard();
        else if (watched == m_e4 || watched == m_e7)
            Set_Arabic_Keyboard();
    }
    if (type == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box or menu over the screen is not the operator leaving the field.
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (left && watched == m_e2)
            amountLeft();
        else if (left && watched == m_grid)
            showBuffer(Change::Revised);
    }
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        const bool inAccount = watched == m_e3;
        const bool saves = k == Qt::Key_F12 && (watched == m_e1 || watched == m_e2 || inAccount || watched == m_e4 || watched == m_e7);
        const bool lineKey = inAccount && (k == Qt::Key_F4 || k == Qt::Key_F8 || k == Qt::Key_F9);
        if (saves || lineKey) {
            // Claimed before the main window's own keys can answer.
            if (type == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            if (static_cast<QKeyEvent *>(event)->isAutoRepeat())
                return true;
            if (saves) {
                if (watched == m_e2)
                    amountLeft();
                save();
            } else if (k == Qt::Key_F4) {
                openPicker();
            } else {
                m_e4->refresh();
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
    if (!event->spontaneous())
        activate();
}

bool TComplex_Entity2::run(const std::function<void()> &step)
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

void TComplex_Entity2::activate()
{
    run([this] { m_entry.readMethod(); });
    m_e8->setDate(QDate::currentDate());
    showBuffer(Change::Added);
    m_edit3->clear();
}

void TComplex_Entity2::showBuffer(Change change)
{
    EntryTotals totals;
    if (!run([&] {
            m_model->setResult(m_entry.lines());
            totals = m_entry.totals();
        }))
        return;
    m_edit1->setText(Amount_To_Text(totals.debit));
    m_edit2->setText(Amount_To_Text(totals.credit));
    m_edit4->setText(Amount_To_Text(totals.difference()));
    const bool balanced = m_edit1->text() == m_edit2->text() && m_edit1->text() != QLatin1String("0.000");
    const auto paint = !balanced ? BalanceColours::Paint::Ordinary
                       : change == Change::Revised ? BalanceColours::Paint::Revised
                                                   : BalanceColours::Paint::Balanced;
    BalanceColours::paint(m_edit1, paint);
    BalanceColours::paint(m_edit2, paint);
    m_e2->clear();
    m_e3->clear();
    m_e4->clear();
    if (change != Change::Shown)
        (balanced ? static_cast<QWidget *>(m_e7) : m_e2)->setFocus(Qt::OtherFocusReason);
}

void TComplex_Entity2::showZeroTotals()
{
    for (QLineEdit *total : {m_edit1, m_edit2, m_edit4})
        total->setText(QStringLiteral("0.000"));
    BalanceColours::paint(m_edit1, BalanceColours::Paint::Ordinary);
    BalanceColours::paint(m_edit2, BalanceColours::Paint::Ordinary);
}

void TComplex_Entity2::amountLeft()
{
    if (m_settingAmount)
        return;
    m_settingAmount = true;
    run([this] {
        const QString amount = AdjustingEntry::normalisedAmount(m_e2->text());
        m_e2->setText(amount);
        m_edit3->setText(AdjustingEntry::amountInWords(amount));
        m_edit3->setCursorPosition(0);
    });
    m_settingAmount = false;
}

void TComplex_Entity2::addLine(bool debit)
{
    if (m_e4->text().trimmed().isEmpty() && !m_e3->text().trimmed().isEmpty())
        m_e4->refresh();
    EntryRegistration::Line line;
    line.entityNo = m_e1->text();
    line.date = m_e8->date();
    line.description = m_e7->toPlainText();
    line.moreDesc = m_edit3->text();
    line.docNo = m_edit5->text();
    line.accNo = m_e3->text().trimmed();
    line.accName = m_e4->text();
    if (!run([&] { m_entry.addLine(debit, m_e2->text(), line); }))
        return;
    showBuffer(Change::Added);
    m_edit3->clear();
}

void TComplex_Entity2::removeRow(int row)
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
        run([&] { m_entry.deleteLine(serial); });
    showBuffer(Change::Revised);
}

void TComplex_Entity2::save()
{
    if (!run([this] { m_entry.save(m_e1->text(), m_e8->date(), m_e7->toPlainText()); }))
        return;
    Messages::confirmation(this, QStringLiteral("تم تسجيل القيد بنجاح"));
    run([this] { m_model->setResult(m_entry.lines()); });
    showZeroTotals();
    m_edit3->clear();
    m_e7->clear();
    m_e8->setFocus(Qt::OtherFocusReason);
}

void TComplex_Entity2::discard()
{
    if (!run([this] { m_entry.discard(); }))
        return;
    run([this] { m_model->setResult(m_entry.lines()); });
    m_e1->clear();
    m_e2->clear();
    m_e3->clear();
    m_e4->clear();
    m_edit3->clear();
    showZeroTotals();
    m_e2->setFocus(Qt::OtherFocusReason);
}

void TComplex_Entity2::rebuildBalanceSheet()
{
    if (run([this] { m_entry.rebuildBalanceSheet(); }))
        Messages::show(this, Messages::Kind::Information, QStringLiteral("Finish"));
}

void TComplex_Entity2::openPicker()
{
    TtvAcc_Chart::openModal(m_context, this, TtvAcc_Chart::PickerCaller, this);
}

void TComplex_Entity2::browseChart()
{
    TtvAcc_Chart::openModal(m_context, this);
}

void TComplex_Entity2::receiveAccount(const QString &ano, const QString &name)
{
    m_e4->setResult(ano, name);
}
