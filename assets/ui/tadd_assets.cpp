/*
 * A screen for entering one fixed asset: description, account, quantity, purchase date, price, a
 * computed total, earlier accumulated depreciation and the department that holds it. Pressing
 * Enter moves through the fields and ends with save. When focus leaves the quantity, price or
 * earlier-depreciation field, the event filter fills defaults and rewrites amounts with three
 * decimals. save passes the field texts to the register. If the register refuses with an
 * AssetRefusal, focus goes to the field it names. After a successful save, the screen confirms,
 * clears the form and reloads the departments.
 */
#include "assets/ui/tadd_assets.h"

#include "app/core/appcontext.h"
#include "app/widgets/amountedit.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "assets/core/assetrefusal.h"
#include "assets/core/departments.h"
#include "assets/ui/accountfields.h"
#include "store/amountformat.h"
#include "store/inputerror.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An amount field left by the operator, written again with three decimals; text that is no
// amount stays as typed, for the save to refuse with its own message.
void rewrite(AmountEdit *field)
{
    try {
        // parseCurrency throws InputError for text that is not an amount, and the catch leaves the
        // text as typed. A valid "12.5" becomes "12.500".
        field->setText(Format_Amount(Amount::parseCurrency(field->text()), QStringLiteral("#0.000")));
    } catch (const InputError &) {
    }
}

AmountEdit *amountField(QWidget *parent, const char *name)
{
    auto *field = new AmountEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setFixedWidth(150);
    return field;
}

} // namespace

TAdd_Assets::TAdd_Assets(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_company(context.companyConnection), m_register(context.companyConnection)
{
    setObjectName(QStringLiteral("Add_Assets"));
    setWindowTitle(QStringLiteral("اضافة أصل"));
    setLayoutDirection(Qt::RightToLeft);

    m_e1 = new QLineEdit(this);
    m_e1->setObjectName(QStringLiteral("E1"));
    m_e1->setMaxLength(100);
    // E2 is the account number and E22 its looked-up name.
    m_account = std::make_unique<AccountFields>(this, context.companyConnection, host, "E2", "E22");
    m_e3 = amountField(this, "E3");
    m_e4 = ScreenKit::dateField(this, "E4", DateField::Span::AnyDate);
    // Once, when the screen opens: a date typed here outlives a visit to another window.
    m_e4->setDate(context.workingDateOrToday());
    m_e5 = amountField(this, "E5");
    m_e6 = ScreenKit::totalField(this, "E6");
    m_e6->setFixedWidth(150);
    m_e8 = amountField(this, "E8");
    m_e9 = new QComboBox(this);
    m_e9->setObjectName(QStringLiteral("E9"));
    m_e9->setMinimumWidth(220);
    m_b1 = ScreenKit::button(this, "B1", QStringLiteral("حفظ"));
    auto *b2 = ScreenKit::button(this, "B2", QStringLiteral("خروج"));

    auto *form = new QGridLayout;
    int row = 0;
    // Each call puts the caption in column 0 and the field in column 1 on the next row. The field
    // is held at the physical right unless a layout cell is given.
    auto add = [&](const QString &caption, QWidget *field, QLayout *cell = nullptr) {
        form->addWidget(ScreenKit::caption(caption, field, this), row, 0);
        if (cell)
            form->addLayout(cell, row, 1);
        else
            form->addWidget(field, row, 1, Qt::AlignRight | Qt::AlignAbsolute);
        ++row;
    };
    add(QStringLiteral("البيـــــــــــــــــــــــــــــــــــان"), m_e1);
    auto *accountCell = m_account->numberCell();
    // The name takes all the space left beside the number and the chart button.
    accountCell->addWidget(m_account->name(), 1);
    add(QStringLiteral("حسـاب"), m_account->number(), accountCell);
    add(QStringLiteral("العــــــدد"), m_e3);
    add(QStringLiteral("تاريخ الشراء"), m_e4);
    add(QStringLiteral("سعر الشراء"), m_e5);
    add(QStringLiteral("الاجمالي"), m_e6);
    add(QStringLiteral("مجمع الاستهلاك السابق"), m_e8);
    add(QStringLiteral("في عهدة"), m_e9);
    form->setColumnStretch(1, 1);
    // The description's cell loses the right alignment that add gave it, so that field fills the
    // whole column.
    form->itemAtPosition(0, 1)->setAlignment({});
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_b1);
    buttons->addWidget(b2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addStretch();
    main->addLayout(buttons);
    resize(560, 380);

    fillDepartments();

    // The Enter order skips the name lookup and the computed total, and ends with save.
    auto *enter = new EnterNavigator({m_e1, m_account->number(), m_e3, m_e4, m_e5, m_e8, m_e9, m_b1}, this);
    enter->setFinalAction([this] { save(); });
    // The filter is installed on these three fields so that eventFilter receives their focus-out
    // events.
    for (QWidget *field : {static_cast<QWidget *>(m_e3), static_cast<QWidget *>(m_e5), static_cast<QWidget *>(m_e8)})
        field->installEventFilter(this);

    // The total is what will be stored: quantity × price, whichever changes.
    for (QLineEdit *input : {static_cast<QLineEdit *>(m_e3), static_cast<QLineEdit *>(m_e5)})
        connect(input, &QLineEdit::textChanged, this, [this] { m_e6->setText(AssetRegister::totalText(m_e3->text(), m_e5->text())); });
    connect(m_b1, &QPushButton::clicked, this, &TAdd_Assets::save);
    connect(b2, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

TAdd_Assets::~TAdd_Assets() = default;

bool TAdd_Assets::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_e3)
            quantityLeft();
        else if (watched == m_e5)
            priceLeft();
        else if (watched == m_e8)
            previousLeft();
    }
    // The event is always passed on, so the fields keep their own focus-out handling.
    return QWidget::eventFilter(watched, event);
}

