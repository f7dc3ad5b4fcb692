/*
 * Runs the dispose-asset screen. The grid lists the asset register. Choosing a row asks a yes/no
 * question, then copies that asset into read-only fields and remembers it in m_chosen. The
 * operator then enters the quantity to dispose, the date and the reason. dispose hands all of this
 * to AssetDisposal; a refusal moves focus to the field it names, and a refusal of the asset itself
 * clears the form and rereads the register. On success the screen confirms, clears the form and
 * rereads the register. The register is also reread whenever the window is activated again.
 */
#include "assets/ui/tasset_cancel.h"

#include "app/core/appcontext.h"
#include "app/widgets/activationwatcher.h"
#include "app/widgets/amountedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/messages.h"
#include "app/widgets/resultgrid.h"
#include "app/widgets/resulttablemodel.h"
#include "app/widgets/screenkit.h"
#include "assets/core/assetcolumns.h"
#include "assets/core/assetrefusal.h"
#include "assets/ui/assetgridrows.h"
#include "store/amountformat.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a read-only display field that takes focus only by a click, so Tab skips it. Number
// fields run left to right inside the right-to-left form.
QLineEdit *shownField(QWidget *parent, const char *name, bool number)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);
    if (number)
        field->setLayoutDirection(Qt::LeftToRight);
    return field;
}

} // namespace

TAsset_Cancel::TAsset_Cancel(AppContext &context, QWidget *parent)
    : QWidget(parent), m_disposal(context.companyConnection)
{
    setObjectName(QStringLiteral("Asset_Cancel"));
    setWindowTitle(QStringLiteral("استبعاد اصل"));
    setLayoutDirection(Qt::RightToLeft);

    using C = ResultTableModel::Column;
    m_grid = new ResultGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new ResultTableModel({C::text(AssetColumns::kAccNo, QStringLiteral("ر.الحساب"), 90),
                                    C::text(AssetColumns::kName, QStringLiteral("البيـــــــــــــان"), 260),
                                    C::date(AssetColumns::kXdate, QStringLiteral("تاريخ الشراء"), 100),
                                    C::amount(AssetColumns::kQty, QStringLiteral("الكمية"), QStringLiteral("0.000"), 80),
                                    C::amount(AssetColumns::kUPrice, QStringLiteral("السعر"), QStringLiteral("0.000"), 110),
                                    C::amount(AssetColumns::kTotal, QStringLiteral("الاجمالي"), QStringLiteral("0.000"), 120)},
                                   this);
    m_grid->setResultModel(m_model);

    m_account = shownField(this, "E1", true);
    m_assetName = shownField(this, "E2", false);
    m_quantity = shownField(this, "E3", true);
    m_unitPrice = shownField(this, "E4", true);
    m_disposedQuantity = new AmountEdit(this);
    m_disposedQuantity->setObjectName(QStringLiteral("E5"));
    m_disposalDate = ScreenKit::dateField(this, "DTP1");
    // Once, when the screen opens: a date typed here outlives a visit to another window.
    m_disposalDate->setDate(context.workingDateOrToday());
    m_disposalDate->setMaximumWidth(150);
    m_reason = new QLineEdit(this);
    m_reason->setObjectName(QStringLiteral("E6"));
    m_reason->setMaxLength(100);
    m_purchaseDate = shownField(this, "E7", true);
    m_previousDepreciation = shownField(this, "E8", true);
    m_custodian = shownField(this, "E9", true);
    m_assetNo = shownField(this, "E10", true);
    auto *b1 = ScreenKit::button(this, "B1", QStringLiteral("استبعاد"));
    auto *b2 = ScreenKit::button(this, "B2", QStringLiteral("خروج"));

    auto *form = new QGridLayout;
    // Places the caption in the given column and its field in the next one, spanning span columns;
    // with an empty caption the field is placed alone.
    auto put = [&](int row, int column, const QString &caption, QWidget *field, int span = 1) {
        if (!caption.isEmpty())
            form->addWidget(ScreenKit::caption(caption, field, this), row, column);
        form->addWidget(field, row, column + 1, 1, span);
    };
    put(0, 0, QStringLiteral("رقم الحساب"), m_account);
    put(0, 2, QStringLiteral("البيـــــــــــــان"), m_assetName, 3);
    put(1, 0, QStringLiteral("الكميـــة"), m_quantity);
    put(1, 2, QStringLiteral("السعر"), m_unitPrice);
    put(2, 0, QStringLiteral("الكمية المستبعدة"), m_disposedQuantity);
    put(2, 2, QStringLiteral("تاريخ الاستبعاد"), m_disposalDate);
    put(3, 0, QStringLiteral("سبب الاستبعاد"), m_reason, 5);
    // Absolute alignment makes "right" literal, so the date field keeps to the right edge whatever
    // the layout direction.
    form->setAlignment(m_disposalDate, Qt::AlignRight | Qt::AlignAbsolute);
    // What else the chosen asset carries, each under its caption.
    put(4, 0, QStringLiteral("تاريخ الشراء"), m_purchaseDate);
    put(4, 2, QStringLiteral("مجمع الاستهلاك السابق"), m_previousDepreciation);
    put(5, 0, QStringLiteral("في عهدة"), m_custodian);
    put(5, 2, QStringLiteral("رقم الاصل"), m_assetNo);
    // Columns 3 and 5 hold fields, so extra width goes to fields rather than captions.
    form->setColumnStretch(3, 1);
    form->setColumnStretch(5, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b1);
    buttons->addWidget(b2);
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_grid, 1);
    main->addLayout(form);
    main->addLayout(buttons);
    resize(820, 560);

    // Enter walks only the editable fields, and the final action is dispose.
    auto *enter = new EnterNavigator({m_disposedQuantity, m_disposalDate, m_reason, b1}, this);
    enter->setFinalAction([this] { dispose(); });

    // Every rowChosen goes through chooseRow, which checks the index and asks before filling
    // anything.
    connect(m_grid, &ResultGrid::rowChosen, this, [this](int row) { chooseRow(row); });
    connect(b1, &QPushButton::clicked, this, &TAsset_Cancel::dispose);
    connect(b2, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);

    listRegister();
    // Assets added, changed or disposed of elsewhere show when the operator comes back.
    new ActivationWatcher(this, [this] { listRegister(); });
}

