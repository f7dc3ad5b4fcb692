/*
 * Keeps a depreciation rate for each asset account: added through the form, changed in the grid,
 * deleted from the current row. DepreciationRates does the storing, and m_loaded holds the grid's
 * rows by index as last read. The grid is read again on the first show, after a save or delete,
 * and when the window becomes active again while no grid row is pending or being edited. save and
 * deleteCurrent commit a pending grid row before they read the grid again.
 */
#include "assets/ui/tpercentage.h"

#include "app/core/appcontext.h"
#include "app/widgets/activationwatcher.h"
#include "app/widgets/amountedit.h"
#include "app/widgets/digitsedit.h"
#include "app/widgets/enternavigator.h"
#include "app/widgets/lookupfield.h"
#include "app/widgets/messages.h"
#include "app/widgets/screenkit.h"
#include "assets/core/assetrefusal.h"
#include "assets/ui/accountfields.h"
#include "assets/ui/rowsavinggrid.h"
#include "store/amountformat.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TPercentage::TPercentage(AppContext &context, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_rates(context.companyConnection)
{
    setObjectName(QStringLiteral("Percentage"));
    setWindowTitle(QStringLiteral("كشف نسب الاستهلاك"));
    setLayoutDirection(Qt::RightToLeft);

    // The same account number and name pair as on the schedule screen.
    m_account = std::make_unique<AccountFields>(this, context.companyConnection, host, "E3", "E4");
    // The name is kept with the rate as it reads now, and may be put in other words.
    LookupField *name = m_account->name();
    // Unlike a plain lookup, the name becomes editable, takes the window's palette, accepts focus
    // by tab and click, and is limited to 75 characters.
    name->setReadOnly(false);
    name->setPalette(palette());
    name->setFocusPolicy(Qt::StrongFocus);
    name->setMaxLength(75);
    m_e2 = new AmountEdit(this);
    m_e2->setObjectName(QStringLiteral("E2"));
    m_e2->setMaximumWidth(100);
    m_b1 = ScreenKit::button(this, "B1", QStringLiteral("حفظ"));
    auto *bitBtn1 = ScreenKit::button(this, "BitBtn1", QStringLiteral("حذف"));
    auto *b2 = ScreenKit::button(this, "B2", QStringLiteral("اغلاق"));

    m_grid = new RowSavingGrid({{QStringLiteral("ر. الحساب"), 110, true},
                                {QStringLiteral("البيــان"), 300},
                                {QStringLiteral("الاستهلاك%"), 90, true}},
                               this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSaveRow([this](int row) { return saveRow(row); });
    m_grid->setReload([this] { reload(); });
    // Rates set on another screen or workstation show when the operator comes back, unless a
    // row is being changed here.
    new ActivationWatcher(this, [this] {
        QWidget *editing = QApplication::focusWidget();
        // Reloads only with no row waiting to be saved and focus outside the grid; otherwise it
        // would replace cells the operator is typing in.
        if (m_grid->pendingRow() < 0 && !(editing && m_grid->isAncestorOf(editing)))
            reload();
    });

    auto *note1 = new QLabel(QStringLiteral("تحسب نسب الاستهلاك وفقاً للمادة 32 من اللائحة التنفيذية لقانون الضرائب"), this);
    note1->setObjectName(QStringLiteral("Label1"));
    auto *note2 = new QLabel(QStringLiteral("رقم 11 لسنة 2004  - بند ( أ ) المادة 40"), this);
    note2->setObjectName(QStringLiteral("Label2"));
    // Both notes are shown bold in dark red.
    for (QLabel *note : {note1, note2}) {
        QFont f = note->font();
        f.setBold(true);
        note->setFont(f);
        note->setStyleSheet(QStringLiteral("color: #800000"));
    }

    auto *form = new QGridLayout;
    form->addWidget(ScreenKit::caption(QStringLiteral("حسـاب"), m_account->number(), this), 0, 0);
    form->addLayout(m_account->numberCell(), 0, 1);
    form->addWidget(name, 0, 2);
    form->addWidget(ScreenKit::caption(QStringLiteral("النسبة"), m_e2, this), 1, 0);
    auto *rateCell = new QHBoxLayout;
    rateCell->addWidget(m_e2);
    rateCell->addWidget(new QLabel(QStringLiteral("%"), this));
    rateCell->addStretch();
    form->addLayout(rateCell, 1, 1);
    form->setColumnStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_b1);
    buttons->addWidget(bitBtn1);
    buttons->addWidget(b2);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addWidget(note1);
    main->addWidget(note2);
    main->addLayout(form);
    main->addLayout(buttons);
    main->addWidget(m_grid, 1);
    resize(560, 460);

    // Enter: account → rate → "حفظ", which saves.
    auto *enter = new EnterNavigator({m_account->number(), m_e2, m_b1}, this);
    // Enter on the save button runs save, as a click does.
    enter->setFinalAction([this] { save(); });

    connect(m_b1, &QPushButton::clicked, this, &TPercentage::save);
    connect(bitBtn1, &QPushButton::clicked, this, &TPercentage::deleteCurrent);
    connect(b2, &QPushButton::clicked, this, &QWidget::close);
    ScreenKit::closeOnEscape(this);
}