void TAdd_Assets::quantityLeft()
{
    // A quantity left blank becomes 1.
    if (m_e3->text().trimmed().isEmpty())
        m_e3->setText(QStringLiteral("1"));
}

void TAdd_Assets::priceLeft()
{
    // Nothing is rewritten or computed unless both quantity and price hold text.
    if (m_e3->text().trimmed().isEmpty() || m_e5->text().trimmed().isEmpty())
        return;
    rewrite(m_e5);
    m_e6->setText(AssetRegister::totalText(m_e3->text(), m_e5->text()));
}

void TAdd_Assets::previousLeft()
{
    // An empty field becomes 0.000 before the rewrite.
    if (m_e8->text().trimmed().isEmpty())
        m_e8->setText(QStringLiteral("0.000"));
    rewrite(m_e8);
}

void TAdd_Assets::fillDepartments()
{
    // The department query runs inside ScreenKit::runAction, in the same way save runs the
    // register call.
    ScreenKit::runAction(this, [this] {
        m_e9->clear();
        for (const Department &d : Departments(m_company).list())
            m_e9->addItem(d.deptName, d.deptId);
        // No department is preselected, so an asset gets a department only when the operator picks
        // one.
        m_e9->setCurrentIndex(-1);
    });
}

void TAdd_Assets::save()
{
    AssetInput input;
    input.name = m_e1->text();
    input.accNo = m_account->number()->text();
    input.quantity = m_e3->text();
    input.date = m_e4->date();
    input.price = m_e5->text();
    // This applies the same default as leaving the field, for a save started before focus ever
    // left it.
    if (m_e8->text().trimmed().isEmpty())
        m_e8->setText(QStringLiteral("0.000"));
    input.previous = m_e8->text();
    // Index -1 means no department was chosen, and deptNo stays unset.
    if (m_e9->currentIndex() >= 0)
        input.deptNo = m_e9->currentData().toInt();

    using F = AssetRefusal::Field;
    const bool saved = ScreenKit::runAction(this, [&] { m_register.add(input); }, [this](const UserError &e) {
        // Only an AssetRefusal names a field. Any other UserError falls to the default case and
        // focus stays where it was.
        const auto *refusal = dynamic_cast<const AssetRefusal *>(&e);
        switch (refusal ? refusal->field() : F::None) {
        case F::Description: m_e1->setFocus(); break;
        case F::Account: m_account->number()->setFocus(); break;
        case F::Quantity: m_e3->setFocus(); break;
        case F::Date: m_e4->setFocus(); break;
        case F::Price: m_e5->setFocus(); break;
        case F::PreviousDepreciation: m_e8->setFocus(); break;
        case F::Department: m_e9->setFocus(); break;
        default: break;
        }
    });
    if (!saved)
        return;
    Messages::confirmation(this, AssetRegister::savedMessage());
    clearForm();
    m_e1->setFocus();
}

void TAdd_Assets::clearForm()
{
    // Every QLineEdit child of the screen is cleared, except the line edit inside the date field,
    // so the purchase date carries over to the next asset.
    for (QLineEdit *field : findChildren<QLineEdit *>()) {
        // The date field's own line edit keeps its date.
        if (!qobject_cast<QDateEdit *>(field->parentWidget()))
            field->clear();
    }
    // Reloading the departments also leaves none selected.
    fillDepartments();
}