void TAsset_Cancel::listRegister()
{
    ScreenKit::runAction(this, [this] {
        // m_rows keeps the register in grid order so a chosen row index maps to its record. It is
        // replaced before the model, so the two stay aligned.
        m_rows = m_disposal.registerRows();
        m_model->setResult(AssetGridRows::assets(m_rows));
    });
}

void TAsset_Cancel::chooseRow(int row)
{
    // An index outside the register last read is ignored.
    if (row < 0 || row >= int(m_rows.size()))
        return;
    // A copy, so r stays valid if listRegister replaces m_rows.
    const AssetRecord r = m_rows[size_t(row)];
    // Answering no leaves the form and any earlier choice untouched.
    if (!Messages::askYesNo(this, Messages::Kind::Warning, AssetDisposal::question(r.name)))
        return;
    m_account->setText(r.accNo);
    m_assetName->setText(r.name);
    m_quantity->setText(Amount_To_Text(r.qty));
    m_unitPrice->setText(Amount_To_Text(r.uprice));
    // Shown as day, month and four-digit year.
    m_purchaseDate->setText(r.xdate.toString(QStringLiteral("dd/MM/yyyy")));
    m_previousDepreciation->setText(Amount_To_Text(r.previnterset));
    // Cleared first, so a failed department lookup leaves the custodian empty instead of showing
    // the previous asset's.
    m_custodian->clear();
    ScreenKit::runAction(this, [&] { m_custodian->setText(m_disposal.departmentName(r.deptNo)); });
    m_assetNo->setText(QString::number(r.sn));
    // Set last, after the fields show the asset it names.
    m_chosen = r;
    m_disposedQuantity->setFocus();
}

void TAsset_Cancel::dispose()
{
    m_disposalDate->interpretText();
    // With no asset chosen, serial 0 and an empty record are passed as they are. The disposed
    // quantity is passed as raw text.
    const DisposalInput input{m_chosen ? m_chosen->sn : 0, m_disposedQuantity->text(), m_disposalDate->date(), m_reason->text(), m_chosen};
    using F = AssetRefusal::Field;
    const bool done = ScreenKit::runAction(this, [&] { m_disposal.dispose(input); }, [this](const UserError &e) {
        const auto *refusal = dynamic_cast<const AssetRefusal *>(&e);
        // A user error that is not an AssetRefusal counts as no field and leaves focus where it
        // is.
        switch (refusal ? refusal->field() : F::None) {
        // The asset itself was refused, so the form is emptied and the register reread to show its
        // current state.
        case F::Asset:
            clearForm();
            listRegister();
            m_grid->setFocus();
            break;
        case F::DisposalQuantity: m_disposedQuantity->setFocus(); break;
        // setFocus reaches this read-only display even though Tab does not.
        case F::AssetQuantity: m_quantity->setFocus(); break;
        case F::Date: m_disposalDate->setFocus(); break;
        case F::Reason: m_reason->setFocus(); break;
        default: break;
        }
    });
    if (!done)
        return;
    // After a success the form is emptied and the register reread, so the grid reflects the
    // disposal.
    Messages::confirmation(this, AssetDisposal::doneMessage());
    clearForm();
    listRegister();
}

void TAsset_Cancel::clearForm()
{
    // The disposed quantity is an AmountEdit, cast to QLineEdit to share the loop. The date field
    // is not cleared and keeps its value for the next disposal.
    for (QLineEdit *field : {m_account, m_assetName, m_quantity, m_unitPrice, static_cast<QLineEdit *>(m_disposedQuantity), m_reason, m_purchaseDate, m_previousDepreciation, m_custodian, m_assetNo})
        field->clear();
    // Until a row is chosen again, dispose sends no asset.
    m_chosen.reset();
}