TPercentage::~TPercentage() = default;

void TPercentage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Loads once, on the first show the program itself asks for; spontaneous show events are
    // ignored, and m_shown prevents a second load after a hide and show.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    reload();
    // Focus starts on the account number, the first field of the Enter chain.
    m_account->number()->setFocus();
}

void TPercentage::closeEvent(QCloseEvent *event)
{
    // A row changed in the grid is saved before the screen goes; a refusal keeps it open.
    if (!m_grid->commit()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TPercentage::reload()
{
    ScreenKit::runAction(this, [this] {
        m_loaded = m_rates.list();
        QList<QStringList> rows;
        for (const RateRow &r : m_loaded)
            rows.append({r.accNo, r.description, Amount_To_Text(r.percentage)});
        m_grid->setRows(rows);
    });
}

void TPercentage::save()
{
    // When add returns false, the form keeps its values and no message or reload follows.
    bool added = false;
    const bool ok = ScreenKit::runAction(
        this,
        [this, &added] { added = m_rates.add(m_account->number()->text(), m_account->name()->text(), m_e2->text()); },
        [this](const UserError &e) {
            const auto *refusal = dynamic_cast<const AssetRefusal *>(&e);
            if (refusal && refusal->field() == AssetRefusal::Field::Rate)
                m_e2->setFocus();
            else
                m_account->number()->setFocus();
        });
    if (!ok || !added)
        return;
    Messages::confirmation(this, DepreciationRates::savedMessage());
    m_account->number()->clear();
    m_account->name()->clear();
    m_e2->clear();
    m_account->number()->setFocus();
    m_grid->commit();   // a row changed in the grid meanwhile goes in before the grid is read again
    reload();
}

void TPercentage::deleteCurrent()
{
    // A row changed meanwhile is saved first, not lost when the grid is read again.
    if (!m_grid->commit())
        return;
    if (!Messages::askYesNo(this, Messages::Kind::Warning, QStringLiteral("هل انت متأكد من اجراء عملية الحذف ؟")))
        return;
    const int row = m_grid->currentRowOrNone();
    if (row < 0 || row >= int(m_loaded.size()))
        return;
    // Removal is keyed by the account number as read, not by the grid's text.
    ScreenKit::runAction(this, [this, row] { m_rates.remove(m_loaded[size_t(row)].accNo); });
    reload();
}

bool TPercentage::saveRow(int row)
{
    if (row < 0 || row >= int(m_loaded.size()))
        return false;
    // Copied, because the update is keyed by the account number from before the edit.
    const RateRow loaded = m_loaded[size_t(row)];
    const QStringList texts = m_grid->rowTexts(row);
    return ScreenKit::runAction(this, [&] {
        // Passes the old number with the three cells as typed, so the number itself may change.
        m_rates.update(loaded.accNo, texts[0], texts[1], texts[2]);
        // The row as stored now, so the next change is found by its new number.
        for (const RateRow &r : m_rates.list()) {
            // Finds the stored row by its trimmed new number; if none has it, the grid row and
            // m_loaded stay as they were.
            if (r.accNo == texts[0].trimmed()) {
                m_loaded[size_t(row)] = r;
                m_grid->setRowTexts(row, {r.accNo, r.description, Amount_To_Text(r.percentage)});
            }
        }
    });
}
